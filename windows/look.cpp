/*
 * Hands out references into one constant colour table, a row per player.
 */
#include "windows/look.h"

using forms::RGB;

const Spelarfärg& Spelarfärgen(int p) {
    static const Spelarfärg färger[] = {
        {RGB(255, 0, 0), RGB(255, 192, 192), RGB(128, 0, 0)},
        {RGB(0, 0, 255), RGB(192, 192, 255), RGB(0, 0, 128)},
        {RGB(0, 255, 0), RGB(192, 255, 192), RGB(0, 128, 0)},
        {RGB(255, 255, 0), RGB(255, 255, 192), RGB(192, 192, 0)},
    };
    // Player 0 would index row -1 and player 5 row 4, both outside the table.
    if (p < 1 || p > 4) forms::Raise(forms::errSubscript);
    return färger[p - 1];
}
