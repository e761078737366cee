// The window under a real window manager, driven as a player drives it: double-clicks on the
// title bar and a drag of the border's corner, sent by xdotool. desktop.sh runs it on an X
// server with openbox; the outer size is fitted once, and from then on the window manager and
// the player decide size and place while the layout follows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <sstream>
#include <string>

#include "TestSupport.h"
#include "platform/qt/Handle.h"
#include "window/Unit1.h"

namespace {

QWidget* Window() { return WidgetOf(*Form1); }

// Waits up to two seconds for Done, handling events; then a little longer, so that a game
// that would fight the window manager has its chance to.
bool Settles(const std::function<bool()>& Done)
{
    QElapsedTimer Clock;
    Clock.start();
    while (!Done() && Clock.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    Clock.restart();
    while (Clock.elapsed() < 300)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return Done();
}

void Xdotool(const QStringList& Arguments)
{
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), Arguments), 0) << Arguments.join(' ').toStdString();
}

void DoubleClickTitleBar()
{
    const QRect Outer = Window()->frameGeometry();
    const int TitleY = Outer.y() + (Window()->geometry().y() - Outer.y()) / 2;
    Xdotool({"mousemove", QString::number(Outer.x() + 150), QString::number(TitleY)});
    Xdotool({"click", "--repeat", "2", "--delay", "80", "1"});
}

TColor ToTColor(QRgb P) { return TColor(qBlue(P) << 16 | qGreen(P) << 8 | qRed(P)); }

// "" when the well on the screen shows the game's well surface pixel for pixel.
std::string WellOnScreen()
{
    const QImage Shot = Window()->screen()->grabWindow(Window()->winId()).toImage();
    const TPicture Expected = ExpectedWell();
    const QPoint Origin = WidgetOf(*Form1->ImageSt)->mapTo(Window(), QPoint(0, 0));
    for (int Y = 0; Y < Expected.Height; ++Y)
        for (int X = 0; X < Expected.Width; ++X)
            if (ToTColor(Shot.pixel(Origin.x() + X, Origin.y() + Y)) != Expected.At(X, Y)) {
                std::ostringstream Out;
                Out << "well pixel (" << X << ", " << Y << ")";
                return Out.str();
            }
    return "";
}

// Everything keeps its place; the status bar runs along the bottom edge across the width.
void ExpectTheLayoutFollows()
{
    EXPECT_EQ(WidgetOf(*Form1->Panel1)->geometry(), QRect(5, 5, 244, 484));
    EXPECT_EQ(WidgetOf(*Form1->Panel3)->geometry(), QRect(259, 125, 239, 331));
    EXPECT_EQ(WidgetOf(*Form1->StatusBar1)->geometry(), QRect(0, Window()->height() - 19, Window()->width(), 19));
    EXPECT_EQ(WellOnScreen(), "");
}

} // namespace

TEST(WindowManager, MaximiseRestoreAndResizeLeaveTheirGeometryAndAnExactWell)
{
    StartGame(9);
    Form1->Timer1->SetEnabled(false);
    for (int Step = 0; Step < 12; ++Step)
        FallStep();
    Window()->show();
    ASSERT_TRUE(Settles([] { return Window()->frameGeometry().size() == QSize(540, 590)
                                    && Window()->frameGeometry() != Window()->geometry(); }))
        << "framed and fitted to 540 x 590, not " << Window()->frameGeometry().width() << " x "
        << Window()->frameGeometry().height();
    const QRect Placed = Window()->frameGeometry();
    const QRect Screen = Window()->screen()->availableGeometry();
    EXPECT_EQ(Placed.center().x() / 2, Screen.center().x() / 2) << "centred";
    ExpectTheLayoutFollows();

    DoubleClickTitleBar();
    EXPECT_TRUE(Settles([&] { return Window()->frameGeometry() == Screen; }))
        << "maximised to the work area, not " << Window()->frameGeometry().width() << " x "
        << Window()->frameGeometry().height();
    EXPECT_TRUE(Window()->isMaximized());
    ExpectTheLayoutFollows();

    DoubleClickTitleBar();
    EXPECT_TRUE(Settles([&] { return Window()->frameGeometry() == Placed; }))
        << "restored where it was, not at " << Window()->frameGeometry().x() << ", " << Window()->frameGeometry().y();
    ExpectTheLayoutFollows();

    // The bottom-right corner of the frame, dragged 100 to the right and 80 down. The pointer
    // is on the corner before the button goes down, or the press lands inside the window. A
    // drag that the window manager did not take as one leaves the size as it was, and is made
    // again; a window that snapped back to its old size would be as it was after every drag.
    const QRect Outer = Window()->frameGeometry();
    const QRect Resized(Outer.topLeft(), QSize(640, 670));
    for (int Drag = 0; Drag < 3 && Window()->frameGeometry() != Resized; ++Drag) {
        Xdotool({"mousemove", "--sync", QString::number(Outer.right() - 1), QString::number(Outer.bottom() - 1)});
        Xdotool({"mousedown", "1"});
        Xdotool({"mousemove", "--sync", QString::number(Outer.right() + 49), QString::number(Outer.bottom() + 39)});
        Xdotool({"mousemove", "--sync", QString::number(Outer.right() + 99), QString::number(Outer.bottom() + 79)});
        Xdotool({"mouseup", "1"});
        Settles([&] { return Window()->frameGeometry() != Outer; });
    }
    EXPECT_TRUE(Settles([&] { return Window()->frameGeometry() == Resized; }))
        << "resized to 640 x 670 by its corner, not " << Window()->frameGeometry().width() << " x "
        << Window()->frameGeometry().height();
    ExpectTheLayoutFollows();
}
