// The form on Windows: a top-level window sized by its outer size.
#include <algorithm>

#include "platform/Backend.h"
#include "platform/win32/Classes.h"
#include "platform/win32/Made.h"
#include "platform/win32/Scale.h"

TFormWindow* FormOf(HWND Window)
{
    return dynamic_cast<TFormWindow*>(NativeOf(GetAncestor(Window, GA_ROOT)));
}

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
    if (FForm.Position() == poScreenCenter || (Now.left == FForm.Left() && Now.top == FForm.Top()))
        Flags |= SWP_NOMOVE;
    SetWindowPos(Handle, nullptr, FForm.Left(), FForm.Top(), FForm.Width() * S, FForm.Height() * S, Flags);
    if (FForm.Position() == poScreenCenter && !FPlaced)
        Centre();
}

void TFormWindow::Paint(HDC Dc)
{
    RECT Client;
    GetClientRect(Handle, &Client);
    SetDCBrushColor(Dc, Background());
    FillRect(Dc, &Client, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

COLORREF TFormWindow::Background() const { return ToColorRef(FForm.Color()); }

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
            if (FForm.Position() == poScreenCenter)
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

void* Backend::Make(TForm& Form)
{
    return (new TFormWindow(Form))->Create("a form's window (CreateWindowExW)", nullptr, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN);
}

void Backend::Place(TForm& Form)
{
    NativeOf(WindowOf(Form))->Place();
}

void Backend::Changed(TForm& Form, TChange What)
{
    HWND Window = WindowOf(Form);
    switch (What) {
    case TChange::Caption:
        SetWindowTextW(Window, Widen(Form.Caption()).c_str());
        break;
    case TChange::Color:
        RedrawWindow(Window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        break;
    default: {
        // The controls that take the form's font learn of the new one.
        TNativeWindow* Own = NativeOf(Window);
        for (TNativeWindow* Child : AllWindows())
            if (Child != Own && FormOf(Child->Handle) == Own)
                Child->Rescaled();
        InvalidateRect(Window, nullptr, TRUE);
        break;
    }
    }
}

TRect Backend::ClientRect(const TForm& Form)
{
    RECT Client;
    GetClientRect(WindowOf(Form), &Client);
    return {0, 0, int(Client.right) / Scale(), int(Client.bottom) / Scale()};
}
