// The new-game window: number of players, names, sound switch, start button.
#pragma once

#include "forms/forms.h"

// Each choice goes into the shared game state as it is made, so Starta_Click only has to hide this
// window and show MFrm.
class StartfrmWindow : public forms::Form {
public:
    StartfrmWindow() : Form("Startfrm") {}

    forms::ControlArray<forms::Image> imgLinje;           // 0..2
    forms::ControlArray<forms::OptionButton> AntSpelare;  // 0..3
    forms::ControlArray<forms::TextBox> Namn;             // 0..3
    forms::CheckBox Sound;
    forms::Label Label3;
    forms::CommandButton Starta;

    // Index counts from zero: 2 sets Antal_spelare to 3, enables Namn(0) to Namn(2) and disables
    // Namn(3).
    void AntSpelare_Click(short Index);
    void Namn_Change(short Index);
    void Sound_Click();
    void Starta_Click();

protected:
    void Layout() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(short& Cancel) override;
};

extern forms::FormRef<StartfrmWindow> Startfrm;
