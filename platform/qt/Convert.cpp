#include "platform/qt/Convert.h"

#include <QFontDatabase>

#include <cassert>

QString ToQString(const std::string& Text)
{
    return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
}

QColor ToQColor(TColor Color, const QPalette& Palette)
{
    if (Color == clBtnFace)
        return Palette.color(QPalette::Window);
    if (Color == clWindowText)
        return Palette.color(QPalette::WindowText);
    assert(!IsSystemColor(Color) && "this system colour has no palette entry yet");
    const auto C = static_cast<std::uint32_t>(Color);
    return QColor(int(C & 0xFF), int(C >> 8 & 0xFF), int(C >> 16 & 0xFF));
}

// Where the named face is missing, the desktop's sans-serif stands in; it must have Cyrillic.
// A missing face is left out of the list rather than asked for: the next one would be chosen
// all the same, after a search for its substitutes that costs a few milliseconds at start-up.
QFont ToQFont(const TFont& Font)
{
    QStringList Families;
    const QString Name = ToQString(Font.Name);
    if (QFontDatabase::families().contains(Name, Qt::CaseInsensitive))
        Families << Name;
    Families << QStringLiteral("Liberation Sans") << QStringLiteral("DejaVu Sans");
    QFont Result;
    Result.setFamilies(Families);
    Result.setStyleHint(QFont::SansSerif);
    Result.setPixelSize(Font.Height < 0 ? -Font.Height : Font.Height);
    Result.setBold(Font.Bold);
    return Result;
}

std::uint16_t VirtualKey(const QKeyEvent& Event)
{
    const int Key = Event.key();
    switch (Key) {
    case Qt::Key_Space:    return VK_SPACE;
    case Qt::Key_Left:     return VK_LEFT;
    case Qt::Key_Up:       return VK_UP;
    case Qt::Key_Right:    return VK_RIGHT;
    case Qt::Key_Down:     return VK_DOWN;
    case Qt::Key_Return:
    case Qt::Key_Enter:    return VK_RETURN;
    case Qt::Key_Escape:   return VK_ESCAPE;
    case Qt::Key_PageUp:   return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_Home:     return VK_HOME;
    case Qt::Key_End:      return VK_END;
    default: break;
    }
    // Qt numbers letters and digits by their upper-case character, as virtual keys do.
    if ((Key >= Qt::Key_A && Key <= Qt::Key_Z) || (Key >= Qt::Key_0 && Key <= Qt::Key_9))
        return static_cast<std::uint16_t>(Key);
    return VK_UNKNOWN;
}

TShiftState ShiftState(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons)
{
    TShiftState Shift = 0;
    if (Modifiers & Qt::ShiftModifier)   Shift |= ssShift;
    if (Modifiers & Qt::AltModifier)     Shift |= ssAlt;
    if (Modifiers & Qt::ControlModifier) Shift |= ssCtrl;
    if (Buttons & Qt::LeftButton)        Shift |= ssLeft;
    if (Buttons & Qt::RightButton)       Shift |= ssRight;
    if (Buttons & Qt::MiddleButton)      Shift |= ssMiddle;
    return Shift;
}
