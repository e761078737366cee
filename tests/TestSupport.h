// What the suites share: the game's pictures drawn independently of the game's drawing code,
// a snapshot of all that a step may change, and an answer to the game-over box, which each
// back end gives in its own way.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "GameModel.h"
#include "Setup.h"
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

// The next modal message box is answered with OK; what it showed is kept here.
struct TBoxSeen {
    bool Shown = false;
    std::string Caption, Text;
    bool Information = false;
    int Buttons = 0;
};
void AnswerNextMessageBox(TBoxSeen& Seen);

// The squares of Shape with its box at (Row, Col); of the falling figure.
TSquares SquaresOf(const TFigureShape& Shape, int Row = 1, int Col = 1);
TSquares FallingSquares();

// Everything a step may change: the game's state, the score label, the timer and both
// surfaces.
struct TSnapshot {
    TGrid Squares;
    TFigure Falling, Next;
    TFigureShape Shape, NextFigureShape;    // FigShape and NextShape, as the game holds them
    std::int32_t Score = 0;
    std::string Label;
    bool Ticking = false;
    TPicture WellPicture, PreviewPicture;
};
TSnapshot SnapshotNow();

// "" when the two agree, else each thing that differs, named, with its value now and then.
std::string Difference(const TSnapshot& Now, const TSnapshot& Then);
