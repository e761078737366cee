#include "drawing/Squares.h"

// One square, by offset from its cell's top-left pixel (W white, G grey, C its colour,
// . left as it was, which is always black):
//
//   WWWWWWWWWWWWWWWWWWWWWWW.
//   WCCCCCCCCCCCCCCCCCCCCCCG
//   WCCCCCCCCCCCCCCCCCCCCCCG    rows 1 … 22 alike
//   WCCCCCCCCCCCCCCCCCCCCCCG
//   ..GGGGGGGGGGGGGGGGGGGGGG
void DrawSquare(int Row, int Col, TColor Color, TCanvas& Canvas)
{
    const int X0 = CellLeft(Col), Y0 = CellTop(Row);
    const int Far = SquareSize - 1;     // the cell's last column and last line

    Canvas.Brush().SetColor(Color);
    Canvas.FillRect({X0 + 1, Y0 + 1, X0 + Far, Y0 + Far});

    // Light from the top left
    Canvas.Pen().SetColor(clWhite);
    Canvas.MoveTo(X0, Y0);
    Canvas.LineTo(X0 + Far, Y0);
    Canvas.MoveTo(X0, Y0);
    Canvas.LineTo(X0, Y0 + Far);

    // Shadow at the bottom right, drawn back from the far corner
    Canvas.Pen().SetColor(clGray);
    Canvas.MoveTo(X0 + Far, Y0 + Far);
    Canvas.LineTo(X0 + 1, Y0 + Far);
    Canvas.MoveTo(X0 + Far, Y0 + Far);
    Canvas.LineTo(X0 + Far, Y0);
}

void EraseSquare(int Row, int Col)
{
    TCanvas& Canvas = WellSurface();
    Canvas.Brush().SetColor(clBlack);
    Canvas.FillRect({CellLeft(Col), CellTop(Row), CellLeft(Col) + SquareSize, CellTop(Row) + SquareSize});
}

void DrawFigure(const TFigureShape& Shape, int Row, int Col, TColor Color)
{
    ForEachSquare(Shape, Row, Col, [Color](int R, int C) { DrawSquare(R, C, Color, WellSurface()); });
}

void EraseFigure(const TFigureShape& Shape, int Row, int Col)
{
    ForEachSquare(Shape, Row, Col, EraseSquare);
}

void ClearWellSurface()
{
    TCanvas& Canvas = WellSurface();
    Canvas.Brush().SetColor(clBlack);
    Canvas.FillRect({0, 0, 10 * SquareSize, 20 * SquareSize});
}

void RedrawPreview(const TFigureShape& Shape, TColor Color)
{
    TCanvas& Canvas = PreviewSurface();
    Canvas.Brush().SetColor(clBlack);
    Canvas.FillRect({0, 0, 4 * SquareSize, 4 * SquareSize});
    ForEachSquare(Shape, 1, 1, [&](int R, int C) { DrawSquare(R, C, Color, Canvas); });
}
