// The form on a screen smaller than itself: run by itself on any desktop, and by ctest in wine's
// virtual desktops of 640 × 480 and 320 × 240 (tests/win32/shipped/small_screen.sh).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "WindowTestSupport.h"
#include "platform/win32/Scale.h"
#include "window/Unit1.h"

// Centred where it fits; where it does not, its top-left corner at the work area's, so that
// the title bar can still be reached and the window moved.
TEST(SmallScreen, TheFrameIsCentredButNeverAboveOrLeftOfTheWorkArea)
{
    Form1->Timer1->SetEnabled(false);
    const HWND Window = WindowOf(*Form1);
    MONITORINFO Monitor{};
    Monitor.cbSize = sizeof Monitor;
    GetMonitorInfoW(MonitorFromWindow(Window, MONITOR_DEFAULTTOPRIMARY), &Monitor);
    const RECT Work = Monitor.rcWork;
    SetScale(1);
    ShowMainForm();
    RECT Frame;
    GetWindowRect(Window, &Frame);
    RecordProperty("WorkArea", std::to_string(Work.right - Work.left) + "x" + std::to_string(Work.bottom - Work.top));
    RecordProperty("Frame", std::to_string(Frame.left) + "," + std::to_string(Frame.top));

    struct TAxis {
        const char* Name;
        long Start, End, From, To;
    };
    for (const TAxis& Axis : {TAxis{"across", Work.left, Work.right, Frame.left, Frame.right},
                              TAxis{"down", Work.top, Work.bottom, Frame.top, Frame.bottom}}) {
        const long Room = (Axis.End - Axis.Start) - (Axis.To - Axis.From);
        if (Room >= 0)
            EXPECT_LE(std::labs((Axis.From - Axis.Start) - (Axis.End - Axis.To)), 1) << Axis.Name << ": centred";
        else
            EXPECT_EQ(Axis.From, Axis.Start) << Axis.Name << ": the frame is larger than the work area";
    }
    // The title bar, where a drag moves the window, is on the work area: in the middle of what
    // the work area shows of it.
    POINT Caption{(std::max(Frame.left, Work.left) + std::min(Frame.right, Work.right)) / 2,
                  Frame.top + GetSystemMetrics(SM_CYSIZEFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2};
    EXPECT_TRUE(PtInRect(&Work, Caption));
    EXPECT_EQ(SendMessageW(Window, WM_NCHITTEST, 0, MAKELPARAM(Caption.x, Caption.y)), HTCAPTION);
}
