// The move rules: which piece may move and how far, exact finish and bounce-back at the
// goal, leaving the board, the end of the game, and what follows a move.
#include "frame/mfrm.h"
#include "state/module1.h"
#include "windows/grattis.h"

using namespace Module1;

namespace {
// How many of the current player's pieces stand in the nest, by their squares.
int iBoetNu() {
    int n = 0;
    for (int k = 1; k <= 4; ++k)
        if (Spelarna(Tur).Pos(k) == Pos_boet) ++n;
    return n;
}
}  // namespace

void MFrmWindow::Pjäs_Click(short Index) {
    Spela_ljud(QStringLiteral("s1.wav"));
    if (Vilken_pjäs(Index) == Tur) {
        const short k = Pjäsen(Index);
        Spelardata& sp = Spelarna(Tur);
        if (sp.Pos(k) == Pos_boet) {
            // Out of the nest only through the move-out buttons.
            forms::Beep();
        } else if (Pjäs_står_i_vägen(k)) {
            // Tested before the move-done flag: a blocked piece says so also after the move.
            Med(QStringLiteral("Du kan inte flytta pjäsen, en av dina egna pjäser står i vägen, flytta först den "
                               "spelpjäsen."));
        } else if (Drag_klart == forms::False) {
            const short slag = static_cast<short>(forms::CDbl(Tärning.Tag()));
            const int från = sp.Pos(k);
            const int mål = slag + från;
            if (mål > Pos_ut) {
                // What is rolled beyond the goal is walked back.
                Flytta(k, static_cast<short>(Pos_ut - från));
                Flytta_bakåt(k, static_cast<short>(mål - Pos_ut));
                Med(QStringLiteral("Du studsade, för att ta dig ut måste du komma ut jämnt. Så har du inget mer."));
            } else if (mål < Pos_ut) {
                Flytta(k, slag);
            } else {
                const bool sista = static_cast<int>(sp.Klara) + 1 == 4;
                Flytta(k, slag);
                sp.Klara += 1;
                if (!sista) {
                    Med(QStringLiteral("Grattis, en till pjäs har lämnat spelområdet!"));
                    Pjäs(Index).Visible(false);
                    sp.Pos(k) = Pos_klar;
                } else {
                    // Booked before the results window opens, which reads the count. Its
                    // buttons start a new game or end the program inside this wait, so
                    // nothing of this click may run after it.
                    Pjäs(Index).Visible(false);
                    sp.Pos(k) = Pos_klar;
                    Grattis->Show(1);
                    return;
                }
            }
            if (slag == 6) {
                Tärning_6();
            } else {
                Klar();
                Val12(forms::False);
            }
        }
    }
    Visa_antal_klara();
}

short MFrmWindow::Vilken_pjäs(short Index) {
    if (Index < 0 || Index > 15) return 0;
    return static_cast<short>(Index / 4 + 1);
}

short MFrmWindow::Pjäsen(short Index) {
    if (Index < 0 || Index > 15) return 0;
    return static_cast<short>(Index % 4 + 1);
}

short MFrmWindow::Pjäs_står_i_vägen(short VPjäs) {
    // Only the squares passed over count: landing on an own piece makes a stack.
    const long n = static_cast<long>(forms::CDbl(Tärning.Tag())) - 1;
    const Spelardata& sp = Spelarna(Tur);
    for (long s = 1; s <= n; ++s)
        for (int m = 1; m <= 4; ++m)
            if (m != VPjäs && sp.Pos(m) == sp.Pos(VPjäs) + s) return forms::True;
    return forms::False;
}

void MFrmWindow::butEn_pjäs_Click() {
    Spela_ljud(QStringLiteral("s1.wav"));
    // The button shows only with a piece in the nest; should it ever be clicked without
    // one, nothing moves.
    if (iBoetNu() < 1) return;
    short vald = 0;
    for (Räknare = 1; Räknare <= 4; ++Räknare)
        if (Spelarna(Tur).Pos(Räknare) == Pos_boet) vald = static_cast<short>(static_cast<long>(Räknare));
    Spelarna(Tur).I_boet -= 1;
    // The whole roll from the nest, with no blocking test.
    const short slag = static_cast<short>(forms::CDbl(Tärning.Tag()));
    Flytta(vald, slag);
    if (slag == 6) {
        Tärning_6();
    } else {
        Klar();
        Val12(forms::False);
    }
}

void MFrmWindow::butTvå_pjäser_Click() {
    Spela_ljud(QStringLiteral("s1.wav"));
    if (iBoetNu() < 2) return;
    // A counter of its own: each walk counts its steps with the shared one.
    for (int drag = 1; drag <= 2; ++drag) {
        short vald = 0;
        for (Räknare = 1; Räknare <= 4; ++Räknare)
            if (Spelarna(Tur).Pos(Räknare) == Pos_boet) vald = static_cast<short>(static_cast<long>(Räknare));
        Spelarna(Tur).I_boet -= 1;
        Flytta(vald, 1);
    }
    // Two pieces out with a 6 earn no further roll.
    Klar();
    Val12(forms::False);
}
