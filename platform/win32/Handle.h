// The window behind a control, for the code that must reach the Windows API itself: this back
// end and the tests that drive the Win32 window.
#pragma once

#include "platform/Controls.h"
#include "platform/win32/Api.h"

inline HWND WindowOf(const TControl& Control) { return static_cast<HWND>(Control.Handle()); }
