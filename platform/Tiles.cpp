/*
 * Collects painted rectangles as bits in a grid of tiles and turns them back into rectangles on
 * request. Reset sizes the grid and has to come before Mark, which indexes the words unchecked.
 * Flush empties it, so the next Mark returns true again.
 */
#include "platform/Tiles.h"

#include <algorithm>

void TDirtyTiles::Reset(int Width, int Height)
{
    FWidth = Width;
    FHeight = Height;
    FRows = (Height + TileSize - 1) / TileSize;
    // Both divisions round up: 105 pixels give 14 tiles in one word, 520 give 65 tiles in two.
    FWordsPerRow = ((Width + TileSize - 1) / TileSize + 63) / 64;
    FBits.assign(std::size_t(FRows) * FWordsPerRow, 0);
    FAny = false;
}

bool TDirtyTiles::Mark(const TRect& R)
{
    const bool First = !FAny;
    FAny = true;
    // Right is exclusive, so an edge at 24 ends in tile 2, not 3; R must not be empty.
    const unsigned Left = unsigned(R.Left) / TileSize, Right = unsigned(R.Right - 1) / TileSize;
    const unsigned Top = unsigned(R.Top) / TileSize, Bottom = unsigned(R.Bottom - 1) / TileSize;
    if (FWordsPerRow == 1) {        // every image of the game: a row of tiles in one word
        // Tiles 1 to 3 give (2 << 2) - 1 = 7, shifted to binary 1110. Starting from 2 keeps the
        // shift below 64 even for a full row, where it wraps to 0 and the subtraction sets every
        // bit.
        const std::uint64_t Tiles = ((std::uint64_t(2) << (Right - Left)) - 1) << Left;
        for (unsigned Row = Top; Row <= Bottom; ++Row)
            FBits[Row] |= Tiles;
        return First;
    }
    for (unsigned Row = Top; Row <= Bottom; ++Row)
        for (unsigned Tile = Left; Tile <= Right; ++Tile)
            FBits[Row * unsigned(FWordsPerRow) + Tile / 64] |= std::uint64_t(1) << (Tile % 64);
    return First;
}

void TDirtyTiles::Flush(const std::function<void(const TRect&)>& Emit)
{
    if (!FAny)
        return;
    FAny = false;
    const int Tiles = FWordsPerRow * 64;
    for (int Row = 0; Row < FRows;) {
        // Rows of tiles alike make one band.
        const std::uint64_t* Line = &FBits[std::size_t(Row) * FWordsPerRow];
        int Next = Row + 1;
        // Only identical neighbouring rows merge, so one rectangle per run of tiles covers the
        // whole band exactly.
        while (Next < FRows && std::equal(Line, Line + FWordsPerRow, &FBits[std::size_t(Next) * FWordsPerRow]))
            ++Next;
        for (int Tile = 0; Tile < Tiles;) {
            if (!(Line[Tile / 64] >> (Tile % 64) & 1)) {
                ++Tile;
                continue;
            }
            int End = Tile + 1;
            while (End < Tiles && (Line[End / 64] >> (End % 64) & 1))
                ++End;
            // The last tile may be partial: at a width of 105, tile 13 would end at 112 and is cut
            // to 105.
            Emit({Tile * TileSize, Row * TileSize, std::min(End * TileSize, FWidth),
                  std::min(Next * TileSize, FHeight)});
            Tile = End;
        }
        std::fill(&FBits[std::size_t(Row) * FWordsPerRow], &FBits[std::size_t(Next) * FWordsPerRow], 0);
        Row = Next;
    }
}
