// The back end's windows: one window class and procedure for all, and the registry that ties
// each window to its object and its control.
#include <algorithm>
#include <vector>

#include "platform/Backend.h"
#include "platform/win32/Classes.h"
#include "platform/win32/Made.h"
#include "platform/win32/Scale.h"

namespace {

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

const std::vector<TNativeWindow*>& AllWindows() { return Windows; }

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


// -- Every control ---------------------------------------------------------------------------

void Backend::Destroy(TControl& Control)
{
    HWND Window = WindowOf(Control);
    TNativeWindow* Object = NativeOf(Window);
    if (Object != nullptr && Object->Handle != nullptr)
        DestroyWindow(Window);
    delete Object;
}

void Backend::Place(TControl& Control)
{
    if (TNativeWindow* Window = NativeOf(WindowOf(Control)))
        Window->Place();
}

bool Backend::Showing(const TControl& Control)
{
    return IsWindowVisible(WindowOf(Control));
}
