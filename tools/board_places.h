// The places on the painted board where a 26 x 26 piece picture stands, in
// board pixels (left, top). The positions file and the board picture are made
// from this one table so that the pieces always land on the painted squares.
#pragma once

namespace board_places {

struct Place {
    int left;
    int top;
};

// Player 1's ring, squares 1..40. Square 1 is the red start square at the
// west end of the middle row; the ring runs clockwise on screen.
constexpr Place ring[40] = {
    {14, 176},  {14, 142},  {46, 142},  {78, 142},  {110, 142}, {142, 142}, {142, 112}, {142, 80},
    {142, 48},  {142, 16},  {176, 16},  {210, 16},  {210, 48},  {210, 80},  {210, 112}, {210, 142},
    {242, 142}, {274, 142}, {306, 142}, {338, 142}, {338, 176}, {338, 210}, {306, 210}, {274, 210},
    {242, 210}, {210, 210}, {210, 240}, {210, 272}, {210, 304}, {210, 336}, {176, 336}, {142, 336},
    {142, 304}, {142, 272}, {142, 240}, {142, 210}, {110, 210}, {78, 210},  {46, 210},  {14, 210},
};

// Home stretches, squares 41..44 running inwards, for players 1..4
// (red west, blue north, green east, yellow south).
constexpr Place home[4][4] = {
    {{46, 176}, {78, 176}, {110, 176}, {142, 176}},
    {{176, 48}, {176, 80}, {176, 112}, {176, 142}},
    {{306, 176}, {274, 176}, {242, 176}, {210, 176}},
    {{176, 304}, {176, 272}, {176, 240}, {176, 210}},
};

// Square 45, shared by all players; the same number on both axes.
constexpr Place goal = {176, 176};

// Ring squares (player 1's numbering) that are the players' start squares.
constexpr int start_square[4] = {1, 11, 21, 31};

constexpr int piece_size = 26;
constexpr int record_count = 113;
constexpr int record_length = 128;

// The value that record n (1..113) of the positions file holds.
constexpr int record_value(int n) {
    if (n == 57) return goal.left;
    const bool top = n > 57;
    const int k = top ? n - 57 : n;  // 1..56
    const Place p = k <= 40 ? ring[k - 1] : home[(k - 41) / 4][(k - 41) % 4];
    return top ? p.top : p.left;
}

}  // namespace board_places
