// The form as Qt shows it: its frame and place on the screen, the faces that stand in for the
// one it asks for, the message box's width, a resize, the pixels on screen, the timer's cadence.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QMessageBox>
#include <QPalette>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <vector>

#include "TestSupport.h"
#include "platform/RunTime.h"
#include "window/Unit1.h"
#include "platform/qt/Handle.h"

TEST(Form, HasItsTitleAndSize)
{
    // The outer size holds whatever frame the platform draws (the offscreen one draws two
    // pixels a side); the client area takes the rest.
    WidgetOf(*Form1)->show();
    QApplication::processEvents();
    const QWidget* Window = WidgetOf(*Form1);
    EXPECT_EQ(Window->windowTitle().toStdString(), Form1->Caption());
    EXPECT_EQ(Window->frameGeometry().size(), QSize(540, 590));
    const QSize Frame = Window->frameGeometry().size() - Window->size();
    EXPECT_EQ(Form1->ClientWidth(), 540 - Frame.width());
    EXPECT_EQ(Form1->ClientHeight(), 590 - Frame.height());
    EXPECT_EQ(Form1->StatusBar1->Top(), Form1->ClientHeight() - 19);
    EXPECT_EQ(Form1->StatusBar1->Height(), 19);
    EXPECT_EQ(Form1->StatusBar1->Width(), Form1->ClientWidth());
}

// The outer rectangle, frame included, stands in the middle of the screen's free area.
TEST(Form, StandsInTheMiddleOfTheScreen)
{
    QWidget* Window = WidgetOf(*Form1);
    Window->show();
    QApplication::processEvents();
    ASSERT_NE(Window->screen(), nullptr);
    const QRect Screen = Window->screen()->availableGeometry(), Outer = Window->frameGeometry();
    ASSERT_GT(Screen.width(), Outer.width()) << "a screen too small to show the centring";
    EXPECT_EQ(Outer.left() - Screen.left(), Screen.right() - Outer.right() + (Screen.width() - Outer.width()) % 2)
        << "as far from the left edge as from the right";
    EXPECT_EQ(Outer.top() - Screen.top(), Screen.bottom() - Outer.bottom() + (Screen.height() - Outer.height()) % 2)
        << "as far from the top as from the bottom";
}

// "MS Sans Serif" is not installed here: a sans-serif face that is, with Cyrillic, takes its
// place at the size asked for.
TEST(Form, AMissingFaceFallsBackToAnInstalledOneWithCyrillic)
{
    ASSERT_FALSE(QFontDatabase::families().contains(QStringLiteral("MS Sans Serif"), Qt::CaseInsensitive));
    for (const QWidget* Widget : {WidgetOf(*Form1), WidgetOf(*Form1->LabelScore)}) {
        const QFontInfo Info(Widget->font());
        EXPECT_TRUE(QFontDatabase::families().contains(Info.family())) << Info.family().toStdString();
        EXPECT_NE(Info.family(), QStringLiteral("MS Sans Serif"));
        EXPECT_EQ(Info.pixelSize(), Widget == WidgetOf(*Form1) ? 14 : 15) << Info.family().toStdString();
        const QFontMetrics Metrics(Widget->font());
        for (char32_t Letter : {U'К', U'у', U'б', U'ц', U'в', U'т'})
            EXPECT_TRUE(Metrics.inFontUcs4(Letter)) << Info.family().toStdString() << " lacks a Cyrillic letter";
    }
    EXPECT_TRUE(QFontInfo(WidgetOf(*Form1->LabelScore)->font()).bold());
}

// A box sizes itself to its text; a caption wider than the text widens it, so that no
// window manager need shorten the caption.
TEST(MessageBox, IsWideEnoughForItsCaption)
{
    const std::string Caption = "Кубоцвет: заголовок окна намного длиннее, чем его текст";
    int Width = 0, TitleWidth = 0;
    QTimer::singleShot(0, [&] {
        if (auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            Width = Box->width();
            TitleWidth = Box->fontMetrics().horizontalAdvance(Box->windowTitle());
            Box->button(QMessageBox::Ok)->click();
        }
    });
    Application->MessageBox("Да.", Caption, MB_ICONINFORMATION | MB_OK);
    ASSERT_GT(TitleWidth, 0) << "no box was shown";
    EXPECT_GE(Width, TitleWidth + 120);
}

TEST(Form, OnlyTheStatusBarFollowsAResize)
{
    QWidget* Window = WidgetOf(*Form1);
    Window->show();
    QApplication::processEvents();
    std::vector<std::pair<QWidget*, QRect>> Before;
    for (QWidget* Child : Window->findChildren<QWidget*>())
        if (Child != WidgetOf(*Form1->StatusBar1) && !WidgetOf(*Form1->StatusBar1)->isAncestorOf(Child))
            Before.push_back({Child, Child->geometry()});
    ASSERT_GE(Before.size(), 9u) << "the panels, the images and the labels";

    Window->resize(800, 700);
    QApplication::processEvents();
    EXPECT_EQ(Form1->StatusBar1->Top(), 700 - 19);
    EXPECT_EQ(Form1->StatusBar1->Width(), 800);
    EXPECT_EQ(Form1->Panel1->Left(), 5);
    EXPECT_EQ(Form1->Panel3->Top(), 125);
    for (const auto& [Child, Geometry] : Before)
        EXPECT_EQ(Child->geometry(), Geometry) << Child->metaObject()->className() << " moved or grew";
}

// The window as the player sees it: the well and the preview inside their frames show
// their surfaces exactly, and each frame is a raised outer and a lowered inner ring, with
// the form's face just outside.
TEST(Form, ShowsTheSurfacesOnScreenPixelForPixel)
{
    StartGame(11);
    for (int Tick = 0; Tick < 40; ++Tick)
        Form1->Timer1Timer(Form1->Timer1.get());
    WidgetOf(*Form1)->show();
    QApplication::processEvents();
    const QImage Shot = WidgetOf(*Form1)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const TPicture Well = PictureOf(WellSurface()), Preview = PictureOf(PreviewSurface());
    auto Screen = [&](int X, int Y) {
        const QRgb P = Shot.pixel(X, Y);
        return TColor(qBlue(P) << 16 | qGreen(P) << 8 | qRed(P));
    };
    for (int Y = 0; Y < 480; ++Y)
        for (int X = 0; X < 240; ++X)
            ASSERT_EQ(Screen(7 + X, 7 + Y), Well.At(X, Y)) << "well pixel (" << X << ", " << Y << ")";
    for (int Y = 0; Y < 96; ++Y)
        for (int X = 0; X < 96; ++X)
            ASSERT_EQ(Screen(261 + X, 7 + Y), Preview.At(X, Y)) << "preview pixel (" << X << ", " << Y << ")";

    const QPalette& Palette = WidgetOf(*Form1)->palette();
    const QRgb Light = Palette.color(QPalette::Light).rgb(), Dark = Palette.color(QPalette::Dark).rgb();
    const QRgb Face = Palette.color(QPalette::Window).rgb();
    struct {
        const char* Name;
        QRect Frame;        // in the window's client area, the rings included
    } const Frames[] = {{"the well's frame", {5, 5, 244, 484}}, {"the preview's frame", {259, 5, 100, 100}}};
    for (const auto& [Name, F] : Frames) {
        const int MidX = F.left() + F.width() / 2, MidY = F.top() + F.height() / 2;
        struct {
            const char* Where;
            int X, Y;
            QRgb Colour;
        } const Spots[] = {
            {"outer top", MidX, F.top(), Light}, {"outer left", F.left(), MidY, Light},
            {"outer bottom", MidX, F.bottom(), Dark}, {"outer right", F.right(), MidY, Dark},
            {"inner top", MidX, F.top() + 1, Dark}, {"inner left", F.left() + 1, MidY, Dark},
            {"inner bottom", MidX, F.bottom() - 1, Light}, {"inner right", F.right() - 1, MidY, Light},
            {"outside on the left", F.left() - 1, MidY, Face}, {"outside below", MidX, F.bottom() + 1, Face},
        };
        for (const auto& Spot : Spots)
            EXPECT_EQ(Shot.pixel(Spot.X, Spot.Y) & 0xFFFFFFu, Spot.Colour & 0xFFFFFFu) << Name << ", " << Spot.Where;
    }
}

TEST(Timer, FirstTickComesAHalfSecondAfterTheStartAndThenEveryHalfSecond)
{
    StartGame(21);
    std::vector<qint64> Ticks;
    QElapsedTimer Clock;
    Form1->Timer1->SetEnabled(false);
    Form1->Timer1->SetOnTimer([&](TObject*) { Ticks.push_back(Clock.elapsed()); });
    Clock.start();
    Form1->Timer1->SetEnabled(true);
    while (Ticks.size() < 3 && Clock.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    ASSERT_EQ(Ticks.size(), 3u);
    // Never early; how late depends on how busy the machine is.
    EXPECT_GE(Ticks[0], 499);
    EXPECT_GE(Ticks[1], 999);
    EXPECT_GE(Ticks[2], 1499);
}
