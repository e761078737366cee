// The square as the player sees it, written out by hand apart from the drawing code, for the
// suites that check the drawing pixel by pixel. W white, G grey, C the square's colour, . a
// pixel the square leaves as it was (always black on the game's surfaces):
#pragma once

#include <optional>

#include "platform/Colors.h"

inline constexpr const char* SquareLines[24] = {
    "WWWWWWWWWWWWWWWWWWWWWWW.",
    "WCCCCCCCCCCCCCCCCCCCCCCG", "WCCCCCCCCCCCCCCCCCCCCCCG", "WCCCCCCCCCCCCCCCCCCCCCCG",
    "WCCCCCCCCCCCCCCCCCCCCCCG", "WCCCCCCCCCCCCCCCCCCCCCCG", "WCCCCCCCCCCCCCCCCCCCCCCG",
    "WCCCCCCCCCCCCCCCCCCCCCCG", "WCCCCCCCCCCCCCCCCCCCCCCG", "WCCCCCCCCCCCCCCCCCCCCCCG",
    "WCCCCCCCCCCCCCCCCCCCCCCG", "WCCCCCCCCCCCCCCCCCCCCCCG", "WCCCCCCCCCCCCCCCCCCCCCCG",
    "WCCCCCCCCCCCCCCCCCCCCCCG", "WCCCCCCCCCCCCCCCCCCCCCCG", "WCCCCCCCCCCCCCCCCCCCCCCG",
    "WCCCCCCCCCCCCCCCCCCCCCCG", "WCCCCCCCCCCCCCCCCCCCCCCG", "WCCCCCCCCCCCCCCCCCCCCCCG",
    "WCCCCCCCCCCCCCCCCCCCCCCG", "WCCCCCCCCCCCCCCCCCCCCCCG", "WCCCCCCCCCCCCCCCCCCCCCCG",
    "WCCCCCCCCCCCCCCCCCCCCCCG",
    "..GGGGGGGGGGGGGGGGGGGGGG",
};

// The pixel at offset (Dx, Dy) from the cell's top-left corner of a square of Color; none
// where the square leaves the pixel as it was.
inline std::optional<TColor> SquarePixel(int Dx, int Dy, TColor Color)
{
    switch (SquareLines[Dy][Dx]) {
    case 'W': return clWhite;
    case 'G': return clGray;
    case 'C': return Color;
    default: return std::nullopt;
    }
}
