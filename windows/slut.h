// The farewell window, whose button ends the program.
#pragma once

#include "forms/forms.h"

class SlutWindow : public forms::Form {
public:
    SlutWindow() : Form("Slut") {}

    forms::Label Label1;
    forms::TextBox Text;
    forms::Label Label2;
    forms::CommandButton Stäng;

    void Stäng_Click();

protected:
    void Layout() override;
};

extern forms::FormRef<SlutWindow> Slut;
