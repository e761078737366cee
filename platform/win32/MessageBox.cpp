// The message box on Windows: the system's own, owned by the form.
#include "platform/Backend.h"
#include "platform/win32/Convert.h"
#include "platform/win32/Handle.h"

int Backend::MessageBox(const TForm* Owner, const std::string& Text, const std::string& Caption, int Flags)
{
    return MessageBoxW(Owner ? WindowOf(*Owner) : nullptr, Widen(Text).c_str(), Widen(Caption).c_str(), UINT(Flags));
}
