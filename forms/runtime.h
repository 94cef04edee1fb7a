// The ground the game stands on: run-time errors, the checked whole-number types and
// bounds-checked arrays the game state is made of, number conversion, and the general
// services (random draws, timer, beep, current directory, End) behind one System seam.
#pragma once

#include "forms/values.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>

class QEventLoop;

namespace forms {

// Thrown by End to unwind out of the handler that called it; the runtime catches it at the
// event loop and nothing else ever should.
struct EndProgram {};

// ---------------------------------------------------------------------------------------
// Number conversion.

// Lenient: the leading decimal number of the text (blanks before it skipped), 0 if none.
// In both, a number beyond the range of a double is "Overflow"; one too small for it is 0.
double Val(const QString& text);
// Strict: the whole text must be a number (blanks around it allowed); anything else,
// the empty text included, is "Type mismatch".
double CDbl(const QString& text);
// Round half to even, then fit the width; outside the range is an overflow.
std::int32_t CLng(double v);
double RoundHalfEven(double v);

// ---------------------------------------------------------------------------------------
// The seam: everything that touches time, chance, sound, the beep or the end of the
// program. The real implementation plays, sleeps and exits; the test double records.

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
    // Now, on the clock that input events are stamped with (the X server's time, in ms).
    virtual std::uint32_t InputTime() = 0;
    // Shows the message of an error that nothing handled.
    virtual void ShowFatal(const QString& title, const QString& text) = 0;
    // Ends the process. The real one never returns; the double records and returns.
    virtual void End(int status) = 0;
};

System& sys();
// Installs a system (tests install the double); passing nullptr goes back to the real one.
void setSystem(System* s);
std::unique_ptr<System> makeRealSystem();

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
[[noreturn]] void End();

// ---------------------------------------------------------------------------------------
// The event loop's side of errors and End.

// Runs an event handler. A run-time error that reaches it shows the message box and ends
// the program with a non-zero status; End unwinds to here. After the end no handler runs.
void dispatch(const std::function<void()>& handler);
// Called after a nested event loop returns: if the program ended meanwhile, goes on
// unwinding the handler that opened the loop.
void resumeAfterNestedLoop();

// Input made while a handler blocks is read only after it. The runtime numbers the handlers
// as they start; the running handler's number stamps a control that becomes available.
std::uint64_t handlerSerial();
// The running handler blocks (a sleep): input made meanwhile is late input.
void noteBlocking();
// For input stamped `timestamp` and read now: when it was made while a handler blocked,
// the number of that handler (the controls made available since refuse it), else 0.
std::uint64_t lateInputSince(std::uint32_t timestamp);

// Registers an event loop that must stop when the program ends.
void pushLoop(QEventLoop* loop);
void popLoop(QEventLoop* loop);

// The program's start: runs Main inside the handler guard, then the event loop.
int Run(const std::function<void()>& Main);

const char* ProgramName();

}  // namespace forms
