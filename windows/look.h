// What the windows share of their look: the layout unit and the players' colours.
#pragma once

#include "forms/forms.h"

// Layouts are drawn up in pixels; a container that measures in twips takes them times px.
constexpr double px = forms::TwipsPerPixel;

// Player 1 to 4: red, blue, green, yellow. The strong colour, a pale tint of it for lesser
// texts and buttons, and the darker one of the nest highlight.
struct Spelarfärg {
    QColor stark, ljus, bo;
};
const Spelarfärg& Spelarfärgen(int p);
