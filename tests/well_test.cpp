/*
 * Plays the rules of the game step by step and checks the well's squares, the falling figure and
 * the pictures drawn. The game's state is global and shared by the tests, so each one calls
 * StartGame with a seed before it checks anything. Where a certain figure matters, SetNextFigure
 * chooses it and SpawnFigure then brings it in, in that order, after which FallStep moves it down
 * or lands it. Rows count downwards: row 20 is the floor, and a figure enters with its lowest
 * squares in row 0, above what the well's picture shows.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "TestSupport.h"
#include "platform/RunTime.h"
#include "rules/Figures.h"
#include "rules/Well.h"
#include "window/Unit1.h"


TEST(NewGame, StartsWithAnEmptyWellAHiddenFigureAndAPreview)
{
    // Leftovers of an earlier game, so that the checks for an empty well and a zero score prove
    // that StartGame clears both.
    Well(20, 3) = clRed;
    Score = 70;
    StartGame(3);
    for (int Row = FirstRow; Row <= LastRow; ++Row)
        for (int Col = FirstCol; Col <= LastCol; ++Col)
            ASSERT_EQ(Well(Row, Col), 0);
    EXPECT_EQ(Score, 0);
    EXPECT_EQ(Form1->LabelScore->Caption(), "0");
    EXPECT_EQ(FigCol, 5);
    EXPECT_TRUE(Form1->Timer1->Enabled());
    // Rows can be negative, so the search for the largest starts far under them; starting at 0
    // would pass a figure that hangs wholly above row 0.
    int Lowest = -99;
    for (auto [R, C] : FallingSquares())
        Lowest = std::max(Lowest, R);
    EXPECT_EQ(Lowest, 0);
    EXPECT_EQ(FirstDifference(PictureOf(WellSurface()), Blank(240, 480)), "");
    EXPECT_EQ(FirstDifference(PictureOf(PreviewSurface()), ExpectedPreview()), "");

    // The falling figure and the next were both drawn from the seed, in that order.
    SetRandSeed(3);
    // Each Random call takes the next number of the sequence, so these checks must stay in the
    // order kind, rotation, colour, next kind; swapping two would compare with the wrong draw.
    EXPECT_EQ(FigKind, Random(7) + 1);
    EXPECT_EQ(FigRotation, Random(4) + 1);
    EXPECT_EQ(FigColor, FigureColors[Random(4)]);
    EXPECT_EQ(NextKind, Random(7) + 1);
}

struct EntryCase {
    const char* Name;
    int Kind, Rotation, FigRow;
    TSquares Squares;
};

// GoogleTest prints the parameter of a failing case through this, by name instead of as raw bytes.
std::ostream& operator<<(std::ostream& Out, const EntryCase& Case) { return Out << Case.Name; }

class Entry : public testing::TestWithParam<EntryCase> {};

TEST_P(Entry, PutsTheLowestSquaresInRowZero)
{
    const EntryCase& Case = GetParam();
    StartGame(1);
    SetNextFigure(Case.Kind, Case.Rotation);
    SpawnFigure();
    EXPECT_EQ(FigRow, Case.FigRow);
    EXPECT_EQ(FigCol, 5);
    EXPECT_EQ(FallingSquares(), Case.Squares);
}

// FigRow is the top of the figure's grid, not of its squares. The lying long figure sits one row
// down in its grid, so -1 + 1 = 0; the upright one reaches three rows down and needs -3 + 3 = 0.
INSTANTIATE_TEST_SUITE_P(Positions, Entry, testing::Values(
    EntryCase{"LongUpright", 4, 2, -3, {{-3, 6}, {-2, 6}, {-1, 6}, {0, 6}}},
    EntryCase{"LongUprightOtherWay", 4, 4, -3, {{-3, 6}, {-2, 6}, {-1, 6}, {0, 6}}},
    EntryCase{"LongLying", 4, 1, -1, {{0, 5}, {0, 6}, {0, 7}, {0, 8}}},
    EntryCase{"LongLyingOtherWay", 4, 3, -1, {{0, 5}, {0, 6}, {0, 7}, {0, 8}}},
    EntryCase{"TeeUpsideDown", 3, 3, -2, {{-1, 5}, {-1, 6}, {-1, 7}, {0, 6}}},
    EntryCase{"Square", 5, 1, -1, {{-1, 5}, {-1, 6}, {0, 5}, {0, 6}}},
    EntryCase{"ElThreeHigh", 6, 1, -2, {{-2, 5}, {-2, 6}, {-1, 6}, {0, 6}}}),
    [](const testing::TestParamInfo<EntryCase>& Info) { return std::string(Info.param.Name); });

TEST(FallStep, BringsAFreshFigureIntoRowOne)
{
    // The seeds vary the figure, but whatever its height its lowest square starts in row 0, so one
    // step gives 0 + 1 = 1.
    for (std::uint32_t Seed = 1; Seed <= 20; ++Seed) {
        StartGame(Seed);
        FallStep();
        int Lowest = -99;
        for (auto [R, C] : FallingSquares())
            Lowest = std::max(Lowest, R);
        EXPECT_EQ(Lowest, 1) << "seed " << Seed;
        EXPECT_EQ(FirstDifference(PictureOf(WellSurface()), ExpectedWell()), "") << "seed " << Seed;
    }
}

TEST(FallStep, LandsAFigureOnTheFloorAtTheStepAfterItComesToRest)
{
    StartGame(4);
    SetNextFigure(5, 1, clGreen);
    SpawnFigure();
    DrawFigure(FigShape, FigRow, FigCol, FigColor);
    // The square figure enters at FigRow -1, so twenty steps bring it to -1 + 20 = 19, with its
    // squares in rows 19 and 20.
    for (int Step = 0; Step < 20; ++Step)
        FallStep();
    EXPECT_EQ(FigRow, 19);
    EXPECT_FALSE(CanMoveDown());
    EXPECT_EQ(Well(20, 5), 0) << "resting is not landed";

    // Read before the landing, since the step that lands this figure also turns the next one into
    // the falling one.
    const int NextKindBefore = NextKind;
    FallStep();
    for (auto [R, C] : TSquares{{19, 5}, {19, 6}, {20, 5}, {20, 6}})
        EXPECT_EQ(Well(R, C), clGreen);
    int Occupied = 0;
    for (int Row = FirstRow; Row <= LastRow; ++Row)
        for (int Col = FirstCol; Col <= LastCol; ++Col)
            Occupied += Well(Row, Col) > 0;
    EXPECT_EQ(Occupied, 4) << "FixFigure writes exactly the figure's squares";
    EXPECT_EQ(FigKind, NextKindBefore) << "the next figure has entered";
    EXPECT_LE(FigRow, -1);
    EXPECT_FALSE(TopRowOccupied());
    EXPECT_EQ(FirstDifference(PictureOf(WellSurface()), ExpectedWell()), "");
}

TEST(CanMoveDown, IsBlockedByTheFloorAndByASquareBelowOnly)
{
    StartGame(2);
    SetNextFigure(4, 1);        // lying in row 0, columns 5 … 8
    SpawnFigure();
    EXPECT_TRUE(CanMoveDown());
    // Only the last of the figure's four squares, the one in column 8, has something beneath it.
    Well(1, 8) = clBlue;
    EXPECT_FALSE(CanMoveDown()) << "one blocked square is enough";
    Well(1, 8) = 0;
    Well(1, 9) = clBlue;        // beside, not below
    EXPECT_TRUE(CanMoveDown());

    PlaceFigure(4, 1, 18, 3, clRed);     // lying in row 19, over the empty floor row
    EXPECT_TRUE(CanMoveDown());
    PlaceFigure(4, 1, 19, 3, clRed);     // lying on the floor, row 20
    EXPECT_FALSE(CanMoveDown()) << "the floor blocks";
    PlaceFigure(4, 2, 17, 0, clRed);     // upright in column 1, its foot in row 20
    EXPECT_FALSE(CanMoveDown()) << "the floor blocks at the wall too";
}

TEST(TopRowOccupied, LooksAtRowZeroOnly)
{
    StartGame(2);
    EXPECT_FALSE(TopRowOccupied());
    // The rows on either side of row 0 are filled, so a check that is off by one row would fail
    // here.
    Well(-1, 4) = clRed;
    Well(1, 4) = clRed;
    EXPECT_FALSE(TopRowOccupied());
    Well(0, 10) = clRed;
    EXPECT_TRUE(TopRowOccupied());
}

TEST(LandFigure, AFigureReachingRowOneDoesNotEndTheGame)
{
    StartGame(6);
    for (int Row = 3; Row <= 20; ++Row)
        Well(Row, 5) = Well(Row, 6) = clBlue;   // a column whose top is row 3
    SetNextFigure(5, 1);
    SpawnFigure();
    // From rows -1 and 0, two steps lead to rows 1 and 2, right above the blue top in row 3; the
    // third step lands the figure.
    FallStep();
    FallStep();             // rows 1 and 2
    EXPECT_FALSE(CanMoveDown());
    FallStep();
    EXPECT_EQ(Well(1, 5), clRed);
    EXPECT_FALSE(TopRowOccupied());
    EXPECT_TRUE(Form1->Timer1->Enabled());
}

TEST(LandFigure, ALandingInTheHiddenRowsEndsTheGameAndFreezesIt)
{
    StartGame(8);
    // One filled square blocks the whole figure, so the first step already lands it, in rows -1
    // and 0.
    Well(1, 5) = clBlue;            // under the entering square figure
    SetNextFigure(5, 1, clYellow);
    SpawnFigure();
    // Drawn before the pictures are taken, so that they hold the figure as it stood before the
    // landing.
    DrawFigure(FigShape, FigRow, FigCol, FigColor);
    const TPicture WellBefore = PictureOf(WellSurface()), PreviewBefore = PictureOf(PreviewSurface());
    const int Kind = FigKind, Next = NextKind;

    TBoxSeen Box;
    // Set up before the step, because the box opens inside FallStep, which goes on only once the
    // box is answered.
    AnswerNextMessageBox(Box);
    FallStep();

    EXPECT_TRUE(Box.Shown);
    EXPECT_EQ(Box.Caption, "Кубоцвет");
    EXPECT_EQ(Box.Text, "Конец игры!");
    EXPECT_TRUE(Box.Information);
    EXPECT_EQ(Box.Buttons, 1);
    EXPECT_TRUE(TopRowOccupied());
    EXPECT_FALSE(Form1->Timer1->Enabled());
    EXPECT_EQ(Well(0, 5), clYellow);
    EXPECT_EQ(Well(-1, 6), clYellow);
    EXPECT_EQ(FigKind, Kind) << "no figure enters after the end";
    EXPECT_EQ(NextKind, Next);
    EXPECT_EQ(FirstDifference(PictureOf(WellSurface()), WellBefore), "");
    EXPECT_EQ(FirstDifference(PictureOf(PreviewSurface()), PreviewBefore), "");
}
