// The back end's windows, and panels, labels and the status bar on Windows.
#include <algorithm>
#include <vector>

#include "platform/win32/Convert.h"
#include "platform/win32/Made.h"
#include "platform/win32/Native.h"

// -- The windows of the back end ------------------------------------------------------------

namespace {

int CurrentScale = 1;
// Every window of the back end, in the order made: parents before their children.
std::vector<TNativeWindow*> Windows;

const wchar_t WindowClass[] = L"KubocvetWindow";

LRESULT CALLBACK WindowProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    if (Msg == WM_NCCREATE) {
        auto* Create = reinterpret_cast<CREATESTRUCTW*>(LParam);
        auto* Object = static_cast<TNativeWindow*>(Create->lpCreateParams);
        Object->Handle = Window;
        SetWindowLongPtrW(Window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(Object));
    }
    TNativeWindow* Object = NativeOf(Window);
    if (Object == nullptr)
        return DefWindowProcW(Window, Msg, WParam, LParam);
    return Object->Message(Msg, WParam, LParam);
}

ATOM RegisterWindowClass()
{
    static const ATOM Atom = [] {
        WNDCLASSEXW Class{};
        Class.cbSize = sizeof Class;
        Class.lpfnWndProc = WindowProc;
        Class.hInstance = GetModuleHandleW(nullptr);
        Class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        Class.lpszClassName = WindowClass;
        // The application's icon, resource 1, in the sizes the desktop uses for title bars
        // and task bars; a program built without the resources shows the system's.
        Class.hIcon = static_cast<HICON>(LoadImageW(Class.hInstance, MAKEINTRESOURCEW(1), IMAGE_ICON,
            GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
        Class.hIconSm = static_cast<HICON>(LoadImageW(Class.hInstance, MAKEINTRESOURCEW(1), IMAGE_ICON,
            GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
        return Made(RegisterClassExW(&Class), "the class of the game's windows (RegisterClassExW)");
    }();
    return Atom;
}

} // namespace

int Scale() { return CurrentScale; }

const std::vector<TNativeWindow*>& AllWindows() { return Windows; }

void SetScale(int Value)
{
    if (Value < 1 || Value == CurrentScale)
        return;
    CurrentScale = Value;
    for (TNativeWindow* Window : Windows)
        Window->Rescaled();
    for (TNativeWindow* Window : Windows)
        Window->Place();
    for (TNativeWindow* Window : Windows)
        InvalidateRect(Window->Handle, nullptr, TRUE);
}

TNativeWindow::~TNativeWindow()
{
    std::erase(Windows, this);
}

HWND TNativeWindow::Create(const char* What, HWND Parent, DWORD Style, const wchar_t* Class, DWORD ExStyle)
{
    RegisterWindowClass();
    Windows.push_back(this);        // found already by the messages of its creation
    HWND Window = Made(CreateWindowExW(ExStyle, Class ? Class : WindowClass, L"", Style, 0, 0, 0, 0, Parent,
                                       nullptr, GetModuleHandleW(nullptr), this), What);
    if (Class != nullptr) {         // another class's window: tied to this here
        Handle = Window;
        SetWindowLongPtrW(Window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    return Window;
}

TNativeWindow* NativeOf(HWND Window)
{
    if (Window == nullptr)
        return nullptr;
    auto* Object = reinterpret_cast<TNativeWindow*>(GetWindowLongPtrW(Window, GWLP_USERDATA));
    return std::find(Windows.begin(), Windows.end(), Object) != Windows.end() ? Object : nullptr;
}

HWND ParentWindow(const TControl& Parent) { return WindowOf(Parent); }

LRESULT TNativeWindow::Message(UINT Msg, WPARAM WParam, LPARAM LParam)
{
    switch (Msg) {
    case WM_ERASEBKGND:
        return 1;               // Paint covers every pixel
    case WM_PAINT: {
        PAINTSTRUCT Ps;
        HDC Dc = Made(BeginPaint(Handle, &Ps), "a device context to paint a window in (BeginPaint)");
        Paint(Dc);
        EndPaint(Handle, &Ps);
        return 0;
    }
    case WM_PRINTCLIENT:
        Paint(reinterpret_cast<HDC>(WParam));
        return 0;
    case WM_NCDESTROY:
        SetWindowLongPtrW(Handle, GWLP_USERDATA, 0);
        Handle = nullptr;
        break;
    default:
        break;
    }
    return DefWindowProcW(Handle, Msg, WParam, LParam);
}

COLORREF TNativeWindow::Background() const
{
    TNativeWindow* Parent = NativeOf(GetParent(Handle));
    return Parent ? Parent->Background() : GetSysColor(COLOR_BTNFACE);
}

void TNativeWindow::Place()
{
    const int S = Scale();
    SetWindowPos(Handle, nullptr, Control->Left() * S, Control->Top() * S, Control->Width() * S,
                 Control->Height() * S, SWP_NOZORDER | SWP_NOACTIVATE);
}

// -- TControl --------------------------------------------------------------------------------

TControl::TControl(void* Handle, int Width, int Height) : FHandle(Handle), FWidth(Width), FHeight(Height)
{
    if (TNativeWindow* Window = NativeOf(static_cast<HWND>(FHandle)))
        Window->Place();
}

TControl::~TControl()
{
    HWND Window = static_cast<HWND>(FHandle);
    TNativeWindow* Object = NativeOf(Window);
    if (Object != nullptr && Object->Handle != nullptr)
        DestroyWindow(Window);
    delete Object;
}

void TControl::BoundsChanged()
{
    Native<TNativeWindow>(this)->Place();
}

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
    Fill(Dc, 0, 0, Control->Width(), Control->Height(), Background());
    int L = 0, T = 0, R = Control->Width() - 1, B = Control->Height() - 1;
    for (TBevelCut Cut : {Outer, Inner}) {
        if (Cut == bvNone)
            continue;
        DrawBevel(Dc, L, T, R, B, Cut == bvRaised);
        ++L, ++T, --R, --B;
    }
}

COLORREF TPanelWindow::Background() const
{
    return ParentBackground ? TNativeWindow::Background() : ToColorRef(Color);
}

namespace {
// Children are painted by themselves, never over by their parent; no control takes the focus.
constexpr DWORD ChildStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;

template <class TWindow> HWND MakeChild(TControl* Control, TControl& Parent, const char* What)
{
    auto* Window = new TWindow(Control);
    return Window->Create(What, ParentWindow(Parent), ChildStyle);
}
} // namespace

TPanel::TPanel(TControl& Parent) : TControl(MakeChild<TPanelWindow>(this, Parent, "a panel (CreateWindowExW)"), 185, 41) {}

TColor TPanel::Color() const { return Native<TPanelWindow>(this)->Color; }
bool TPanel::ParentBackground() const { return Native<TPanelWindow>(this)->ParentBackground; }
TBevelCut TPanel::BevelOuter() const { return Native<TPanelWindow>(this)->Outer; }
TBevelCut TPanel::BevelInner() const { return Native<TPanelWindow>(this)->Inner; }

// A change of the background reaches every child that shows it, so the whole tree repaints.
void TPanel::SetColor(TColor Value)
{
    Native<TPanelWindow>(this)->Color = Value;
    RedrawWindow(WindowOf(*this), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}
void TPanel::SetParentBackground(bool Value)
{
    Native<TPanelWindow>(this)->ParentBackground = Value;
    RedrawWindow(WindowOf(*this), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}
void TPanel::SetBevelOuter(TBevelCut Value)
{
    Native<TPanelWindow>(this)->Outer = Value;
    InvalidateRect(WindowOf(*this), nullptr, FALSE);
}
void TPanel::SetBevelInner(TBevelCut Value)
{
    Native<TPanelWindow>(this)->Inner = Value;
    InvalidateRect(WindowOf(*this), nullptr, FALSE);
}

// -- Fonts -----------------------------------------------------------------------------------

TFontHandle::~TFontHandle() { Release(); }

void TFontHandle::Release()
{
    if (FHandle != nullptr)
        DeleteObject(FHandle);
    FHandle = nullptr;
}

HFONT TFontHandle::Get(const TFont& Font, int AtScale)
{
    if (FHandle == nullptr || FScale != AtScale || FFont.Name != Font.Name || FFont.Height != Font.Height ||
        FFont.Bold != Font.Bold) {
        Release();
        FHandle = MakeFont(Font, AtScale);
        FFont = Font;
        FScale = AtScale;
    }
    return FHandle;
}

// -- TLabel ----------------------------------------------------------------------------------

const TFont& TLabelWindow::EffectiveFont() const
{
    if (OwnFont)
        return Font;
    if (TFormWindow* Form = FormOf(Handle))
        return Form->Font;
    return Font;
}

std::wstring TLabelWindow::Text() const { return Widen(Caption); }

void TLabelWindow::Paint(HDC Dc)
{
    const int S = Scale();
    const COLORREF Back = OwnColor ? ToColorRef(Color) : Background();
    RECT Area{0, 0, Control->Width() * S, Control->Height() * S};
    SetDCBrushColor(Dc, Back);
    FillRect(Dc, &Area, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    const TFont& Shown = EffectiveFont();
    HGDIOBJ Old = SelectObject(Dc, Screen.Get(Shown, S));
    SetBkMode(Dc, TRANSPARENT);
    SetTextColor(Dc, ToColorRef(Shown.Color));
    const std::wstring Line = Text();
    DrawTextW(Dc, Line.c_str(), int(Line.size()), &Area, DT_LEFT | DT_TOP | DT_NOPREFIX | (WordWrap ? DT_WORDBREAK : 0));
    SelectObject(Dc, Old);
}

void TLabelWindow::Rescaled() { InvalidateRect(Handle, nullptr, FALSE); }

TLabel::TLabel(TControl& Parent) : TControl(MakeChild<TLabelWindow>(this, Parent, "a label (CreateWindowExW)"), 65, 17) {}

const std::string& TLabel::Caption() const { return Native<TLabelWindow>(this)->Caption; }
const TFont& TLabel::Font() const { return Native<TLabelWindow>(this)->EffectiveFont(); }
TColor TLabel::Color() const { return Native<TLabelWindow>(this)->Color; }
bool TLabel::AutoSize() const { return Native<TLabelWindow>(this)->AutoSize; }
bool TLabel::WordWrap() const { return Native<TLabelWindow>(this)->WordWrap; }

void TLabel::SetCaption(const std::string& Value)
{
    Native<TLabelWindow>(this)->Caption = Value;
    InvalidateRect(WindowOf(*this), nullptr, FALSE);
    if (AutoSize())
        SetAutoSize(true);
}

void TLabel::SetFont(const TFont& Value)
{
    TLabelWindow* Label = Native<TLabelWindow>(this);
    Label->Font = Value;
    Label->OwnFont = true;
    InvalidateRect(WindowOf(*this), nullptr, FALSE);
    if (AutoSize())
        SetAutoSize(true);
}

void TLabel::SetColor(TColor Value)
{
    TLabelWindow* Label = Native<TLabelWindow>(this);
    Label->Color = Value;
    Label->OwnColor = true;
    InvalidateRect(WindowOf(*this), nullptr, FALSE);
}

// Measured in the game's pixels, with the font made for scale 1.
void TLabel::SetAutoSize(bool Value)
{
    TLabelWindow* Label = Native<TLabelWindow>(this);
    Label->AutoSize = Value;
    if (!Value)
        return;
    HDC Dc = Made(GetDC(nullptr), "a device context to measure a text in (GetDC)");
    HGDIOBJ Old = SelectObject(Dc, Label->Measure.Get(Label->EffectiveFont(), 1));
    const std::wstring Text = Label->Text();
    RECT Area{0, 0, 1 << 20, 1 << 20};
    DrawTextW(Dc, Text.c_str(), int(Text.size()), &Area, DT_LEFT | DT_TOP | DT_NOPREFIX | DT_CALCRECT);
    SelectObject(Dc, Old);
    ReleaseDC(nullptr, Dc);
    SetWidth(Area.right - Area.left);
    SetHeight(Area.bottom - Area.top);
}

void TLabel::SetWordWrap(bool Value)
{
    Native<TLabelWindow>(this)->WordWrap = Value;
    InvalidateRect(WindowOf(*this), nullptr, FALSE);
}

// -- TStatusBar ------------------------------------------------------------------------------

namespace {
constexpr int StatusHeight = 19;

HWND MakeStatus(TControl* Control, TControl& Parent)
{
    auto* Window = new TStatusWindow(Control);
    // Sized and placed here, not by the control itself, so that it keeps the height of 19.
    return Window->Create("the status bar (CreateWindowExW)", ParentWindow(Parent),
                          ChildStyle | SBARS_SIZEGRIP | CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER,
                          STATUSCLASSNAMEW);
}
} // namespace

void TStatusWindow::Place()
{
    RECT Client;
    GetClientRect(GetParent(Handle), &Client);
    const int S = Scale();
    const int Width = (Client.right + S - 1) / S, Top = Client.bottom / S - StatusHeight;
    SetWindowPos(Handle, nullptr, 0, Client.bottom - StatusHeight * S, Client.right, StatusHeight * S,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    if (OnFollow)
        OnFollow(0, Top, Width, StatusHeight);
}

void TStatusWindow::Rescaled()
{
    if (TFormWindow* Form = FormOf(Handle))
        SendMessageW(Handle, WM_SETFONT, reinterpret_cast<WPARAM>(Screen.Get(Form->Font, Scale())), TRUE);
}

void TStatusWindow::Show()
{
    SendMessageW(Handle, SB_SIMPLE, SimplePanel ? TRUE : FALSE, 0);
    const std::wstring Text = Widen(SimpleText);
    SendMessageW(Handle, SB_SETTEXTW, SimplePanel ? SB_SIMPLEID : 0, reinterpret_cast<LPARAM>(Text.c_str()));
}

TStatusBar::TStatusBar(TControl& Parent) : TControl(MakeStatus(this, Parent), Parent.Width(), StatusHeight)
{
    TStatusWindow* Bar = Native<TStatusWindow>(this);
    Bar->OnFollow = [this](int L, int T, int W, int H) { StoreBounds(L, T, W, H); };
    Bar->Rescaled();
    Bar->Place();
}

void TStatusBar::BoundsChanged()
{
    Native<TStatusWindow>(this)->Place();
}

bool TStatusBar::SimplePanel() const { return Native<TStatusWindow>(this)->SimplePanel; }
const std::string& TStatusBar::SimpleText() const { return Native<TStatusWindow>(this)->SimpleText; }

void TStatusBar::SetSimplePanel(bool Value)
{
    Native<TStatusWindow>(this)->SimplePanel = Value;
    Native<TStatusWindow>(this)->Show();
}

void TStatusBar::SetSimpleText(const std::string& Value)
{
    Native<TStatusWindow>(this)->SimpleText = Value;
    Native<TStatusWindow>(this)->Show();
}
