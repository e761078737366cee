/*
 * Checks the drawing and random-number routines under the game, without a window or a game
 * running. Canvas tests paint on a small raster, read back the pixels that are not black and
 * compare them with a rectangle of expected ones. Rectangles here leave out their right and bottom
 * edges, in the expected values as well as in the calls. The random tests set the seed before they
 * draw.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <set>
#include <vector>

#include "platform/Canvas.h"
#include "platform/RunTime.h"

namespace {

// Every pixel of the canvas that is not black, as (x, y) pairs.
std::set<std::pair<int, int>> Painted(const TCanvas& Canvas)
{
    // A fresh canvas is black, so painting in black cannot be told apart from painting nothing;
    // tests that use this choose other colours.
    std::set<std::pair<int, int>> Result;
    for (int Y = 0; Y < Canvas.Height(); ++Y)
        for (int X = 0; X < Canvas.Width(); ++X)
            if (Canvas.Pixel(X, Y) != clBlack)
                Result.insert({X, Y});
    return Result;
}

// Right and Bottom are left out, so a rectangle such as {0, 0, 0, 0} gives an empty set, which
// stands for a line that paints nothing.
std::set<std::pair<int, int>> Block(int Left, int Top, int Right, int Bottom)
{
    std::set<std::pair<int, int>> Result;
    for (int Y = Top; Y < Bottom; ++Y)
        for (int X = Left; X < Right; ++X)
            Result.insert({X, Y});
    return Result;
}

} // namespace

TEST(Canvas, StartsBlackAndKeepsColoursExactly)
{
    TCanvas Canvas(8, 4);
    EXPECT_TRUE(Painted(Canvas).empty());
    // The last two colours are not plain ones: 0x0000FE is one step from a full channel and
    // 0x123456 has three different bytes, so rounding or a lost channel would show.
    for (TColor Color : {clWhite, clGray, clBlue, clRed, clYellow, clGreen, TColor(0x0000FE), TColor(0x123456)}) {
        Canvas.Brush().SetColor(Color);
        Canvas.FillRect({1, 1, 2, 2});
        EXPECT_EQ(Canvas.Pixel(1, 1), Color);
    }
}

TEST(Canvas, FillRectLeavesOutTheRightAndBottomEdges)
{
    TCanvas Canvas(10, 10);
    Canvas.Brush().SetColor(clRed);
    Canvas.FillRect({2, 3, 5, 7});
    EXPECT_EQ(Painted(Canvas), Block(2, 3, 5, 7));
    EXPECT_EQ(Canvas.Pixel(5, 3), clBlack);
    EXPECT_EQ(Canvas.Pixel(2, 7), clBlack);
}

struct LineCase {
    const char* Name;
    int X0, Y0, X1, Y1;
    TRect Expected;     // the pixels painted, the end point left out
};

std::ostream& operator<<(std::ostream& Out, const LineCase& Case) { return Out << Case.Name; }

class CanvasLine : public testing::TestWithParam<LineCase> {};

TEST_P(CanvasLine, PaintsUpToButNotIncludingTheEndPoint)
{
    const LineCase& Case = GetParam();
    TCanvas Canvas(30, 30);
    Canvas.Pen().SetColor(clWhite);
    Canvas.MoveTo(Case.X0, Case.Y0);
    EXPECT_TRUE(Painted(Canvas).empty()) << "MoveTo paints nothing";
    Canvas.LineTo(Case.X1, Case.Y1);
    EXPECT_EQ(Painted(Canvas), Block(Case.Expected.Left, Case.Expected.Top, Case.Expected.Right, Case.Expected.Bottom));
}

// The start is painted and the end is not, whichever way the line runs. Going left from x = 23 to
// x = 1 paints 2 to 23, hence {2, 23, 24, 24}. From y = -10 to y = 2, only rows 0 and 1 are on the
// canvas.
INSTANTIATE_TEST_SUITE_P(Lines, CanvasLine, testing::Values(
    LineCase{"RightwardsAcross", 0, 0, 23, 0, {0, 0, 23, 1}},
    LineCase{"Downwards", 0, 0, 0, 23, {0, 0, 1, 23}},
    LineCase{"LeftwardsAcross", 23, 23, 1, 23, {2, 23, 24, 24}},
    LineCase{"Upwards", 23, 23, 23, 0, {23, 1, 24, 24}},
    LineCase{"ToItsOwnStart", 5, 5, 5, 5, {0, 0, 0, 0}},
    LineCase{"ClippedAtTheTop", 3, -10, 3, 2, {3, 0, 4, 2}},
    LineCase{"WhollyAboveTheCanvas", -5, -24, 20, -24, {0, 0, 0, 0}}),
    [](const testing::TestParamInfo<LineCase>& Info) { return std::string(Info.param.Name); });

TEST(Canvas, LineToMovesTheCurrentPosition)
{
    TCanvas Canvas(10, 10);
    Canvas.Pen().SetColor(clGray);
    Canvas.MoveTo(1, 1);
    Canvas.LineTo(4, 1);
    Canvas.LineTo(4, 4);    // starts where the first line ended, which it paints
    EXPECT_EQ(Painted(Canvas), (std::set<std::pair<int, int>>{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {4, 2}, {4, 3}}));
}

TEST(Canvas, DropsWhatLiesOffTheRasterAndReportsOnlyWhatItPainted)
{
    TCanvas Canvas(240, 480);
    std::vector<TRect> Changes;
    Canvas.SetOnChange([&](const TRect& R) { Changes.push_back(R); });
    Canvas.Brush().SetColor(clBlue);

    // A cell of hidden row 0 (y −24 … −1) and one of row −3: wholly above.
    Canvas.FillRect({0, -24, 24, 0});
    Canvas.FillRect({24, -96, 48, -72});
    EXPECT_TRUE(Painted(Canvas).empty());
    EXPECT_TRUE(Changes.empty());

    Canvas.FillRect({-5, -5, 3, 3});
    Canvas.FillRect({230, 470, 260, 500});
    // The first rectangle keeps x and y from 0 to 2, nine pixels; the second keeps 230 to 239 by
    // 470 to 479, a hundred.
    EXPECT_EQ(Painted(Canvas).size(), 9u + 100u);
    // The handler gets the clipped rectangles, one for each call that painted something, in the
    // order of the calls.
    EXPECT_EQ(Changes, (std::vector<TRect>{{0, 0, 3, 3}, {230, 470, 240, 480}}));
}

TEST(RunTime, RandomStaysInItsRangeAndReachesEveryValue)
{
    SetRandSeed(1);
    for (int Range : {1, 4, 7}) {
        std::vector<int> Seen(Range, 0);
        for (int I = 0; I < 7000; ++I) {
            const int Value = Random(Range);
            // These two checks must be fatal, because Value is used as an index into Seen straight
            // after.
            ASSERT_GE(Value, 0);
            ASSERT_LT(Value, Range);
            ++Seen[Value];
        }
        // 7000 draws: each value near 7000 / Range; a fold of a wider range would skew it.
        for (int Count : Seen)
            EXPECT_NEAR(Count, 7000.0 / Range, 7000.0 / Range * 0.15) << "range " << Range;
    }
}

TEST(RunTime, TheSameSeedReplaysTheSameDraws)
{
    std::vector<int> First, Second;
    SetRandSeed(2026);
    for (int I = 0; I < 50; ++I)
        First.push_back(Random(7));
    // Setting the seed again must restart the sequence from its beginning, whatever has been drawn
    // since.
    SetRandSeed(2026);
    for (int I = 0; I < 50; ++I)
        Second.push_back(Random(7));
    EXPECT_EQ(First, Second);
}
