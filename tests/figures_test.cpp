/*
 * Checks the figure catalogue and the choice of the next figure. Rotations are compared as sets of
 * squares moved to a common corner, so where a figure sits in its box does not count there. The
 * choice is checked by seeding the generator twice and drawing the same numbers again by hand.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <utility>

#include "TestSupport.h"
#include "platform/RunTime.h"
#include "rules/Figures.h"
#include "rules/Well.h"

namespace {

// Moved so that its top row and its left column are 0.
TSquares Normalised(const TSquares& Squares)
{
    // Larger than any coordinate met here, so the first square sets both; an empty set comes back
    // empty.
    int Top = 99, Left = 99;
    for (auto [R, C] : Squares) {
        Top = std::min(Top, R);
        Left = std::min(Left, C);
    }
    TSquares Result;
    for (auto [R, C] : Squares)
        Result.insert({R - Top, C - Left});
    return Result;
}

// A quarter turn clockwise: (row, col) goes to (col, −row).
TSquares TurnedClockwise(const TSquares& Squares)
{
    // An upright bar (0, 0) … (3, 0) turns to (0, 0) … (0, −3), and Normalised moves it to columns
    // 0 … 3 of row 0.
    TSquares Result;
    for (auto [R, C] : Squares)
        Result.insert({C, -R});
    return Normalised(Result);
}

} // namespace

TEST(Catalogue, EachRotationIsAQuarterTurnClockwiseOfTheOneBefore)
{
    for (int Kind = 1; Kind <= 7; ++Kind)
        for (int Rotation = 1; Rotation <= 4; ++Rotation) {
            const TSquares Now = Normalised(SquaresOf(FigureShapes(Kind, Rotation)));
            const TSquares Next = Normalised(SquaresOf(FigureShapes(Kind, RotationAfter(Rotation))));
            EXPECT_EQ(TurnedClockwise(Now), Next) << "kind " << Kind << " rotation " << Rotation;
        }
}

TEST(Catalogue, KindsHaveOneTwoOrFourDistinctPositions)
{
    // Indexed by kind, so entry 0 is unused. Whole matrices are compared, so the same shape
    // elsewhere in the box counts as another position.
    const int Distinct[8] = {0, 2, 2, 4, 2, 1, 4, 4};
    for (int Kind = 1; Kind <= 7; ++Kind) {
        std::set<std::array<std::array<std::uint8_t, 4>, 4>> Matrices;
        for (int Rotation = 1; Rotation <= 4; ++Rotation)
            Matrices.insert(FigureShapes(Kind, Rotation).Bytes);
        EXPECT_EQ(int(Matrices.size()), Distinct[Kind]) << "kind " << Kind;
    }
    EXPECT_EQ(FigureShapes(1, 3), FigureShapes(1, 1));
    EXPECT_EQ(FigureShapes(4, 4), FigureShapes(4, 2));
    EXPECT_EQ(SquaresOf(FigureShapes(4, 2)), (TSquares{{1, 2}, {2, 2}, {3, 2}, {4, 2}}));
}

TEST(Catalogue, RotationCycleRunsOneToFourAndBack)
{
    EXPECT_EQ(RotationAfter(1), 2);
    EXPECT_EQ(RotationAfter(2), 3);
    EXPECT_EQ(RotationAfter(3), 4);
    EXPECT_EQ(RotationAfter(4), 1);
}

TEST(ChooseNextFigure, DrawsKindThenRotationThenColourAndNothingMore)
{
    for (std::uint32_t Seed : {1u, 7u, 99u, 12345u}) {
        SetRandSeed(Seed);
        ChooseNextFigure();
        const int Kind = NextKind, Rotation = NextRotation;
        const TColor Colour = NextColor;
        const TFigureShape Shape = NextShape;
        // Shows how far ChooseNextFigure has moved the generator: a fourth draw inside it would
        // make this the fifth number, while the replay below has the fourth.
        const int After = Random(1000);         // the draw that follows the three

        SetRandSeed(Seed);
        EXPECT_EQ(Kind, Random(7) + 1);
        EXPECT_EQ(Rotation, Random(4) + 1);
        EXPECT_EQ(Colour, FigureColors[Random(4)]);
        EXPECT_EQ(After, Random(1000)) << "exactly three numbers are drawn";
        EXPECT_EQ(Shape, FigureShapes(Kind, Rotation));
    }
}

TEST(ChooseNextFigure, ReachesEveryKindRotationAndColour)
{
    // The fixed seed gives the same 500 figures on each run, so the test cannot fail by chance.
    SetRandSeed(5);
    std::set<int> Kinds, Rotations;
    std::set<TColor> Colours;
    for (int I = 0; I < 500; ++I) {
        ChooseNextFigure();
        Kinds.insert(NextKind);
        Rotations.insert(NextRotation);
        Colours.insert(NextColor);
        ASSERT_EQ(NextShape, FigureShapes(NextKind, NextRotation));
    }
    EXPECT_EQ(Kinds, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(Rotations, (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(Colours, (std::set<TColor>{clBlue, clRed, clYellow, clGreen}));
}
