// The seven figures in their four rotations, the four figure colours, and the choice of the
// next figure.
#pragma once

#include <array>

#include "drawing/Squares.h"
#include "platform/Colors.h"

// Kind 1 … 7, rotation 1 … 4.
const TFigureShape& FigureShapes(int Kind, int Rotation);

constexpr std::array<TColor, 4> FigureColors = {clBlue, clRed, clYellow, clGreen};

// Each turn is a quarter turn clockwise: 1 → 2 → 3 → 4 → 1.
constexpr int RotationAfter(int Rotation) { return Rotation % 4 + 1; }

// Replaces the next figure's kind, rotation, shape and colour, drawing from the random
// generator with ranges 7, 4 and 4, in that order.
void ChooseNextFigure();
