// How the back end meets the desktop before and around its windows: a scale by whole numbers,
// a plain word where no display can be opened, and the game-over box.
#pragma once

#include <QFont>
#include <QSize>

#include <functional>
#include <string>

class QScreen;
class QWidget;
class QKeyEvent;

// Before the application object exists: Qt scales every window by a whole number taken from the
// desktop (X11's Xft.dpi, a Wayland output's scale, or Qt's own variables where the user set them),
// rounded down, so that each pixel of the picture at scale 1 becomes a square block.
void ChooseWholeScale();
// The largest whole scale, 1 at least, at which a window of Outer at scale 1 fits the screen's
// available area.
int FittingScale(const QScreen& Screen, QSize Outer);

// Runs Open, which makes the application object. Where it cannot open its display, one line
// says which display it was and the program ends with status 1; otherwise what Qt said on the
// way is passed on.
void OpenDisplay(const std::function<void()>& Open);

// Keys seen by the main window, so that the box can tell a held key from a fresh press.
void KeySeen(const QKeyEvent& Event);

// The modal box with the information icon, Text and one OK button in the window's font. It
// closes only on a press that began while it was open.
void ShowInformation(QWidget* Parent, const std::string& Text, const std::string& Caption, bool Information,
                     const QFont& Font);
