#include "WindowTestSupport.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/win32/Convert.h"
#include "window/Unit1.h"

std::wstring ClassOf(HWND Window)
{
    wchar_t Name[64] = {};
    GetClassNameW(Window, Name, 64);
    return Name;
}

std::wstring TextOf(HWND Window)
{
    std::wstring Text(std::size_t(GetWindowTextLengthW(Window)) + 1, L'\0');
    Text.resize(std::size_t(GetWindowTextW(Window, Text.data(), int(Text.size()))));
    return Text;
}

void RunPending(HWND Window)
{
    MSG Msg;
    for (int Round = 0; Round < 2; ++Round) {
        // Paints are due only once the queue is empty; the round after them sees what they sent.
        while (PeekMessageW(&Msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&Msg);
            DispatchMessageW(&Msg);
        }
        RedrawWindow(Window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
}

void RunPending()
{
    RunPending(WindowOf(*Form1));
}

void RunFor(int Milliseconds)
{
    const auto End = std::chrono::steady_clock::now() + std::chrono::milliseconds(Milliseconds);
    while (std::chrono::steady_clock::now() < End) {
        const auto Left = std::chrono::duration_cast<std::chrono::milliseconds>(End - std::chrono::steady_clock::now());
        MsgWaitForMultipleObjects(0, nullptr, FALSE, DWORD(std::max<long long>(Left.count(), 0)), QS_ALLINPUT);
        MSG Msg;
        while (PeekMessageW(&Msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&Msg);
            DispatchMessageW(&Msg);
        }
    }
    RunPending();
}

void ShowMainForm()
{
    const HWND Window = WindowOf(*Form1);
    ShowWindow(Window, SW_SHOWNORMAL);
    UpdateWindow(Window);
    SetForegroundWindow(Window);
    RunPending();
}

namespace {

// The key data of a WM_KEYDOWN or WM_KEYUP: one press, the scan code, the extended-key bit and
// Alt's context bit.
LPARAM KeyData(WPARAM Key, bool Keypad, bool AltHeld)
{
    const UINT Scan = MapVirtualKeyW(UINT(Key), MAPVK_VK_TO_VSC);
    // The arrows, Home, End, Page Up and Page Down of their own block are extended keys, the
    // keypad's are not; of the two Enters the keypad's is.
    const bool Block = Key >= VK_PRIOR && Key <= VK_DOWN;
    const bool Extended = Block ? !Keypad : Keypad && Key == VK_RETURN;
    return 1 | LPARAM(Scan) << 16 | LPARAM(Extended) << 24 | LPARAM(AltHeld) << 29;
}

bool AltHeld() { return (GetKeyState(VK_MENU) & 0x8000) != 0; }

} // namespace

// With Alt held, Windows sends the system's key messages in place of the plain ones.
void SendKey(HWND Target, WPARAM Key, bool Repeat, bool Keypad)
{
    const bool Alt = AltHeld();
    const LPARAM Data = KeyData(Key, Keypad, Alt) | LPARAM(Repeat) << 30;   // it was down already
    SendMessageW(Target, Alt ? WM_SYSKEYDOWN : WM_KEYDOWN, Key, Data);
}

void SendKeyUp(HWND Target, WPARAM Key, bool Keypad)
{
    const bool Alt = AltHeld();
    const LPARAM Data = KeyData(Key, Keypad, Alt) | LPARAM(1) << 30 | LPARAM(1) << 31;
    SendMessageW(Target, Alt ? WM_SYSKEYUP : WM_KEYUP, Key, Data);
}

namespace {

TPicture FromDc(HDC Source, int Left, int Top, int Width, int Height)
{
    BITMAPINFO Info{};
    Info.bmiHeader = {sizeof Info.bmiHeader, Width, -Height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};     // top-down, 32 bits
    void* Bits = nullptr;
    HBITMAP Bitmap = CreateDIBSection(Source, &Info, DIB_RGB_COLORS, &Bits, nullptr, 0);
    HDC Memory = CreateCompatibleDC(Source);
    HGDIOBJ Old = SelectObject(Memory, Bitmap);
    BitBlt(Memory, 0, 0, Width, Height, Source, Left, Top, SRCCOPY);
    GdiFlush();
    TPicture Picture = PictureOfBits(static_cast<const std::uint32_t*>(Bits), Width, Height, std::size_t(Width));
    SelectObject(Memory, Old);
    DeleteDC(Memory);
    DeleteObject(Bitmap);
    return Picture;
}

} // namespace

TPicture Grab(HWND Window)
{
    RECT Client;
    GetClientRect(Window, &Client);
    HDC Dc = GetDC(Window);
    TPicture Picture = FromDc(Dc, 0, 0, Client.right, Client.bottom);
    ReleaseDC(Window, Dc);
    return Picture;
}

TPicture GrabScreen(HWND Window)
{
    RECT Client;
    GetClientRect(Window, &Client);
    POINT Origin{0, 0};
    ClientToScreen(Window, &Origin);
    HDC Dc = GetDC(nullptr);
    TPicture Picture = FromDc(Dc, Origin.x, Origin.y, Client.right, Client.bottom);
    ReleaseDC(nullptr, Dc);
    return Picture;
}

TRect BoundsOf(HWND Window)
{
    RECT R;
    GetWindowRect(Window, &R);
    if (HWND Parent = GetParent(Window))
        MapWindowPoints(nullptr, Parent, reinterpret_cast<POINT*>(&R), 2);
    return {R.left, R.top, R.right, R.bottom};
}

TBoxOnScreen ReadMessageBox(HWND Box)
{
    TBoxOnScreen Seen;
    Seen.Shown = true;
    Seen.Caption = Narrow(TextOf(Box));
    Seen.Owner = GetWindow(Box, GW_OWNER);
    Seen.OwnerEnabled = Seen.Owner != nullptr && IsWindowEnabled(Seen.Owner);
    const HICON Information = LoadIconW(nullptr, IDI_INFORMATION);
    for (HWND Child = GetWindow(Box, GW_CHILD); Child != nullptr; Child = GetWindow(Child, GW_HWNDNEXT)) {
        // The box is not shown yet as it becomes active: what counts is what it will show.
        if (!(GetWindowLongW(Child, GWL_STYLE) & WS_VISIBLE))
            continue;
        const std::wstring Class = ClassOf(Child);
        const LONG Style = GetWindowLongW(Child, GWL_STYLE);
        if (Class == L"Button")
            ++Seen.Buttons;
        else if (Class == L"Static" && (Style & SS_TYPEMASK) == SS_ICON)
            Seen.Information = Seen.Information ||
                reinterpret_cast<HICON>(SendMessageW(Child, STM_GETICON, 0, 0)) == Information;
        else if (Class == L"Static" && !TextOf(Child).empty())
            Seen.Text = Narrow(TextOf(Child));
    }
    return Seen;
}

namespace {

std::function<void(const TBoxOnScreen&)> Waiting;
HHOOK Hook = nullptr;

LRESULT CALLBACK WatchActivation(int Code, WPARAM WParam, LPARAM LParam)
{
    if (Code == HCBT_ACTIVATE && Waiting) {
        const HWND Window = reinterpret_cast<HWND>(WParam);
        if (ClassOf(Window) == L"#32770") {
            auto Seen = std::move(Waiting);
            Waiting = nullptr;
            Seen(ReadMessageBox(Window));
            // Answered once its modal loop runs, as a click on OK would be.
            PostMessageW(Window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(Window, IDOK)));
        }
    }
    return CallNextHookEx(Hook, Code, WParam, LParam);
}

} // namespace

void AnswerNextBox(std::function<void(const TBoxOnScreen&)> Seen)
{
    Waiting = std::move(Seen);
    if (Hook == nullptr)
        Hook = SetWindowsHookExW(WH_CBT, WatchActivation, nullptr, GetCurrentThreadId());
}
