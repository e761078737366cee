#include "rules/Well.h"

#include "rules/Figures.h"
#include "rules/Lines.h"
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
    for (int I = 1; I <= 4; ++I)
        for (int J = 1; J <= 4; ++J) {
            if (!Shape.Has(I, J))
                continue;
            const int R = Row + I - 1, C = Col + J - 1;
            if (C < FirstCol || C > LastCol || R > LastRow)
                return false;
            if (Well(R, C) > 0)
                return false;
        }
    return true;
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
    int Lowest = 4;
    while (Lowest > 1 && !(FigShape.Has(Lowest, 1) || FigShape.Has(Lowest, 2) ||
                           FigShape.Has(Lowest, 3) || FigShape.Has(Lowest, 4)))
        --Lowest;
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
    for (int I = 1; I <= 4; ++I)
        for (int J = 1; J <= 4; ++J)
            if (FigShape.Has(I, J))
                Well(FigRow + I - 1, FigCol + J - 1) = FigColor;
}

void LandFigure()
{
    FixFigure();
    ResolveLanding();       // its points are shown before the end of the game is told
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
