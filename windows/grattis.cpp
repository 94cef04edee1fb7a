#include "windows/grattis.h"

#include "state/module1.h"

using forms::Font;
using forms::LoadPicture;
using forms::RGB;
using namespace Module1;

forms::FormRef<GrattisWindow> Grattis;

void GrattisWindow::Layout() {
    Frame(forms::FrameStyle::FixedNoTitle, QString(), 309, 294, forms::StartPosition::CenterOwner);
    BackColor(RGB(0, 0, 0));

    // As laid out the window wears a red winner's colours; Färger repaints it at every load.
    const QColor strong = RGB(255, 0, 0);
    const QColor light = RGB(255, 192, 192);

    imgGrattis.Create(*this, 180, 180, 2220, 690);

    linje.Resize(3);
    linje(0).Create(*this, 240, 1020, 4410, 1020);
    linje(0).BorderColor(strong);

    labVisa_vinnare.Create(*this, 270, 1170, 4095, 345);
    labVisa_vinnare.Transparent(true);
    labVisa_vinnare.ForeColor(light);
    labVisa_vinnare.SetFont(Font{QStringLiteral("Arial"), 9.75, true});
    labVisa_vinnare.TabIndex(0);

    linje(1).Create(*this, 240, 1650, 4410, 1650);
    linje(1).BorderColor(strong);

    labResultat.Create(*this, 270, 1800, 2535, 195);
    labResultat.Caption(QStringLiteral("Resultat:"));
    labResultat.Transparent(true);
    labResultat.ForeColor(light);
    labResultat.TabIndex(1);

    lbNamn.Resize(4);
    lbResultat.Resize(4);
    for (int i = 0; i < 4; ++i) {
        const double top = 2310 + 270 * i;
        lbNamn(i).Create(*this, 270, top, 2685, 225);
        lbNamn(i).Transparent(true);
        lbNamn(i).ForeColor(strong);
        lbNamn(i).TabIndex(static_cast<short>(5 + i));
        lbResultat(i).Create(*this, 3090, top, 1215, 225);
        lbResultat(i).Transparent(true);
        lbResultat(i).ForeColor(light);
        lbResultat(i).TabIndex(static_cast<short>(9 + i));
    }

    linje(2).Create(*this, 210, 3630, 4380, 3630);
    linje(2).BorderColor(strong);

    butNytt_spel.Create(*this, 240, 3840, 975, 375, true);
    butNytt_spel.Caption(QStringLiteral("Nytt spel"));
    butNytt_spel.BackColor(light);
    butNytt_spel.TabIndex(2);

    butNytt_snabbt.Create(*this, 1530, 3840, 1515, 375, true);
    butNytt_snabbt.Caption(QStringLiteral("Nytt spel (snabbt)"));
    butNytt_snabbt.BackColor(light);
    butNytt_snabbt.TabIndex(4);

    Avsluta.Create(*this, 3360, 3840, 975, 375, true);
    Avsluta.Caption(QStringLiteral("Avsluta"));
    Avsluta.BackColor(light);
    Avsluta.TabIndex(3);

    // The banners are only a store for imgGrattis to take its picture from.
    static const char* const banners[] = {":/grattis_red.png", ":/grattis_blue.png", ":/grattis_green.png",
                                          ":/grattis_yellow.png"};
    gimgGrattis.Resize(4);
    for (int i = 0; i < 4; ++i) {
        if (i == 0) gimgGrattis(i).Create(*this, 150, 4380, 2220, 690);
        else gimgGrattis(i).Create(*this, 120, 4350, 2220, 690);
        gimgGrattis(i).Picture(LoadPicture(QString::fromLatin1(banners[i])));
        gimgGrattis(i).Visible(false);
    }

    // The first stop of the tab order has the focus when the window opens.
    butNytt_spel.widget()->setFocus(Qt::OtherFocusReason);

    butNytt_spel.Click = [this] { butNytt_spel_Click(); };
    butNytt_snabbt.Click = [this] { butNytt_snabbt_Click(); };
    Avsluta.Click = [this] { Avsluta_Click(); };
}

void GrattisWindow::Form_Load() {
    imgGrattis.Picture(gimgGrattis(Tur - 1).Picture());
    Färger();
    // Player order, unsorted: the winner keeps its own row.
    for (Räknare = 1; Räknare <= Antal_spelare; ++Räknare) {
        lbNamn(Räknare - 1).Caption(Spelarna(Räknare).Spelarnamn);
        lbResultat(Räknare - 1).Caption(QString::number(static_cast<int>(Spelarna(Räknare).Klara)));
    }
}

void GrattisWindow::Färger() {
    // The winner's own colour, and a pale tint of it for the lesser texts and the buttons.
    static const QColor strongs[] = {RGB(255, 0, 0), RGB(0, 0, 255), RGB(0, 255, 0), RGB(255, 255, 0)};
    static const QColor lights[] = {RGB(255, 192, 192), RGB(192, 192, 255), RGB(192, 255, 192), RGB(255, 255, 192)};
    if (Tur < 1 || Tur > 4) forms::Raise(forms::errSubscript);
    const QColor strong = strongs[Tur - 1];
    const QColor light = lights[Tur - 1];
    linje(0).BorderColor(strong);
    linje(1).BorderColor(strong);
    linje(2).BorderColor(strong);
    labVisa_vinnare.ForeColor(strong);
    labResultat.ForeColor(light);
    // Every row, also those of players who are not in this game.
    for (Räknare = 0; Räknare <= 3; ++Räknare) {
        lbNamn(Räknare).ForeColor(strong);
        lbResultat(Räknare).ForeColor(light);
    }
    butNytt_spel.BackColor(light);
    butNytt_snabbt.BackColor(light);
    Avsluta.BackColor(light);
}

void GrattisWindow::butNytt_spel_Click() {
    // The new-game window opens above this one; this window stays until "Starta" is clicked.
    Module1::Nytt_spel();
    Unload();
}

void GrattisWindow::butNytt_snabbt_Click() {
    // The board reset inside the quick new game unloads this window when it sees the flag.
    Stäng_Grattis = forms::True;
    Module1::Nytt_spel_snabbt();
}

void GrattisWindow::Avsluta_Click() { forms::End(); }
