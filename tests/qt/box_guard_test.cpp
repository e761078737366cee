// The game-over box answered with real key events: xdotool's presses go through the X server,
// the window manager's focus, Qt's keyboard handling and the box, while the box tells the time
// by the test's own clock, so that each press lands inside or past the guard time however busy
// the machine is. desktop_edges.sh runs it on an X server with openbox.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/qt/Classes.h"
#include "platform/qt/Handle.h"
#include "window/Unit1.h"

namespace {

// Handles events until Done, for five seconds at most.
bool Within5s(const std::function<bool()>& Done)
{
    QElapsedTimer Clock;
    Clock.start();
    while (!Done() && Clock.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return Done();
}

// Counts the key releases the application receives, before any other filter can eat them.
class ReleaseCount : public QObject {
public:
    bool eventFilter(QObject*, QEvent* Event) override
    {
        if (Event->type() == QEvent::KeyRelease && !static_cast<QKeyEvent*>(Event)->isAutoRepeat())
            ++Count;
        return false;
    }
    int Count = 0;
};

struct TPress {
    const char* Key;        // as xdotool names it
    std::int64_t At;        // by the box's clock, in milliseconds after the box was shown
    bool LeavesItOpen;
};

} // namespace

TEST(GameOverBox, RealPressesWithinAQuarterSecondOfItsShowingDoNotCloseIt)
{
    QWidget* Window = WidgetOf(*Form1);
    Window->show();
    ASSERT_TRUE(Within5s([&] { return Window->windowHandle()->isExposed(); })) << "the window was never mapped";
    std::int64_t Now = 0;
    SetMessageBoxClock([&Now] { return Now; });
    const std::vector<TPress> Presses{
        {"space", 0, true}, {"space", 120, true}, {"Return", 200, true}, {"Escape", 249, true}, {"Return", 250, false}};
    std::vector<std::string> Seen;
    QTimer::singleShot(0, [&] {
        auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(Box, nullptr);
        ASSERT_TRUE(Within5s([&] { return QApplication::activeWindow() == Box; }))
            << "the window manager never gave the box the focus";
        // Installed after the box's own filter, so it is asked first.
        ReleaseCount Releases;
        qApp->installEventFilter(&Releases);
        for (const TPress& Press : Presses) {
            Now = Press.At;
            const int Before = Releases.Count;
            EXPECT_EQ(QProcess::execute(QStringLiteral("xdotool"), {"key", Press.Key}), 0);
            const bool Arrived = Within5s([&] { return Releases.Count > Before; });
            for (int I = 0; I < 5; ++I)
                QApplication::processEvents();
            Seen.push_back(std::string(Press.Key) + " at " + std::to_string(Press.At) + " ms: "
                           + (Arrived ? (Box->isVisible() ? "open" : "closed") : "never arrived"));
            if (!Box->isVisible())
                break;
        }
        qApp->removeEventFilter(&Releases);
        if (Box->isVisible())
            Box->button(QMessageBox::Ok)->click();
    });
    ShowGameOver();
    SetMessageBoxClock(nullptr);
    std::vector<std::string> Expected;
    for (const TPress& Press : Presses)
        Expected.push_back(std::string(Press.Key) + " at " + std::to_string(Press.At)
                           + " ms: " + (Press.LeavesItOpen ? "open" : "closed"));
    EXPECT_EQ(Seen, Expected);
}
