/*
 * Writes the game's module-level state directly and draws the matching squares on the well
 * surface. A game has to be started with StartGame before figures or squares are placed in it.
 */
#include "Setup.h"

#include "drawing/Squares.h"
#include "platform/RunTime.h"
#include "rules/Figures.h"
#include "rules/Well.h"

void StartGame(std::uint32_t Seed)
{
    SetRandSeed(Seed);
    NewGame();
}

void SetNextFigure(int Kind, int Rotation, TColor Colour)
{
    NextKind = Kind;
    NextRotation = Rotation;
    NextShape = FigureShapes(Kind, Rotation);
    NextColor = Colour;
}

void DrawLandedSquares()
{
    for (int Row = 1; Row <= LastRow; ++Row)
        for (int Col = FirstCol; Col <= LastCol; ++Col)
            if (Well(Row, Col) > 0)
                DrawSquare(Row, Col, Well(Row, Col), WellSurface());
}

void PlaceFigure(int Kind, int Rotation, int Row, int Col, TColor Colour, const TSquares& Landed)
{
    for (auto [R, C] : Landed) {
        Well(R, C) = clBlue;
        DrawSquare(R, C, clBlue, WellSurface());
    }
    // The old figure is erased by its own shape and place, so this must precede the new values;
    // later, its squares would stay on the surface.
    EraseFigure(FigShape, FigRow, FigCol);
    FigKind = Kind;
    FigRotation = Rotation;
    FigShape = FigureShapes(Kind, Rotation);
    FigColor = Colour;
    FigRow = Row;
    FigCol = Col;
    DrawFigure(FigShape, FigRow, FigCol, FigColor);
}
