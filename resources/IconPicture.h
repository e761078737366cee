// The application's icon, drawn pixel by pixel for each size so that no size is a scaled copy
// of another. The program draws it when its window is given the icon; the build's icon maker
// draws the same pixels into the pictures installed beside it.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

namespace IconPicture {

// 0xAARRGGBB, every one opaque.
constexpr std::uint32_t White = 0xFFFFFFFF, Gray = 0xFF808080;
// Reading order: top left, top right, bottom left, bottom right.
constexpr std::array<std::uint32_t, 4> SquareColors{
    0xFF0000FF,   // blue
    0xFFFF0000,   // red
    0xFFFFFF00,   // yellow
    0xFF008000,   // green
};

// The square figure of the game in its four colours: two by two squares of Size / 2 pixels,
// each with the game's bevel, light along the top and left, shadow along the bottom and right.
// The game's 24-pixel square has a bevel of one pixel; bigger squares get a proportionally
// wider one so that it still reads as a bevel. Where the light and the shadow meet, in the
// top-right and bottom-left corners, the diagonal divides them. Size is even; Pixels holds
// Size × Size pixels, row by row from the top.
inline void Draw(int Size, std::uint32_t* Pixels)
{
    const int Cell = Size / 2;
    const int Bevel = std::max(1, (Cell + 12) / 24);
    for (int Y = 0; Y < Size; ++Y) {
        const int Dy = Y < Cell ? Y : Y - Cell;
        // Along this row of a square, the bevel is light left of the diagonal, shadow from it.
        const int Light = std::max(0, Cell - 1 - Dy);
        const auto Bevelled = [Light](std::uint32_t* Row, int From, int To) {
            for (int Dx = From; Dx < To; ++Dx)
                Row[Dx] = Dx < Light ? White : Gray;
        };
        const bool EdgeRow = Dy < Bevel || Dy >= Cell - Bevel;
        for (int Column = 0; Column < 2; ++Column, Pixels += Cell) {
            if (EdgeRow) {
                Bevelled(Pixels, 0, Cell);
                continue;
            }
            Bevelled(Pixels, 0, Bevel);
            std::fill(Pixels + Bevel, Pixels + Cell - Bevel, SquareColors[std::size_t((Y < Cell ? 0 : 2) + Column)]);
            Bevelled(Pixels, Cell - Bevel, Cell);
        }
    }
}

}  // namespace IconPicture
