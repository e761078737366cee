// What the suites share that reaches Windows itself: the keys the game ignores, the answer to
// the game-over box, a key as Windows delivers it, the window's own picture.
#include "EventPlayer.h"
#include "WindowTestSupport.h"

#include <algorithm>
#include <iterator>

#include "window/Unit1.h"

// Seen is filled by reference when the box becomes active, so it must live until then. WhileOpen,
// which may be empty, runs before the box is answered.
void AnswerNextMessageBox(TBoxSeen& Seen, std::function<void()> WhileOpen)
{
    AnswerNextBox([&Seen, WhileOpen = std::move(WhileOpen)](const TBoxOnScreen& Box) {
        Seen = Box;
        if (WhileOpen)
            WhileOpen();
    });
}

namespace {

// Answers box after box by registering itself anew from within each answer. The callback holds
// this, so the destructor withdraws it; otherwise a later box would call into a destroyed object.
class TWin32BoxAnswers : public TBoxAnswers {
public:
    explicit TWin32BoxAnswers(std::function<void(const TBoxSeen&)> Seen) : FSeen(std::move(Seen)) { Next(); }
    ~TWin32BoxAnswers() override { AnswerNextBox(nullptr); }

private:
    void Next()
    {
        // AnswerNextBox serves one box only. Its hook clears the waiting callback before calling
        // it, so the one registered by Next in here stays in place for the following box.
        AnswerNextBox([this](const TBoxOnScreen& Box) {
            FSeen(Box);
            Next();
        });
    }
    std::function<void(const TBoxSeen&)> FSeen;
};

} // namespace

std::unique_ptr<TBoxAnswers> AnswerEveryMessageBox(std::function<void(const TBoxSeen&)> Seen)
{
    return std::make_unique<TWin32BoxAnswers>(std::move(Seen));
}

std::string ShownDifference()
{
    // Paints still due must be done first, or the grab would return the picture from before the
    // last change.
    RunPending();
    for (auto [Image, Name] : {std::pair{Form1->ImageSt.get(), "the well"}, {Form1->ImageF.get(), "the preview"}})
        if (std::string Difference = FirstDifference(Grab(WindowOf(*Image)), PictureOf(Image->Canvas()));
            !Difference.empty())
            return std::string(Name) + " shows " + Difference;
    return "";
}

// A test event refers to a key by its position here, through Event.Ignored.
const std::vector<TIgnoredKey> IgnoredKeys = {
    {"PageUp", VK_PRIOR}, {"PageDown", VK_NEXT}, {"Home", VK_HOME}, {"End", VK_END},
    {"Enter", VK_RETURN}, {"Escape", VK_ESCAPE}, {"LetterA", 'A'}, {"LetterQ", 'Q'}, {"Digit7", '7'},
    {"F5", VK_F5}, {"ShiftAlone", VK_SHIFT}, {"Tab", VK_TAB},
};

int IgnoredKeyCount() { return int(IgnoredKeys.size()); }
std::string IgnoredKeyName(int Index) { return IgnoredKeys[std::size_t(Index)].Name; }

void SendKeyEvent(const TEvent& Event)
{
    // Indexed by the event's action, so the order must match the actions' values; slot 0 is a
    // filler, and Other is handled before the lookup.
    static const WPARAM GameKeys[] = {0, VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_SPACE};
    const WPARAM Key = Event.Action == Other ? IgnoredKeys[std::size_t(Event.Ignored)].Key : GameKeys[Event.Action];
    const HWND Form = WindowOf(*Form1);
    const bool Keypad = (Event.Held & OnKeypad) != 0;
    // The release goes out under the same modifiers as the press.
    auto Press = [&] {
        SendKey(Form, Key, Event.Repeated, Keypad);
        if (Event.Released)
            SendKeyUp(Form, Key, Keypad);
    };
    if ((Event.Held & (ShiftHeld | CtrlHeld | AltHeld)) == 0) {
        Press();
        return;
    }
    // The modifiers are held in the thread's keyboard state, where the window procedure reads
    // them, for this press only.
    BYTE Keys[256], Held[256];
    GetKeyboardState(Keys);
    std::copy(std::begin(Keys), std::end(Keys), std::begin(Held));
    for (auto [Bit, Modifier] : {std::pair{ShiftHeld, VK_SHIFT}, {CtrlHeld, VK_CONTROL}, {AltHeld, VK_MENU}})
        if (Event.Held & Bit)
            Held[Modifier] = 0x80;
    SetKeyboardState(Held);
    Press();
    SetKeyboardState(Keys);
}
