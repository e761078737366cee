#include "platform/Canvas.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

namespace {

// $00BBGGRR to the raster's 0xFFRRGGBB.
std::uint32_t ToPixel(TColor Color)
{
    assert(!IsSystemColor(Color) && "a canvas paints plain colours; resolve system colours first");
    const auto C = static_cast<std::uint32_t>(Color);
    return 0xFF000000u | (C & 0xFFu) << 16 | (C & 0xFF00u) | (C >> 16 & 0xFFu);
}

TColor FromPixel(std::uint32_t Pixel)
{
    return static_cast<TColor>((Pixel & 0xFFu) << 16 | (Pixel & 0xFF00u) | (Pixel >> 16 & 0xFFu));
}

} // namespace

TCanvas::TCanvas(int Width, int Height)
    : FWidth(std::max(Width, 0)), FHeight(std::max(Height, 0)),
      FBits(static_cast<std::size_t>(FWidth) * static_cast<std::size_t>(FHeight), ToPixel(clBlack))
{
}

void TCanvas::Paint(TRect Rect, TColor Color)
{
    Rect.Left = std::max(Rect.Left, 0);
    Rect.Top = std::max(Rect.Top, 0);
    Rect.Right = std::min(Rect.Right, FWidth);
    Rect.Bottom = std::min(Rect.Bottom, FHeight);
    if (Rect.IsEmpty())
        return;
    const std::uint32_t Pixel = ToPixel(Color);
    const int Width = Rect.Right - Rect.Left;
    std::uint32_t* Row = FBits.data() + static_cast<std::size_t>(Rect.Top) * FWidth + Rect.Left;
    // Squares are small: most rectangles are a cell, a square's inside or a one-pixel edge,
    // so the loops stay plain enough for the compiler to unroll and vectorise.
    if (Width == 1)
        for (int Y = Rect.Top; Y < Rect.Bottom; ++Y, Row += FWidth)
            *Row = Pixel;
    else
        for (int Y = Rect.Top; Y < Rect.Bottom; ++Y, Row += FWidth)
            for (int X = 0; X < Width; ++X)
                Row[X] = Pixel;
    if (FOnChange)
        FOnChange(Rect);
}

void TCanvas::FillRect(const TRect& Rect)
{
    Paint(Rect, FBrush.Color());
}

void TCanvas::MoveTo(int X, int Y)
{
    FPenX = X;
    FPenY = Y;
}

void TCanvas::LineTo(int X, int Y)
{
    const int X0 = FPenX, Y0 = FPenY;
    FPenX = X;
    FPenY = Y;
    if (Y0 == Y) {                  // across: X0 … X exclusive, in either sense
        Paint(X0 <= X ? TRect{X0, Y, X, Y + 1} : TRect{X + 1, Y, X0 + 1, Y + 1}, FPen.Color());
    } else if (X0 == X) {           // down or up
        Paint(Y0 <= Y ? TRect{X, Y0, X + 1, Y} : TRect{X, Y + 1, X + 1, Y0 + 1}, FPen.Color());
    } else {                        // slanted: one pixel at a time, the end point left out
        const int Dx = std::abs(X - X0), Dy = -std::abs(Y - Y0);
        const int Sx = X0 < X ? 1 : -1, Sy = Y0 < Y ? 1 : -1;
        int Err = Dx + Dy, Px = X0, Py = Y0;
        while (Px != X || Py != Y) {
            Paint({Px, Py, Px + 1, Py + 1}, FPen.Color());
            const int E2 = 2 * Err;
            if (E2 >= Dy) { Err += Dy; Px += Sx; }
            if (E2 <= Dx) { Err += Dx; Py += Sy; }
        }
    }
}

TColor TCanvas::Pixel(int X, int Y) const
{
    assert(X >= 0 && X < FWidth && Y >= 0 && Y < FHeight && "Pixel() reads only the raster itself");
    return FromPixel(FBits[static_cast<std::size_t>(Y) * FWidth + X]);
}
