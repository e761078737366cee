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
// The one face every text of the game is set in, with the stretch that gives it Arial's widths.
struct TFace {
    QString Family;
    int Stretch = 100, BoldStretch = 100;     // percent
};
TFace FaceFor(const QString& Family);
const TFace& GameFace();
QFont ToQFont(const TFont& Font, const TFace& Face);
QFont ToQFont(const TFont& Font);           // in GameFace()
std::uint16_t VirtualKey(const QKeyEvent& Event);
TShiftState ShiftState(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons);
