// A move on the board: the piece walks square by square, then whatever of the other players
// stands where it ended goes home, and the stack markers are drawn afresh.
#include "forms/winapi.h"
#include "frame/mfrm.h"
#include "state/module1.h"

using namespace Module1;

void MFrmWindow::Flytta(short VPjäs, short antSteg) {
    const long steg = antSteg;
    for (Räknare = 1; Räknare <= steg; ++Räknare) {
        Spela_ljud(QStringLiteral("s2.wav"));
        Spelarna(Tur).Pos(VPjäs) += 1;
        const int s = Spelarna(Tur).Pos(VPjäs);
        Pjäs(Spelarna(Tur).Pjäsindex(VPjäs)).Move(Positioner(Tur, 1, s), Positioner(Tur, 2, s));
        kernel32::Sleep(200);
    }
    // Also after a walk of no steps.
    Händelse_eller_inte(VPjäs);
    Uppdatera_plus();
}

void MFrmWindow::Flytta_bakåt(short VPjäs, short antSteg) {
    for (Räknare = antSteg; Räknare >= 1; --Räknare) {
        Spela_ljud(QStringLiteral("s2.wav"));
        Spelarna(Tur).Pos(VPjäs) -= 1;
        const int s = Spelarna(Tur).Pos(VPjäs);
        Pjäs(Spelarna(Tur).Pjäsindex(VPjäs)).Move(Positioner(Tur, 1, s), Positioner(Tur, 2, s));
        kernel32::Sleep(200);
    }
    Händelse_eller_inte(VPjäs);
    Uppdatera_plus();
}

void MFrmWindow::Händelse_eller_inte(short VPjäs) {
    const int s = Spelarna(Tur).Pos(VPjäs);
    const long x = Positioner(Tur, 1, s);
    const long y = Positioner(Tur, 2, s);
    // Every player number but the mover's, also those not in this game: one board square
    // has a different number for each player, so only the coordinates can say it is the
    // same square.
    for (Motspelare = 1; Motspelare <= 4; ++Motspelare) {
        if (Motspelare == Tur) continue;
        for (Motpjäs = 1; Motpjäs <= 4; ++Motpjäs) {
            const int t = Spelarna(Motspelare).Pos(Motpjäs);
            if (Positioner(Motspelare, 1, t) != x) continue;
            if (Positioner(Motspelare, 2, t) != y) continue;
            if (!Pjäs(Spelarna(Motspelare).Pjäsindex(Motpjäs)).Visible()) continue;
            // Only a piece standing on the board can be sent home. With a real board no nest
            // shares a square's coordinates anyway; with an all-zero table (no positions
            // file) every nest would, and sending a nest piece home again would count it
            // twice in its nest.
            if (t < 1 || t > Pos_ut) continue;
            Flytta_pjäs_hem(Motspelare, Motpjäs);
        }
    }
}

void MFrmWindow::Flytta_pjäs_hem(Module1::Integer& Player, Module1::Integer& Index) {
    const int i = Spelarna(Player).Pjäsindex(Index);
    Spelarna(Player).Pos(Index) = Pos_boet;
    Spelarna(Player).I_boet += 1;
    // Straight to the piece's own slot, not to the first free one.
    const int slot = i % 4;
    Pjäs(i).Left(static_cast<long>(Spelarna(Player).Bo_x) + 42 * (slot % 2));
    Pjäs(i).Top(static_cast<long>(Spelarna(Player).Bo_y) + 42 * (slot / 2));
    Med(QStringLiteral("Du knuffade just hem en annans spelare!"));
}

void MFrmWindow::Uppdatera_plus() {
    for (int i = 0; i <= 15; ++i) Plus(i).Visible(false);
    // One plus sign per stack: every piece but the lowest-numbered one of a square shows its
    // marker, and all of them lie on the same point.
    for (int p = 1; p <= 4; ++p) {
        const Spelardata& sp = Spelarna(p);
        for (int k = 1; k <= 4; ++k) {
            const int s = sp.Pos(k);
            if (s == Pos_boet) continue;
            for (int m = 1; m <= k - 1; ++m) {
                if (sp.Pos(m) != s) continue;
                const int i = sp.Pjäsindex(k);
                if (Pjäs(i).Visible()) {
                    Plus(i).Visible(true);
                    Plus(i).Left(Positioner(p, 1, s));
                    Plus(i).Top(Positioner(p, 2, s));
                }
                break;
            }
        }
    }
}
