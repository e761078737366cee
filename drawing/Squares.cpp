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

    Canvas.Brush().SetColor(Color);
    Canvas.FillRect({X0 + 1, Y0 + 1, X0 + 23, Y0 + 23});

    // Light from the top left
    Canvas.Pen().SetColor(clWhite);
    Canvas.MoveTo(X0, Y0);
    Canvas.LineTo(X0 + 23, Y0);
    Canvas.MoveTo(X0, Y0);
    Canvas.LineTo(X0, Y0 + 23);

    // Shadow at the bottom right, drawn back from the far corner
    Canvas.Pen().SetColor(clGray);
    Canvas.MoveTo(X0 + 23, Y0 + 23);
    Canvas.LineTo(X0 + 1, Y0 + 23);
    Canvas.MoveTo(X0 + 23, Y0 + 23);
    Canvas.LineTo(X0 + 23, Y0);
}

void EraseSquare(int Row, int Col)
{
    TCanvas& Canvas = WellSurface();
    Canvas.Brush().SetColor(clBlack);
    Canvas.FillRect({CellLeft(Col), CellTop(Row), CellLeft(Col) + SquareSize, CellTop(Row) + SquareSize});
}

void DrawFigure(const TFigureShape& Shape, int Row, int Col, TColor Color)
{
    for (int I = 1; I <= 4; ++I)
        for (int J = 1; J <= 4; ++J)
            if (Shape.Has(I, J))
                DrawSquare(Row + I - 1, Col + J - 1, Color, WellSurface());
}

void EraseFigure(const TFigureShape& Shape, int Row, int Col)
{
    for (int I = 1; I <= 4; ++I)
        for (int J = 1; J <= 4; ++J)
            if (Shape.Has(I, J))
                EraseSquare(Row + I - 1, Col + J - 1);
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
    for (int I = 1; I <= 4; ++I)
        for (int J = 1; J <= 4; ++J)
            if (Shape.Has(I, J))
                DrawSquare(I, J, Color, Canvas);
}
