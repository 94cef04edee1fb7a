/*
 * Builds a fixed-size window of credits over a side-panel picture and closes it from a single
 * button. Layout creates the controls, gives the button the focus and connects its click to
 * Klar_Click, which plays a sound and unloads the window. Form_Activate later swaps the panel
 * picture for the one Startfrm holds, so this window depends on that form as well as on its own
 * resources.
 */
#include "windows/frmom.h"

#include "state/module1.h"
#include "windows/look.h"
#include "windows/startfrm.h"

using forms::Font;
using forms::LoadPicture;
using forms::RGB;

forms::FormRef<frmOmWindow> frmOm;

void frmOmWindow::Layout() {
    Frame(forms::FrameStyle::FixedToolWindow, QStringLiteral("Om..."), 188, 378, forms::StartPosition::CenterScreen);
    Picture(LoadPicture(QStringLiteral(":/side_panel.png")));

    const QColor yellow = RGB(255, 255, 0);
    const QColor white = RGB(255, 255, 255);
    const forms::Picture rule = LoadPicture(QStringLiteral(":/rule.png"));
    // The array needs its five elements before the helper below indexes into it.
    imgLinje.Resize(5);
    auto separator = [&](int i, int top) {
        imgLinje(i).Create(*this, 16 * px, top * px, 153 * px, 8 * px);
        imgLinje(i).Picture(rule);
    };
    // Every label lets the panel picture show through behind its text.
    auto credit = [this](forms::Label& l, int left, int top, int width, int height, const QString& caption,
                         const QColor& fore, bool bold) {
        l.Create(*this, left * px, top * px, width * px, height * px);
        l.Caption(caption);
        l.Transparent(true);
        l.ForeColor(fore);
        // Labels that are not bold keep the font they were created with.
        if (bold) l.SetFont(Font{QStringLiteral("MS Sans Serif"), 8.25, true});
    };

    // The first label under a separator starts 16 px below it: 88 gives 104, 126 gives 142, 164
    // gives 180 and 236 gives 252. Move a separator and its labels together.
    separator(4, 88);
    credit(Label10, 18, 104, 149, 19, QStringLiteral("www.tovald.example"), yellow, true);
    Label10.Alignment(forms::Align::Center);
    separator(3, 126);
    credit(Label9, 16, 142, 157, 19, QString(), white, true);
    separator(2, 164);
    credit(Label1, 18, 180, 99, 17, QStringLiteral("Programmering:"), yellow, true);
    credit(Label4, 120, 180, 59, 13, QStringLiteral("Tovald"), white, false);
    credit(Label2, 18, 196, 99, 17, QStringLiteral("Grafik:"), yellow, true);
    credit(Label5, 120, 196, 59, 13, QStringLiteral("Tovald"), white, false);
    credit(Label3, 18, 212, 99, 17, QStringLiteral("Ljud:"), yellow, true);
    credit(Label6, 120, 212, 59, 13, QStringLiteral("Tovald"), white, false);
    separator(0, 236);
    credit(Label7, 18, 252, 119, 15, QStringLiteral("Copyright © 2002"), white, true);
    credit(Label8, 18, 266, 119, 15, QStringLiteral("Tovald Brenske"), white, true);
    separator(1, 290);

    Klar.Create(*this, 56 * px, 320 * px, 71 * px, 33 * px, true);
    Klar.Caption(QStringLiteral("Klar"));
    Klar.BackColor(RGB(255, 224, 192));
    Klar.SetFont(Font{QStringLiteral("MS Sans Serif"), 9.75, false});
    // Focus goes to the underlying widget, so this has to follow Create.
    Klar.widget()->setFocus(Qt::OtherFocusReason);

    Klar.Click = [this] { Klar_Click(); };
}

void frmOmWindow::Form_Activate() {
    // Both hold the same side-panel picture, so nothing visible changes.
    Picture(Startfrm->Picture());
}

void frmOmWindow::Klar_Click() {
    // Unload stays last, so nothing here uses the window after it.
    Module1::Spela_ljud(QStringLiteral("s1.wav"));
    Unload();
}
