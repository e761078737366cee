// A scale by whole numbers: each pixel of the picture at scale 1 becomes a square block.
#pragma once

#include <QSize>

class QScreen;

// Before the application object exists: Qt scales every window by a whole number taken from the
// desktop (X11's Xft.dpi, a Wayland output's scale, or Qt's own variables where the user set them),
// rounded down.
void ChooseWholeScale();
// The largest whole scale, 1 at least, at which a window of Outer at scale 1 fits the screen's
// available area.
int FittingScale(const QScreen& Screen, QSize Outer);
