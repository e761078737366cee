// What the suites share that reaches Qt itself: the keys the game ignores and the answer to
// the game-over box.
#include "TestSupport.h"
#include "TestSupportQt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "platform/Codes.h"

void AnswerNextMessageBox(TBoxSeen& Seen)
{
    QTimer::singleShot(0, [&Seen] {
        auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (Box == nullptr)
            return;
        Seen.Shown = true;
        Seen.Caption = Box->windowTitle().toStdString();
        Seen.Text = Box->text().toStdString();
        Seen.Information = Box->icon() == QMessageBox::Information;
        Seen.Buttons = int(Box->buttons().size());
        Box->button(QMessageBox::Ok)->click();
    });
}

const std::vector<TIgnoredKey> IgnoredKeys = {
    {"PageUp", Qt::Key_PageUp, Qt::NoModifier, "", VK_PRIOR},
    {"PageDown", Qt::Key_PageDown, Qt::NoModifier, "", VK_NEXT},
    {"Home", Qt::Key_Home, Qt::NoModifier, "", VK_HOME},
    {"End", Qt::Key_End, Qt::NoModifier, "", VK_END},
    {"Enter", Qt::Key_Return, Qt::NoModifier, "\r", VK_RETURN},
    {"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier, "\r", VK_RETURN},
    {"Escape", Qt::Key_Escape, Qt::NoModifier, "\x1b", VK_ESCAPE},
    {"Tab", Qt::Key_Tab, Qt::NoModifier, "\t", VK_UNKNOWN},
    {"ShiftTab", Qt::Key_Backtab, Qt::ShiftModifier, "", VK_UNKNOWN},
    {"Backspace", Qt::Key_Backspace, Qt::NoModifier, "\b", VK_UNKNOWN},
    {"F1", Qt::Key_F1, Qt::NoModifier, "", VK_UNKNOWN},
    {"ShiftAlone", Qt::Key_Shift, Qt::ShiftModifier, "", VK_UNKNOWN},
    {"ControlAlone", Qt::Key_Control, Qt::ControlModifier, "", VK_UNKNOWN},
    {"LetterA", Qt::Key_A, Qt::NoModifier, "a", 'A'},
    {"LetterZ", Qt::Key_Z, Qt::NoModifier, "z", 'Z'},
    {"Digit0", Qt::Key_0, Qt::NoModifier, "0", '0'},
    {"Digit9", Qt::Key_9, Qt::NoModifier, "9", '9'},
    {"KeypadDigit4", Qt::Key_4, Qt::KeypadModifier, "4", '4'},
    {"PercentIsNotLeft", Qt::Key_Percent, Qt::ShiftModifier, "%", VK_UNKNOWN},
    {"AmpersandIsNotUp", Qt::Key_Ampersand, Qt::ShiftModifier, "&", VK_UNKNOWN},
    {"ApostropheIsNotRight", Qt::Key_Apostrophe, Qt::NoModifier, "'", VK_UNKNOWN},
    {"ParenthesisIsNotDown", Qt::Key_ParenLeft, Qt::ShiftModifier, "(", VK_UNKNOWN},
    {"CyrillicErIsNotSpace", 0x0420, Qt::NoModifier, "р", VK_UNKNOWN},
    {"CyrillicKhaIsNotLeft", 0x0425, Qt::NoModifier, "х", VK_UNKNOWN},
    {"CyrillicTseIsNotUp", 0x0426, Qt::NoModifier, "ц", VK_UNKNOWN},
    {"CyrillicCheIsNotRight", 0x0427, Qt::NoModifier, "ч", VK_UNKNOWN},
    {"CyrillicShaIsNotDown", 0x0428, Qt::NoModifier, "ш", VK_UNKNOWN},
    {"CyrillicEf", 0x0424, Qt::NoModifier, "ф", VK_UNKNOWN},
};

std::ostream& operator<<(std::ostream& Out, const TIgnoredKey& Key) { return Out << Key.Name; }
