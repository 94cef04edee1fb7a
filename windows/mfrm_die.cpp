// The die: a roll is six jumps along the die's row, each with a random face, and the last
// face is the roll.
#include "forms/winapi.h"
#include "windows/mfrm.h"
#include "rules/rules.h"
#include "state/module1.h"

#include <cmath>

using namespace Module1;

short MFrmWindow::Slå_tärning() {
    // Seeded from the clock at every roll, not once per run.
    forms::Randomize(forms::Timer());
    Spela_ljud(QStringLiteral("s3.wav"));
    Byte Slag;
    for (Räknare = 0; Räknare <= 5; ++Räknare) {
        // Two draws a frame, the place before the face.
        Tärning.Left(std::floor(forms::Rnd() * 1230) + 450);
        Slag = static_cast<long long>(std::floor(forms::Rnd() * 6 + 1));
        Visa_tärning(Slag);
        kernel32::Sleep(200);
    }
    labPjäser_klara.Visible(true);
    return static_cast<short>(static_cast<std::uint8_t>(Slag));
}

void MFrmWindow::Visa_tärning(int Slag) {
    // A face outside 1 to 6 names no element of T: the control array raises the error.
    Tärning.Picture(T(rules::Tärningsbild(Slag)).Picture());
    // The sleep that follows holds all painting, so the frame goes on screen now.
    Tärning.Refresh();
}
