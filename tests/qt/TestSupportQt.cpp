// What the suites share that reaches Qt itself: the keys the game ignores, the answer to the
// game-over box, the events waiting, a key as Qt delivers it, the window's own picture.
#include "TestSupport.h"
#include "TestSupportQt.h"
#include "EventPlayer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>

#include "platform/Codes.h"
#include "platform/qt/Handle.h"
#include "window/Unit1.h"

namespace {

// What the modal message box open now shows, and OK clicked; false when none is open.
bool AnswerOpenBox(const std::function<void(const TBoxSeen&)>& Seen)
{
    // qobject_cast gives null both when no modal window is open and when the open one is not a
    // message box, so either way nothing is clicked.
    auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (Box == nullptr)
        return false;
    TBoxSeen Shown;
    Shown.Shown = true;
    Shown.Caption = Box->windowTitle().toStdString();
    Shown.Text = Box->text().toStdString();
    Shown.Information = Box->icon() == QMessageBox::Information;
    Shown.Buttons = int(Box->buttons().size());
    // The callback runs before the click, while the box is still open, so it can look at or act on
    // the game behind the box.
    Seen(Shown);
    Box->button(QMessageBox::Ok)->click();
    return true;
}

// Answers boxes for as long as the object lives. The timer is a member, so destroying the object
// ends both the timer and its connection.
class TQtBoxAnswers : public TBoxAnswers {
public:
    explicit TQtBoxAnswers(std::function<void(const TBoxSeen&)> Seen)
    {
        QObject::connect(&FAnswer, &QTimer::timeout, [Seen = std::move(Seen)] { AnswerOpenBox(Seen); });
        // A timer with interval zero fires whenever the event loop has nothing else waiting, and
        // that includes the loop a modal box runs itself. This is how a box gets answered while
        // the code that opened it is still blocked.
        FAnswer.start(0);
    }

private:
    QTimer FAnswer;
};

} // namespace

// Call this before the code that opens the box, with no events processed in between: the timer
// fires once, and if no box is open then, Seen stays as it was. Seen is held by reference and must
// live until that moment. WhileOpen may be empty; otherwise it runs after Seen is filled and
// before OK is clicked.
void AnswerNextMessageBox(TBoxSeen& Seen, std::function<void()> WhileOpen)
{
    // The first event the box's own loop handles.
    QTimer::singleShot(0, [&Seen, WhileOpen = std::move(WhileOpen)] {
        AnswerOpenBox([&](const TBoxSeen& Shown) {
            Seen = Shown;
            if (WhileOpen)
                WhileOpen();
        });
    });
}

// The caller has to keep the returned pointer, since letting it go stops the answers.
std::unique_ptr<TBoxAnswers> AnswerEveryMessageBox(std::function<void(const TBoxSeen&)> Seen)
{
    return std::make_unique<TQtBoxAnswers>(std::move(Seen));
}

void ShowMainForm()
{
    WidgetOf(*Form1)->show();
    // Showing a window only queues its first paint; handling the events here gets it done before a
    // test looks.
    QApplication::processEvents();
}

void RunPending() { QApplication::processEvents(); }

// Read from the window's backing store, where Qt has painted what it will show: a repaint
// that missed a change shows there as the old picture.
std::string ShownDifference()
{
    QWidget* Form = WidgetOf(*Form1);
    // Repaints still waiting must be carried out first, or the store would show an older picture
    // than the canvas.
    RunPending();
    const auto* Store = Form->backingStore() ? dynamic_cast<const QImage*>(Form->backingStore()->paintDevice()) : nullptr;
    // The reading below takes four bytes per pixel and uses widget coordinates as image
    // coordinates, which holds only for this format and a scale of 1.
    if (Store == nullptr || Store->format() != QImage::Format_RGB32 || Store->devicePixelRatio() != 1)
        return "no backing store of RGB32 at scale 1 to read";
    for (auto [Image, Name] : {std::pair{Form1->ImageSt.get(), "the well"}, {Form1->ImageF.get(), "the preview"}}) {
        const QWidget* Widget = WidgetOf(*Image);
        const QPoint At = Widget->mapTo(Form, QPoint(0, 0));
        // Points at the widget's top left pixel inside the window's image. The step from row to
        // row is therefore the whole window's width in pixels, bytesPerLine / 4, and not the
        // widget's own.
        const auto* Bits = reinterpret_cast<const std::uint32_t*>(Store->constScanLine(At.y())) + At.x();
        const TPicture Shown = PictureOfBits(Bits, Widget->width(), Widget->height(), std::size_t(Store->bytesPerLine() / 4));
        if (std::string Difference = FirstDifference(Shown, PictureOf(Image->Canvas())); !Difference.empty())
            return std::string(Name) + " shows " + Difference;
    }
    return "";
}

// The punctuation keys are here because their Qt codes equal the Windows codes of game keys: % is
// 0x25, the code of VK_LEFT, and & ' ( follow as up, right and down. The Cyrillic letters do the
// same in their low byte: 0x0420 ends in 0x20, the space, and 0x0425 to 0x0428 end in the four
// arrows.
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

int IgnoredKeyCount() { return int(IgnoredKeys.size()); }
// Index is not checked; it must lie between 0 and IgnoredKeyCount() - 1, as must Event.Ignored in
// SendKeyEvent.
std::string IgnoredKeyName(int Index) { return IgnoredKeys[std::size_t(Index)].Name; }

void SendKeyEvent(const TEvent& Event)
{
    // Indexed by the action's value, so the order must follow that of the actions; entry 0 only
    // fills the place before the first key.
    static const int GameKeys[] = {0, Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Space};
    int Key = 0;
    QString Text;
    if (Event.Action == Other) {
        const TIgnoredKey& Ignored = IgnoredKeys[std::size_t(Event.Ignored)];
        Key = Ignored.Key;
        Text = QString::fromUtf8(Ignored.Text);
    } else {
        Key = GameKeys[Event.Action];
        // Of the game's keys only the space bar types a character; the arrows carry empty text.
        Text = Event.Action == Space ? QStringLiteral(" ") : QString();
    }
    Qt::KeyboardModifiers Held;
    // Each bit is tested by itself, so several modifiers can be held at once. Spelling out
    // std::pair in the first element gives the list its type.
    for (auto [Bit, Modifier] : {std::pair{ShiftHeld, Qt::ShiftModifier}, {CtrlHeld, Qt::ControlModifier},
                                 {AltHeld, Qt::AltModifier}, {OnKeypad, Qt::KeypadModifier}})
        if (Event.Held & Bit)
            Held |= Modifier;
    QKeyEvent Press(QEvent::KeyPress, Key, Held, Text, Event.Repeated);
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack
    // and the key has been handled when the call returns.
    QApplication::sendEvent(WidgetOf(*Form1), &Press);
    // Without Released the key stays down, as it does between the presses of an automatic repeat.
    if (Event.Released) {
        QKeyEvent Release(QEvent::KeyRelease, Key, Held, Text);
        QApplication::sendEvent(WidgetOf(*Form1), &Release);
    }
}
