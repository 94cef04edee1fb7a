#include "forms/runtime.h"
#include "forms/winapi.h"
#include "state/module1.h"

namespace Module1 {

void Spela_ljud(const QString& Filnamn) {
    if (Ljud != forms::True) return;
    QString path = forms::CurDir();
    if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
    path += Filnamn;
    // The sound service takes the name as 8-bit text of the system's character set.
    winmm::PlaySoundA(path.toLocal8Bit().toStdString(), 0, winmm::SND_ASYNC | winmm::SND_NODEFAULT);
}

}  // namespace Module1
