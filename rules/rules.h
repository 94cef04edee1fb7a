// The rules of the game as plain functions over Module1's data: what a roll allows, which
// pieces may move and where a move ends, what a landing sends home, which stack markers
// show, and how the sixteen pictures are numbered. No window is asked anything.
#pragma once

#include "state/module1.h"

#include <vector>

namespace rules {

using Module1::Module1State;
using Module1::Spelardata;

// What the player whose turn it is may do after a roll, one case per message.
enum class Fall {
    Sexa_en_eller_två,  // a 6 with two or more in the nest: move one or two out
    Sexa_en_i_boet,     // a 6 with one in the nest: move it out, or another piece
    Etta_en_ut,         // a 1 with one or more in the nest
    Inga_i_boet,        // a 1 or a 6 with the nest empty: move a piece on the board
    Alla_i_boet,        // any other roll with all four in the nest: the turn is over
    Inget_att_flytta,   // any other roll with none on the board: the turn is over
    Flytta_på_planen,   // any other roll: move a piece on the board
};
Fall Fall_efter_slag(const Spelardata& s, int slag);

// Whether piece VPjäs would pass over one of its player's own pieces on the way. Only the
// squares passed over count: landing on an own piece makes a stack.
bool Pjäs_står_i_vägen(const Spelardata& s, int VPjäs, int slag);

// Where a move of `slag` squares from square `från` ends: at the goal exactly, short of it,
// or beyond it, in which case what is rolled beyond the goal is walked back.
struct Drag {
    enum Slut { Fram, Ut, Studs } slut;
    int fram;   // steps forward
    int bakåt;  // steps back from the goal
};
Drag Dragets_slut(int från, int slag);

// How many of the player's pieces stand in the nest, by their squares.
int I_boet_nu(const Spelardata& s);
// The highest-numbered of the player's pieces in the nest, 0 when none is.
int Sista_i_boet(const Spelardata& s);

// Whether player p's piece k goes home when piece VPjäs of player `tur` has landed. One board
// square has a different number for each player, so only the coordinates can say that two
// pieces share it; only a piece standing on the board can be sent home.
bool Knuffas_hem(const Module1State& st, int tur, int VPjäs, int p, int k);

// The pieces whose stack marker shows, in the order they are found: every piece but the
// lowest-numbered one of its player on a square of the board.
struct Pjäsref {
    int spelare;
    int pjäs;
};
std::vector<Pjäsref> Plus_som_visas(const Module1State& st);

// The picture numbers: pictures 0 to 15, four a player in player order.
int Vilken_pjäs(int Index);  // the player, 0 outside the pictures
int Pjäsen(int Index);       // the piece of that player, 0 outside the pictures
int Bildindex(int p, int k);
// A piece's place in its nest, from the nest's anchor: slot 0 to 3 of the player's picture.
int Boplats_x(int Index);
int Boplats_y(int Index);
// The picture among the die faces that shows a roll.
int Tärningsbild(int Slag);

}  // namespace rules
