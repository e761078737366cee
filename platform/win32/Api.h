// The Windows API for the code that must reach it: this back end and the tests that drive the
// Win32 window. The platform's own key codes, box flags and MessageBox take the place of the
// macros windows.h defines with the same names and values.
#pragma once

#include <windows.h>
#include <commctrl.h>

#undef VK_RETURN
#undef VK_ESCAPE
#undef VK_SPACE
#undef VK_PRIOR
#undef VK_NEXT
#undef VK_END
#undef VK_HOME
#undef VK_LEFT
#undef VK_UP
#undef VK_RIGHT
#undef VK_DOWN
#undef MB_OK
#undef MB_ICONINFORMATION
#undef IDOK
#undef MessageBox

#include "platform/Codes.h"
