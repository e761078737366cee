// The game-over box as the suites under Node see it: with no page, the back end tells what the
// box would show, and the box is answered at once, as with its one button.
#include "TestSupport.h"

#include "platform/Codes.h"
#include "platform/web/Box.h"

void AnswerNextMessageBox(TBoxSeen& Seen)
{
    BoxShownWithoutPage = [&Seen](const std::string& Text, const std::string& Caption, int Flags) {
        Seen.Shown = true;
        Seen.Caption = Caption;
        Seen.Text = Text;
        Seen.Information = (Flags & MB_ICONINFORMATION) != 0;
        Seen.Buttons = 1;   // the page's dialog has its OK button alone, whatever else Flags asks
    };
}
