/*
 * Checks what a landing does to the well, the score, the label and the surface. Wells are written
 * as rows of letters, put into the game with Put and turned back into text for comparison, so a
 * failure shows both pictures. The first tests run MarkColorLines alone, the next call
 * ResolveLanding on a prepared well, and the last let figures fall and land through FallStep, the
 * timer's tick or LandFigure. StartGameWith has to come before EnterFigure. The tests that read
 * the score label need the main form.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "Player.h"
#include "TestSupport.h"
#include "platform/RunTime.h"
#include "rules/Figures.h"
#include "rules/ColorLines.h"
#include "rules/Landing.h"
#include "rules/Moves.h"
#include "rules/Well.h"
#include "window/Unit1.h"

namespace {

// A well written row by row as it looks: R red, B blue, Y yellow, G green, r the red one step
// darker ($0000FE), . empty; in a picture of marks, x is a marked square. Rows not given are
// empty.
struct TRowText {
    // Rows run from −3, the top hidden one, to 20 on the floor.
    int Row;
    const char* Squares;   // columns 1 … 10
};
using TWellText = std::vector<TRowText>;

// So near to clRed that only a search comparing exact values tells them apart.
constexpr TColor DarkerRed = clRed - 1;

TColor ColourOf(char Letter)
{
    // One table serves both kinds of grid: x becomes 1, the value of a mark. Any letter not listed
    // counts as an empty square.
    switch (Letter) {
    case 'R': return clRed;
    case 'B': return clBlue;
    case 'Y': return clYellow;
    case 'G': return clGreen;
    case 'r': return DarkerRed;
    case 'x': return 1;
    default: return 0;
    }
}

char LetterOf(TColor Colour) { return Colour == DarkerRed ? 'r' : ColourLetter(Colour); }
// A mark other than 0 or 1 becomes ?, which no expected picture contains, so a wrong value fails
// the comparison.
char MarkLetter(std::int32_t Mark) { return Mark == 0 ? '.' : Mark == 1 ? 'x' : '?'; }

template <typename T> void Put(TWellGrid<T>& Grid, const TWellText& Text)
{
    // Rows the text does not name must end empty, so the old contents go first. Each string has to
    // give all ten columns, as column Col is read from index Col - 1.
    Grid.Fill(0);
    for (const TRowText& Line : Text)
        for (int Col = FirstCol; Col <= LastCol; ++Col)
            Grid(Line.Row, Col) = ColourOf(Line.Squares[Col - 1]);
}

std::string DrawnWell() { return DrawnRows(Well, LetterOf); }
std::string DrawnMarks() { return DrawnRows(Marks, MarkLetter); }

std::string DrawnWell(const TWellText& Text)
{
    TWellGrid<TColor> Grid;
    Put(Grid, Text);
    return DrawnRows(Grid, LetterOf);
}

std::string DrawnMarks(const TWellText& Text)
{
    TWellGrid<std::int32_t> Grid;
    Put(Grid, Text);
    return DrawnRows(Grid, MarkLetter);
}

// A game whose well holds Text, drawn, with the falling figure still hidden above it.
void StartGameWith(const TWellText& Text)
{
    // Put replaces whatever the new game left in the well. DrawLandedSquares paints occupied
    // squares and erases none, so it counts on a surface the new game has left black.
    StartGame(1);
    Put(Well, Text);
    DrawLandedSquares();
}

// The next figure enters at once, as if the one before had just landed.
void EnterFigure(int Kind, int Rotation, TColor Colour)
{
    // SpawnFigure takes the next figure as the falling one, so the choice must be made before it
    // runs.
    SetNextFigure(Kind, Rotation, Colour);
    SpawnFigure();
    DrawFigure(FigShape, FigRow, FigCol, FigColor);
}

// Fall steps until the falling figure lands; the surface must show the state after each.
void FallUntilLanded()
{
    // From row −3 to row 20 there are 23 moves at most and one step more to land, so thirty steps
    // are enough. A failed assertion leaves only this function; the test that called it goes on.
    for (int Step = 0; Step < 30; ++Step) {
        // Asked before the step, because the landing step can bring in the next figure, and the
        // answer afterwards would be about that one.
        const bool Lands = !CanMoveDown();
        FallStep();
        ASSERT_EQ(FirstDifference(PictureOf(WellSurface()), ExpectedWell()), "") << "after step " << Step;
        if (Lands)
            return;
    }
    FAIL() << "the figure never landed";
}

bool AVisibleSquareIsMarked()
{
    // Rows from 1 down only: marks in hidden rows may stay after a landing.
    for (int Row = 1; Row <= LastRow; ++Row)
        for (int Col = FirstCol; Col <= LastCol; ++Col)
            if (Marks(Row, Col) != 0)
                return true;
    return false;
}

} // namespace

// -- The search for colour lines -------------------------------------------------------------

struct MarkCase {
    // Becomes part of the test's name, so it must be unique in its list and hold only letters,
    // digits and underscores.
    const char* Name;
    TWellText Squares, Marked;
};

// GoogleTest prints a failing parameter with this, so the report gives the name and not the raw
// bytes.
std::ostream& operator<<(std::ostream& Out, const MarkCase& Case) { return Out << Case.Name; }

class MarkColorLinesCase : public testing::TestWithParam<MarkCase> {};

// Every mark starts at 1, so a square left unmarked shows that the search wrote it.
TEST_P(MarkColorLinesCase, MarksExactlyTheRunsOfFiveOrMore)
{
    const MarkCase& Case = GetParam();
    Put(Well, Case.Squares);
    Marks.Fill(1);
    MarkColorLines();
    EXPECT_EQ(DrawnMarks(), DrawnMarks(Case.Marked));
    EXPECT_EQ(DrawnWell(), DrawnWell(Case.Squares)) << "the search only reads the well";
}

// The wrap cases place a red square just where a search stepping through the squares as one flat
// list, ten to a row, would find a fifth. Down and right is then a step of 11, which leads from
// (18, 10) to (20, 1); up and right is a step of −9, from (17, 10) to (17, 1). Neither is a
// neighbour in the well, so nothing may be marked. The cases in rows −3 … 0 show that hidden rows
// take part in the search.
INSTANTIATE_TEST_SUITE_P(Lines, MarkColorLinesCase, testing::Values(
    MarkCase{"EmptyWell", {}, {}},
    MarkCase{"OneSquareLeavesNoMarkFromBefore", {{20, "....B....."}}, {}},
    MarkCase{"FourAcrossAreNoLine", {{20, ".RRRR....."}}, {}},
    MarkCase{"FiveAcross", {{20, ".RRRRR...."}}, {{20, ".xxxxx...."}}},
    MarkCase{"SixFromTheLeftWall", {{20, "RRRRRR...."}}, {{20, "xxxxxx...."}}},
    MarkCase{"FiveAgainstTheRightWall", {{20, ".....RRRRR"}}, {{20, ".....xxxxx"}}},
    MarkCase{"ABlueSquareBreaksTheRun", {{20, "RRBRRR...."}}, {}},
    MarkCase{"ValuesOneApartAreNotOneColour", {{20, "RRRrR....."}}, {}},
    MarkCase{"OnlyTheColourWithFiveIsMarked", {{20, "RRRRBBBBB."}}, {{20, "....xxxxx."}}},
    MarkCase{"AcrossDoesNotWrapIntoTheNextRow", {{19, ".......RRR"}, {20, "RR........"}}, {}},
    MarkCase{"FiveDown", {{16, "...R......"}, {17, "...R......"}, {18, "...R......"}, {19, "...R......"},
                          {20, "...R......"}},
             {{16, "...x......"}, {17, "...x......"}, {18, "...x......"}, {19, "...x......"},
              {20, "...x......"}}},
    MarkCase{"FourDownOnTheFloorAreNoLine", {{17, ".G........"}, {18, ".G........"}, {19, ".G........"},
                                             {20, ".G........"}}, {}},
    MarkCase{"FiveDownFromHiddenRowZero", {{0, "....R....."}, {1, "....R....."}, {2, "....R....."},
                                           {3, "....R....."}, {4, "....R....."}},
             {{0, "....x....."}, {1, "....x....."}, {2, "....x....."}, {3, "....x....."}, {4, "....x....."}}},
    MarkCase{"SixDownFromRowZero", {{0, "....R....."}, {1, "....R....."}, {2, "....R....."},
                                    {3, "....R....."}, {4, "....R....."}, {5, "....R....."}},
             {{0, "....x....."}, {1, "....x....."}, {2, "....x....."}, {3, "....x....."}, {4, "....x....."},
              {5, "....x....."}}},
    MarkCase{"SixDownFromRowMinusOne", {{-1, "....R....."}, {0, "....R....."}, {1, "....R....."},
                                        {2, "....R....."}, {3, "....R....."}, {4, "....R....."}},
             {{-1, "....x....."}, {0, "....x....."}, {1, "....x....."}, {2, "....x....."}, {3, "....x....."},
              {4, "....x....."}}},
    MarkCase{"FiveDownFromTheTopHiddenRow", {{-3, "....R....."}, {-2, "....R....."}, {-1, "....R....."},
                                             {0, "....R....."}, {1, "....R....."}},
             {{-3, "....x....."}, {-2, "....x....."}, {-1, "....x....."}, {0, "....x....."}, {1, "....x....."}}},
    MarkCase{"DiagonalDownRight", {{16, ".R........"}, {17, "..R......."}, {18, "...R......"},
                                   {19, "....R....."}, {20, ".....R...."}},
             {{16, ".x........"}, {17, "..x......."}, {18, "...x......"}, {19, "....x....."}, {20, ".....x...."}}},
    MarkCase{"DiagonalUpRight", {{16, "......R..."}, {17, ".....R...."}, {18, "....R....."},
                                 {19, "...R......"}, {20, "..R......."}},
             {{16, "......x..."}, {17, ".....x...."}, {18, "....x....."}, {19, "...x......"}, {20, "..x......."}}},
    MarkCase{"DiagonalDownRightFromTheHiddenRows", {{-2, "R........."}, {-1, ".R........"}, {0, "..R......."},
                                                    {1, "...R......"}, {2, "....R....."}},
             {{-2, "x........."}, {-1, ".x........"}, {0, "..x......."}, {1, "...x......"}, {2, "....x....."}}},
    MarkCase{"DiagonalUpRightToTheTopHiddenRow", {{-3, ".....R...."}, {-2, "....R....."}, {-1, "...R......"},
                                                  {0, "..R......."}, {1, ".R........"}},
             {{-3, ".....x...."}, {-2, "....x....."}, {-1, "...x......"}, {0, "..x......."}, {1, ".x........"}}},
    MarkCase{"DownRightDoesNotWrapAtTheRightWall", {{15, "......R..."}, {16, ".......R.."}, {17, "........R."},
                                                    {18, ".........R"}, {20, "R........."}}, {}},
    MarkCase{"UpRightDoesNotWrapAtTheRightWall", {{17, "R........R"}, {18, "........R."}, {19, ".......R.."},
                                                  {20, "......R..."}}, {}},
    MarkCase{"CrossingLinesShareOneSquare", {{16, "....R....."}, {17, "....R....."}, {18, "..RRRRR..."},
                                             {19, "....R....."}, {20, "....R....."}},
             {{16, "....x....."}, {17, "....x....."}, {18, "..xxxxx..."}, {19, "....x....."}, {20, "....x....."}}},
    MarkCase{"FiveAcrossInHiddenRowMinusOne", {{-1, "RRRRR....."}}, {{-1, "xxxxx....."}}}),
    [](const testing::TestParamInfo<MarkCase>& Info) { return std::string(Info.param.Name); });

// The rule stated per line: along each of the four directions, every square of an unbroken
// run of five or more equal squares is marked. Checked on crowded wells of the four colours.
TEST(MarkColorLines, AgreesWithTheRunsAlongEveryLineOfACrowdedWell)
{
    std::mt19937 Random(2026);
    for (int Trial = 0; Trial < 200; ++Trial) {
        // Occupancy climbs from 0.5 to 0.95 over each ten trials; the fifth has 0.5 + 0.45 × 4 / 9
        // = 0.7. Odd trials use two colours instead of four, which makes long runs far more
        // common.
        std::bernoulli_distribution Occupied(0.5 + 0.45 * (Trial % 10) / 9.0);
        std::uniform_int_distribution<int> Colour(0, Trial % 2 == 0 ? 3 : 1);
        for (int Row = FirstRow; Row <= LastRow; ++Row)
            for (int Col = FirstCol; Col <= LastCol; ++Col)
                Well(Row, Col) = Occupied(Random) ? FigureColors[Colour(Random)] : 0;

        TWellGrid<std::int32_t> Expected;
        // A run is walked from its first square by its direction's row and column step. Squares
        // where runs cross are set to 1 twice, which changes nothing.
        for (const TColourRun& Run : ColourRuns(Well))
            for (int I = 0; I < Run.Length; ++I)
                Expected(Run.Row + I * RunSteps[Run.Direction][0], Run.Col + I * RunSteps[Run.Direction][1]) = 1;

        MarkColorLines();
        ASSERT_EQ(DrawnMarks(), DrawnRows(Expected, MarkLetter)) << "trial " << Trial << ", well:\n" << DrawnWell();
    }
}

// -- The landing resolution ------------------------------------------------------------------

struct ResolveCase {
    const char* Name;
    std::int32_t ScoreBefore;
    TWellText Before, After;
    std::int32_t ScoreAfter;
    TWellText HiddenMarks = {};     // left in rows −3 … 0; rows 1 … 20 end unmarked
};

std::ostream& operator<<(std::ostream& Out, const ResolveCase& Case) { return Out << Case.Name; }

class ResolveLandingCase : public testing::TestWithParam<ResolveCase> {};

// The score label is left stale before the landing, so it shows the new score only when the
// landing shows it.
TEST_P(ResolveLandingCase, RemovesMovesScoresAndRedraws)
{
    const ResolveCase& Case = GetParam();
    StartGameWith(Case.Before);
    Score = Case.ScoreBefore;
    // The surface must match before the landing as well, or a later difference would not be the
    // landing's doing.
    ASSERT_EQ(FirstDifference(PictureOf(WellSurface()), ExpectedWell()), "");

    ResolveLanding();

    EXPECT_EQ(DrawnWell(), DrawnWell(Case.After));
    EXPECT_EQ(Score, Case.ScoreAfter);
    EXPECT_EQ(Form1->LabelScore->Caption(), IntToStr(Case.ScoreAfter));
    EXPECT_EQ(DrawnMarks(), DrawnMarks(Case.HiddenMarks));
    EXPECT_EQ(FirstDifference(PictureOf(WellSurface()), ExpectedWell()), "");
}

// Each full visible row gives 10 points and each marked visible square 10: a row of one colour
// gives 10 + 10 × 10 = 110, and crossing lines count their shared square once, 9 × 10 = 90. Lines
// are marked before rows move, so five reds brought together by the move stay for the next
// landing. Squares above an erased line hang where they are; only a full row brings the visible
// rows above it down. Marked squares in hidden rows are neither erased nor scored.
INSTANTIATE_TEST_SUITE_P(Landings, ResolveLandingCase, testing::Values(
    ResolveCase{"NothingCompletedStillShowsTheScore", 30,
                {{19, "..RR......"}, {20, "BBRRYYGG.."}},
                {{19, "..RR......"}, {20, "BBRRYYGG.."}}, 30},
    ResolveCase{"FiveAcrossVanishAndTheSquareAboveHangs", 0,
                {{19, "...B......"}, {20, ".RRRRR...."}},
                {{19, "...B......"}}, 50},
    ResolveCase{"FullRowOfMixedColoursBringsTheRowsAboveDown", 0,
                {{17, "...Y......"}, {18, "G.B......."}, {19, "R.B.....Y."}, {20, "BRYGBRYGBR"}},
                {{18, "...Y......"}, {19, "G.B......."}, {20, "R.B.....Y."}}, 10},
    ResolveCase{"FullRowOfOneColourScoresAsARowAndAsALine", 0,
                {{19, "B........."}, {20, "RRRRRRRRRR"}},
                {{20, "B........."}}, 110},
    ResolveCase{"ALineInsideAFullRowGoesWithTheRow", 0,
                {{19, "..Y......."}, {20, "RRRRRBYGBY"}},
                {{20, "..Y......."}}, 60},
    ResolveCase{"ALineAboveAFullRowTakesItsMarksDown", 0,
                {{18, "..B......."}, {19, "RRRRR....."}, {20, "BYGBYGBYGB"}},
                {{19, "..B......."}}, 60},
    ResolveCase{"ALineDownThroughAFullRowTakesItsMarksDown", 0,
                {{16, "....R....."}, {17, "....R....."}, {18, "....R....."}, {19, "....R....."},
                 {20, "BYGBRYGBYG"}},
                {}, 60},
    ResolveCase{"TwoAdjacentFullRowsBringTheRestDownByTwo", 0,
                {{18, "..G......."}, {19, "BRYGBRYGBR"}, {20, "RYGBRYGBRY"}},
                {{20, "..G......."}}, 20},
    ResolveCase{"FullRowsApartBringTheRowBetweenDownByOne", 0,
                {{17, ".Y........"}, {18, "BRYGBRYGBR"}, {19, "B.....Y..."}, {20, "RYGBRYGBRY"}},
                {{19, ".Y........"}, {20, "B.....Y..."}}, 20},
    ResolveCase{"ALineMadeByTheMoveWaitsForTheNextLanding", 0,
                {{15, "R........."}, {16, "R........."}, {17, "R........."}, {18, "BYGBYGBYGB"},
                 {19, "R........."}, {20, "R........."}},
                {{16, "R........."}, {17, "R........."}, {18, "R........."}, {19, "R........."},
                 {20, "R........."}}, 10},
    ResolveCase{"RowOneFullEndsEmptyAndNothingMoves", 0,
                {{1, "BRYGBRYGBR"}, {2, "Y........."}, {20, "G........."}},
                {{2, "Y........."}, {20, "G........."}}, 10},
    ResolveCase{"RowOneFullOfOneColour", 0,
                {{1, "GGGGGGGGGG"}, {2, ".B........"}},
                {{2, ".B........"}}, 110},
    ResolveCase{"RowsOneAndTwoFull", 0,
                {{1, "BRYGBRYGBR"}, {2, "RYGBRYGBRY"}, {3, "..B......."}},
                {{3, "..B......."}}, 20},
    ResolveCase{"ALineInAHiddenRowIsMarkedButNotScored", 0,
                {{-1, "RRRRR....."}},
                {{-1, "RRRRR....."}}, 0, {{-1, "xxxxx....."}}},
    ResolveCase{"AFullHiddenRowIsNoFullRow", 20,
                {{0, "BRYGBRYGBR"}, {1, "R........."}},
                {{0, "BRYGBRYGBR"}, {1, "R........."}}, 20},
    ResolveCase{"ALineDownFromRowZeroScoresItsFourVisibleSquares", 0,
                {{0, "....R....."}, {1, "....R....."}, {2, "....R....."}, {3, "....R....."}, {4, "....R....."}},
                {{0, "....R....."}}, 40, {{0, "....x....."}}},
    ResolveCase{"SixDownFromRowZeroScoreFive", 0,
                {{0, "....R....."}, {1, "....R....."}, {2, "....R....."}, {3, "....R....."}, {4, "....R....."},
                 {5, "....R....."}},
                {{0, "....R....."}}, 50, {{0, "....x....."}}},
    ResolveCase{"ADiagonalThroughTheHiddenRowsScoresItsTwoVisibleSquares", 0,
                {{-2, "R........."}, {-1, ".R........"}, {0, "..R......."}, {1, "...R......"}, {2, "....R....."}},
                {{-2, "R........."}, {-1, ".R........"}, {0, "..R......."}}, 20,
                {{-2, "x........."}, {-1, ".x........"}, {0, "..x......."}}},
    ResolveCase{"CrossingLinesRemoveNineSquares", 0,
                {{16, "....R....."}, {17, "....R....."}, {18, "..RRRRR..."}, {19, "....R....."}, {20, "....R....."}},
                {}, 90},
    ResolveCase{"OneLineOfFiveAddsFiftyToTheScore", 1230,
                {{19, "..Y......."}, {20, "...BBBBB.."}},
                {{19, "..Y......."}}, 1280}),
    [](const testing::TestParamInfo<ResolveCase>& Info) { return std::string(Info.param.Name); });

// Every call the well surface sees, read back from what it paints: an erase fills its whole
// cell black, a square starts with the 22 × 22 fill of its colour (its edges are not listed).
// The recorder takes the place of the image's repainting, which these tests do not need, and
// leaves nothing behind it.
class DrawingCalls : public testing::Test {
protected:
    void SetUp() override
    {
        // The game starts before the recorder is set, so its own drawing is not recorded.
        StartGame(1);
        WellSurface().SetOnChange([this](const TRect& Rect) {
            const int Width = Rect.Right - Rect.Left, Height = Rect.Bottom - Rect.Top;
            // The colour is read back from the surface, so this counts on the call coming after
            // the pixels are painted.
            const TColor Colour = WellSurface().Pixel(Rect.Left, Rect.Top);
            // A whole cell starts on a multiple of 24, but the 22 × 22 fill starts one pixel
            // further in. For square (20, 1) it starts at (1, 457), and (457 − 1) / 24 + 1 gives
            // row 20.
            if (Width == 24 && Height == 24)
                Calls.push_back(Colour == clBlack ? Erase(Rect.Top / 24 + 1, Rect.Left / 24 + 1) : "a coloured cell");
            else if (Width == 22 && Height == 22)
                Calls.push_back(Draw((Rect.Top - 1) / 24 + 1, (Rect.Left - 1) / 24 + 1, Colour));
        });
    }
    // The surface outlives the fixture and the callback holds a pointer to it, so the callback
    // must be taken off before the fixture is destroyed.
    void TearDown() override { WellSurface().SetOnChange({}); }

    static std::string Erase(int Row, int Col)
    {
        return "EraseSquare(" + std::to_string(Row) + ", " + std::to_string(Col) + ")";
    }
    static std::string Draw(int Row, int Col, TColor Colour)
    {
        char Hex[16];
        std::snprintf(Hex, sizeof Hex, "$%06X", unsigned(Colour));
        return "DrawSquare(" + std::to_string(Row) + ", " + std::to_string(Col) + ", " + Hex + ")";
    }
    static void EraseRow(std::vector<std::string>& Calls, int Row)
    {
        for (int Col = 1; Col <= 10; ++Col)
            Calls.push_back(Erase(Row, Col));
    }

    std::vector<std::string> Calls;
};

TEST_F(DrawingCalls, AFullRowErasesAndDrawsCellByCellFromTheBottomUp)
{
    Put(Well, {{18, "G........."}, {19, "Y........."}, {20, "BRYGBRYGBR"}});
    DrawLandedSquares();
    Calls.clear();

    ResolveLanding();

    std::vector<std::string> Expected;
    // Row 20 is full and takes the contents of row 19, which takes those of row 18, and so on up.
    // Each row is erased in all ten columns before its new squares are drawn, even when it was
    // empty: 20 × 10 erases and 2 draws, 202 calls in all.
    EraseRow(Expected, 20);
    Expected.push_back(Draw(20, 1, clYellow));
    EraseRow(Expected, 19);
    Expected.push_back(Draw(19, 1, clGreen));
    EraseRow(Expected, 18);
    for (int Row = 17; Row >= 1; --Row)
        EraseRow(Expected, Row);
    EXPECT_EQ(Calls, Expected);
    EXPECT_EQ(FirstDifference(PictureOf(WellSurface()), ExpectedWell()), "");
}

TEST_F(DrawingCalls, MarkedSquaresAreErasedRowByRowFromTheTop)
{
    Put(Well, {{16, "....R....."}, {17, "....R....."}, {18, "..RRRRR..."}, {19, "....R....."}, {20, "....R....."}});
    DrawLandedSquares();
    Calls.clear();

    ResolveLanding();

    // Square (18, 5) belongs to both lines and is still erased once, which makes nine calls and
    // not ten. With no full row, nothing is moved or redrawn.
    EXPECT_EQ(Calls, (std::vector<std::string>{Erase(16, 5), Erase(17, 5), Erase(18, 3), Erase(18, 4), Erase(18, 5),
                                               Erase(18, 6), Erase(18, 7), Erase(19, 5), Erase(20, 5)}));
}

// -- Landings in play ------------------------------------------------------------------------

// A lying long figure completes a line of five in row 20; the window's own tick does the work.
TEST(Landing, ALineCompletedByAFigureShowsTheNewScoreInTheWindow)
{
    StartGameWith({{19, "...Y......"}, {20, "...R......"}});
    Score = 1230;
    // Writes 1230 to the label, so the check before the last tick shows that falling alone does
    // not change it.
    ShowScore();
    EnterFigure(4, 1, clRed);       // row 0, columns 5 … 8
    // Twenty ticks take the bar from row 0 to the floor in row 20. Beside the red square in column
    // 4 it makes five in columns 4 … 8, but only the next tick lands it and adds 50.
    for (int Tick = 0; Tick < 20; ++Tick)
        Form1->Timer1Timer(Form1->Timer1.get());
    ASSERT_FALSE(CanMoveDown());
    EXPECT_EQ(Form1->LabelScore->Caption(), "1230");

    Form1->Timer1Timer(Form1->Timer1.get());

    EXPECT_EQ(Form1->LabelScore->Caption(), "1280");
    EXPECT_EQ(Score, 1280);
    EXPECT_EQ(DrawnWell(), DrawnWell({{19, "...Y......"}}));
    EXPECT_FALSE(TopRowOccupied());
    EXPECT_EQ(FirstDifference(PictureOf(WellSurface()), ExpectedWell()), "");
}

// The square figure comes to rest in rows 0 and 1, completing row 1 and a red line in it.
TEST(Landing, TheLastLandingIsScoredAndShownBeforeTheGameOverBox)
{
    // The figure fills the gap, so row 1 reads BYRRRRRGBY: 10 for the full row and 50 for the reds
    // in columns 3 … 7. It rests on row 2, so its upper half stays in hidden row 0 and ends the
    // game.
    StartGameWith({{1, "BYRR..RGBY"}, {2, "....BG...."}});
    EnterFigure(5, 1, clRed);       // rows −1 and 0, columns 5 and 6
    std::string LabelWhenBoxOpened = "no box";
    TBoxSeen Box;
    // Arranged before the fall, because the box opens inside the landing step and holds it up
    // until it is answered.
    AnswerNextMessageBox(Box, [&] { LabelWhenBoxOpened = Form1->LabelScore->Caption(); });

    FallUntilLanded();

    EXPECT_TRUE(Box.Shown);
    EXPECT_EQ(LabelWhenBoxOpened, "60") << "a full row and five marked squares";
    EXPECT_EQ(Score, 60);
    EXPECT_TRUE(TopRowOccupied());
    EXPECT_EQ(DrawnWell(), DrawnWell({{0, "....RR...."}, {2, "....BG...."}}));
}

TEST(Landing, ALineMadeByAMovedRowGoesAtTheNextLandingWhereverItLands)
{
    StartGameWith({{15, "R........."}, {16, "R........."}, {17, "R........."}, {18, "BYGBYGBYGB"},
                   {19, "R........."}, {20, "R........."}});
    // Row 18 goes and the three reds above it move down to join the two below. Those five now
    // stand in rows 16 … 20 but score nothing yet.
    ResolveLanding();
    ASSERT_EQ(Score, 10);

    EnterFigure(5, 1, clYellow);    // falls to the floor in columns 5 and 6, far from the line
    // The yellow figure completes no row or line of its own, so the 50 points added are those of
    // the waiting reds: the search covers the whole well, not just the squares around the landed
    // figure.
    FallUntilLanded();

    EXPECT_EQ(Score, 60);
    EXPECT_EQ(Form1->LabelScore->Caption(), "60");
    EXPECT_EQ(DrawnWell(), DrawnWell({{19, "....YY...."}, {20, "....YY...."}}));
}

// Whole games in which each figure is sent, before it shows, to the lowest place it can reach,
// so that rows fill and lines form: after every landing the surface shows the well, no
// visible square stays marked, and the well and the label show what the model says.
TEST(Landing, EveryLandingOfWholeGamesLeavesTheSurfaceShowingTheWell)
{
    int FullRows = 0, LinePoints = 0;
    for (std::uint32_t Seed = 1; Seed <= 12; ++Seed) {
        StartGame(Seed);
        TBoxSeen Box;
        // The limit keeps a game that does not end from running on; reaching it fails the check
        // after the loop.
        for (int Landing = 0; Landing < 400 && !TopRowOccupied(); ++Landing) {
            const TModel Model = ModelOfGame();
            const TFigure Resting = LowestPlace(Model.Squares, Model.Falling).Resting;
            // Turned and shifted while above the visible rows, the figure needs only a straight
            // fall, and the assertion after it confirms that this ends at the place the model
            // found.
            PlaceFigure(Resting.Kind, Resting.Rotation, FigRow, Resting.Col, FigColor);     // still hidden
            while (CanMoveDown())
                MoveDown();
            ASSERT_EQ(FallingFigure(), Resting);
            // Worked out before LandFigure, from the well as it was when the model was taken.
            const TLanding Expected = Resolve(WithFigure(Model.Squares, Resting));
            // The box opens when the figure rests in hidden rows and so ends the game, so an
            // answer is arranged for that landing alone.
            if (InHiddenRows(Resting))
                AnswerNextMessageBox(Box);

            LandFigure();

            const std::string Where = "seed " + std::to_string(Seed) + ", landing " + std::to_string(Landing);
            ASSERT_EQ(FirstDifference(PictureOf(WellSurface()), ExpectedWell()), "") << Where;
            // The resting place, the game's own test and the model's verdict have to agree on
            // whether the game is over.
            ASSERT_EQ(InHiddenRows(Resting), TopRowOccupied()) << Where;
            ASSERT_EQ(Expected.EndsTheGame, TopRowOccupied()) << Where;
            ASSERT_FALSE(AVisibleSquareIsMarked()) << Where;
            ASSERT_EQ(DrawnWell(), DrawnRows(Expected.After, LetterOf)) << Where;
            ASSERT_EQ(Score - Model.Score, Expected.Points()) << Where;
            ASSERT_EQ(Form1->LabelScore->Caption(), IntToStr(Score)) << Where;
            FullRows += Expected.FullRows;
            LinePoints += 10 * Expected.Marked;
        }
        EXPECT_TRUE(TopRowOccupied()) << "seed " << Seed;
        EXPECT_TRUE(Box.Shown) << "seed " << Seed;
    }
    EXPECT_GT(FullRows, 0) << "no row was ever full, so the games tested too little";
    EXPECT_GT(LinePoints, 0) << "no colour line was ever made, so the games tested too little";
}
