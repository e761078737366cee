#include "platform/win32/Box.h"

#include <bitset>

namespace {

// What the box's thread sees while the box is open: the box's keys are taken from its queue by
// the box's own loop, so they are sifted as they are taken, by a hook of that thread.
struct TDeafness {
    DWORD Shown = 0;            // the tick count when the box became active
    bool Active = false;
    std::bitset<256> Fresh;     // keys pressed once the box could be seen, not yet released
    HHOOK Activation = nullptr, Messages = nullptr;

    bool Ignores(const MSG& Msg)
    {
        switch (Msg.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            if (Msg.wParam >= Fresh.size())
                return false;
            if (Msg.lParam & (LPARAM(1) << 30))     // a repeat: the key was down already
                return !Fresh[Msg.wParam];
            // A press queued before the box came has a time before it, and counts as early.
            if (!Active || LONG(Msg.time - Shown) < LONG(BoxDeafMs))
                return true;
            Fresh[Msg.wParam] = true;
            return false;
        case WM_KEYUP:
        case WM_SYSKEYUP:
            if (Msg.wParam >= Fresh.size())
                return false;
            if (!Fresh[Msg.wParam])
                return true;
            Fresh[Msg.wParam] = false;
            return false;
        default:
            return false;
        }
    }
};

TDeafness* Open = nullptr;

LRESULT CALLBACK OnActivation(int Code, WPARAM WParam, LPARAM LParam)
{
    if (Code == HCBT_ACTIVATE && Open != nullptr && !Open->Active) {
        Open->Active = true;
        Open->Shown = GetTickCount();
    }
    return CallNextHookEx(nullptr, Code, WParam, LParam);
}

// A message turned into WM_NULL is taken from the queue and does nothing.
LRESULT CALLBACK OnMessage(int Code, WPARAM WParam, LPARAM LParam)
{
    if (Code == HC_ACTION && WParam == PM_REMOVE && Open != nullptr) {
        auto* Msg = reinterpret_cast<MSG*>(LParam);
        if (Open->Ignores(*Msg))
            Msg->message = WM_NULL;
    }
    return CallNextHookEx(nullptr, Code, WParam, LParam);
}

} // namespace

int ShowBox(HWND Owner, const std::wstring& Text, const std::wstring& Caption, UINT Flags)
{
    TDeafness Deafness;
    TDeafness* Outer = Open;
    Open = &Deafness;
    const DWORD Thread = GetCurrentThreadId();
    // Without the hooks the box is the plain system's, keys and all.
    Deafness.Activation = SetWindowsHookExW(WH_CBT, OnActivation, nullptr, Thread);
    Deafness.Messages = SetWindowsHookExW(WH_GETMESSAGE, OnMessage, nullptr, Thread);
    const int Answer = MessageBoxW(Owner, Text.c_str(), Caption.c_str(), Flags);
    if (Deafness.Messages != nullptr)
        UnhookWindowsHookEx(Deafness.Messages);
    if (Deafness.Activation != nullptr)
        UnhookWindowsHookEx(Deafness.Activation);
    Open = Outer;
    return Answer;
}
