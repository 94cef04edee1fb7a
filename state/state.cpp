/*
 * Zeroes the shared state in place through the module's reference names, taking the player records
 * one by one, since their indices run from 1 to 4.
 */
#include "state/module1.h"

namespace Module1 {

void resetState() {
    Tur = 0;
    Antal_spelare = 0;
    Drag_klart = 0;
    Ljud = 0;
    Stäng_Grattis = 0;
    for (int p = 1; p <= 4; ++p) {
        Spelardata& s = Spelarna(p);
        s.Spelarnamn.clear();
        s.Bo_x = 0;
        s.Bo_y = 0;
        s.Pos.clear();
        s.Pjäsindex.clear();
        s.Klara = 0;
        s.I_boet = 0;
    }
    Positioner.clear();
    Räknare = 0;
    Axelräknare = 0;
    Ruträknare = 0;
    Spelarräknare = 0;
    Pjäsräknare = 0;
}

}  // namespace Module1
