// The message box on Windows: the system's own, owned by the form, deaf for a moment.
#include "platform/Backend.h"
#include "platform/win32/Box.h"
#include "platform/win32/Convert.h"
#include "platform/win32/Handle.h"

int Backend::MessageBox(const TForm* Owner, const std::string& Text, const std::string& Caption, int Flags)
{
    return ShowBox(Owner ? WindowOf(*Owner) : nullptr, Widen(Text), Widen(Caption), UINT(Flags));
}
