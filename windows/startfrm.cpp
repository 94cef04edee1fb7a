// The new-game window: the number of players, their names, the sound switch and the
// start button. It stays loaded for the whole run; closing it ends the program.
#include "windows/startfrm.h"

#include "windows/mfrm.h"
#include "state/module1.h"
#include "windows/look.h"
#include "windows/program_calls.h"

using forms::Font;
using forms::LoadPicture;
using forms::RGB;
using namespace Module1;

forms::FormRef<StartfrmWindow> Startfrm;

void StartfrmWindow::Layout() {
    Frame(forms::FrameStyle::FixedToolWindow, QStringLiteral("Purvane"), 188, 305, forms::StartPosition::CenterScreen);
    // The main window's side panel, cut off at the client area's edges.
    Picture(LoadPicture(QStringLiteral(":/side_panel.png")));

    const forms::Picture rule = LoadPicture(QStringLiteral(":/rule.png"));
    imgLinje.Resize(3);
    AntSpelare.Resize(4);
    Namn.Resize(4);

    imgLinje(2).Create(*this, 18 * px, 84 * px, 153 * px, 8 * px);
    imgLinje(2).Picture(rule);

    // One row per player count, in the colour of the last player taking part; the red row
    // would mean one player and cannot be chosen.
    // The buttons' and the name boxes' left edges lie between pixels: those are in twips.
    static const double optionLeft[4] = {420, 428, 428, 428};
    static const double optionTop[4] = {108 * px, 128 * px, 150 * px, 172 * px};
    for (int i = 0; i <= 3; ++i) {
        AntSpelare(i).Create(*this, optionLeft[i], optionTop[i], 15 * px, 17 * px);
        AntSpelare(i).BackColor(Spelarfärgen(i + 1).stark);
        AntSpelare(i).TabIndex(static_cast<short>(i));
    }
    AntSpelare(0).Enabled(false);
    AntSpelare(1).Value(true);

    static const char* const names[4] = {"Röd", "Blå", "Grön", "Gul"};
    for (int i = 0; i <= 3; ++i) {
        Namn(i).Create(*this, 788, (104 + 22 * i) * px, 105 * px, 19 * px);
        Namn(i).BackColor(RGB(255, 255, 255));
        Namn(i).MaxLength(10);
        Namn(i).Text(QString::fromUtf8(names[i]));
        Namn(i).TabIndex(static_cast<short>(4 + i));
    }
    Namn(2).Enabled(false);
    Namn(3).Enabled(false);

    imgLinje(0).Create(*this, 18 * px, 202 * px, 153 * px, 8 * px);
    imgLinje(0).Picture(rule);

    // Only the box shows; its text is the label beside it, which takes no clicks.
    Sound.Create(*this, 54 * px, 216 * px, 13 * px, 13 * px);
    Sound.Value(1);
    Sound.Caption(QStringLiteral("Check1"));
    Sound.TabIndex(9);

    Label3.Create(*this, 72 * px, 216 * px, 83 * px, 15 * px);
    Label3.Caption(QStringLiteral("Ljud på/av"));
    Label3.ForeColor(RGB(255, 255, 0));
    Label3.Transparent(true);
    Label3.SetFont(Font{QStringLiteral("MS Sans Serif"), 8.25, true});
    Label3.TabIndex(10);

    imgLinje(1).Create(*this, 18 * px, 236 * px, 153 * px, 8 * px);
    imgLinje(1).Picture(rule);

    Starta.Create(*this, 60 * px, 258 * px, 71 * px, 33 * px, true);
    Starta.Caption(QStringLiteral("Starta"));
    Starta.BackColor(RGB(255, 224, 192));
    Starta.SetFont(Font{QStringLiteral("MS Sans Serif"), 9.75, false});
    Starta.TabIndex(8);

    // The first stop of the tab order that can take the focus.
    AntSpelare(1).widget()->setFocus(Qt::OtherFocusReason);

    AntSpelare.OnClick([this](short Index) { AntSpelare_Click(Index); });
    Namn.OnChange([this](short Index) { Namn_Change(Index); });
    Sound.Click = [this] { Sound_Click(); };
    Starta.Click = [this] { Starta_Click(); };
}

void StartfrmWindow::Form_Load() {
    Antal_spelare = 2;
    Ljud = forms::True;
    // The positions file is read here, before anything is shown.
    forms::Load(MFrm);
}

void StartfrmWindow::Form_Activate() {
    Programmet.Nollställ_spelare();
    // All four, also the boxes of players who are not taking part.
    for (Räknare = 0; Räknare <= 3; ++Räknare) Spelarna(Räknare + 1).Spelarnamn = Namn(Räknare).Text();
}

void StartfrmWindow::AntSpelare_Click(short Index) {
    Spela_ljud(QStringLiteral("s2.wav"));
    Antal_spelare = Index + 1;
    for (Räknare = 0; Räknare <= Index; ++Räknare) Namn(Räknare).Enabled(true);
    for (Räknare = Index + 1; Räknare <= 3; ++Räknare) Namn(Räknare).Enabled(false);
}

void StartfrmWindow::Namn_Change(short Index) { Spelarna(Index + 1).Spelarnamn = Namn(Index).Text(); }

void StartfrmWindow::Sound_Click() {
    // Played under the setting from before the click: turning sound on is silent.
    Spela_ljud(QStringLiteral("s1.wav"));
    Ljud = Sound.Value() == 1 ? forms::True : forms::False;
}

void StartfrmWindow::Starta_Click() {
    Spela_ljud(QStringLiteral("s1.wav"));
    // Ends the modal wait of a new game; the choices stay for the next one.
    Hide();
    MFrm->Show();
}

void StartfrmWindow::Form_Unload(short& Cancel) { forms::End(); }
