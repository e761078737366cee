/*
 * Tests how the falling figure moves, turns and drops, by comparing sets of squares and whole
 * pictures of the well. Tests set their scene with Place, which starts a game and then puts landed
 * squares and a red figure where the case wants them. The game's state is global, so a test that
 * tries several moves has to place the figure again before each one. The Collision table feeds two
 * tests, one that only asks which moves are possible and one that makes the possible ones. The
 * Drop table takes a figure to its landing and checks that the next one has entered.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <utility>
#include <vector>

#include "TestSupport.h"
#include "rules/Figures.h"
#include "rules/Moves.h"
#include "rules/Well.h"
#include "window/Unit1.h"

namespace {

// Rows grow downwards, so a step down is Rows = 1. Nothing is clipped at the walls: the result is
// where the squares would be, whether or not the well has such squares.
TSquares Shifted(const TSquares& Squares, int Rows, int Cols)
{
    TSquares Result;
    for (auto [R, C] : Squares)
        Result.insert({R + Rows, C + Cols});
    return Result;
}

// A cell counts as occupied when its value is above zero, and both ends of each range are
// included. The colour is lost here, so a test that cares about it has to read Well itself.
TSquares OccupiedSquares()
{
    TSquares Result;
    for (int Row = FirstRow; Row <= LastRow; ++Row)
        for (int Col = FirstCol; Col <= LastCol; ++Col)
            if (Well(Row, Col) > 0)
                Result.insert({Row, Col});
    return Result;
}

// A fresh game with blue squares landed at Landed and a red falling figure at its box
// position (Row, Col), both drawn as the game would have drawn them.
void Place(int Kind, int Rotation, int Row, int Col, const TSquares& Landed = {})
{
    StartGame(1);
    PlaceFigure(Kind, Rotation, Row, Col, clRed, Landed);
}

// FigRow and FigCol place the figure's box, not its squares: the upright long figure stands one
// column right of FigCol, so FigCol 0 puts it in column 1, against the left wall. The four flags
// are the expected answers from that one place.
struct CollisionCase {
    const char* Name;
    int Kind, Rotation, FigRow, FigCol;
    TSquares Landed;
    bool Left, Right, Down, Rotate;
};

// GoogleTest prints a parameter through this operator, so a failure names the case instead of
// dumping its bytes.
std::ostream& operator<<(std::ostream& Out, const CollisionCase& Case) { return Out << Case.Name; }

class Collision : public testing::TestWithParam<CollisionCase> {
protected:
    void SetUp() override
    {
        const CollisionCase& Case = GetParam();
        Place(Case.Kind, Case.Rotation, Case.FigRow, Case.FigCol, Case.Landed);
        // A fatal failure in SetUp keeps the test body from running, so a badly drawn start is
        // reported once and not as a wrong move.
        ASSERT_EQ(FirstDifference(PictureOf(WellSurface()), ExpectedWell()), "") << "the set-up draws the state";
    }
};

} // namespace

TEST_P(Collision, TestsAnswerWithoutChangingStateOrPixels)
{
    const CollisionCase& Case = GetParam();
    const TSnapshot Before = SnapshotNow();
    const TPicture Picture = PictureOf(WellSurface());
    // The count of repainted pixels catches what the picture cannot: a figure erased and drawn
    // again in the same place leaves equal pixels but a higher count.
    const std::int64_t Repainted = Form1->ImageSt->RepaintedPixels();

    EXPECT_EQ(CanMoveLeft(), Case.Left);
    EXPECT_EQ(CanMoveRight(), Case.Right);
    EXPECT_EQ(CanMoveDown(), Case.Down);
    EXPECT_EQ(CanRotate(), Case.Rotate);

    EXPECT_EQ(Difference(SnapshotNow(), Before), "");
    EXPECT_EQ(FirstDifference(PictureOf(WellSurface()), Picture), "");
    EXPECT_EQ(Form1->ImageSt->RepaintedPixels(), Repainted) << "a test draws nothing";
}

// Each allowed move, from the same place: the figure goes exactly there, and the surface
// shows it there and nowhere else.
TEST_P(Collision, EachAllowedMoveGoesThereAndShowsIt)
{
    const CollisionCase& Case = GetParam();
    struct TMove {
        const char* Name;
        bool Allowed;
        void (*Make)();
        int Rows, Cols;
    };
    // Rows and Cols are the shift expected of every square, so one comparison covers both the
    // distance and the shape.
    const TMove Moves[] = {{"left", Case.Left, MoveLeft, 0, -1},
                           {"right", Case.Right, MoveRight, 0, 1},
                           {"down", Case.Down, MoveDown, 1, 0}};
    for (const TMove& Move : Moves) {
        if (!Move.Allowed)
            continue;
        // The previous move has already shifted the figure, so each one starts again from the
        // case's own position.
        Place(Case.Kind, Case.Rotation, Case.FigRow, Case.FigCol, Case.Landed);
        const TSquares Before = FallingSquares();
        Move.Make();
        EXPECT_EQ(FallingSquares(), Shifted(Before, Move.Rows, Move.Cols)) << Move.Name;
        EXPECT_EQ(FigRotation, Case.Rotation) << Move.Name;
        // A plain move must neither fix the figure in the well nor disturb what has landed.
        EXPECT_EQ(OccupiedSquares(), Case.Landed) << Move.Name;
        EXPECT_EQ(FirstDifference(PictureOf(WellSurface()), ExpectedWell()), "") << Move.Name;
    }
    if (Case.Rotate) {
        Place(Case.Kind, Case.Rotation, Case.FigRow, Case.FigCol, Case.Landed);
        RotateFigure();
        EXPECT_EQ(FigRotation, RotationAfter(Case.Rotation));
        // The shape is stored apart from the rotation number, so both are checked; a turn that
        // updated only one would leave them disagreeing.
        EXPECT_EQ(FigShape, FigureShapes(Case.Kind, FigRotation));
        EXPECT_EQ(FigRow, Case.FigRow) << "the box stays where it was";
        EXPECT_EQ(FigCol, Case.FigCol);
        for (auto [R, C] : FallingSquares()) {
            // There is no lower limit on the row, because a figure that has just entered may still
            // have squares in the hidden rows above row 1.
            EXPECT_TRUE(R <= LastRow && C >= FirstCol && C <= LastCol) << R << ", " << C;
            EXPECT_EQ(Case.Landed.count({R, C}), 0u) << R << ", " << C;
        }
        EXPECT_EQ(FirstDifference(PictureOf(WellSurface()), ExpectedWell()), "");
    }
}

// The tee at box (10, 4) has squares at (11, 4), (10, 5) and (11, 6), so the landed squares (11,
// 3), (10, 6) and (12, 6) each block one direction only. The long figure lying at box (10, 3)
// fills row 11 and would stand in column 4, rows 10 to 13, so (13, 4) stops the turn but not a
// step down. Names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Moves, Collision, testing::Values(
    //                                                                                      left   right  down   rotate
    CollisionCase{"FreeInTheOpen",                          3, 1, 10, 4, {},                  true,  true,  true,  true},
    CollisionCase{"LeftWallStopsAShiftLeft",                5, 1, 10, 1, {},                  false, true,  true,  true},
    CollisionCase{"RightWallStopsAShiftRight",              5, 2, 10, 9, {},                  true,  false, true,  true},
    CollisionCase{"OneSquareOnTheLeftIsEnoughToBlock",      3, 1, 10, 4, {{11, 3}},           false, true,  true,  true},
    CollisionCase{"OneSquareOnTheRightIsEnoughToBlock",     3, 1, 10, 4, {{10, 6}},           true,  false, true,  true},
    CollisionCase{"OneSquareBelowIsEnoughToBlock",          3, 1, 10, 4, {{12, 6}},           true,  true,  false, true},
    CollisionCase{"SquaresOnlyDiagonallyNearBlockNothing",  3, 1, 10, 4, {{9, 4}, {9, 6}, {12, 3}, {12, 7}},
                                                                                              true,  true,  true,  true},
    CollisionCase{"LongUprightAtTheLeftWallCannotTurn",     4, 2, 8, 0, {},                   false, true,  true,  false},
    CollisionCase{"LongUprightOtherWayAtTheLeftWall",       4, 4, 8, 0, {},                   false, true,  true,  false},
    CollisionCase{"LongUprightAtTheRightWallCannotTurn",    4, 2, 8, 9, {},                   true,  false, true,  false},
    CollisionCase{"LongLyingAtTheRightWallMayTurn",         4, 1, 8, 7, {},                   true,  false, true,  true},
    CollisionCase{"LongLyingOnTheFloorCannotTurn",          4, 1, 19, 5, {},                  true,  true,  false, false},
    CollisionCase{"LongLyingOtherWayOnTheFloorCannotTurn",  4, 3, 19, 5, {},                  true,  true,  false, false},
    CollisionCase{"ASquareInTheWayStopsTheTurn",            4, 1, 10, 3, {{13, 4}},           true,  true,  true,  false},
    CollisionCase{"TeeUprightAtTheLeftWallCannotTurn",      3, 2, 8, 0, {},                   false, true,  true,  false},
    CollisionCase{"JustEnteredLongMayTurnIntoVisibleRows",  4, 1, -1, 5, {},                  true,  true,  true,  true},
    CollisionCase{"JustEnteredLongTurnBlockedInRowTwo",     4, 1, -1, 5, {{2, 6}},            true,  true,  true,  false},
    CollisionCase{"JustEnteredUprightTurnsInHiddenRows",    4, 2, -3, 5, {},                  true,  true,  true,  true},
    CollisionCase{"SquareFigureInTheCornerMayTurn",         5, 4, 19, 9, {},                  true,  false, false, true}),
    [](const testing::TestParamInfo<CollisionCase>& Info) { return std::string(Info.param.Name); });

TEST(RotateFigure, AfterEntryTheLongFigureStandsInRowsMinusOneToTwo)
{
    // Lying at box row -1, the long figure fills row 0, which is hidden. Upright it covers rows -1
    // to 2, and only rows 1 and 2 lie on the surface.
    Place(4, 1, -1, 5);
    ASSERT_EQ(FirstDifference(PictureOf(WellSurface()), Blank(240, 480)), "") << "nothing seen yet";
    RotateFigure();
    // The extra parentheses keep the macro from taking the commas inside the braces as separators
    // between its arguments.
    EXPECT_EQ(FallingSquares(), (TSquares{{-1, 6}, {0, 6}, {1, 6}, {2, 6}}));
    TPicture Expected = Blank(240, 480);
    PaintSquare(Expected, 1, 6, clRed);
    PaintSquare(Expected, 2, 6, clRed);
    EXPECT_EQ(FirstDifference(PictureOf(WellSurface()), Expected), "") << "two squares already visible";
}

TEST(RotateFigure, TheSquareFigureTurnsInPlace)
{
    Place(5, 3, 12, 2);
    const TSquares Squares = FallingSquares();
    const TPicture Picture = PictureOf(WellSurface());
    const std::int64_t Repainted = Form1->ImageSt->RepaintedPixels();
    ASSERT_TRUE(CanRotate());
    RotateFigure();
    EXPECT_EQ(FigRotation, 4);
    EXPECT_EQ(FallingSquares(), Squares);
    EXPECT_EQ(FirstDifference(PictureOf(WellSurface()), Picture), "");
    // The picture is the same before and after, so only the growing count shows that the turn went
    // through the drawing code.
    EXPECT_GT(Form1->ImageSt->RepaintedPixels(), Repainted) << "erased and drawn again";
}

// Kinds 1, 2 and 4 have two positions, kind 5 one, kinds 3, 6 and 7 four: after that many
// turns, and not before, a figure covers its first squares again.
TEST(RotateFigure, TwoOrFourTurnsBringAFigureBackToItsSquares)
{
    // Kinds count from 1, so entry 0 is a filler that the loops never read.
    const int Positions[8] = {0, 2, 2, 4, 2, 1, 4, 4};
    for (int Kind = 1; Kind <= 7; ++Kind)
        for (int Rotation = 1; Rotation <= 4; ++Rotation) {
            Place(Kind, Rotation, 8, 4);
            const TSquares First = FallingSquares();
            for (int Turn = 1; Turn <= Positions[Kind]; ++Turn) {
                ASSERT_TRUE(CanRotate());
                RotateFigure();
                if (Turn < Positions[Kind]) {
                    EXPECT_NE(FallingSquares(), First) << "kind " << Kind << " rotation " << Rotation << " turn " << Turn;
                }
                // This is an ASSERT, so the first wrong picture ends the whole test instead of
                // repeating the failure for every later turn.
                ASSERT_EQ(FirstDifference(PictureOf(WellSurface()), ExpectedWell()), "")
                    << "kind " << Kind << " rotation " << Rotation << " turn " << Turn;
            }
            EXPECT_EQ(FallingSquares(), First) << "kind " << Kind << " rotation " << Rotation;
            // Rotations run from 1 to 4 and wrap round. Kind 4 from rotation 3 makes two turns: (3
            // - 1 + 2) % 4 + 1 = 1, which is another number for the same squares.
            EXPECT_EQ(FigRotation, (Rotation - 1 + Positions[Kind]) % 4 + 1);
        }
}

namespace {

struct DropCase {
    const char* Name;
    int Kind, Rotation, FigRow, FigCol;
    TSquares Landed;
    TSquares Ends;              // where the figure's squares are fixed
    bool Rests;                 // no step down at all
};

std::ostream& operator<<(std::ostream& Out, const DropCase& Case) { return Out << Case.Name; }

class Drop : public testing::TestWithParam<DropCase> {};

} // namespace

TEST_P(Drop, FallsAsFarAsItCanLandsAndBringsTheNext)
{
    const DropCase& Case = GetParam();
    Place(Case.Kind, Case.Rotation, Case.FigRow, Case.FigCol, Case.Landed);
    // Read before the drop, which turns the announced figure into the falling one.
    const int Kind = NextKind, Rotation = NextRotation;
    const TColor Colour = NextColor;
    const std::int64_t Repainted = Form1->ImageSt->RepaintedPixels();

    DropFigure();

    // None of the cases fills a whole row, so the expected well is simply the old squares together
    // with the figure's.
    TSquares Occupied = Case.Landed;
    Occupied.insert(Case.Ends.begin(), Case.Ends.end());
    EXPECT_EQ(OccupiedSquares(), Occupied);
    for (auto [R, C] : Case.Ends)
        EXPECT_EQ(Well(R, C), clRed) << R << ", " << C;
    EXPECT_EQ(FigKind, Kind) << "the next figure has entered";
    EXPECT_EQ(FigRotation, Rotation);
    EXPECT_EQ(FigColor, Colour);
    EXPECT_LE(FigRow, -1);
    EXPECT_FALSE(TopRowOccupied());
    EXPECT_TRUE(Form1->Timer1->Enabled());
    EXPECT_EQ(FirstDifference(PictureOf(WellSurface()), ExpectedWell()), "");
    EXPECT_EQ(FirstDifference(PictureOf(PreviewSurface()), ExpectedPreview()), "");
    if (Case.Rests) {
        // With no step to make, neither the landing nor the next figure, still in hidden rows, may
        // repaint any of the well.
        EXPECT_EQ(Form1->ImageSt->RepaintedPixels(), Repainted) << "a resting figure lands where it is drawn";
    }
}

// The upright long figure also takes twenty steps, its top going from row -3 to row 17. One square
// is enough to hold a figure: (11, 6) lies under only the last of the four squares in row 10, and
// the tee's stem stops at row 14 above (15, 6).
INSTANTIATE_TEST_SUITE_P(HardDrop, Drop, testing::Values(
    // From FigRow −1 to 19: twenty steps down.
    DropCase{"SquareFigureFromEntryToTheFloor", 5, 1, -1, 5, {}, {{19, 5}, {19, 6}, {20, 5}, {20, 6}}, false},
    DropCase{"LongUprightFromEntryToTheFloor", 4, 2, -3, 5, {}, {{17, 6}, {18, 6}, {19, 6}, {20, 6}}, false},
    DropCase{"TeeOntoASquareBelowItsStem", 3, 3, -2, 5, {{15, 6}}, {{13, 5}, {13, 6}, {13, 7}, {14, 6}}, false},
    DropCase{"RestingOnTheFloorLandsWithNoStep", 5, 1, 19, 3, {}, {{19, 3}, {19, 4}, {20, 3}, {20, 4}}, true},
    DropCase{"RestingOnASquareLandsWithNoStep", 4, 1, 9, 3, {{11, 6}}, {{10, 3}, {10, 4}, {10, 5}, {10, 6}}, true}),
    [](const testing::TestParamInfo<DropCase>& Info) { return std::string(Info.param.Name); });
