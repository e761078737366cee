// The scale on Windows: whole numbers only, from the monitor's resolution.
#include "platform/win32/Scale.h"

#include <algorithm>

#include "platform/win32/Classes.h"

namespace {
int CurrentScale = 1;
}

int Scale() { return CurrentScale; }

void SetScale(int Value)
{
    // A scale below 1 is ignored, and an unchanged one costs no moving or repainting.
    if (Value < 1 || Value == CurrentScale)
        return;
    // Stored before the loops, because Place multiplies the control's bounds by Scale().
    CurrentScale = Value;
    for (TNativeWindow* Window : AllWindows())
        Window->Rescaled();
    for (TNativeWindow* Window : AllWindows())
        Window->Place();
    for (TNativeWindow* Window : AllWindows())
        InvalidateRect(Window->Handle, nullptr, TRUE);
}

int ScaleFor(HWND Window, UINT Dpi, int Width, int Height)
{
    MONITORINFO Monitor{};
    Monitor.cbSize = sizeof Monitor;
    GetMonitorInfoW(MonitorFromWindow(Window, MONITOR_DEFAULTTOPRIMARY), &Monitor);
    const int WorkWidth = Monitor.rcWork.right - Monitor.rcWork.left;
    const int WorkHeight = Monitor.rcWork.bottom - Monitor.rcWork.top;
    // Whole division rounds down: 144 dpi gives 1, 240 gives 2.
    int S = std::max(1, int(Dpi / USER_DEFAULT_SCREEN_DPI));
    // At scale 2, 800 × 600 needs 1200 lines; a work area 1040 high brings it to 1, kept even if
    // that does not fit.
    while (S > 1 && (Width * S > WorkWidth || Height * S > WorkHeight))
        --S;
    return S;
}
