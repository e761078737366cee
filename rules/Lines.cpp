#include "rules/Lines.h"

#include "drawing/Squares.h"
#include "rules/Well.h"
#include "window/Unit1.h"

namespace {

constexpr int LineLength = 5;           // a square and four equal neighbours in one direction
constexpr int PointsPerSquare = 10;
constexpr int PointsPerRow = 10;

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

bool RowFull(int Row)
{
    for (int Col = FirstCol; Col <= LastCol; ++Col)
        if (Well(Row, Col) <= 0)
            return false;
    return true;
}

// Row takes the place of the full row below it, marks and all, cell by cell; the full row has
// been erased, so every cell is drawn into black.
void MoveRowDown(int Row)
{
    for (int Col = FirstCol; Col <= LastCol; ++Col) {
        Well(Row + 1, Col) = Well(Row, Col);
        Marks(Row + 1, Col) = Marks(Row, Col);
        if (Well(Row + 1, Col) > 0)
            DrawSquare(Row + 1, Col, Well(Row + 1, Col), WellSurface());
        Well(Row, Col) = 0;
        Marks(Row, Col) = 0;
        EraseSquare(Row, Col);
    }
}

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

// One pass for full rows and one for colour lines, with no cascade: a line that the moved
// rows bring together waits for the search of the next landing. The hidden rows neither
// move nor score.
void ResolveLanding()
{
    MarkColorLines();
    // Counted before any row moves, so that a marked square of a full row scores too.
    const std::int32_t Marked = CountMarked();

    int FullRows = 0;
    // Top to bottom; the rows above a full one have been looked at already, and moving down
    // does not fill them.
    for (int Row = 1; Row <= LastRow; ++Row) {
        if (!RowFull(Row))
            continue;
        ++FullRows;
        for (int Col = FirstCol; Col <= LastCol; ++Col)
            EraseSquare(Row, Col);
        if (Row == 1)       // nothing above it comes down to overwrite it
            for (int Col = FirstCol; Col <= LastCol; ++Col) {
                Well(1, Col) = 0;
                Marks(1, Col) = 0;
            }
        for (int Above = Row - 1; Above >= 1; --Above)
            MoveRowDown(Above);
    }
    Score += PointsPerRow * FullRows;

    RemoveMarked();
    Score += PointsPerSquare * Marked;
    ShowScore();
}
