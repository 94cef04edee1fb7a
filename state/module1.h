// Module1: the shared game state that the main, new-game and results windows read and
// write directly, the start-up procedure, the resets and new games, and the sound procedure.
#pragma once

#include "forms/runtime.h"

#include <QString>

namespace Module1 {

using forms::Byte;
using forms::Flag;
using forms::Integer;
using forms::Long;

// Square numbers in each player's own numbering.
constexpr int Pos_boet = 0;   // in the nest
constexpr int Pos_ut = 45;    // the goal
constexpr int Pos_klar = 55;  // has left the board

struct Spelardata {
    QString Spelarnamn;
    Long Bo_x;
    Long Bo_y;
    forms::Array<Integer, 1, 4> Pos;
    forms::Array<Byte, 1, 4> Pjäsindex;
    Byte Klara;
    Byte I_boet;
};

inline Integer Tur;
inline Integer Antal_spelare;
inline Flag Drag_klart;
inline Flag Ljud;
inline Flag Stäng_Grattis;
inline forms::Array<Spelardata, 1, 4> Spelarna;
inline forms::Array3<Long, 1, 4, 1, 2, 0, 55> Positioner;
inline Long Räknare;
inline Long Axelräknare;
inline Long Ruträknare;
inline Integer Spelarräknare;
inline Integer Pjäsräknare;

void Main();
void Nollställ_spelare();
void Nytt_spel();
void Nytt_spel_snabbt();
void Återställ_spelplan();
void Spela_ljud(const QString& Filnamn);

// Everything back to zero, as when the program starts (tests run many programs in one process).
void resetState();

}  // namespace Module1
