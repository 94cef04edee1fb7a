// The seam: everything that touches time, chance, sound, the beep or the end of the
// program. Qt Core only, so that the state's sound procedure needs no window system. The
// real implementation plays, sleeps and exits; the test double records.
#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <string>

namespace forms {

class System {
public:
    virtual ~System() = default;
    virtual bool PlaySound(const std::string& path, unsigned flags) = 0;
    virtual void Sleep(unsigned milliseconds) = 0;
    virtual void Beep() = 0;
    virtual void Randomize(double seed) = 0;
    virtual double Rnd() = 0;   // 0 <= r < 1
    virtual float Timer() = 0;  // seconds since midnight
    // The current directory's name in the system's own bytes; empty when it cannot be read.
    virtual std::string CurDir() = 0;
    // The clock that input events are stamped with (the X server's time, in ms), read in two
    // steps so that no one waits for its answer: a mark takes the time now, and the reading
    // of the last mark is given later.
    virtual void MarkInputTime() = 0;
    virtual std::uint32_t MarkedInputTime() = 0;
    // Shows the message of an error that nothing handled.
    virtual void ShowFatal(const QString& title, const QString& text) = 0;
    // Ends the process. The real one never returns; the double records and returns.
    virtual void End(int status) = 0;
};

// The installed system. Used before any is installed, it aborts the program.
System& sys();
// Installs a system (tests install the double); passing nullptr goes back to the real one.
void setSystem(System* s);
// The real one, which the runtime's start makes: the seam itself knows no window system.
void setRealSystem(std::unique_ptr<System> real);

// The general services, as the game calls them.
void Randomize(double seed);
double Rnd();
float Timer();
void Beep();
// A file of the current directory: its name, one separator unless the directory already
// ends in one, the file's name. Bytes as the system gives them, so that a directory whose
// name is no text of the locale still works; empty, naming no file, when the current
// directory cannot be read.
std::string FileInCurDir(const QString& name);

}  // namespace forms
