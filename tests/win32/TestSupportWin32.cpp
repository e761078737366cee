// What the suites share that reaches Windows itself: the answer to the game-over box.
#include "WindowTestSupport.h"

void AnswerNextMessageBox(TBoxSeen& Seen)
{
    AnswerNextBox([&Seen](const TBoxOnScreen& Box) { Seen = Box; });
}
