#include "TestSupport.h"

#include <sstream>

#include "platform/RunTime.h"
#include "rules/Figures.h"
#include "rules/Well.h"

TPicture Blank(int Width, int Height)
{
    return {Width, Height, std::vector<TColor>(std::size_t(Width) * Height, clBlack)};
}

// Read from the raster's rows of 0xFFRRGGBB in one sweep, not through Pixel() one call a
// pixel: the soak takes both pictures after every event.
TPicture PictureOf(const TCanvas& Canvas)
{
    TPicture Picture = Blank(Canvas.Width(), Canvas.Height());
    const std::uint32_t* Bits = Canvas.Bits();
    for (std::size_t I = 0; I < Picture.Pixels.size(); ++I) {
        const std::uint32_t Pixel = Bits[I];
        Picture.Pixels[I] = TColor((Pixel & 0xFFu) << 16 | (Pixel & 0xFF00u) | (Pixel >> 16 & 0xFFu));
    }
    return Picture;
}

void PaintSquare(TPicture& Picture, int Row, int Col, TColor Color)
{
    const int X0 = (Col - 1) * 24, Y0 = (Row - 1) * 24;
    for (int Dy = 0; Dy < 24; ++Dy)
        for (int Dx = 0; Dx < 24; ++Dx) {
            const int X = X0 + Dx, Y = Y0 + Dy;
            if (X < 0 || Y < 0 || X >= Picture.Width || Y >= Picture.Height)
                continue;
            const bool Untouched = (Dx == 23 && Dy == 0) || (Dy == 23 && Dx <= 1);
            if (Untouched)
                continue;
            if (Dy == 0 || (Dx == 0 && Dy < 23))
                Picture.At(X, Y) = clWhite;
            else if (Dy == 23 || Dx == 23)
                Picture.At(X, Y) = clGray;
            else
                Picture.At(X, Y) = Color;
        }
}

TPicture ExpectedWell()
{
    TPicture Picture = Blank(240, 480);
    for (int Row = 1; Row <= 20; ++Row)
        for (int Col = 1; Col <= 10; ++Col)
            if (Well(Row, Col) > 0)
                PaintSquare(Picture, Row, Col, Well(Row, Col));
    if (!TopRowOccupied())
        for (int I = 1; I <= 4; ++I)
            for (int J = 1; J <= 4; ++J)
                if (FigShape.Has(I, J) && FigRow + I - 1 >= 1)
                    PaintSquare(Picture, FigRow + I - 1, FigCol + J - 1, FigColor);
    return Picture;
}

TPicture ExpectedPreview()
{
    TPicture Picture = Blank(96, 96);
    for (int I = 1; I <= 4; ++I)
        for (int J = 1; J <= 4; ++J)
            if (NextShape.Has(I, J))
                PaintSquare(Picture, I, J, NextColor);
    return Picture;
}

std::string FirstDifference(const TPicture& Actual, const TPicture& Expected)
{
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
                Out << std::hex << "pixel (" << std::dec << X << ", " << Y << ") in cell (row " << Y / 24 + 1
                    << ", col " << X / 24 + 1 << ") is $" << std::hex << Actual.At(X, Y) << ", expected $"
                    << Expected.At(X, Y);
                return Out.str();
            }
    return "";
}

std::vector<TColourRun> ColourRuns(const TWellGrid<TColor>& Grid)
{
    auto Inside = [](int R, int C) { return R >= FirstRow && R <= LastRow && C >= FirstCol && C <= LastCol; };
    std::vector<TColourRun> Runs;
    for (int Direction = 0; Direction < 4; ++Direction) {
        const int DRow = RunSteps[Direction][0], DCol = RunSteps[Direction][1];
        for (int Row = FirstRow; Row <= LastRow; ++Row)
            for (int Col = FirstCol; Col <= LastCol; ++Col) {
                if (Inside(Row - DRow, Col - DCol))
                    continue;           // not the first square of its line
                for (int R = Row, C = Col; Inside(R, C);) {
                    int Length = 1;
                    while (Inside(R + Length * DRow, C + Length * DCol) &&
                           Grid(R + Length * DRow, C + Length * DCol) == Grid(R, C))
                        ++Length;
                    if (Grid(R, C) != 0 && Length >= 5)
                        Runs.push_back({Direction, R, C, Length});
                    R += Length * DRow;
                    C += Length * DCol;
                }
            }
    }
    return Runs;
}

void StartGame(std::uint32_t Seed)
{
    SetRandSeed(Seed);
    NewGame();
}

TSquares SquaresOf(const TFigureShape& Shape, int Row, int Col)
{
    TSquares Result;
    for (int I = 1; I <= 4; ++I)
        for (int J = 1; J <= 4; ++J)
            if (Shape.Has(I, J))
                Result.insert({Row + I - 1, Col + J - 1});
    return Result;
}

TSquares FallingSquares()
{
    return SquaresOf(FigShape, FigRow, FigCol);
}

void PlaceFigure(int Kind, int Rotation, int Row, int Col, TColor Colour, const TSquares& Landed)
{
    for (auto [R, C] : Landed) {
        Well(R, C) = clBlue;
        DrawSquare(R, C, clBlue, WellSurface());
    }
    EraseFigure(FigShape, FigRow, FigCol);      // the figure that entered, still hidden
    FigKind = Kind;
    FigRotation = Rotation;
    FigShape = FigureShapes(Kind, Rotation);
    FigColor = Colour;
    FigRow = Row;
    FigCol = Col;
    DrawFigure(FigShape, FigRow, FigCol, FigColor);
}
