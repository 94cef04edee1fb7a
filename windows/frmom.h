// The About window.
#pragma once

#include "forms/forms.h"

class frmOmWindow : public forms::Form {
public:
    frmOmWindow() : Form("frmOm") {}

    // The indices do not follow the screen order: from top to bottom, Layout places 4, 3, 2, 0 and
    // 1.
    forms::ControlArray<forms::Image> imgLinje;  // 0..4
    forms::Label Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8, Label9, Label10;
    forms::CommandButton Klar;

    void Klar_Click();

protected:
    void Layout() override;
    void Form_Activate() override;
};

extern forms::FormRef<frmOmWindow> frmOm;
