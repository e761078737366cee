#include "rules/Well.h"

#include <algorithm>

#include "rules/Figures.h"
#include "rules/Landing.h"
#include "window/Unit1.h"

TWellGrid<TColor> Well;
TWellGrid<std::int32_t> Marks;

int FigKind, FigRotation;
TFigureShape FigShape;
TColor FigColor;
int FigRow, FigCol;

int NextKind, NextRotation;
TFigureShape NextShape;
TColor NextColor;

std::int32_t Score;

bool FitsAt(const TFigureShape& Shape, int Row, int Col)
{
    bool Fits = true;
    ForEachSquare(Shape, Row, Col, [&Fits](int R, int C) {
        Fits = Fits && C >= FirstCol && C <= LastCol && R <= LastRow && Well(R, C) <= 0;
    });
    return Fits;
}

void NewGame()
{
    Well.Fill(0);                   // Marks are cleared by every search for colour lines
    ClearWellSurface();
    Score = 0;
    ShowScore();
    ChooseNextFigure();
    SpawnFigure();
    DrawFigure(FigShape, FigRow, FigCol, FigColor);
    Form1->Timer1->SetEnabled(true);
}

void SpawnFigure()
{
    FigKind = NextKind;
    FigRotation = NextRotation;
    FigShape = NextShape;
    FigColor = NextColor;

    // The lowest squares enter in row 0, the last hidden row.
    int Lowest = 1;
    ForEachSquare(FigShape, 1, 1, [&Lowest](int I, int) { Lowest = std::max(Lowest, I); });
    FigRow = 1 - Lowest;
    FigCol = 5;

    ChooseNextFigure();
    RedrawPreview(NextShape, NextColor);
}

bool CanMoveDown()
{
    return FitsAt(FigShape, FigRow + 1, FigCol);
}

void MoveDown()
{
    EraseFigure(FigShape, FigRow, FigCol);
    ++FigRow;
    DrawFigure(FigShape, FigRow, FigCol, FigColor);
}

void FallStep()
{
    if (CanMoveDown())
        MoveDown();
    else
        LandFigure();
}

// The figure's squares already stand on the surface where it was last drawn.
void FixFigure()
{
    ForEachSquare(FigShape, FigRow, FigCol, [](int R, int C) { Well(R, C) = FigColor; });
}

void LandFigure()
{
    FixFigure();
    ResolveLanding();       // the player sees the last points before the game-over box
    if (TopRowOccupied()) {
        Form1->Timer1->SetEnabled(false);
        ShowGameOver();
        return;
    }
    SpawnFigure();
    DrawFigure(FigShape, FigRow, FigCol, FigColor);
}

bool TopRowOccupied()
{
    for (int Col = FirstCol; Col <= LastCol; ++Col)
        if (Well(0, Col) > 0)
            return true;
    return false;
}
