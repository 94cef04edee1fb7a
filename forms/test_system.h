// The test double of the system seam: records sounds, sleeps, beeps, fatal messages and
// the end of the program, feeds random draws from a list, and never blocks.
#pragma once

#include "forms/runtime.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace forms {

class TestSystem : public System {
public:
    struct Sound {
        std::string path;
        unsigned flags;
    };

    std::vector<Sound> sounds;
    std::vector<unsigned> sleeps;
    std::vector<double> seeds;
    std::vector<QString> fatals;
    std::vector<std::string> log;  // every recorded call, in order: "sound s1.wav", "sleep 200", "beep", "end 0"
    int beeps = 0;
    bool ended = false;
    int status = -1;
    float timer = 43200.0f;
    std::string cwd = "/tmp";
    // The input clock in ms: a sleep advances it, and its hook runs halfway through, so that
    // input stamped from the hook was made during the sleep.
    std::uint32_t inputTime = 0;
    std::deque<double> draws;               // consumed by Rnd; when empty a fixed generator takes over
    std::function<void(unsigned)> onSleep;  // runs at each sleep, so a test can look at the windows

    // The bare file names of the sounds played, in order.
    std::vector<std::string> soundNames() const;
    void clearRecords();

    bool PlaySound(const std::string& path, unsigned flags) override;
    void Sleep(unsigned ms) override;
    void Beep() override;
    void Randomize(double seed) override;
    double Rnd() override;
    float Timer() override { return timer; }
    std::string CurDir() override { return cwd; }
    void MarkInputTime() override { m_marked = inputTime; }
    std::uint32_t MarkedInputTime() override { return m_marked; }
    void ShowFatal(const QString& title, const QString& text) override;
    void End(int status) override;

private:
    std::uint64_t m_state = 88172645463325252ULL;
    std::uint32_t m_marked = 0;
};

}  // namespace forms
