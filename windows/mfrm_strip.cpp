#include "forms/winapi.h"
#include "windows/mfrm.h"
#include "windows/slut.h"

using Module1::Spela_ljud;

// A button is lit exactly while it holds the mouse capture: the capture keeps its moves
// coming after the pointer has left it, and the first move outside darkens it again.
void MFrmWindow::MouseOver(forms::PictureBox& NAME1, forms::ControlArray<forms::Image>& NAME2, float X, float Y) {
    if (user32::GetCapture() == NAME1.hWnd()) {
        // All four tests, each on a fresh reading; the pointer on the inner width or height
        // itself still counts as inside.
        const bool outside = (X > NAME1.ScaleWidth()) | (X < 0) | (Y > NAME1.ScaleHeight()) | (Y < 0);
        if (outside) {
            user32::ReleaseCapture();
            NAME1.Picture(NAME2(0).Picture());
        }
    } else {
        user32::SetCapture(NAME1.hWnd());
        NAME1.Picture(NAME2(1).Picture());
        Spela_ljud(QStringLiteral("s2.wav"));
    }
}

void MFrmWindow::Rel() {
    user32::ReleaseCapture();
    Släck_knapparna();
}

void MFrmWindow::Släck_knapparna() {
    mnuArkiv.Picture(gimgArkiv(0).Picture());
    mnuOm.Picture(gimgOm(0).Picture());
    butMini.Picture(gimgMinimera(0).Picture());
    butAvsluta.Picture(GimgAvsluta(0).Picture());
}

void MFrmWindow::mnuArkiv_MouseMove(int Button, int Shift, float X, float Y) { MouseOver(mnuArkiv, gimgArkiv, X, Y); }
void MFrmWindow::mnuOm_MouseMove(int Button, int Shift, float X, float Y) { MouseOver(mnuOm, gimgOm, X, Y); }
void MFrmWindow::butMini_MouseMove(int Button, int Shift, float X, float Y) { MouseOver(butMini, gimgMinimera, X, Y); }
void MFrmWindow::butAvsluta_MouseMove(int Button, int Shift, float X, float Y) {
    MouseOver(butAvsluta, GimgAvsluta, X, Y);
}

// Any mouse button on the strip drags the window, as a drag by its caption would.
void MFrmWindow::Namnlist_MouseDown(int Button, int Shift, float X, float Y) {
    user32::ReleaseCapture();
    Module1::Long zero = 0;
    user32::SendMessageA(hWnd(), user32::WM_SYSCOMMAND, 0xF012, &zero);
}

void MFrmWindow::butMini_Click() {
    WindowState(1);
    Spela_ljud(QStringLiteral("s1.wav"));
    // So that the window comes back with no button lit.
    Rel();
}

// Only opens the farewell window; ending is left to its own button.
void MFrmWindow::butAvsluta_Click() {
    Spela_ljud(QStringLiteral("s1.wav"));
    Slut->Show();
}
