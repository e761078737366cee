#include "rules/Landing.h"

#include "drawing/Squares.h"
#include "rules/ColorLines.h"
#include "rules/Well.h"
#include "window/Unit1.h"

namespace {

constexpr int PointsPerSquare = 10;
constexpr int PointsPerRow = 10;

bool RowFull(int Row)
{
    for (int Col = FirstCol; Col <= LastCol; ++Col)
        if (Well(Row, Col) <= 0)
            return false;
    return true;
}

// Row takes the place of the full row below it, marks and all, cell by cell; the full row has
// been erased, so each square goes onto a black cell.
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
