#include "TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <sstream>

#include "platform/Codes.h"
#include "platform/RunTime.h"
#include "rules/Figures.h"
#include "rules/Well.h"
#include "window/Unit1.h"

TPicture Blank(int Width, int Height)
{
    return {Width, Height, std::vector<TColor>(std::size_t(Width) * Height, clBlack)};
}

// Read from the raster's rows of 0xFFRRGGBB in one sweep, not through Pixel() one call a
// pixel: the soak takes both pictures after every event.
TPicture PictureOf(const TCanvas& Canvas)
{
    TPicture Picture = Blank(Canvas.Width(), Canvas.Height());
    const std::uint32_t* Bits = Canvas.Bits();
    for (std::size_t I = 0; I < Picture.Pixels.size(); ++I) {
        const std::uint32_t Pixel = Bits[I];
        Picture.Pixels[I] = TColor((Pixel & 0xFFu) << 16 | (Pixel & 0xFF00u) | (Pixel >> 16 & 0xFFu));
    }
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
        ForEachSquare(FigShape, FigRow, FigCol, [&Picture](int R, int C) {
            if (R >= 1)
                PaintSquare(Picture, R, C, FigColor);
        });
    return Picture;
}

TPicture ExpectedPreview()
{
    TPicture Picture = Blank(96, 96);
    ForEachSquare(NextShape, 1, 1, [&Picture](int R, int C) { PaintSquare(Picture, R, C, NextColor); });
    return Picture;
}

std::string FirstDifference(const TPicture& Actual, const TPicture& Expected)
{
    if (Actual.Width == Expected.Width && Actual.Pixels == Expected.Pixels)
        return "";      // the common answer, found at the speed of a memory compare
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

TSquares SquaresOf(const TFigureShape& Shape, int Row, int Col)
{
    TSquares Result;
    ForEachSquare(Shape, Row, Col, [&Result](int R, int C) { Result.insert({R, C}); });
    return Result;
}

TSquares FallingSquares()
{
    return SquaresOf(FigShape, FigRow, FigCol);
}

TSnapshot SnapshotNow()
{
    return {Well, FallingFigure(), NextFigure(), FigShape, NextShape, Score, Form1->LabelScore->Caption(),
            Form1->Timer1->Enabled(), PictureOf(WellSurface()), PictureOf(PreviewSurface())};
}

std::string Difference(const TSnapshot& Now, const TSnapshot& Then)
{
    std::ostringstream Out;
    for (int Row = FirstRow; Row <= LastRow; ++Row)
        for (int Col = FirstCol; Col <= LastCol; ++Col)
            if (Now.Squares(Row, Col) != Then.Squares(Row, Col)) {
                Out << "the well: (" << Row << ", " << Col << ") holds $" << std::hex << Now.Squares(Row, Col)
                    << ", was $" << Then.Squares(Row, Col) << std::dec << "; ";
                Row = LastRow;
                break;
            }
    if (!(Now.Falling == Then.Falling) || !(Now.Shape == Then.Shape))
        Out << "the falling figure: " << Now.Falling << ", was " << Then.Falling
            << (Now.Shape == Then.Shape ? "" : ", and its shape") << "; ";
    if (!(Now.Next == Then.Next) || !(Now.NextFigureShape == Then.NextFigureShape))
        Out << "the next figure: " << Now.Next << ", was " << Then.Next
            << (Now.NextFigureShape == Then.NextFigureShape ? "" : ", and its shape") << "; ";
    if (Now.Score != Then.Score)
        Out << "the score: " << Now.Score << ", was " << Then.Score << "; ";
    if (Now.Label != Then.Label)
        Out << "the score label: \"" << Now.Label << "\", was \"" << Then.Label << "\"; ";
    if (Now.Ticking != Then.Ticking)
        Out << "the timer: " << (Now.Ticking ? "enabled" : "disabled") << ", was "
            << (Then.Ticking ? "enabled" : "disabled") << "; ";
    if (const std::string Well = FirstDifference(Now.WellPicture, Then.WellPicture); !Well.empty())
        Out << "the well surface: " << Well << "; ";
    if (const std::string Preview = FirstDifference(Now.PreviewPicture, Then.PreviewPicture); !Preview.empty())
        Out << "the preview: " << Preview << "; ";
    return Out.str();
}

const std::vector<TIgnoredKey> IgnoredKeys = {
    {"PageUp", Qt::Key_PageUp, Qt::NoModifier, "", VK_PRIOR},
    {"PageDown", Qt::Key_PageDown, Qt::NoModifier, "", VK_NEXT},
    {"Home", Qt::Key_Home, Qt::NoModifier, "", VK_HOME},
    {"End", Qt::Key_End, Qt::NoModifier, "", VK_END},
    {"Enter", Qt::Key_Return, Qt::NoModifier, "\r", VK_RETURN},
    {"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier, "\r", VK_RETURN},
    {"Escape", Qt::Key_Escape, Qt::NoModifier, "\x1b", VK_ESCAPE},
    {"Tab", Qt::Key_Tab, Qt::NoModifier, "\t", VK_UNKNOWN},
    {"ShiftTab", Qt::Key_Backtab, Qt::ShiftModifier, "", VK_UNKNOWN},
    {"Backspace", Qt::Key_Backspace, Qt::NoModifier, "\b", VK_UNKNOWN},
    {"F1", Qt::Key_F1, Qt::NoModifier, "", VK_UNKNOWN},
    {"ShiftAlone", Qt::Key_Shift, Qt::ShiftModifier, "", VK_UNKNOWN},
    {"ControlAlone", Qt::Key_Control, Qt::ControlModifier, "", VK_UNKNOWN},
    {"LetterA", Qt::Key_A, Qt::NoModifier, "a", 'A'},
    {"LetterZ", Qt::Key_Z, Qt::NoModifier, "z", 'Z'},
    {"Digit0", Qt::Key_0, Qt::NoModifier, "0", '0'},
    {"Digit9", Qt::Key_9, Qt::NoModifier, "9", '9'},
    {"KeypadDigit4", Qt::Key_4, Qt::KeypadModifier, "4", '4'},
    {"PercentIsNotLeft", Qt::Key_Percent, Qt::ShiftModifier, "%", VK_UNKNOWN},
    {"AmpersandIsNotUp", Qt::Key_Ampersand, Qt::ShiftModifier, "&", VK_UNKNOWN},
    {"ApostropheIsNotRight", Qt::Key_Apostrophe, Qt::NoModifier, "'", VK_UNKNOWN},
    {"ParenthesisIsNotDown", Qt::Key_ParenLeft, Qt::ShiftModifier, "(", VK_UNKNOWN},
    {"CyrillicErIsNotSpace", 0x0420, Qt::NoModifier, "р", VK_UNKNOWN},
    {"CyrillicKhaIsNotLeft", 0x0425, Qt::NoModifier, "х", VK_UNKNOWN},
    {"CyrillicTseIsNotUp", 0x0426, Qt::NoModifier, "ц", VK_UNKNOWN},
    {"CyrillicCheIsNotRight", 0x0427, Qt::NoModifier, "ч", VK_UNKNOWN},
    {"CyrillicShaIsNotDown", 0x0428, Qt::NoModifier, "ш", VK_UNKNOWN},
    {"CyrillicEf", 0x0424, Qt::NoModifier, "ф", VK_UNKNOWN},
};

std::ostream& operator<<(std::ostream& Out, const TIgnoredKey& Key) { return Out << Key.Name; }
