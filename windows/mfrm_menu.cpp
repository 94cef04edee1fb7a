#include "windows/mfrm.h"
#include "windows/frmom.h"
#include "windows/program_calls.h"
#include "windows/slut.h"

using Module1::Spela_ljud;

void MFrmWindow::mnuArkiv_Click() {
    // The button's bottom-left corner, in the window's own twips, so that the menu opens
    // below the button wherever the window stands.
    const float X = static_cast<float>(Namnlist.Left()) + static_cast<float>(mnuArkiv.Left());
    const float Y =
        static_cast<float>(Namnlist.Top()) + static_cast<float>(mnuArkiv.Top()) + static_cast<float>(mnuArkiv.Height());
    // Returns when the menu has closed, after the chosen command (if any) has run.
    PopupMenu(aaa, X, Y);
    Spela_ljud(QStringLiteral("s1.wav"));
    Rel();
}

void MFrmWindow::mnuNytt_spel_Click() { Programmet.Nytt_spel(); }

void MFrmWindow::mnuNytt_snabbt_Click() { Programmet.Nytt_spel_snabbt(); }

void MFrmWindow::mnuAvsluta_Click() {
    Spela_ljud(QStringLiteral("s1.wav"));
    Slut->Show();
}

void MFrmWindow::mnuOm_Click() {
    Spela_ljud(QStringLiteral("s1.wav"));
    // Waits until the About window has been closed, by its button or its close box.
    frmOm->Show(1);
    Rel();
}
