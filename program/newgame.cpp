/*
 * Starts a new game by resetting the players and then the board, either waiting in the start
 * window or going straight to the first roll.
 */
#include "windows/mfrm.h"
#include "program/program.h"
#include "rules/rules.h"
#include "state/module1.h"
#include "windows/grattis.h"
#include "windows/startfrm.h"

namespace Module1 {

void Nytt_spel() {
    Nollställ_spelare();
    Återställ_spelplan();
    MFrm->Med(kRollPrompt);
    // Returns when "Starta" hides it; closing it ends the program instead.
    Startfrm->Show(1);
}

void Nytt_spel_snabbt() {
    Nollställ_spelare();
    Återställ_spelplan();
    MFrm->Med(kRollPrompt);
}

void Återställ_spelplan() {
    if (Stäng_Grattis == forms::True) {
        Stäng_Grattis = forms::False;
        forms::Unload(Grattis);
    }
    for (int p = 1; p <= 4; ++p) {
        const long X = Spelarna(p).Bo_x;
        const long Y = Spelarna(p).Bo_y;
        for (int k = 1; k <= 4; ++k) {
            // Player 2's piece 3 is picture 6, nest slot 2, so it goes to X + 0, Y + 42.
            const int i = rules::Bildindex(p, k);
            MFrm->Pjäs(i).Move(X + rules::Boplats_x(i), Y + rules::Boplats_y(i));
        }
    }
    // Square 0 is the nest, matching the I_boet of 4 that Nollställ_spelare sets. The counters are
    // shared module state: these loops leave Pjäsräknare at 5 and Spelarräknare at 16.
    for (Spelarräknare = 1; Spelarräknare <= 4; ++Spelarräknare)
        for (Pjäsräknare = 1; Pjäsräknare <= 4; ++Pjäsräknare) Spelarna(Spelarräknare).Pos(Pjäsräknare) = 0;
    for (Spelarräknare = 0; Spelarräknare <= 15; ++Spelarräknare) {
        MFrm->Plus(Spelarräknare).Visible(false);
        MFrm->Pjäs(Spelarräknare).Visible(true);
    }
    MFrm->shpHålbak.Move(6, 8);
    MFrm->Tärning.Enabled(true);
    MFrm->butNästa.Visible(false);
    MFrm->butEn_pjäs.Visible(false);
    MFrm->butTvå_pjäser.Visible(false);
    MFrm->Visa_tur();
    MFrm->Visa_antal_klara();
}

}  // namespace Module1
