// Which parts of an image have changed since the screen last showed it, kept as tiles of
// 8 × 8 pixels: the image's helper, whose bands its back end hands to the window system in one
// go before the window paints.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Canvas.h"

// Telling a window system of every rectangle painted costs more than painting it (Qt merges
// each into the window's dirty region at once, and a square is five rectangles), so changes
// only mark tiles. The game's squares are 24 pixels, so a square's tiles are exactly its cell.
class TDirtyTiles {
public:
    static constexpr int TileSize = 8;

    void Reset(int Width, int Height);
    // Marks the tiles Rect touches; Rect lies within the image. True when nothing was marked
    // before, that is, when the window system has yet to hear that a paint is needed.
    bool Mark(const TRect& Rect);
    bool Any() const { return FAny; }
    // Each band of marked tiles, clipped to the image, as few rectangles as the marks allow;
    // afterwards nothing is marked.
    void Flush(const std::function<void(const TRect&)>& Emit);

private:
    int FWidth = 0, FHeight = 0;
    int FRows = 0, FWordsPerRow = 0;
    std::vector<std::uint64_t> FBits;   // a bit for each tile, row by row
    bool FAny = false;
};
