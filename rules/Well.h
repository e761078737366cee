// The state of a game (well, falling figure, next figure, score) and the cycle every figure
// goes through: it enters above the well, falls, lands and is followed by the next.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>

#include "drawing/Squares.h"
#include "platform/Colors.h"

constexpr int FirstRow = -3, LastRow = 20;   // rows −3 … 0 are hidden above the well
constexpr int FirstCol = 1, LastCol = 10;

// A value for every square of rows −3 … 20 by columns 1 … 10, and for nothing outside them.
template <typename T> class TWellGrid {
public:
    T& operator()(int Row, int Col) { return FCells[Index(Row, Col)]; }
    const T& operator()(int Row, int Col) const { return FCells[Index(Row, Col)]; }
    void Fill(T Value) { FCells.fill(Value); }

private:
    static std::size_t Index(int Row, int Col)
    {
        assert(Row >= FirstRow && Row <= LastRow && Col >= FirstCol && Col <= LastCol &&
               "a square of the well lies in rows -3 … 20 and columns 1 … 10");
        return static_cast<std::size_t>((Row - FirstRow) * (LastCol - FirstCol + 1) + (Col - FirstCol));
    }
    std::array<T, (LastRow - FirstRow + 1) * (LastCol - FirstCol + 1)> FCells{};
};

extern TWellGrid<TColor> Well;          // landed squares: 0 empty, above 0 the square's colour
extern TWellGrid<std::int32_t> Marks;   // 1 where a square lies on a colour line, else 0

extern int FigKind;                     // 1 … 7
extern int FigRotation;                 // 1 … 4
extern TFigureShape FigShape;           // FigureShapes(FigKind, FigRotation)
extern TColor FigColor;                 // one of FigureColors
extern int FigRow;                      // well row of shape row 1: −3 … 19
extern int FigCol;                      // well column of shape column 1: 0 … 9

extern int NextKind;                    // the figure shown in the preview, which has no place yet
extern int NextRotation;
extern TFigureShape NextShape;
extern TColor NextColor;

extern std::int32_t Score;

// True when every square of Shape, its box at (Row, Col), lies inside the walls and above
// the floor on an empty square; the bounds are tested before the well is read.
bool FitsAt(const TFigureShape& Shape, int Row, int Col);

void NewGame();
void SpawnFigure();
bool CanMoveDown();
void MoveDown();
void FallStep();                        // one row down, or the landing when that is not possible
void FixFigure();
void LandFigure();
bool TopRowOccupied();                  // a square in row 0: the game is over
