// The program: its start, the players' and the board's resets and the new games. They drive
// the windows, which reach them only through the calls installed here.
#pragma once

namespace Module1 {

void Main();
void Nollställ_spelare();
void Nytt_spel();
void Nytt_spel_snabbt();
void Återställ_spelplan();

// Gives the windows the program's calls; done once before anything is shown.
void connectWindows();

}  // namespace Module1
