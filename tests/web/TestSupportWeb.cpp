// The game-over box as the suites under Node see it: with no page, the back end tells what the
// box would show, and the box is answered at once, as with its one button.
#include "TestSupport.h"

#include "platform/Codes.h"
#include "platform/web/Box.h"

namespace {

TBoxSeen Seeing(const std::string& Text, const std::string& Caption, int Flags)
{
    TBoxSeen Seen;
    Seen.Shown = true;
    Seen.Caption = Caption;
    Seen.Text = Text;
    Seen.Information = (Flags & MB_ICONINFORMATION) != 0;
    Seen.Buttons = 1;   // the page's dialog has its OK button alone, whatever else Flags asks
    return Seen;
}

class TWebBoxAnswers : public TBoxAnswers {
public:
    explicit TWebBoxAnswers(std::function<void(const TBoxSeen&)> Seen)
    {
        BoxShownWithoutPage = [Seen = std::move(Seen)](const std::string& Text, const std::string& Caption, int Flags) {
            Seen(Seeing(Text, Caption, Flags));
        };
    }
    ~TWebBoxAnswers() override { BoxShownWithoutPage = nullptr; }
};

} // namespace

// Only the next box: the answer takes itself away; the back end runs a copy of it.
void AnswerNextMessageBox(TBoxSeen& Seen, std::function<void()> WhileOpen)
{
    BoxShownWithoutPage = [&Seen, WhileOpen = std::move(WhileOpen)](const std::string& Text, const std::string& Caption,
                                                                    int Flags) {
        BoxShownWithoutPage = nullptr;
        Seen = Seeing(Text, Caption, Flags);
        if (WhileOpen)
            WhileOpen();
    };
}

std::unique_ptr<TBoxAnswers> AnswerEveryMessageBox(std::function<void(const TBoxSeen&)> Seen)
{
    return std::make_unique<TWebBoxAnswers>(std::move(Seen));
}
