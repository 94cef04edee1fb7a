/*
 * Forwards to the system object and turns its answer into 1 or 0.
 */
#include "forms/winmm.h"

#include "forms/system.h"

namespace winmm {
long PlaySoundA(const std::string& pszSound, long, unsigned fdwSound) {
    return forms::sys().PlaySound(pszSound, fdwSound) ? 1 : 0;
}
}  // namespace winmm
