/*
 * Answers system calls by noting them in memory, where a test can read them back. Sounds, sleeps,
 * beeps, fatal messages and the end also share one log that keeps their order across kinds.
 */
#include "forms/test_system.h"

namespace forms {

std::vector<std::string> TestSystem::soundNames() const {
    std::vector<std::string> out;
    for (const auto& s : sounds) {
        auto slash = s.path.find_last_of('/');
        out.push_back(slash == std::string::npos ? s.path : s.path.substr(slash + 1));
    }
    return out;
}

// The ended flag, status, input clock and queued draws stay as they are.
void TestSystem::clearRecords() {
    sounds.clear();
    sleeps.clear();
    seeds.clear();
    fatals.clear();
    log.clear();
    beeps = 0;
}

bool TestSystem::PlaySound(const std::string& path, unsigned flags) {
    sounds.push_back({path, flags});
    auto slash = path.find_last_of('/');
    log.push_back("sound " + (slash == std::string::npos ? path : path.substr(slash + 1)));
    return true;
}

void TestSystem::Sleep(unsigned ms) {
    sleeps.push_back(ms);
    log.push_back("sleep " + std::to_string(ms));
    // The halves add up even for an odd ms: for 5 the hook sees the clock 2 on, and 3 follow.
    inputTime += ms / 2;
    if (onSleep) onSleep(ms);
    inputTime += ms - ms / 2;
}

void TestSystem::Beep() {
    ++beeps;
    log.push_back("beep");
}

void TestSystem::Randomize(double seed) { seeds.push_back(seed); }

double TestSystem::Rnd() {
    if (!draws.empty()) {
        double d = draws.front();
        draws.pop_front();
        return d;
    }
    m_state ^= m_state << 13;
    m_state ^= m_state >> 7;
    m_state ^= m_state << 17;
    // The top 53 bits, scaled by 2^-53, give a value from 0 up to but not including 1.
    return static_cast<double>(m_state >> 11) * 0x1.0p-53;
}

void TestSystem::ShowFatal(const QString& title, const QString& text) {
    fatals.push_back(title + ": " + text);
    log.push_back("fatal");
}

void TestSystem::End(int s) {
    ended = true;
    status = s;
    log.push_back("end " + std::to_string(s));
}

}  // namespace forms
