#include "windows/mfrm.h"
#include "program/program.h"
#include "state/module1.h"
#include "windows/program_calls.h"
#include "windows/startfrm.h"

namespace Module1 {

void Main() {
    // Its load sets the defaults and loads the main window hidden; its activation resets
    // the players. Everything after that runs in the windows' handlers.
    Startfrm->Show();
}

void connectWindows() { Programmet = {Nytt_spel, Nytt_spel_snabbt, Nollställ_spelare}; }

void Nollställ_spelare() {
    for (Räknare = 1; Räknare <= 4; ++Räknare) {
        Spelarna(Räknare).I_boet = 4;
        Spelarna(Räknare).Klara = 0;
    }
    Tur = 1;
    Drag_klart = forms::False;
    MFrm->Move_BackShape();
}

}  // namespace Module1
