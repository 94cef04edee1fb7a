// The system's sound call, by the name the game calls it, with the behaviour it relies on.
#pragma once

#include <string>

namespace winmm {
constexpr unsigned SND_ASYNC = 0x1;
constexpr unsigned SND_NODEFAULT = 0x2;
// Plays a wave file in the background, cutting off the sound this program still plays.
// A file that is missing or cannot be played gives silence and a false result.
long PlaySoundA(const std::string& pszSound, long hmod, unsigned fdwSound);
}  // namespace winmm
