// A move on the board: the piece walks square by square, then whatever of the other players
// stands where it ended goes home, and the stack markers are drawn afresh.
#include "forms/winapi.h"
#include "windows/mfrm.h"
#include "rules/rules.h"
#include "state/module1.h"

using namespace Module1;

void MFrmWindow::Flytta(short VPjäs, short antSteg) {
    const long steg = antSteg;
    for (Räknare = 1; Räknare <= steg; ++Räknare) Ett_steg(VPjäs, 1);
    // Also after a walk of no steps.
    Händelse_eller_inte(VPjäs);
    Uppdatera_plus();
}

void MFrmWindow::Flytta_bakåt(short VPjäs, short antSteg) {
    for (Räknare = antSteg; Räknare >= 1; --Räknare) Ett_steg(VPjäs, -1);
    Händelse_eller_inte(VPjäs);
    Uppdatera_plus();
}

void MFrmWindow::Ett_steg(short VPjäs, int riktning) {
    Spela_ljud(QStringLiteral("s2.wav"));
    Spelarna(Tur).Pos(VPjäs) += riktning;
    const int s = Spelarna(Tur).Pos(VPjäs);
    Pjäs(Spelarna(Tur).Pjäsindex(VPjäs)).Move(Positioner(Tur, 1, s), Positioner(Tur, 2, s));
    kernel32::Sleep(200);
}

void MFrmWindow::Händelse_eller_inte(short VPjäs) {
    // Every player number but the mover's, also those not in this game.
    for (Motspelare = 1; Motspelare <= 4; ++Motspelare)
        for (Motpjäs = 1; Motpjäs <= 4; ++Motpjäs)
            if (rules::Knuffas_hem(Module1::state, Tur, VPjäs, Motspelare, Motpjäs))
                Flytta_pjäs_hem(Motspelare, Motpjäs);
}

void MFrmWindow::Flytta_pjäs_hem(Module1::Integer& Player, Module1::Integer& Index) {
    const int i = Spelarna(Player).Pjäsindex(Index);
    Spelarna(Player).Pos(Index) = Pos_boet;
    Spelarna(Player).I_boet += 1;
    // Straight to the piece's own slot, not to the first free one.
    Pjäs(i).Left(static_cast<long>(Spelarna(Player).Bo_x) + rules::Boplats_x(i));
    Pjäs(i).Top(static_cast<long>(Spelarna(Player).Bo_y) + rules::Boplats_y(i));
    Med(QStringLiteral("Du knuffade just hem en annans spelare!"));
}

void MFrmWindow::Uppdatera_plus() {
    for (int i = 0; i <= 15; ++i) Plus(i).Visible(false);
    // All markers of a square lie on the same point.
    for (const rules::Pjäsref& r : rules::Plus_som_visas(Module1::state)) {
        const int i = Spelarna(r.spelare).Pjäsindex(r.pjäs);
        const int s = Spelarna(r.spelare).Pos(r.pjäs);
        Plus(i).Visible(true);
        Plus(i).Left(Positioner(r.spelare, 1, s));
        Plus(i).Top(Positioner(r.spelare, 2, s));
    }
}
