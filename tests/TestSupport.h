// What the suites share: the game's pictures drawn independently of the game's drawing code,
// a snapshot of all that a step may change, and what each back end gives in its own way: the
// answer to the game-over box, the events waiting, the window's own picture of the surfaces.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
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
// From rows of 0x00RRGGBB pixels (the top bits are not read), Stride pixels apart.
TPicture PictureOfBits(const std::uint32_t* Bits, int Width, int Height, std::size_t Stride);

// One square in its cell, drawn pixel by pixel from its picture (SquarePicture.h).
void PaintSquare(TPicture& Picture, int Row, int Col, TColor Color);

// The well surface as the game state says it must look: every visible square of Well and,
// while the game runs, of the falling figure.
TPicture ExpectedWell();
// The preview surface showing the next figure.
TPicture ExpectedPreview();

// "" when the two agree, else where and how they first differ.
std::string FirstDifference(const TPicture& Actual, const TPicture& Expected);

// What a message box showed.
struct TBoxSeen {
    bool Shown = false;
    std::string Caption, Text;
    bool Information = false;
    int Buttons = 0;
};

// -- Given by each back end's support (qt/, win32/) --------------------------------------------
// The next modal message box is answered with OK; what it showed is kept in Seen, and WhileOpen,
// if given, runs while it is open.
void AnswerNextMessageBox(TBoxSeen& Seen, std::function<void()> WhileOpen = {});
// Every message box from now on is answered with OK as soon as it is open, once Seen has been
// told what it shows; for as long as the answers live.
class TBoxAnswers {
public:
    virtual ~TBoxAnswers() = default;
};
std::unique_ptr<TBoxAnswers> AnswerEveryMessageBox(std::function<void(const TBoxSeen&)> Seen);
// Shows the main form as Application->Run does and waits until everything is painted.
void ShowMainForm();
// Handles the events that are waiting, paints and due timers included.
void RunPending();
// The well and the preview as the window shows them, against their surfaces: "" when alike,
// else where they first differ.
std::string ShownDifference();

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
