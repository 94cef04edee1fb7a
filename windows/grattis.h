// The results window: the winner's banner and colours, every player's finished pieces.
#pragma once

#include "forms/forms.h"

class GrattisWindow : public forms::Form {
public:
    GrattisWindow() : Form("Grattis") {}

    forms::Image imgGrattis;
    forms::ControlArray<forms::Line> linje;  // 0..2
    forms::Label labVisa_vinnare;
    forms::Label labResultat;
    forms::ControlArray<forms::Label> lbNamn;      // 0..3
    forms::ControlArray<forms::Label> lbResultat;  // 0..3
    forms::CommandButton butNytt_spel;
    forms::CommandButton butNytt_snabbt;
    forms::CommandButton Avsluta;
    // Indexed by player number less one: Form_Load copies the picture at Tur - 1 into imgGrattis,
    // so player 3 gets element 2, the green banner.
    forms::ControlArray<forms::Image> gimgGrattis;  // 0..3, hidden

    // Repaints for the player in Tur. It counts with the shared Räknare, so do not call it inside
    // a loop on that variable.
    void Färger();
    void butNytt_spel_Click();
    void butNytt_snabbt_Click();
    void Avsluta_Click();

protected:
    void Layout() override;
    void Form_Load() override;
};

extern forms::FormRef<GrattisWindow> Grattis;
