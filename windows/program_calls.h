// What the windows ask of the program above them: a new game, a quick new game, the players'
// reset. The program fills these in when it starts, so that no window includes it.
#pragma once

#include <functional>

struct ProgramCalls {
    std::function<void()> Nytt_spel;
    std::function<void()> Nytt_spel_snabbt;
    std::function<void()> Nollställ_spelare;
};

inline ProgramCalls Programmet;
