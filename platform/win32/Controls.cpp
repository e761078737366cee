// Panels, labels and the status bar on Windows.
#include "platform/Backend.h"
#include "platform/win32/Classes.h"
#include "platform/win32/Made.h"
#include "platform/win32/Scale.h"

// -- TPanel ----------------------------------------------------------------------------------

namespace {

void Fill(HDC Dc, int Left, int Top, int Width, int Height, COLORREF Color)
{
    const int S = Scale();
    SetDCBrushColor(Dc, Color);
    const RECT R{Left * S, Top * S, (Left + Width) * S, (Top + Height) * S};
    FillRect(Dc, &R, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

// One ring of a bevel: the light sides top and left, the dark sides bottom and right
// (swapped when lowered); the dark sides own the top-right and bottom-left corners.
void DrawBevel(HDC Dc, int L, int T, int R, int B, bool Raised)
{
    const COLORREF Light = GetSysColor(COLOR_BTNHIGHLIGHT), Dark = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF TopLeft = Raised ? Light : Dark, BottomRight = Raised ? Dark : Light;
    Fill(Dc, L, T, R - L, 1, TopLeft);
    Fill(Dc, L, T, 1, B - T, TopLeft);
    Fill(Dc, L, B, R - L + 1, 1, BottomRight);
    Fill(Dc, R, T, 1, B - T + 1, BottomRight);
}

} // namespace

void TPanelWindow::Paint(HDC Dc)
{
    Fill(Dc, 0, 0, FPanel.Width(), FPanel.Height(), Background());
    int L = 0, T = 0, R = FPanel.Width() - 1, B = FPanel.Height() - 1;
    for (TBevelCut Cut : {FPanel.BevelOuter(), FPanel.BevelInner()}) {
        if (Cut == bvNone)
            continue;
        DrawBevel(Dc, L, T, R, B, Cut == bvRaised);
        ++L, ++T, --R, --B;
    }
}

COLORREF TPanelWindow::Background() const
{
    return FPanel.ParentBackground() ? TNativeWindow::Background() : ToColorRef(FPanel.Color());
}

// Paint fills the whole panel with its background and draws the bevels' rings over its edge.
std::optional<COLORREF> TPanelWindow::SolidColorOver(const TRect& Area) const
{
    const int Bevels = (FPanel.BevelOuter() != bvNone) + (FPanel.BevelInner() != bvNone);
    if (Area.Left < Bevels || Area.Top < Bevels || Area.Right > FPanel.Width() - Bevels ||
        Area.Bottom > FPanel.Height() - Bevels)
        return std::nullopt;
    return Background();
}

void* Backend::Make(TPanel& Panel)
{
    return (new TPanelWindow(Panel))->Create("a panel (CreateWindowExW)", WindowOf(*Panel.Parent()), ChildStyle);
}

// A change of the background reaches every child that shows it, so the whole tree repaints.
void Backend::Changed(TPanel& Panel, TChange What)
{
    if (What == TChange::Color)
        RedrawWindow(WindowOf(Panel), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    else
        InvalidateRect(WindowOf(Panel), nullptr, FALSE);
}

// -- TLabel ----------------------------------------------------------------------------------

void TLabelWindow::Paint(HDC Dc)
{
    const int S = Scale();
    const COLORREF Back = FLabel.ParentColor() ? Background() : ToColorRef(FLabel.Color());
    RECT Area{0, 0, FLabel.Width() * S, FLabel.Height() * S};
    SetDCBrushColor(Dc, Back);
    FillRect(Dc, &Area, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    const TFont& Shown = FLabel.Font();
    // At scale 1 the font that measures is the one that paints: one font made, not two.
    HGDIOBJ Old = SelectObject(Dc, (S == 1 ? Measure : FScreen).Get(Shown, S));
    SetBkMode(Dc, TRANSPARENT);
    SetTextColor(Dc, ToColorRef(Shown.Color));
    const std::wstring Line = Widen(FLabel.Caption());
    DrawTextW(Dc, Line.c_str(), int(Line.size()), &Area,
              DT_LEFT | DT_TOP | DT_NOPREFIX | (FLabel.WordWrap() ? DT_WORDBREAK : 0));
    SelectObject(Dc, Old);
}

void TLabelWindow::Rescaled() { InvalidateRect(Handle, nullptr, FALSE); }

void* Backend::Make(TLabel& Label)
{
    return (new TLabelWindow(Label))->Create("a label (CreateWindowExW)", WindowOf(*Label.Parent()), ChildStyle);
}

void Backend::Changed(TLabel& Label, TChange)
{
    InvalidateRect(WindowOf(Label), nullptr, FALSE);
}

// Measured in the game's pixels, with the font made for scale 1.
TRect Backend::TextRect(const TLabel& Label)
{
    auto* Window = static_cast<TLabelWindow*>(NativeOf(WindowOf(Label)));
    HDC Dc = Made(GetDC(nullptr), "a device context to measure a text in (GetDC)");
    HGDIOBJ Old = SelectObject(Dc, Window->Measure.Get(Label.Font(), 1));
    const std::wstring Text = Widen(Label.Caption());
    RECT Area{0, 0, 1 << 20, 1 << 20};
    DrawTextW(Dc, Text.c_str(), int(Text.size()), &Area, DT_LEFT | DT_TOP | DT_NOPREFIX | DT_CALCRECT);
    SelectObject(Dc, Old);
    ReleaseDC(nullptr, Dc);
    return {0, 0, int(Area.right - Area.left), int(Area.bottom - Area.top)};
}

// -- TStatusBar ------------------------------------------------------------------------------

namespace {
constexpr int StatusHeight = 19;
}

void TStatusWindow::Place()
{
    RECT Client;
    GetClientRect(GetParent(Handle), &Client);
    const int S = Scale();
    const int Width = (Client.right + S - 1) / S, Top = Client.bottom / S - StatusHeight;
    SetWindowPos(Handle, nullptr, 0, Client.bottom - StatusHeight * S, Client.right, StatusHeight * S,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    FBar.Moved(0, Top, Width, StatusHeight);
}

void TStatusWindow::Rescaled()
{
    if (TFormWindow* Form = FormOf(Handle))
        SendMessageW(Handle, WM_SETFONT, reinterpret_cast<WPARAM>(FScreen.Get(Form->Form().Font(), Scale())), TRUE);
}

void TStatusWindow::Show()
{
    SendMessageW(Handle, SB_SIMPLE, FBar.SimplePanel() ? TRUE : FALSE, 0);
    const std::wstring Text = Widen(FBar.SimpleText());
    SendMessageW(Handle, SB_SETTEXTW, FBar.SimplePanel() ? SB_SIMPLEID : 0, reinterpret_cast<LPARAM>(Text.c_str()));
}

// Sized and placed here, not by the control itself, so that it keeps the height of 19.
void* Backend::Make(TStatusBar& Bar)
{
    auto* Window = new TStatusWindow(Bar);
    HWND Made = Window->Create("the status bar (CreateWindowExW)", WindowOf(*Bar.Parent()),
                               ChildStyle | SBARS_SIZEGRIP | CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER,
                               STATUSCLASSNAMEW);
    Window->Rescaled();
    return Made;
}

void Backend::Place(TStatusBar& Bar)
{
    NativeOf(WindowOf(Bar))->Place();
}

void Backend::Changed(TStatusBar& Bar, TChange)
{
    static_cast<TStatusWindow*>(NativeOf(WindowOf(Bar)))->Show();
}
