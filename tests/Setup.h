// Putting the game where a test or a benchmark wants it, through the game's own state and
// drawing: a seeded start, a chosen next figure, a figure placed over landed squares.
#pragma once

#include <cstdint>
#include <set>
#include <utility>

#include "platform/Colors.h"

using TSquares = std::set<std::pair<int, int>>;     // well squares as (row, col)

// A new game whose figures follow from Seed.
void StartGame(std::uint32_t Seed);

// The next figure made (Kind, Rotation) in Colour, as if it had been drawn; the preview is
// left as it was.
void SetNextFigure(int Kind, int Rotation, TColor Colour = clRed);

// Every visible square of Well drawn on its cell, as the game would have drawn it.
void DrawLandedSquares();

// Blue squares landed at Landed and the falling figure made (Kind, Rotation) in Colour with
// its box at (Row, Col), all drawn as the game draws them, in the game under way.
void PlaceFigure(int Kind, int Rotation, int Row, int Col, TColor Colour, const TSquares& Landed = {});
