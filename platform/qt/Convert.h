// The game's texts, colours, fonts and keys in Qt's terms.
#pragma once

#include <QColor>
#include <QFont>
#include <QKeyEvent>
#include <QPalette>
#include <QString>

#include <string>

#include "platform/Codes.h"
#include "platform/Colors.h"
#include "platform/Controls.h"

QString ToQString(const std::string& Text);
// A system colour is looked up in the palette; any other is $00BBGGRR.
QColor ToQColor(TColor Color, const QPalette& Palette);
QFont ToQFont(const TFont& Font);
std::uint16_t VirtualKey(const QKeyEvent& Event);
TShiftState ShiftState(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons);
