// The form, the timer and the application object on Windows.
#include <algorithm>
#include <cassert>
#include <vector>

#include "platform/win32/Box.h"
#include "platform/win32/Convert.h"
#include "platform/win32/Made.h"
#include "platform/win32/Native.h"

// -- TForm -----------------------------------------------------------------------------------

TFormWindow* FormOf(HWND Window)
{
    return dynamic_cast<TFormWindow*>(NativeOf(GetAncestor(Window, GA_ROOT)));
}

namespace {

// The largest whole scale at which the window fits the work area of its monitor, at most the
// monitor's resolution over 96 dpi.
int ScaleFor(HWND Window, UINT Dpi, int Width, int Height)
{
    MONITORINFO Monitor{};
    Monitor.cbSize = sizeof Monitor;
    GetMonitorInfoW(MonitorFromWindow(Window, MONITOR_DEFAULTTOPRIMARY), &Monitor);
    const int WorkWidth = Monitor.rcWork.right - Monitor.rcWork.left;
    const int WorkHeight = Monitor.rcWork.bottom - Monitor.rcWork.top;
    int S = std::max(1, int(Dpi / USER_DEFAULT_SCREEN_DPI));
    while (S > 1 && (Width * S > WorkWidth || Height * S > WorkHeight))
        --S;
    return S;
}

} // namespace

TFormWindow::TFormWindow(TForm& Form) : TNativeWindow(&Form), FForm(Form) {}

// Never above or left of the work area: a window larger than it keeps its title bar and its
// top-left corner where they can be reached, to move it.
void TFormWindow::Centre()
{
    MONITORINFO Monitor{};
    Monitor.cbSize = sizeof Monitor;
    GetMonitorInfoW(MonitorFromWindow(Handle, MONITOR_DEFAULTTOPRIMARY), &Monitor);
    const RECT& Work = Monitor.rcWork;
    const int S = Scale();
    const int Left = Work.left + std::max(0L, (Work.right - Work.left - FForm.Width() * S) / 2);
    const int Top = Work.top + std::max(0L, (Work.bottom - Work.top - FForm.Height() * S) / 2);
    SetWindowPos(Handle, nullptr, Left, Top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The outer size is what Windows sizes a top-level window by; the place is set only when asked
// for, so a new scale leaves the window where the user put it.
void TFormWindow::Place()
{
    const int S = Scale();
    UINT Flags = SWP_NOZORDER | SWP_NOACTIVATE;
    RECT Now;
    GetWindowRect(Handle, &Now);
    if (Position == poScreenCenter || (Now.left == FForm.Left() && Now.top == FForm.Top()))
        Flags |= SWP_NOMOVE;
    SetWindowPos(Handle, nullptr, FForm.Left(), FForm.Top(), FForm.Width() * S, FForm.Height() * S, Flags);
    if (Position == poScreenCenter && !FPlaced)
        Centre();
}

void TFormWindow::Paint(HDC Dc)
{
    RECT Client;
    GetClientRect(Handle, &Client);
    SetDCBrushColor(Dc, Background());
    FillRect(Dc, &Client, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

COLORREF TFormWindow::Background() const { return ToColorRef(Color); }

void TFormWindow::Rescaled() { InvalidateRect(Handle, nullptr, TRUE); }

LRESULT TFormWindow::Message(UINT Msg, WPARAM WParam, LPARAM LParam)
{
    switch (Msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // Every press, repeats included; the key stays unconsumed, so Alt+F4 and the system
        // menu's keys still work.
        if (const TKeyEvent& Handler = FForm.OnKeyDown()) {
            std::uint16_t Code = VirtualKey(WParam);
            Handler(&FForm, Code, ShiftState());
        }
        break;
    case WM_SHOWWINDOW:
        if (WParam && !FPlaced) {
            if (Position == poScreenCenter)
                Centre();
            FPlaced = true;
        }
        break;
    case WM_SIZE:
        for (HWND Child = GetWindow(Handle, GW_CHILD); Child != nullptr; Child = GetWindow(Child, GW_HWNDNEXT))
            if (TNativeWindow* Window = NativeOf(Child))
                Window->ParentResized();
        break;
    case WM_DPICHANGED:
        SetScale(ScaleFor(Handle, LOWORD(WParam), FForm.Width(), FForm.Height()));
        return 0;
    case WM_CLOSE:
        // Closing the main form ends the message loop; the forms are freed by Shutdown.
        ShowWindow(Handle, SW_HIDE);
        if (Application->MainForm() == &FForm)
            PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return TNativeWindow::Message(Msg, WParam, LParam);
}

TForm::TForm()
    : TControl([this] {
          auto* Window = new TFormWindow(*this);
          return Window->Create("a form's window (CreateWindowExW)", nullptr, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN);
      }(), 320, 240)
{
    SetColor(clBtnFace);
    SetFont(TFont{});
}

const std::string& TForm::Caption() const { return Native<TFormWindow>(this)->Caption; }
TPosition TForm::Position() const { return Native<TFormWindow>(this)->Position; }
TColor TForm::Color() const { return Native<TFormWindow>(this)->Color; }
const TFont& TForm::Font() const { return Native<TFormWindow>(this)->Font; }

int TForm::ClientWidth() const
{
    RECT Client;
    GetClientRect(WindowOf(*this), &Client);
    return Client.right / Scale();
}

int TForm::ClientHeight() const
{
    RECT Client;
    GetClientRect(WindowOf(*this), &Client);
    return Client.bottom / Scale();
}

void TForm::SetCaption(const std::string& Value)
{
    Native<TFormWindow>(this)->Caption = Value;
    SetWindowTextW(WindowOf(*this), Widen(Value).c_str());
}

void TForm::SetPosition(TPosition Value) { Native<TFormWindow>(this)->Position = Value; }

void TForm::SetColor(TColor Value)
{
    Native<TFormWindow>(this)->Color = Value;
    RedrawWindow(WindowOf(*this), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// The controls that take the form's font learn of the new one.
void TForm::SetFont(const TFont& Value)
{
    TFormWindow* Form = Native<TFormWindow>(this);
    Form->Font = Value;
    for (TNativeWindow* Window : AllWindows())
        if (Window != Form && FormOf(Window->Handle) == Form)
            Window->Rescaled();
    InvalidateRect(WindowOf(*this), nullptr, TRUE);
}

void TForm::BoundsChanged()
{
    Native<TFormWindow>(this)->Place();
}

// -- TTimer ----------------------------------------------------------------------------------

// Each timer is a SetTimer of one hidden message window, numbered by its own address; Windows
// keeps the cadence, a tick due every Interval whatever its handler took.
struct TTimer::TNative {
    explicit TNative(TTimer& Owner) : Owner(Owner) { Live.push_back(this); }
    ~TNative() { std::erase(Live, this); }

    static HWND Window()
    {
        static const HWND Messages = [] {
            WNDCLASSEXW Class{};
            Class.cbSize = sizeof Class;
            Class.lpfnWndProc = Proc;
            Class.hInstance = GetModuleHandleW(nullptr);
            Class.lpszClassName = L"KubocvetTimers";
            Made(RegisterClassExW(&Class), "the class of the timers' window (RegisterClassExW)");
            return Made(CreateWindowExW(0, Class.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                        Class.hInstance, nullptr),
                        "the timers' window (CreateWindowExW)");
        }();
        return Messages;
    }

    static LRESULT CALLBACK Proc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam)
    {
        if (Msg != WM_TIMER)
            return DefWindowProcW(Window, Msg, WParam, LParam);
        // A tick may already wait in the queue when its timer stops or goes away.
        auto* Timer = reinterpret_cast<TNative*>(WParam);
        if (std::find(Live.begin(), Live.end(), Timer) != Live.end() && Timer->Active)
            Timer->Owner.Tick();
        return 0;
    }

    UINT_PTR Id() const { return reinterpret_cast<UINT_PTR>(this); }

    TTimer& Owner;
    bool Active = false;
    static inline std::vector<TNative*> Live;
};

TTimer::TTimer() : FNative(std::make_unique<TNative>(*this)) {}

TTimer::~TTimer()
{
    Stop();
}

void TTimer::Start()
{
    FNative->Active = Made(SetTimer(TNative::Window(), FNative->Id(), FInterval, nullptr), "a timer (SetTimer)") != 0;
}

void TTimer::Stop()
{
    if (FNative->Active)
        KillTimer(TNative::Window(), FNative->Id());
    FNative->Active = false;
}

bool TTimer::Running() const { return FNative->Active; }

// -- TApplication ----------------------------------------------------------------------------

struct TApplication::TNative {
    TNative()
    {
        INITCOMMONCONTROLSEX Controls{};
        Controls.dwSize = sizeof Controls;
        Controls.dwICC = ICC_BAR_CLASSES;
        Made(InitCommonControlsEx(&Controls), "the status bar's class (InitCommonControlsEx)");
    }
};

namespace {
TApplication TheApplication;
}

TApplication* const Application = &TheApplication;

TApplication::TApplication() = default;

TApplication::~TApplication()
{
    Shutdown();
}

void TApplication::Shutdown()
{
    FForms.clear();
    FNative.reset();
}

void TApplication::Initialize()
{
    if (!FNative)
        FNative = std::make_unique<TNative>();
}

void TApplication::Run()
{
    if (!FNative || !MainForm())
        return;
    TForm& Form = *MainForm();
    HWND Window = WindowOf(Form);
    SetScale(ScaleFor(Window, GetDpiForWindow(Window), Form.Width(), Form.Height()));
    ShowWindow(Window, SW_SHOWNORMAL);
    UpdateWindow(Window);
    MSG Msg;
    while (GetMessageW(&Msg, nullptr, 0, 0) > 0) {
        // A key meant for a control goes to its form, whichever control would take it.
        if (Msg.message == WM_KEYDOWN || Msg.message == WM_SYSKEYDOWN)
            if (TFormWindow* Owner = FormOf(Msg.hwnd))
                Msg.hwnd = Owner->Handle;
        TranslateMessage(&Msg);
        DispatchMessageW(&Msg);
    }
    Shutdown();
}

int TApplication::MessageBox(const std::string& Text, const std::string& Caption, int Flags)
{
    HWND Owner = MainForm() ? WindowOf(*MainForm()) : nullptr;
    return ShowBox(Owner, Widen(Text), Widen(Caption), UINT(Flags));
}
