// A raster of 32-bit pixels with a brush, a pen and exact pixel rules.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/Colors.h"

// Left and Top are inside the rectangle, Right and Bottom just outside it.
struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    friend bool operator==(const TRect&, const TRect&) = default;
};

class TBrush {
public:
    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { FColor = Value; }
private:
    TColor FColor = clWhite;
};

// Always solid and one pixel wide.
class TPen {
public:
    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { FColor = Value; }
private:
    TColor FColor = clBlack;
};

class TCanvas {
public:
    TCanvas(int Width, int Height);     // every pixel black

    TBrush& Brush() { return FBrush; }
    TPen& Pen() { return FPen; }

    // Paints Left <= x < Right by Top <= y < Bottom; what lies off the raster is dropped.
    void FillRect(const TRect& Rect);
    void MoveTo(int X, int Y);
    // Paints from the current position up to (X, Y), that end point excluded.
    void LineTo(int X, int Y);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    TColor Pixel(int X, int Y) const;                 // (X, Y) must lie on the raster
    const std::uint32_t* Bits() const { return FBits.get(); }   // rows of 0xFFRRGGBB

    // The handler hears of the rectangle each call painted, and of nothing wholly clipped away.
    void SetOnChange(std::function<void(const TRect&)> Handler) { FOnChange = std::move(Handler); }

private:
    void Paint(TRect Rect, TColor Color);
    void Fill(const TRect& Rect, std::uint32_t Pixel);     // Rect lies on the raster and is not empty
    static constexpr int WideRow = 64;  // pixels from which a row is copied rather than filled

    int FWidth, FHeight;
    std::unique_ptr<std::uint32_t[]> FBits;   // FWidth × FHeight, row after row from the top
    TBrush FBrush;
    TPen FPen;
    int FPenX = 0, FPenY = 0;           // the current position, in pixels, may lie off the raster
    std::function<void(const TRect&)> FOnChange;
};
