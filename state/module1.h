// Module1: the shared game state that the main, new-game and results windows read and
// write directly, and the sound procedure. Its start-up, resets and new games drive the
// windows, so they stand above them (program/).
#pragma once

#include "forms/values.h"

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

// All of Module1's data in one value: a fresh program is one assignment of a fresh value.
struct Module1State {
    Integer Tur;
    Integer Antal_spelare;
    Flag Drag_klart;
    Flag Ljud;
    Flag Stäng_Grattis;
    forms::Array<Spelardata, 1, 4> Spelarna;
    forms::Array3<Long, 1, 4, 1, 2, 0, 55> Positioner;
    Long Räknare;
    Long Axelräknare;
    Long Ruträknare;
    Integer Spelarräknare;
    Integer Pjäsräknare;
    // The last roll, as the die's Tag shows it.
    Integer Senaste_slag;
};

inline Module1State state;

// The module's variables by their own names.
inline Integer& Tur = state.Tur;
inline Integer& Antal_spelare = state.Antal_spelare;
inline Flag& Drag_klart = state.Drag_klart;
inline Flag& Ljud = state.Ljud;
inline Flag& Stäng_Grattis = state.Stäng_Grattis;
inline forms::Array<Spelardata, 1, 4>& Spelarna = state.Spelarna;
inline forms::Array3<Long, 1, 4, 1, 2, 0, 55>& Positioner = state.Positioner;
inline Long& Räknare = state.Räknare;
inline Long& Axelräknare = state.Axelräknare;
inline Long& Ruträknare = state.Ruträknare;
inline Integer& Spelarräknare = state.Spelarräknare;
inline Integer& Pjäsräknare = state.Pjäsräknare;
inline Integer& Senaste_slag = state.Senaste_slag;

void Spela_ljud(const QString& Filnamn);

// Everything back to zero, as when the program starts (tests run many programs in one process).
inline void resetState() { state = Module1State{}; }

}  // namespace Module1
