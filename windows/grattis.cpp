#include "windows/grattis.h"

#include "state/module1.h"
#include "windows/look.h"
#include "windows/program_calls.h"

using forms::Font;
using forms::LoadPicture;
using forms::RGB;
using namespace Module1;

forms::FormRef<GrattisWindow> Grattis;

void GrattisWindow::Layout() {
    Frame(forms::FrameStyle::FixedNoTitle, QString(), 309, 294, forms::StartPosition::CenterOwner);
    BackColor(RGB(0, 0, 0));

    // As laid out the window wears a red winner's colours; Färger repaints it at every load.
    const QColor strong = Spelarfärgen(1).stark;
    const QColor light = Spelarfärgen(1).ljus;

    imgGrattis.Create(*this, 12 * px, 12 * px, 148 * px, 46 * px);

    linje.Resize(3);
    linje(0).Create(*this, 16 * px, 68 * px, 294 * px, 68 * px);
    linje(0).BorderColor(strong);

    labVisa_vinnare.Create(*this, 18 * px, 78 * px, 273 * px, 23 * px);
    labVisa_vinnare.Transparent(true);
    labVisa_vinnare.ForeColor(light);
    labVisa_vinnare.SetFont(Font{QStringLiteral("Arial"), 9.75, true});
    labVisa_vinnare.TabIndex(0);

    linje(1).Create(*this, 16 * px, 110 * px, 294 * px, 110 * px);
    linje(1).BorderColor(strong);

    labResultat.Create(*this, 18 * px, 120 * px, 169 * px, 13 * px);
    labResultat.Caption(QStringLiteral("Resultat:"));
    labResultat.Transparent(true);
    labResultat.ForeColor(light);
    labResultat.TabIndex(1);

    lbNamn.Resize(4);
    lbResultat.Resize(4);
    for (int i = 0; i < 4; ++i) {
        const double top = (154 + 18 * i) * px;
        lbNamn(i).Create(*this, 18 * px, top, 179 * px, 15 * px);
        lbNamn(i).Transparent(true);
        lbNamn(i).ForeColor(strong);
        lbNamn(i).TabIndex(static_cast<short>(5 + i));
        lbResultat(i).Create(*this, 206 * px, top, 81 * px, 15 * px);
        lbResultat(i).Transparent(true);
        lbResultat(i).ForeColor(light);
        lbResultat(i).TabIndex(static_cast<short>(9 + i));
    }

    linje(2).Create(*this, 14 * px, 242 * px, 292 * px, 242 * px);
    linje(2).BorderColor(strong);

    butNytt_spel.Create(*this, 16 * px, 256 * px, 65 * px, 25 * px, true);
    butNytt_spel.Caption(QStringLiteral("Nytt spel"));
    butNytt_spel.BackColor(light);
    butNytt_spel.TabIndex(2);

    butNytt_snabbt.Create(*this, 102 * px, 256 * px, 101 * px, 25 * px, true);
    butNytt_snabbt.Caption(QStringLiteral("Nytt spel (snabbt)"));
    butNytt_snabbt.BackColor(light);
    butNytt_snabbt.TabIndex(4);

    Avsluta.Create(*this, 224 * px, 256 * px, 65 * px, 25 * px, true);
    Avsluta.Caption(QStringLiteral("Avsluta"));
    Avsluta.BackColor(light);
    Avsluta.TabIndex(3);

    // The banners are only a store for imgGrattis to take its picture from.
    static const char* const banners[] = {":/grattis_red.png", ":/grattis_blue.png", ":/grattis_green.png",
                                          ":/grattis_yellow.png"};
    gimgGrattis.Resize(4);
    for (int i = 0; i < 4; ++i) {
        if (i == 0)
            gimgGrattis(i).Create(*this, 10 * px, 292 * px, 148 * px, 46 * px);
        else
            gimgGrattis(i).Create(*this, 8 * px, 290 * px, 148 * px, 46 * px);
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
    const QColor strong = Spelarfärgen(Tur).stark;
    const QColor light = Spelarfärgen(Tur).ljus;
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
    Programmet.Nytt_spel();
    Unload();
}

void GrattisWindow::butNytt_snabbt_Click() {
    // The board reset inside the quick new game unloads this window when it sees the flag.
    Stäng_Grattis = forms::True;
    Programmet.Nytt_spel_snabbt();
}

void GrattisWindow::Avsluta_Click() { forms::End(); }
