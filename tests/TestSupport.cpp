#include "TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <sstream>

#include "platform/RunTime.h"
#include "rules/Well.h"

TPicture Blank(int Width, int Height)
{
    return {Width, Height, std::vector<TColor>(std::size_t(Width) * Height, clBlack)};
}

TPicture PictureOf(const TCanvas& Canvas)
{
    TPicture Picture = Blank(Canvas.Width(), Canvas.Height());
    for (int Y = 0; Y < Canvas.Height(); ++Y)
        for (int X = 0; X < Canvas.Width(); ++X)
            Picture.At(X, Y) = Canvas.Pixel(X, Y);
    return Picture;
}

void PaintSquare(TPicture& Picture, int Row, int Col, TColor Color)
{
    const int X0 = (Col - 1) * 24, Y0 = (Row - 1) * 24;
    for (int Dy = 0; Dy < 24; ++Dy)
        for (int Dx = 0; Dx < 24; ++Dx) {
            const int X = X0 + Dx, Y = Y0 + Dy;
            if (X < 0 || Y < 0 || X >= Picture.Width || Y >= Picture.Height)
                continue;
            const bool Untouched = (Dx == 23 && Dy == 0) || (Dy == 23 && Dx <= 1);
            if (Untouched)
                continue;
            if (Dy == 0 || (Dx == 0 && Dy < 23))
                Picture.At(X, Y) = clWhite;
            else if (Dy == 23 || Dx == 23)
                Picture.At(X, Y) = clGray;
            else
                Picture.At(X, Y) = Color;
        }
}

TPicture ExpectedWell()
{
    TPicture Picture = Blank(240, 480);
    for (int Row = 1; Row <= 20; ++Row)
        for (int Col = 1; Col <= 10; ++Col)
            if (Well(Row, Col) > 0)
                PaintSquare(Picture, Row, Col, Well(Row, Col));
    if (!TopRowOccupied())
        for (int I = 1; I <= 4; ++I)
            for (int J = 1; J <= 4; ++J)
                if (FigShape.Has(I, J) && FigRow + I - 1 >= 1)
                    PaintSquare(Picture, FigRow + I - 1, FigCol + J - 1, FigColor);
    return Picture;
}

TPicture ExpectedPreview()
{
    TPicture Picture = Blank(96, 96);
    for (int I = 1; I <= 4; ++I)
        for (int J = 1; J <= 4; ++J)
            if (NextShape.Has(I, J))
                PaintSquare(Picture, I, J, NextColor);
    return Picture;
}

std::string FirstDifference(const TPicture& Actual, const TPicture& Expected)
{
    std::ostringstream Out;
    if (Actual.Width != Expected.Width || Actual.Height != Expected.Height) {
        Out << "size " << Actual.Width << "x" << Actual.Height << ", expected " << Expected.Width << "x"
            << Expected.Height;
        return Out.str();
    }
    for (int Y = 0; Y < Actual.Height; ++Y)
        for (int X = 0; X < Actual.Width; ++X)
            if (Actual.At(X, Y) != Expected.At(X, Y)) {
                Out << std::hex << "pixel (" << std::dec << X << ", " << Y << ") in cell (row " << Y / 24 + 1
                    << ", col " << X / 24 + 1 << ") is $" << std::hex << Actual.At(X, Y) << ", expected $"
                    << Expected.At(X, Y);
                return Out.str();
            }
    return "";
}

void StartGame(std::uint32_t Seed)
{
    SetRandSeed(Seed);
    NewGame();
}

void AnswerNextMessageBox(TBoxSeen& Seen)
{
    QTimer::singleShot(0, [&Seen] {
        auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (Box == nullptr)
            return;
        Seen.Shown = true;
        Seen.Caption = Box->windowTitle().toStdString();
        Seen.Text = Box->text().toStdString();
        Seen.Information = Box->icon() == QMessageBox::Information;
        Seen.Buttons = int(Box->buttons().size());
        Box->button(QMessageBox::Ok)->click();
    });
}
