#include "rules/Moves.h"

#include "rules/Figures.h"
#include "rules/Well.h"

// The same collision test as CanMoveDown: the figure's own squares are not in Well, so only
// the walls, the floor and landed squares can block it.
bool CanMoveLeft()
{
    return FitsAt(FigShape, FigRow, FigCol - 1);
}

void MoveLeft()
{
    EraseFigure(FigShape, FigRow, FigCol);
    --FigCol;
    DrawFigure(FigShape, FigRow, FigCol, FigColor);
}

bool CanMoveRight()
{
    return FitsAt(FigShape, FigRow, FigCol + 1);
}

void MoveRight()
{
    EraseFigure(FigShape, FigRow, FigCol);
    ++FigCol;
    DrawFigure(FigShape, FigRow, FigCol, FigColor);
}

// The new matrix takes the old one's place in the same box; FigRow never lies above row −3,
// so the box needs no bound at the top.
bool CanRotate()
{
    return FitsAt(FigureShapes(FigKind, RotationAfter(FigRotation)), FigRow, FigCol);
}

void RotateFigure()
{
    EraseFigure(FigShape, FigRow, FigCol);
    FigRotation = RotationAfter(FigRotation);
    FigShape = FigureShapes(FigKind, FigRotation);
    DrawFigure(FigShape, FigRow, FigCol, FigColor);
}

void DropFigure()
{
    while (CanMoveDown())
        MoveDown();
    LandFigure();
}
