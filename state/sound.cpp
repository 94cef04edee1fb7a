#include "forms/system.h"
#include "forms/winmm.h"
#include "state/module1.h"

namespace Module1 {

void Spela_ljud(const QString& Filnamn) {
    if (Ljud != forms::True) return;
    // Without a current directory the path names nothing, and nothing plays.
    winmm::PlaySoundA(forms::FileInCurDir(Filnamn), 0, winmm::SND_ASYNC | winmm::SND_NODEFAULT);
}

}  // namespace Module1
