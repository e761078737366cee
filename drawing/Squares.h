// Bevelled squares of 24 pixels on the well surface and the preview surface.
#pragma once

#include <array>
#include <cstdint>

#include "platform/Canvas.h"

// The cell of (Row, Col), rows and columns counted from 1: its top-left pixel is
// ((Col − 1) × 24, (Row − 1) × 24). Rows 0 and above lie wholly above the surface.
constexpr int SquareSize = 24;
constexpr int CellLeft(int Col) { return (Col - 1) * SquareSize; }
constexpr int CellTop(int Row) { return (Row - 1) * SquareSize; }

// A figure's 4 × 4 box: Bytes[i − 1][j − 1] is 1 where shape row i, shape column j has a square.
struct TFigureShape {
    std::array<std::array<std::uint8_t, 4>, 4> Bytes{};
    bool Has(int I, int J) const { return Bytes[I - 1][J - 1] == 1; }
    friend bool operator==(const TFigureShape&, const TFigureShape&) = default;
};

// Visit(Row, Col) for every square of Shape, its box at (Row, Col): shape square (i, j) stands
// at well square (Row + i − 1, Col + j − 1). Shape rows from the top, columns from the left.
template <typename TVisit> void ForEachSquare(const TFigureShape& Shape, int Row, int Col, TVisit&& Visit)
{
    for (int I = 1; I <= 4; ++I)
        for (int J = 1; J <= 4; ++J)
            if (Shape.Has(I, J))
                Visit(Row + I - 1, Col + J - 1);
}

// The two surfaces belong to the window, which defines these.
TCanvas& WellSurface();      // 240 × 480, 10 columns by 20 rows of cells
TCanvas& PreviewSurface();   // 96 × 96, the next figure's 4 × 4 box

void DrawSquare(int Row, int Col, TColor Color, TCanvas& Canvas);
void EraseSquare(int Row, int Col);                 // on the well surface

// The figure whose shape row 1 lies on well row Row and shape column 1 on well column Col.
void DrawFigure(const TFigureShape& Shape, int Row, int Col, TColor Color);
void EraseFigure(const TFigureShape& Shape, int Row, int Col);

void ClearWellSurface();
void RedrawPreview(const TFigureShape& Shape, TColor Color);
