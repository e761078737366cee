#include "platform/qt/Convert.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>

#include <algorithm>
#include <cstdio>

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

// The window's texts were laid out in Arial's widths, which Liberation Sans shares: its face is
// asked for once, and whatever the desktop gives in its place is narrowed to those widths, so the
// texts keep their lines. The form's "MS Sans Serif" is a Windows face; every font of the game
// takes the one face found here.
namespace {

// A line of the alphabet and the signs the game writes, and its advance in Arial at 1000 pixels,
// regular and bold.
const char ReferenceText[] = "абвгдеёжзийклмнопрстуфхцчшщъыьэюя АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ 0123456789 .,:()";
constexpr double ArialAdvance = 50645, ArialBoldAdvance = 53333;

int StretchToArial(const QString& Family, bool Bold)
{
    QFont Probe(Family);
    Probe.setPixelSize(1000);
    Probe.setBold(Bold);
    const double Advance = QFontMetricsF(Probe).horizontalAdvance(QString::fromUtf8(ReferenceText));
    const double Arial = Bold ? ArialBoldAdvance : ArialAdvance;
    // A face as narrow as Arial, give or take hinting, keeps its own widths; a wider one is
    // narrowed, rounding down.
    return Advance <= Arial * 1.01 ? 100 : std::max(50, int(100 * Arial / Advance));
}

// Whether the face that stands in for Font has a glyph for every letter and sign the game writes;
// with no face at all, or only faces without Cyrillic, each is drawn as a box.
bool DrawsEveryLetter(const QFont& Font)
{
    const QFontMetrics Metrics(Font);
    for (const char32_t Letter : QString::fromUtf8(ReferenceText).toUcs4())
        if (Letter != U' ' && !Metrics.inFontUcs4(Letter))
            return false;
    return true;
}

} // namespace

TFace FaceFor(const QString& Family)
{
    return {Family, StretchToArial(Family, false), StretchToArial(Family, true)};
}

// Liberation Sans itself, where it is installed, is taken as it is: asking which face stands in
// for it and measuring that face would each load a face of a size no text uses, before the
// window has shown a thing.
const TFace& GameFace()
{
    static const TFace Face = [] {
        const QString Twin = QStringLiteral("Liberation Sans");
        if (!QFontDatabase::styles(Twin).isEmpty())
            return TFace{Twin};
        QFont Wanted(Twin);
        Wanted.setStyleHint(QFont::SansSerif);
        if (!DrawsEveryLetter(Wanted))
            std::fprintf(stderr, "kubocvet: no installed face can draw the game's texts, which are drawn as boxes; "
                                 "the game wants the face \"%s\", from the package fonts-liberation2\n", qPrintable(Twin));
        return FaceFor(QFontInfo(Wanted).family());
    }();
    return Face;
}

QFont ToQFont(const TFont& Font, const TFace& Face)
{
    QFont Result(Face.Family);
    Result.setStyleHint(QFont::SansSerif);
    Result.setPixelSize(Font.Height < 0 ? -Font.Height : Font.Height);
    Result.setBold(Font.Bold);
    const int Stretch = Font.Bold ? Face.BoldStretch : Face.Stretch;
    if (Stretch != 100)
        Result.setStretch(Stretch);
    return Result;
}

QFont ToQFont(const TFont& Font)
{
    return ToQFont(Font, GameFace());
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
