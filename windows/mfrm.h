// The main game window. One class whose members are defined across windows/mfrm_*.cpp, one
// file per concern; its decisions are the rules' (rules/).
#pragma once

#include "forms/forms.h"
#include "state/module1.h"

// The message that asks for a roll: in the layout, at each hand-over and at a new game.
inline const QString kRollPrompt = QStringLiteral("Slå genom att klicka på tärningen.");

class MFrmWindow : public forms::Form {
public:
    MFrmWindow() : Form("MFrm") {}

    // --- The title strip (twips) and its picture buttons.
    forms::PictureBox Namnlist;
    forms::PictureBox mnuArkiv;  // twips
    forms::PictureBox mnuOm;     // twips
    forms::Label Label1;
    forms::Label labPjäser_klara;
    forms::PictureBox butMini;     // twips
    forms::PictureBox butAvsluta;  // pixels

    // --- The side panel (twips).
    forms::PictureBox Picture2;
    forms::ControlArray<forms::Image> imgLinje;  // 0..3
    forms::Label labVisa_tur;
    forms::Image imgVisa_tur;
    forms::Image Tärning;
    forms::Label labMeddelande;
    forms::Label butEn_pjäs;
    forms::CommandButton butNästa;
    forms::Label butTvå_pjäser;

    // --- The board (pixels).
    forms::PictureBox Picture1;
    forms::PictureBox Grafik;                // the hidden picture store
    forms::ControlArray<forms::Image> Plus;  // 0..15
    forms::ControlArray<forms::Image> Pjäs;  // 0..15
    forms::Shape shpHålbak;

    // --- The picture holders in Grafik.
    forms::Image gimgRöd, gimgBlå, gimgGrön, gimgGul;
    forms::Image gimgPlus;
    forms::ControlArray<forms::Image> T;                                             // die faces 0..5
    forms::ControlArray<forms::Image> gimgArkiv, gimgOm, gimgMinimera, GimgAvsluta;  // 0 normal, 1 lit

    // --- The hidden menu, shown only as a pop-up.
    forms::Menu aaa, mnuNytt_spel, mnuNytt_snabbt, nada, mnuAvsluta;

    // --- The capture scan's counters, kept for the run.
    Module1::Integer Motspelare, Motpjäs;

    // Positions file and table (mfrm_positions.cpp).
    void Ladda_Positioner();

    // Side-panel displays and nest highlight (mfrm_displays.cpp).
    void Med(const QString& Meddelande);
    void Visa_tur();
    void Move_BackShape();
    // The finished-pieces caption for player Tur.
    void Visa_antal_klara();
    // The picture holder of player p's colour, 1 to 4.
    forms::Image& Pjäsfärg(int p);

    // Die (mfrm_die.cpp).
    short Slå_tärning();
    void Visa_tärning(int Slag);

    // Turn cycle (mfrm_turn.cpp).
    void Tärning_Click();
    void Efter_slag();
    void Val12(short Index);
    void Klar();
    void Tärning_6();
    void butNästa_Click();

    // Movement and capture (mfrm_moves.cpp).
    void Flytta(short VPjäs, short antSteg);
    void Flytta_bakåt(short VPjäs, short antSteg);
    // One step of a walk, forward (1) or back (-1), with its sound and its pause.
    void Ett_steg(short VPjäs, int riktning);
    void Händelse_eller_inte(short VPjäs);
    void Flytta_pjäs_hem(Module1::Integer& Player, Module1::Integer& Index);
    void Uppdatera_plus();

    // Move rules (mfrm_pieces.cpp).
    void Pjäs_Click(short Index);
    // What follows a move: another roll after a 6, otherwise the end of the turn.
    void Efter_draget(short slag);
    void butEn_pjäs_Click();
    void butTvå_pjäser_Click();

    // Title-strip buttons and window drag (mfrm_strip.cpp).
    void MouseOver(forms::PictureBox& NAME1, forms::ControlArray<forms::Image>& NAME2, float X, float Y);
    void Rel();
    // The four title-strip buttons in their normal pictures.
    void Släck_knapparna();
    void mnuArkiv_MouseMove(int Button, int Shift, float X, float Y);
    void mnuOm_MouseMove(int Button, int Shift, float X, float Y);
    void butMini_MouseMove(int Button, int Shift, float X, float Y);
    void butAvsluta_MouseMove(int Button, int Shift, float X, float Y);
    void Namnlist_MouseDown(int Button, int Shift, float X, float Y);
    void butMini_Click();
    void butAvsluta_Click();

    // File menu and commands (mfrm_menu.cpp).
    void mnuArkiv_Click();
    void mnuOm_Click();
    void mnuNytt_spel_Click();
    void mnuNytt_snabbt_Click();
    void mnuAvsluta_Click();

protected:
    void Layout() override;         // mfrm_layout.cpp
    void Form_Load() override;      // mfrm_positions.cpp
    void Form_Activate() override;  // mfrm_displays.cpp
    // A window manager that offers a way to close it anyway gets what the exit button does:
    // the program still ends only by the farewell window.
    void Form_CloseRequest() override { butAvsluta_Click(); }
};

extern forms::FormRef<MFrmWindow> MFrm;
