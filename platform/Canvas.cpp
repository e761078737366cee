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
      // Left unset, as it is filled at once; the web's C++ library has no make_unique_for_overwrite.
      FBits(new std::uint32_t[static_cast<std::size_t>(FWidth) * static_cast<std::size_t>(FHeight)])
{
    if (FWidth > 0 && FHeight > 0)
        Fill({0, 0, FWidth, FHeight}, ToPixel(clBlack));
}

// Most rectangles are small, a cell, a square's inside or a one-pixel edge, and a plain loop
// fills them fastest. A wide one has its first row set and every row under it copied from it:
// the C library copies a long row many pixels at a time, where the loop would stay single.
void TCanvas::Fill(const TRect& Rect, std::uint32_t Pixel)
{
    const int Width = Rect.Right - Rect.Left;
    std::uint32_t* const First = FBits.get() + static_cast<std::size_t>(Rect.Top) * FWidth + Rect.Left;
    std::uint32_t* const End = First + static_cast<std::size_t>(Rect.Bottom - Rect.Top) * FWidth;
    if (Width >= WideRow) {
        std::fill_n(First, Width, Pixel);
        for (std::uint32_t* Row = First + FWidth; Row < End; Row += FWidth)
            std::copy_n(First, Width, Row);
        return;
    }
    if (Width == 1) {
        for (std::uint32_t* Row = First; Row < End; Row += FWidth)
            *Row = Pixel;
        return;
    }
    for (std::uint32_t* Row = First; Row < End; Row += FWidth)
        for (int X = 0; X < Width; ++X)
            Row[X] = Pixel;
}

void TCanvas::Paint(TRect Rect, TColor Color)
{
    Rect.Left = std::max(Rect.Left, 0);
    Rect.Top = std::max(Rect.Top, 0);
    Rect.Right = std::min(Rect.Right, FWidth);
    Rect.Bottom = std::min(Rect.Bottom, FHeight);
    if (Rect.IsEmpty())
        return;
    Fill(Rect, ToPixel(Color));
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
