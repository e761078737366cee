/*
 * Checks the drawing code pixel by pixel on two canvases that stand without any window. The tests
 * draw through the game's functions and compare the result with SquarePixel, the hand-written
 * picture, or with counts of each colour in a cell. The canvases are shared by the tests, so each
 * test first fills the ones it reads with a known colour.
 */
#include <gtest/gtest.h>

#include <map>

#include "SquarePicture.h"
#include "drawing/Squares.h"

// The two surfaces of the window, here without one.
namespace {
TCanvas TheWell(240, 480);
TCanvas ThePreview(96, 96);

// Counts of each colour over one cell whose top-left pixel is (X0, Y0).
std::map<TColor, int> CellColours(const TCanvas& Canvas, int X0, int Y0)
{
    // A colour that does not occur gets no entry, so at() on it throws and fails the test instead
    // of giving 0.
    std::map<TColor, int> Count;
    for (int Y = Y0; Y < Y0 + 24; ++Y)
        for (int X = X0; X < X0 + 24; ++X)
            ++Count[Canvas.Pixel(X, Y)];
    return Count;
}

// A square's pixel at an offset in its cell, on a surface that was black.
TColor ExpectedAt(int Dx, int Dy, TColor Color) { return SquarePixel(Dx, Dy, Color).value_or(clBlack); }

void ClearBoth()
{
    TheWell.Brush().SetColor(clBlack);
    TheWell.FillRect({0, 0, 240, 480});
    ThePreview.Brush().SetColor(clBlack);
    ThePreview.FillRect({0, 0, 96, 96});
}

TFigureShape Shape(std::initializer_list<std::pair<int, int>> Squares)
{
    TFigureShape Result;
    // The pairs are (row, column) counted from 1 in the figure's box, while Bytes counts from 0.
    for (auto [I, J] : Squares)
        Result.Bytes[I - 1][J - 1] = 1;
    return Result;
}

} // namespace

// EraseSquare and RedrawPreview are given no surface; they reach the canvases above through these
// two functions.
TCanvas& WellSurface() { return TheWell; }
TCanvas& PreviewSurface() { return ThePreview; }

TEST(DrawSquare, PaintsTheBevelledPicturePixelForPixel)
{
    for (TColor Color : {clBlue, clRed, clYellow, clGreen}) {
        ClearBoth();
        DrawSquare(1, 1, Color, WellSurface());
        for (int Dy = 0; Dy < 24; ++Dy)
            for (int Dx = 0; Dx < 24; ++Dx)
                ASSERT_EQ(TheWell.Pixel(Dx, Dy), ExpectedAt(Dx, Dy, Color)) << "offset (" << Dx << ", " << Dy << ")";
        const auto Count = CellColours(TheWell, 0, 0);
        // White is the top line's 23 pixels and 22 more down the left edge, grey 22 down the right
        // and 22 along the bottom, the colour 22 × 22 = 484; with the 3 untouched corner pixels
        // that makes 576 = 24 × 24.
        EXPECT_EQ(Count.at(clWhite), 45);
        EXPECT_EQ(Count.at(clGray), 44);
        EXPECT_EQ(Count.at(Color), 484);
        EXPECT_EQ(Count.at(clBlack), 3);
        // Nothing outside the cell
        EXPECT_EQ(TheWell.Pixel(24, 0), clBlack);
        EXPECT_EQ(TheWell.Pixel(0, 24), clBlack);
    }
}

TEST(DrawSquare, TheLastCellEndsOnTheSurfacesLastColumnAndLine)
{
    ClearBoth();
    DrawSquare(20, 10, clRed, WellSurface());
    // Cell (20, 10) starts at (9 × 24, 19 × 24) = (216, 456), so its offset (23, 23) is the
    // surface's last pixel, (239, 479).
    for (int Dy = 0; Dy < 24; ++Dy)
        for (int Dx = 0; Dx < 24; ++Dx)
            ASSERT_EQ(TheWell.Pixel(216 + Dx, 456 + Dy), ExpectedAt(Dx, Dy, clRed));
    EXPECT_EQ(TheWell.Pixel(239, 479), clGray);
    EXPECT_EQ(TheWell.Pixel(239, 456 + 5), clGray);
    EXPECT_EQ(TheWell.Pixel(216 + 5, 479), clGray);
    EXPECT_EQ(TheWell.Pixel(215, 479), clBlack);
}

TEST(DrawSquare, NeighboursMeetWithNoGapAndNoOverlap)
{
    ClearBoth();
    DrawSquare(5, 3, clBlue, WellSurface());
    DrawSquare(5, 4, clGreen, WellSurface());
    DrawSquare(6, 3, clYellow, WellSurface());
    // Cell (5, 3) covers x 48 to 71 and y 96 to 119, so its neighbours begin at x 72 and y 120.
    for (int Y = 96; Y < 120; ++Y) {
        EXPECT_EQ(TheWell.Pixel(71, Y), ExpectedAt(23, Y - 96, clBlue));     // the left one's right edge
        EXPECT_EQ(TheWell.Pixel(72, Y), ExpectedAt(0, Y - 96, clGreen));    // the right one's left edge
    }
    for (int X = 48; X < 72; ++X) {
        EXPECT_EQ(TheWell.Pixel(X, 119), ExpectedAt(X - 48, 23, clBlue));
        EXPECT_EQ(TheWell.Pixel(X, 120), ExpectedAt(X - 48, 0, clYellow));
    }
}

TEST(DrawSquare, HiddenRowsChangeNoPixel)
{
    ClearBoth();
    int Changes = 0;
    TheWell.SetOnChange([&](const TRect&) { ++Changes; });
    for (int Row = -3; Row <= 0; ++Row)
        for (int Col = 1; Col <= 10; ++Col) {
            DrawSquare(Row, Col, clRed, WellSurface());
            EraseSquare(Row, Col);
        }
    // The callback refers to the local Changes, so it must be gone before the test returns.
    TheWell.SetOnChange(nullptr);
    EXPECT_EQ(Changes, 0);
    EXPECT_EQ(CellColours(TheWell, 0, 0).at(clBlack), 576);
    // The bottom-left pixel of the surface belongs to no square's picture.
    DrawSquare(20, 1, clRed, WellSurface());
    EXPECT_EQ(TheWell.Pixel(0, 479), clBlack);
}

TEST(EraseSquare, BlackensAllOfItsCellAndNothingElse)
{
    ClearBoth();
    DrawSquare(3, 2, clRed, WellSurface());
    DrawSquare(3, 3, clBlue, WellSurface());
    EraseSquare(3, 2);
    EXPECT_EQ(CellColours(TheWell, 24, 48).at(clBlack), 576);
    EXPECT_EQ(CellColours(TheWell, 48, 48).at(clBlue), 484);
}

TEST(DrawFigure, ShowsOnlyTheSquaresInVisibleRows)
{
    ClearBoth();
    const TFigureShape Upright = Shape({{1, 2}, {2, 2}, {3, 2}, {4, 2}});
    DrawFigure(Upright, -1, 5, clYellow);   // rows −1 … 2 of column 6
    EXPECT_EQ(CellColours(TheWell, 120, 0).at(clYellow), 484);
    EXPECT_EQ(CellColours(TheWell, 120, 24).at(clYellow), 484);
    EXPECT_EQ(CellColours(TheWell, 120, 48).at(clBlack), 576);
    EraseFigure(Upright, -1, 5);
    EXPECT_EQ(CellColours(TheWell, 120, 0).at(clBlack), 576);
    EXPECT_EQ(CellColours(TheWell, 120, 24).at(clBlack), 576);
}

TEST(RedrawPreview, DrawsTheShapeWhereItsBoxPutsIt)
{
    ClearBoth();
    ThePreview.Brush().SetColor(clRed);
    ThePreview.FillRect({0, 0, 96, 96});   // whatever the last figure left
    RedrawPreview(Shape({{1, 1}, {1, 2}, {2, 1}, {2, 2}}), clGreen);
    for (int Y = 0; Y < 96; ++Y)
        for (int X = 0; X < 96; ++X) {
            // The two by two figure covers x and y below 48. The pixels its squares leave alone
            // must be black as well, which fails if the red is not cleared before drawing.
            const TColor Expected = X < 48 && Y < 48 ? ExpectedAt(X % 24, Y % 24, clGreen) : clBlack;
            ASSERT_EQ(ThePreview.Pixel(X, Y), Expected) << "(" << X << ", " << Y << ")";
        }
}

TEST(ClearWellSurface, BlackensEveryPixel)
{
    // White, so that a pixel the clearing misses cannot pass as black.
    TheWell.Brush().SetColor(clWhite);
    TheWell.FillRect({0, 0, 240, 480});
    ClearWellSurface();
    for (int Y = 0; Y < 480; ++Y)
        for (int X = 0; X < 240; ++X)
            ASSERT_EQ(TheWell.Pixel(X, Y), clBlack);
}
