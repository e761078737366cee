#include "rules/ColorLines.h"

#include "drawing/Squares.h"
#include "rules/Well.h"

namespace {

constexpr int LineLength = 5;           // a square and four equal neighbours in one direction

// The squares equal to Value from the neighbour of (Row, Col) on, one step of (DRow, DCol) at
// a time, up to the first that differs or the edge of the well; the hidden rows count.
int EqualNeighbours(int Row, int Col, int DRow, int DCol, TColor Value)
{
    int Count = 0;
    for (int R = Row + DRow, C = Col + DCol;
         R >= FirstRow && R <= LastRow && C >= FirstCol && C <= LastCol && Well(R, C) == Value;
         R += DRow, C += DCol)
        ++Count;
    return Count;
}

// Each direction scans this way first, then the opposite way.
struct TDirection {
    int DRow, DCol;
};
constexpr TDirection Directions[] = {
    {0, 1},     // across
    {1, 0},     // down
    {1, 1},     // down-right and up-left
    {-1, 1},    // up-right and down-left
};

} // namespace

void MarkColorLines()
{
    Marks.Fill(0);
    for (int Row = FirstRow; Row <= LastRow; ++Row)
        for (int Col = FirstCol; Col <= LastCol; ++Col) {
            const TColor Value = Well(Row, Col);
            if (Value == 0)
                continue;
            for (const TDirection& D : Directions)
                if (EqualNeighbours(Row, Col, D.DRow, D.DCol, Value) +
                        EqualNeighbours(Row, Col, -D.DRow, -D.DCol, Value) >= LineLength - 1) {
                    Marks(Row, Col) = 1;
                    break;
                }
        }
}

std::int32_t CountMarked()
{
    std::int32_t Count = 0;
    for (int Row = 1; Row <= LastRow; ++Row)
        for (int Col = FirstCol; Col <= LastCol; ++Col)
            if (Marks(Row, Col) > 0)
                ++Count;
    return Count;
}

// Nothing falls into the holes: a square above a removed one stays where it is.
void RemoveMarked()
{
    for (int Row = 1; Row <= LastRow; ++Row)
        for (int Col = FirstCol; Col <= LastCol; ++Col)
            if (Marks(Row, Col) > 0) {
                Well(Row, Col) = 0;
                Marks(Row, Col) = 0;
                EraseSquare(Row, Col);
            }
}
