// What the suites share: the game's pictures drawn independently of the game's drawing code,
// reproducible games, and an answer to the game-over box.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/Canvas.h"
#include "rules/Well.h"

struct TPicture {
    int Width = 0, Height = 0;
    std::vector<TColor> Pixels;     // row after row from the top
    TColor& At(int X, int Y) { return Pixels[std::size_t(Y) * Width + X]; }
    TColor At(int X, int Y) const { return Pixels[std::size_t(Y) * Width + X]; }
};

TPicture Blank(int Width, int Height);       // all black
TPicture PictureOf(const TCanvas& Canvas);

// One square in its cell, drawn pixel by pixel from its picture: a white top line and left
// column, a grey bottom line and right column, the colour inside, and three corner pixels
// (top right, bottom left and the one beside it) left as they were.
void PaintSquare(TPicture& Picture, int Row, int Col, TColor Color);

// The well surface as the game state says it must look: every visible square of Well and,
// while the game runs, of the falling figure.
TPicture ExpectedWell();
// The preview surface showing the next figure.
TPicture ExpectedPreview();

// "" when the two agree, else where and how they first differ.
std::string FirstDifference(const TPicture& Actual, const TPicture& Expected);

// The colour-line rule stated per line, independently of the game's search: along each of the
// four directions, every unbroken run of five or more equal squares of Grid, bounded by the
// walls, row −3 and row 20. Each line is walked once, from its first square.
struct TColourRun {
    int Direction;          // 0 across, 1 down, 2 down-right, 3 up-right
    int Row, Col;           // its first square; the others follow by RunSteps[Direction]
    int Length;
};
constexpr int RunSteps[4][2] = {{0, 1}, {1, 0}, {1, 1}, {-1, 1}};   // (rows, columns) per step
std::vector<TColourRun> ColourRuns(const TWellGrid<TColor>& Grid);

// A new game whose figures follow from Seed.
void StartGame(std::uint32_t Seed);

// The next modal message box is answered with OK; what it showed is kept here.
struct TBoxSeen {
    bool Shown = false;
    std::string Caption, Text;
    bool Information = false;
    int Buttons = 0;
};
void AnswerNextMessageBox(TBoxSeen& Seen);

using TSquares = std::set<std::pair<int, int>>;     // well squares as (row, col)

// The squares of Shape with its box at (Row, Col); of the falling figure.
TSquares SquaresOf(const TFigureShape& Shape, int Row = 1, int Col = 1);
TSquares FallingSquares();

// Blue squares landed at Landed and the falling figure made (Kind, Rotation) in Colour with
// its box at (Row, Col), all drawn as the game draws them, in the game under way.
void PlaceFigure(int Kind, int Rotation, int Row, int Col, TColor Colour, const TSquares& Landed = {});
