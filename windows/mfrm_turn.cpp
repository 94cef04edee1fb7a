// One player's turn: the roll, what it allows, the end of the move, the extra roll after a
// 6 and the hand-over. The turn's state is the move-done flag, the die's Enabled, which of
// the buttons show, and the last roll, which the die's Tag also shows as text.
#include "windows/mfrm.h"
#include "rules/rules.h"
#include "state/module1.h"

using namespace Module1;

void MFrmWindow::Tärning_Click() {
    const short slag = Slå_tärning();
    Senaste_slag = slag;
    Tärning.Tag(QString::number(slag));
    // Only now: a click that came during the animation is handled after this handler, when
    // the die no longer takes it.
    Tärning.Enabled(false);
    Drag_klart = forms::False;
    Efter_slag();
}

void MFrmWindow::Efter_slag() {
    const QString slag = QString::number(static_cast<int>(Senaste_slag));
    const QString ingaIBoet = QStringLiteral(
        "Du kan inte flytta någon pjäs från boet för du har inga där. Flytta istället en pjäs på "
        "spelplanen genom att klicka på den. ");
    switch (rules::Fall_efter_slag(Spelarna(Tur), Senaste_slag)) {
    case rules::Fall::Sexa_en_eller_två:
        Med(
            QStringLiteral("Du slog 6, du har nu möjlighet att välja mellan att flytta ut 1 eller 2 pjäser på "
                           "spelplanen. Du kan också flytta en pjäs som redan står på spelplanen genom att "
                           "klicka på den."));
        Val12(forms::True);
        break;
    case rules::Fall::Sexa_en_i_boet:
        Med(QStringLiteral(
            "Du slog 6, men hara bara en pjäs i boet. Du kan flytta ut den eller flytta någon annan pjäs 6 steg."));
        butEn_pjäs.Visible(true);
        break;
    case rules::Fall::Etta_en_ut:
        Med(
            QStringLiteral("Du slog 1, du kan nu antingen flytta ut en spelare från boet. Eller flytta en spelare "
                           "som redan står på spelplanen."));
        butEn_pjäs.Visible(true);
        break;
    case rules::Fall::Inga_i_boet: Med(ingaIBoet); break;
    case rules::Fall::Alla_i_boet:
        Med(QStringLiteral("Du slog ") + slag +
            QStringLiteral(". Du kan inte flytta någon pjäs för alla står i boet. För att flytta ut någon på "
                           "spelplanen måste du slå 1 eller 6."));
        Klar();
        break;
    case rules::Fall::Inget_att_flytta:
        Med(QStringLiteral("Du slog ") + slag +
            QStringLiteral(". Du kan inte flytta någon pjäs. Det är bara att låta nästa spelare fortsätta."));
        Klar();
        break;
    case rules::Fall::Flytta_på_planen:
        Med(QStringLiteral("Du slog ") + slag +
            QStringLiteral(". Det enda du kan göra nu är att flytta en av de pjäser du har på spelplanen "
                           "genom att klicka på den."));
        break;
    }
}

void MFrmWindow::Val12(short Index) {
    butEn_pjäs.Visible(Index != forms::False);
    butTvå_pjäser.Visible(Index != forms::False);
}

void MFrmWindow::Klar() {
    Drag_klart = forms::True;
    butNästa.Visible(true);
    butNästa.SetFocus();
}

void MFrmWindow::Tärning_6() {
    Drag_klart = forms::True;
    Tärning.Enabled(true);
    butNästa.Visible(false);
    Med(QStringLiteral("Eftersom du slog 6 får du slå igen!"));
    Val12(forms::False);
}

void MFrmWindow::butNästa_Click() {
    Spela_ljud(QStringLiteral("s1.wav"));
    Tärning.Enabled(true);
    // Records of players above the number of players exist but never get a turn.
    Tur = Tur + 1;
    if (Tur > Antal_spelare) Tur = 1;
    butNästa.Visible(false);
    Med(kRollPrompt);
    Visa_tur();
    Move_BackShape();
    Visa_antal_klara();
}
