// The Qt widget behind a control, for the code that must reach Qt itself: this back end,
// the tests and the benchmarks.
#pragma once

#include <QWidget>

#include "platform/Controls.h"

inline QWidget* WidgetOf(const TControl& Control) { return static_cast<QWidget*>(Control.Handle()); }
