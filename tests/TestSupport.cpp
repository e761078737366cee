/*
 * Builds pictures in memory from the game's state, square by square from SquarePixel, and compares
 * them with what the surfaces really hold. PictureOf reads a surface, ExpectedWell and
 * ExpectedPreview say how it must look, and FirstDifference puts the first mismatch into words.
 * SnapshotNow and Difference do the same for the whole state around one step. The snapshot reads
 * Form1, so the main form must exist by then.
 */
#include "TestSupport.h"

#include <optional>
#include <sstream>

#include "SquarePicture.h"
#include "drawing/Squares.h"

#include "platform/RunTime.h"
#include "rules/Figures.h"
#include "rules/Well.h"
#include "window/Unit1.h"

TPicture Blank(int Width, int Height)
{
    return {Width, Height, std::vector<TColor>(std::size_t(Width) * Height, clBlack)};
}

// In one sweep, not pixel by pixel through the caller's own reader: the soak takes both
// pictures, and the window's own two, after every event.
TPicture PictureOfBits(const std::uint32_t* Bits, int Width, int Height, std::size_t Stride)
{
    TPicture Picture = Blank(Width, Height);
    for (int Y = 0; Y < Height; ++Y) {
        const std::uint32_t* Line = Bits + std::size_t(Y) * Stride;
        TColor* Out = &Picture.At(0, Y);
        // A canvas word keeps blue in its low byte and a TColor keeps red there, so the outer two
        // bytes change places: 0x00FF8000 becomes $0080FF. The masks drop the top byte.
        for (int X = 0; X < Width; ++X)
            Out[X] = TColor((Line[X] & 0xFFu) << 16 | (Line[X] & 0xFF00u) | (Line[X] >> 16 & 0xFFu));
    }
    return Picture;
}

TPicture PictureOf(const TCanvas& Canvas)
{
    return PictureOfBits(Canvas.Bits(), Canvas.Width(), Canvas.Height(), std::size_t(Canvas.Width()));
}

void PaintSquare(TPicture& Picture, int Row, int Col, TColor Color)
{
    const int X0 = CellLeft(Col), Y0 = CellTop(Row);
    for (int Dy = 0; Dy < SquareSize; ++Dy)
        for (int Dx = 0; Dx < SquareSize; ++Dx) {
            const int X = X0 + Dx, Y = Y0 + Dy;
            // A cell in a hidden row lies above the picture; skipping its pixels keeps At from
            // indexing outside Pixels.
            if (X < 0 || Y < 0 || X >= Picture.Width || Y >= Picture.Height)
                continue;
            // Where the square has no pixel, what was painted there before stays.
            if (const std::optional<TColor> Pixel = SquarePixel(Dx, Dy, Color))
                Picture.At(X, Y) = *Pixel;
        }
}

TPicture ExpectedWell()
{
    TPicture Picture = Blank(240, 480);
    for (int Row = 1; Row <= 20; ++Row)
        for (int Col = 1; Col <= 10; ++Col)
            if (Well(Row, Col) > 0)
                PaintSquare(Picture, Row, Col, Well(Row, Col));
    // With the top row occupied no figure is falling any more, so only the landed squares are
    // painted.
    if (!TopRowOccupied())
        ForEachSquare(FigShape, FigRow, FigCol, [&Picture](int R, int C) {
            if (R >= 1)
                PaintSquare(Picture, R, C, FigColor);
        });
    return Picture;
}

TPicture ExpectedPreview()
{
    TPicture Picture = Blank(96, 96);
    // A 4 × 4 box at (1, 1) fills the 96-pixel picture exactly, 4 × 24 on each side.
    ForEachSquare(NextShape, 1, 1, [&Picture](int R, int C) { PaintSquare(Picture, R, C, NextColor); });
    return Picture;
}

std::string FirstDifference(const TPicture& Actual, const TPicture& Expected)
{
    // Heights need no test here: with equal widths above zero, equally many pixels mean equally
    // many rows.
    if (Actual.Width == Expected.Width && Actual.Pixels == Expected.Pixels)
        return "";      // the common answer, found at the speed of a memory compare
    std::ostringstream Out;
    if (Actual.Width != Expected.Width || Actual.Height != Expected.Height) {
        Out << "size " << Actual.Width << "x" << Actual.Height << ", expected " << Expected.Width << "x"
            << Expected.Height;
        return Out.str();
    }
    for (int Y = 0; Y < Actual.Height; ++Y)
        for (int X = 0; X < Actual.Width; ++X)
            if (Actual.At(X, Y) != Expected.At(X, Y)) {
                // Cells are counted from 1 and are 24 pixels wide: pixel (30, 50) is in row 50 /
                // 24 + 1 = 3, column 30 / 24 + 1 = 2.
                Out << std::hex << "pixel (" << std::dec << X << ", " << Y << ") in cell (row " << Y / 24 + 1
                    << ", col " << X / 24 + 1 << ") is $" << std::hex << Actual.At(X, Y) << ", expected $"
                    << Expected.At(X, Y);
                return Out.str();
            }
    return "";
}

TSquares SquaresOf(const TFigureShape& Shape, int Row, int Col)
{
    TSquares Result;
    ForEachSquare(Shape, Row, Col, [&Result](int R, int C) { Result.insert({R, C}); });
    return Result;
}

TSquares FallingSquares()
{
    return SquaresOf(FigShape, FigRow, FigCol);
}

TSnapshot SnapshotNow()
{
    // The list fills TSnapshot by position, so a field added or moved there needs the same change
    // here.
    return {Well, FallingFigure(), NextFigure(), FigShape, NextShape, Score, Form1->LabelScore->Caption(),
            Form1->Timer1->Enabled(), PictureOf(WellSurface()), PictureOf(PreviewSurface())};
}

std::string Difference(const TSnapshot& Now, const TSnapshot& Then)
{
    std::ostringstream Out;
    for (int Row = FirstRow; Row <= LastRow; ++Row)
        for (int Col = FirstCol; Col <= LastCol; ++Col)
            if (Now.Squares(Row, Col) != Then.Squares(Row, Col)) {
                Out << "the well: (" << Row << ", " << Col << ") holds $" << std::hex << Now.Squares(Row, Col)
                    << ", was $" << Then.Squares(Row, Col) << std::dec << "; ";
                // Ends the outer loop too, so only the first differing square is named.
                Row = LastRow;
                break;
            }
    if (!(Now.Falling == Then.Falling) || !(Now.Shape == Then.Shape))
        Out << "the falling figure: " << Now.Falling << ", was " << Then.Falling
            << (Now.Shape == Then.Shape ? "" : ", and its shape") << "; ";
    if (!(Now.Next == Then.Next) || !(Now.NextFigureShape == Then.NextFigureShape))
        Out << "the next figure: " << Now.Next << ", was " << Then.Next
            << (Now.NextFigureShape == Then.NextFigureShape ? "" : ", and its shape") << "; ";
    if (Now.Score != Then.Score)
        Out << "the score: " << Now.Score << ", was " << Then.Score << "; ";
    if (Now.Label != Then.Label)
        Out << "the score label: \"" << Now.Label << "\", was \"" << Then.Label << "\"; ";
    if (Now.Ticking != Then.Ticking)
        Out << "the timer: " << (Now.Ticking ? "enabled" : "disabled") << ", was "
            << (Then.Ticking ? "enabled" : "disabled") << "; ";
    if (const std::string Well = FirstDifference(Now.WellPicture, Then.WellPicture); !Well.empty())
        Out << "the well surface: " << Well << "; ";
    if (const std::string Preview = FirstDifference(Now.PreviewPicture, Then.PreviewPicture); !Preview.empty())
        Out << "the preview: " << Preview << "; ";
    return Out.str();
}
