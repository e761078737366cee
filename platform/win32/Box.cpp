#include "platform/win32/Box.h"

#include <bitset>

namespace {

// What the box's thread sees while the box is open: the box's keys are taken from its queue by
// the box's own loop, so they are sifted as they are taken, by a hook of that thread.
struct TDeafness {
    DWORD Shown = 0;            // the tick count when the box became active
    bool Active = false;
    std::bitset<256> Held;      // keys down as the box came, until they are released
    std::bitset<256> Fresh;     // keys pressed once the box could be seen, not yet released
    HHOOK Activation = nullptr, Messages = nullptr;

    bool Ignores(const MSG& Msg)
    {
        const bool Down = Msg.message == WM_KEYDOWN || Msg.message == WM_SYSKEYDOWN;
        if ((!Down && Msg.message != WM_KEYUP && Msg.message != WM_SYSKEYUP) || Msg.wParam >= Fresh.size())
            return false;
        const std::size_t Key = Msg.wParam;
        if (Held[Key]) {
            // Its repeats, whether marked as such or not, and its release.
            Held[Key] = Down;
            return true;
        }
        if (!Down) {
            if (!Fresh[Key])
                return true;
            Fresh[Key] = false;
            return false;
        }
        if (Msg.lParam & (LPARAM(1) << 30))         // a repeat: the key was down already
            return !Fresh[Key];
        // A press queued before the box came has a time before it, and counts as early.
        if (!Active || LONG(Msg.time - Shown) < LONG(BoxDeafMs))
            return true;
        Fresh[Key] = true;
        return false;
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
    // wine does not always mark the first repeat after the box came as one: the keys that are
    // down now are known as held from the state of the keyboard.
    BYTE Keys[256] = {};
    if (GetKeyboardState(Keys))
        for (std::size_t Key = 0; Key < Deafness.Held.size(); ++Key)
            Deafness.Held[Key] = (Keys[Key] & 0x80) != 0;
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
