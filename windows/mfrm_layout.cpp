// The main window as the game first shows it: the title strip, the side panel and the
// board, each control with its place, look and initial state, and the wiring of its events.
#include "windows/mfrm.h"
#include "windows/look.h"

using forms::Font;
using forms::LoadPicture;
using forms::RGB;
using forms::ScaleMode;

forms::FormRef<MFrmWindow> MFrm;

namespace {
const Font kBold{QStringLiteral("MS Sans Serif"), 8.25, true};
}  // namespace

void MFrmWindow::Layout() {
    Frame(forms::FrameStyle::FixedDialog, QStringLiteral("Purvane"), 570, 416, forms::StartPosition::CenterScreen);
    BackColor(RGB(0, 0, 0));

    // The three areas, back to front: the side panel overlaps the board's left pixel column
    // and lies above it there.

    // ---- The board. Pixel scale, so that the positions file's places are its coordinates.
    Picture1.Create(*this, 190 * px, 36 * px, 378 * px, 378 * px, ScaleMode::Pixels);
    Picture1.Picture(LoadPicture(QStringLiteral(":/board.png")));
    Picture1.TabIndex(0);

    // The highlight disc lies under every piece; as laid out it is on player 1's nest.
    shpHålbak.Create(Picture1, 6, 8, 127, 123);
    shpHålbak.BackColor(Spelarfärgen(1).bo);
    shpHålbak.BorderColor(forms::SystemColor::WindowText());

    // The nest places. Piece 1 of each player is its nest anchor.
    static const int nest[16][2] = {
        {36, 34},   {78, 34},   {36, 78},   {78, 78},    // red
        {274, 34},  {316, 34},  {274, 80},  {316, 80},   // blue
        {274, 272}, {316, 272}, {274, 316}, {316, 316},  // green
        {36, 274},  {78, 274},  {36, 316},  {78, 316},   // yellow
    };
    Pjäs.Resize(16);
    // Of two pieces on one square the higher index is seen, except that red's second
    // piece is in front of them all and red's first behind them all.
    auto piece = [&](int i) { Pjäs(i).Create(Picture1, nest[i][0], nest[i][1], 26, 26); };
    piece(0);
    for (int i = 2; i <= 15; ++i) piece(i);
    piece(1);

    // Every stack marker above every piece.
    Plus.Resize(16);
    for (int i = 0; i <= 15; ++i) {
        Plus(i).Create(Picture1, 8 * (i % 4), 10 * (i / 4), 9, 9);
        Plus(i).Visible(false);
    }

    // The picture store: never shown; the other controls take their pictures from it.
    Grafik.Create(Picture1, 12, 374, 263, 173, ScaleMode::Pixels);
    Grafik.Visible(false);
    Grafik.TabIndex(3);
    T.Resize(6);
    for (int k = 0; k <= 5; ++k) {
        T(k).Create(Grafik, 50 * (k % 3), 50 * (k / 3), 50, 50);
        T(k).Picture(LoadPicture(QStringLiteral(":/die%1.png").arg(k + 1)));
    }
    gimgRöd.Create(Grafik, 150, 0, 26, 26);
    gimgRöd.Picture(LoadPicture(QStringLiteral(":/piece_red.png")));
    gimgBlå.Create(Grafik, 176, 0, 26, 26);
    gimgBlå.Picture(LoadPicture(QStringLiteral(":/piece_blue.png")));
    gimgGrön.Create(Grafik, 202, 0, 26, 26);
    gimgGrön.Picture(LoadPicture(QStringLiteral(":/piece_green.png")));
    gimgGul.Create(Grafik, 228, 0, 26, 26);
    gimgGul.Picture(LoadPicture(QStringLiteral(":/piece_yellow.png")));
    gimgPlus.Create(Grafik, 254, 0, 9, 9);
    gimgPlus.Picture(LoadPicture(QStringLiteral(":/plus.png")));
    auto pair = [this](forms::ControlArray<forms::Image>& arr, int left, int width, int height, const char* name) {
        arr.Resize(2);
        for (int i = 0; i <= 1; ++i) {
            arr(i).Create(Grafik, left + i * width, 110, width, height);
            arr(i).Picture(LoadPicture(QStringLiteral(":/%1%2.png").arg(QLatin1String(name)).arg(i)));
        }
    };
    pair(gimgArkiv, 0, 41, 20, "arkiv");
    pair(gimgOm, 82, 39, 20, "om");
    pair(gimgMinimera, 160, 13, 20, "mini");
    pair(GimgAvsluta, 186, 16, 19, "avsluta");

    // ---- The side panel, its children back to front.
    Picture2.Create(*this, 2 * px, 36 * px, 189 * px, 378 * px, ScaleMode::Twips);
    Picture2.BackColor(RGB(128, 64, 0));
    Picture2.Picture(LoadPicture(QStringLiteral(":/side_panel.png")));
    Picture2.TabIndex(1);

    // A long whose-turn text runs on behind the piece picture.
    labVisa_tur.Create(Picture2, 26 * px, 90 * px, 149 * px, 19 * px);
    labVisa_tur.Caption(QStringLiteral("Tovalds tur"));
    labVisa_tur.Transparent(true);
    labVisa_tur.SetFont(Font{QStringLiteral("MS Sans Serif"), 9.75, true});

    Tärning.Create(Picture2, 30 * px, 128 * px, 50 * px, 50 * px);
    Tärning.Picture(T(0).Picture());

    const forms::Picture rule = LoadPicture(QStringLiteral(":/rule.png"));
    imgLinje.Resize(4);
    auto separator = [&](int i, int top) {
        imgLinje(i).Create(Picture2, 18 * px, top * px, 153 * px, 8 * px);
        imgLinje(i).Picture(rule);
    };
    separator(0, 84);
    separator(1, 106);
    separator(2, 190);

    labMeddelande.Create(Picture2, 28 * px, 204 * px, 131 * px, 101 * px);
    labMeddelande.Caption(kRollPrompt);
    labMeddelande.Transparent(true);

    separator(3, 306);

    // The two move-out buttons are labels: a flat yellow strip with a border.
    auto moveOutButton = [this](forms::Label& l, int top, const QString& caption) {
        l.Create(Picture2, 22 * px, top * px, 143 * px, 17 * px);
        l.Caption(caption);
        l.Alignment(forms::Align::Center);
        l.BackColor(RGB(255, 255, 0));
        l.ForeColor(forms::SystemColor::WindowText());
        l.FixedBorder(true);
        l.Visible(false);
    };
    moveOutButton(butTvå_pjäser, 344, QStringLiteral("Flytta ut 2 pjäser"));
    moveOutButton(butEn_pjäs, 324, QStringLiteral("Flytta ut 1 pjäs"));

    imgVisa_tur.Create(Picture2, 142 * px, 86 * px, 26 * px, 26 * px);

    // A button lies above every label and image, the move-out labels included.
    butNästa.Create(Picture2, 38 * px, 328 * px, 113 * px, 27 * px, true);
    butNästa.Caption(QStringLiteral("Nästa spelare"));
    butNästa.BackColor(RGB(255, 224, 192));
    butNästa.Visible(false);
    butNästa.TabIndex(5);

    // ---- The title strip, in front of all.
    Namnlist.Create(*this, 2 * px, 2 * px, 567 * px, 32 * px, ScaleMode::Twips);
    Namnlist.BackColor(RGB(0, 0, 0));
    Namnlist.Picture(LoadPicture(QStringLiteral(":/title_strip.png")));
    Namnlist.TabIndex(2);

    // The four picture buttons get their pictures when the window loads.
    mnuArkiv.Create(Namnlist, 12 * px, 6 * px, 41 * px, 20 * px, ScaleMode::Twips);
    mnuArkiv.TabIndex(6);
    mnuOm.Create(Namnlist, 66 * px, 8 * px, 39 * px, 20 * px, ScaleMode::Twips);
    mnuOm.TabIndex(7);

    Label1.Create(Namnlist, 118 * px, 10 * px, 225 * px, 15 * px);
    Label1.Caption(QStringLiteral("Besök: www.tovald.example"));
    Label1.ForeColor(RGB(0, 0, 128));
    Label1.Transparent(true);
    Label1.SetFont(kBold);

    // Right-aligned, so that its right edge stays put whatever the count.
    labPjäser_klara.Create(Namnlist, 344 * px, 10 * px, 169 * px, 17 * px);
    labPjäser_klara.Caption(QStringLiteral("Antal pjäser klara: 0"));
    labPjäser_klara.Alignment(forms::Align::Right);
    labPjäser_klara.ForeColor(RGB(255, 255, 255));
    labPjäser_klara.Transparent(true);
    labPjäser_klara.SetFont(kBold);
    labPjäser_klara.Visible(false);

    butMini.Create(Namnlist, 524 * px, 6 * px, 13 * px, 20 * px, ScaleMode::Twips);
    butMini.BackColor(RGB(0, 0, 0));
    butMini.ToolTipText(QStringLiteral("Minimera"));
    butMini.TabIndex(8);

    butAvsluta.Create(Namnlist, 544 * px, 8 * px, 16 * px, 19 * px, ScaleMode::Pixels);
    butAvsluta.BackColor(RGB(0, 0, 0));
    butAvsluta.ToolTipText(QStringLiteral("Avsluta"));
    butAvsluta.TabIndex(4);

    // ---- The one menu, never a menu bar: the File button opens it as a pop-up.
    aaa.Caption = QStringLiteral("Arkiv");
    aaa.Visible = false;
    mnuNytt_spel.Caption = QStringLiteral("Nytt spel");
    mnuNytt_spel.Shortcut = QStringLiteral("F2");
    mnuNytt_snabbt.Caption = QStringLiteral("Nytt spel (snabbt, samma spelare)");
    nada.Caption = QStringLiteral("-");
    mnuAvsluta.Caption = QStringLiteral("Avsluta");
    aaa.Items = {&mnuNytt_spel, &mnuNytt_snabbt, &nada, &mnuAvsluta};

    // ---- Events.
    Pjäs.OnClick([this](short Index) { Pjäs_Click(Index); });
    Tärning.Click = [this] { Tärning_Click(); };
    butNästa.Click = [this] { butNästa_Click(); };
    butEn_pjäs.Click = [this] { butEn_pjäs_Click(); };
    butTvå_pjäser.Click = [this] { butTvå_pjäser_Click(); };

    Namnlist.MouseDown = [this](int Button, int Shift, float X, float Y) { Namnlist_MouseDown(Button, Shift, X, Y); };
    mnuArkiv.Click = [this] { mnuArkiv_Click(); };
    mnuArkiv.MouseMove = [this](int Button, int Shift, float X, float Y) { mnuArkiv_MouseMove(Button, Shift, X, Y); };
    mnuOm.Click = [this] { mnuOm_Click(); };
    mnuOm.MouseMove = [this](int Button, int Shift, float X, float Y) { mnuOm_MouseMove(Button, Shift, X, Y); };
    butMini.Click = [this] { butMini_Click(); };
    butMini.MouseMove = [this](int Button, int Shift, float X, float Y) { butMini_MouseMove(Button, Shift, X, Y); };
    butAvsluta.Click = [this] { butAvsluta_Click(); };
    butAvsluta.MouseMove = [this](int Button, int Shift, float X, float Y) {
        butAvsluta_MouseMove(Button, Shift, X, Y);
    };

    mnuNytt_spel.Click = [this] { mnuNytt_spel_Click(); };
    mnuNytt_snabbt.Click = [this] { mnuNytt_snabbt_Click(); };
    mnuAvsluta.Click = [this] { mnuAvsluta_Click(); };
    AddShortcut(QStringLiteral("F2"), [this] { mnuNytt_spel_Click(); });
}
