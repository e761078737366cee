// A transparent image on screen: every pixel of its key colour shows what lies beneath it,
// every other pixel shows the canvas, whether the image is drawn keyed or, where its key is
// the very colour beneath it, opaque.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <memory>
#include <ostream>
#include <string>

#include "ImageScene.h"
#include "platform/Forms.h"
#include "platform/qt/Handle.h"

namespace {

// The window's pixels as the window system holds them, repaints and all.
QImage Shot(QWidget* Window)
{
    QApplication::processEvents();
    QApplication::processEvents();
    return Window->screen()->grabWindow(Window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

QRgb Rgb(TColor Color)
{
    const auto C = static_cast<std::uint32_t>(Color);
    return qRgb(int(C & 0xFF), int(C >> 8 & 0xFF), int(C >> 16 & 0xFF));
}

// Counts the paints a widget is asked for in the image's area.
class PaintCount : public QObject {
public:
    PaintCount(QWidget* Widget, const QRect& Area) : FWidget(Widget), FArea(Area) { Widget->installEventFilter(this); }
    ~PaintCount() override { FWidget->removeEventFilter(this); }
    int Paints = 0;
protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Watched == FWidget && Event->type() == QEvent::Paint
            && static_cast<QPaintEvent*>(Event)->region().intersects(FArea))
            ++Paints;
        return false;
    }
private:
    QWidget* FWidget;
    QRect FArea;
};

struct TScene : TImageScene {
    TScene(TColor PanelColor, bool ParentBackground, int ImageLeft)
        : TImageScene(PanelColor, ParentBackground, ImageLeft)
    {
        WidgetOf(Form)->show();
    }

    QPoint ImageAt() const { return WidgetOf(*Image)->mapTo(WidgetOf(Form), QPoint(0, 0)); }

    // "" when the window shows the canvas where it is not black and, where it is, what
    // the window shows with the image hidden.
    std::string Mismatch()
    {
        QWidget* Window = WidgetOf(Form);
        const QImage Shown = Shot(Window);
        WidgetOf(*Image)->hide();
        const QImage Beneath = Shot(Window);
        WidgetOf(*Image)->show();
        Shot(Window);
        const TCanvas& Canvas = Image->Canvas();
        const QPoint At = ImageAt();
        for (int Y = 0; Y < Canvas.Height(); ++Y)
            for (int X = 0; X < Canvas.Width(); ++X) {
                const TColor Pixel = Canvas.Pixel(X, Y);
                const QRgb Expected = Pixel == clBlack ? Beneath.pixel(At + QPoint(X, Y)) : Rgb(Pixel);
                if (Shown.pixel(At + QPoint(X, Y)) != Expected)
                    return "pixel (" + std::to_string(X) + ", " + std::to_string(Y) + ") is "
                           + std::to_string(Shown.pixel(At + QPoint(X, Y)) & 0xFFFFFF) + ", not "
                           + std::to_string(Expected & 0xFFFFFF);
            }
        return "";
    }
};

struct KeyCase {
    const char* Name;
    TColor PanelColor;
    bool ParentBackground;
    int ImageLeft;          // 2 clears the panel's two bevels, 0 lies over them
    bool PanelPaintsUnder;  // whether the panel is still painted beneath the image
};

std::ostream& operator<<(std::ostream& Out, const KeyCase& Case) { return Out << Case.Name; }

class TransparentImage : public testing::TestWithParam<KeyCase> {};

} // namespace

TEST_P(TransparentImage, ShowsWhatLiesBeneathThroughItsKeyColour)
{
    const KeyCase& Case = GetParam();
    TScene Scene(Case.PanelColor, Case.ParentBackground, Case.ImageLeft);
    EXPECT_EQ(Scene.Mismatch(), "") << "when first shown";

    // A figure moves: the image's change alone is repainted.
    PaintCount Panel(WidgetOf(Scene.Panel), WidgetOf(*Scene.Image)->geometry());
    Scene.MoveAFigure();
    Shot(WidgetOf(Scene.Form));
    EXPECT_EQ(Panel.Paints > 0, Case.PanelPaintsUnder);
    EXPECT_EQ(Scene.Mismatch(), "") << "after a change of the canvas";
}

INSTANTIATE_TEST_SUITE_P(Beneath, TransparentImage, testing::Values(
    KeyCase{"PanelOfTheKeyColour", clBlack, false, 2, false},
    KeyCase{"PanelOfAnotherColour", clRed, false, 2, true},
    KeyCase{"PanelThatShowsTheForm", clBlack, true, 2, true},
    KeyCase{"ImageOverThePanelsBevels", clBlack, false, 0, true}),
    [](const testing::TestParamInfo<KeyCase>& Info) { return std::string(Info.param.Name); });

// The panel beneath changes colour, and later the key colour itself: each time the image
// shows what lies beneath it through its key, never a stale picture.
TEST(TransparentImage, FollowsAChangeOfThePanelAndOfTheKey)
{
    TScene Scene(clBlack, false, 2);
    ASSERT_EQ(Scene.Mismatch(), "");
    Scene.Panel.SetColor(clYellow);
    EXPECT_EQ(Scene.Mismatch(), "") << "panel turned yellow";
    Scene.Panel.SetColor(clBlack);
    EXPECT_EQ(Scene.Mismatch(), "") << "panel black again";

    // Blue is now the key, and shows the black panel.
    Scene.ChangeKey(clBlue);
    const QImage Shown = Shot(WidgetOf(Scene.Form));
    EXPECT_EQ(Shown.pixel(Scene.ImageAt() + QPoint(0, 39)), Rgb(clBlack)) << "the new key shows the panel";
    EXPECT_EQ(Shown.pixel(Scene.ImageAt() + QPoint(10, 10)), Rgb(clWhite)) << "the white block stays";
}
