// The move rules: which piece may move and how far, exact finish and bounce-back at the
// goal, leaving the board, the end of the game, and what follows a move.
#include "windows/mfrm.h"
#include "rules/rules.h"
#include "state/module1.h"
#include "windows/grattis.h"

using namespace Module1;

void MFrmWindow::Pjäs_Click(short Index) {
    Spela_ljud(QStringLiteral("s1.wav"));
    if (rules::Vilken_pjäs(Index) == Tur) {
        const short k = static_cast<short>(rules::Pjäsen(Index));
        Spelardata& sp = Spelarna(Tur);
        if (sp.Pos(k) == Pos_boet) {
            // Out of the nest only through the move-out buttons.
            forms::Beep();
        } else if (rules::Pjäs_står_i_vägen(sp, k, Senaste_slag)) {
            // Tested before the move-done flag: a blocked piece says so also after the move.
            Med(
                QStringLiteral("Du kan inte flytta pjäsen, en av dina egna pjäser står i vägen, flytta först den "
                               "spelpjäsen."));
        } else if (Drag_klart == forms::False) {
            const short slag = Senaste_slag;
            const rules::Drag drag = rules::Dragets_slut(sp.Pos(k), slag);
            if (drag.slut == rules::Drag::Studs) {
                Flytta(k, static_cast<short>(drag.fram));
                Flytta_bakåt(k, static_cast<short>(drag.bakåt));
                Med(QStringLiteral("Du studsade, för att ta dig ut måste du komma ut jämnt. Så har du inget mer."));
            } else if (drag.slut == rules::Drag::Fram) {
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
            Efter_draget(slag);
        }
    }
    Visa_antal_klara();
}

void MFrmWindow::Efter_draget(short slag) {
    if (slag == 6) {
        Tärning_6();
    } else {
        Klar();
        Val12(forms::False);
    }
}

void MFrmWindow::butEn_pjäs_Click() {
    Spela_ljud(QStringLiteral("s1.wav"));
    // The button shows only with a piece in the nest; should it ever be clicked without
    // one, nothing moves.
    if (rules::I_boet_nu(Spelarna(Tur)) < 1) return;
    const short vald = static_cast<short>(rules::Sista_i_boet(Spelarna(Tur)));
    Spelarna(Tur).I_boet -= 1;
    // The whole roll from the nest, with no blocking test.
    const short slag = Senaste_slag;
    Flytta(vald, slag);
    Efter_draget(slag);
}

void MFrmWindow::butTvå_pjäser_Click() {
    Spela_ljud(QStringLiteral("s1.wav"));
    if (rules::I_boet_nu(Spelarna(Tur)) < 2) return;
    // A counter of its own: each walk counts its steps with the shared one.
    for (int drag = 1; drag <= 2; ++drag) {
        const short vald = static_cast<short>(rules::Sista_i_boet(Spelarna(Tur)));
        Spelarna(Tur).I_boet -= 1;
        Flytta(vald, 1);
    }
    // Two pieces out with a 6 earn no further roll.
    Klar();
    Val12(forms::False);
}
