#include "platform/win32/Made.h"

#include <string>

#include "platform/win32/Convert.h"
#include "platform/win32/Classes.h"

namespace {

std::function<bool(const char*)> Refuse;

std::wstring ReasonFor(DWORD Error)
{
    // wine's CreateWindowExW fails so on a desktop that has no display driver.
    if (Error == ERROR_SUCCESS)
        return L"Windows gave no reason";
    wchar_t* Text = nullptr;
    const DWORD Length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, Error,
        0, reinterpret_cast<wchar_t*>(&Text), 0, nullptr);
    std::wstring Reason = Length != 0 ? std::wstring(Text, Length) : L"no text for this error";
    LocalFree(Text);
    while (!Reason.empty() && (Reason.back() == L'\n' || Reason.back() == L'\r' || Reason.back() == L' ' ||
                               Reason.back() == L'.'))
        Reason.pop_back();
    return Reason;
}

} // namespace

void RefuseToMake(std::function<bool(const char* What)> Value) { Refuse = std::move(Value); }

bool RefusedOnPurpose(const char* What)
{
    if (!Refuse || !Refuse(What))
        return false;
    SetLastError(ERROR_NOT_ENOUGH_QUOTA);
    return true;
}

void CannotMake(const char* What)
{
    const DWORD Error = GetLastError();
    static bool Telling = false;
    if (Telling)                // something else failed while the box was up: the box is enough
        TerminateProcess(GetCurrentProcess(), 1);
    Telling = true;
    const std::wstring Text = L"kubocvet: cannot make " + Widen(What) + L": " + ReasonFor(Error) + L" (error " +
                              std::to_wstring(Error) + L")";
    // Hidden, the game's windows neither paint nor take keys behind the box.
    for (TNativeWindow* Window : AllWindows())
        if (Window->Handle != nullptr && GetParent(Window->Handle) == nullptr)
            ShowWindow(Window->Handle, SW_HIDE);
    // A box is a window too: where none can be made (0, or -1 from wine), the message goes to
    // standard error.
    if (MessageBoxW(nullptr, Text.c_str(), L"Кубоцвет", MB_OK | MB_ICONERROR | MB_TASKMODAL | MB_SETFOREGROUND) <= 0) {
        const std::string Line = Narrow(Text) + "\n";
        DWORD Written = 0;
        WriteFile(GetStdHandle(STD_ERROR_HANDLE), Line.data(), DWORD(Line.size()), &Written, nullptr);
    }
    // Not exit(): the destructors of a half-made window tree have nothing sound to work on.
    TerminateProcess(GetCurrentProcess(), 1);
    for (;;)
        Sleep(INFINITE);
}
