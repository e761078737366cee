// The game's pixels are squares of Scale × Scale pixels on the screen: a whole number, so the
// squares stay exact at any resolution. 1 at 96 dpi.
#pragma once

#include "platform/win32/Api.h"

int Scale();
// Moves and repaints every window for a new scale.
void SetScale(int Value);
// The largest whole scale at which a window of Width × Height at scale 1 fits the work area of
// Window's monitor, at most the monitor's resolution Dpi over 96 dpi.
int ScaleFor(HWND Window, UINT Dpi, int Width, int Height);
