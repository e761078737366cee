// The fair yardstick for the Windows program's whole-program figures: what any Win32 program
// must pay to show what the player sees, in the plain Windows API, with none of the game's
// layers in between; the counterpart of job_floor.cpp. One 540 × 590 window (the outer size)
// with the program's resources, in which its own paint draws the texts in the face the game
// shows under wine (Liberation Sans, which stands in for "MS Sans Serif" with Cyrillic) at 14
// pixels ("Очки:", the keys and the rules, wrapped as the game wraps them), the score "0" in
// red bold at 15 pixels, a black 240 × 480 well at (7, 7) and a black 96 × 96 preview with a
// figure at (261, 7), each in a raised and a lowered bevel; the common controls' status bar
// with a line of text; and in the well a figure of four bevelled 24-pixel squares that a
// 500 ms timer moves one row down, repainting only the cells it leaves and the cells it
// enters. The arrows move and turn it, Space drops it.
#include <windows.h>
#include <commctrl.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {

constexpr int Cell = 24, Columns = 10, Rows = 20;
constexpr int WellLeft = 7, WellTop = 7, PreviewLeft = 261, PreviewTop = 7;
constexpr UINT StatusId = 1;

struct TSquare {
    int Row, Col;
};
using TFigure = std::array<TSquare, 4>;

// An image of 0x00RRGGBB pixels, top row first, shown as a 32-bit DIB.
struct TImage {
    int Width, Height;
    std::vector<std::uint32_t> Bits;
    TImage(int W, int H) : Width(W), Height(H), Bits(std::size_t(W) * H, 0) {}

    void Fill(int L, int T, int W, int H, std::uint32_t Colour)
    {
        for (int Y = T; Y < T + H; ++Y)
            for (int X = L; X < L + W; ++X)
                Bits[std::size_t(Y) * Width + X] = Colour;
    }

    void Square(int Row, int Col, std::uint32_t Colour)
    {
        const int X = Col * Cell, Y = Row * Cell;
        Fill(X + 1, Y + 1, Cell - 2, Cell - 2, Colour);
        Fill(X, Y, Cell - 1, 1, 0xFFFFFF);
        Fill(X, Y, 1, Cell - 1, 0xFFFFFF);
        Fill(X + 1, Y + Cell - 1, Cell - 1, 1, 0x808080);
        Fill(X + Cell - 1, Y, 1, Cell, 0x808080);
    }

    // The part of the image that Area (window coordinates) covers, the image lying at Left, Top.
    void Show(HDC Dc, int Left, int Top, const RECT& Area) const
    {
        RECT Mine{Left, Top, Left + Width, Top + Height}, Part;
        if (!IntersectRect(&Part, &Mine, &Area))
            return;
        BITMAPINFO Info{};
        Info.bmiHeader.biSize = sizeof Info.bmiHeader;
        Info.bmiHeader.biWidth = Width;
        Info.bmiHeader.biHeight = -(Part.bottom - Part.top);
        Info.bmiHeader.biPlanes = 1;
        Info.bmiHeader.biBitCount = 32;
        Info.bmiHeader.biCompression = BI_RGB;
        const int Band = Part.top - Top;
        SetDIBitsToDevice(Dc, Part.left, Part.top, DWORD(Part.right - Part.left), DWORD(Part.bottom - Part.top),
                          Part.left - Left, 0, 0, UINT(Part.bottom - Part.top),
                          Bits.data() + std::size_t(Band) * Width, &Info, DIB_RGB_COLORS);
    }
};

TImage WellImage(Columns * Cell, Rows * Cell), PreviewImage(4 * Cell, 4 * Cell);
TFigure Figure{{{0, 4}, {0, 5}, {0, 6}, {1, 5}}};
HFONT TextFont, ScoreFont;
HWND Window, Status;

void DrawFigure(HWND To, bool Shown)
{
    for (const TSquare& S : Figure) {
        if (Shown)
            WellImage.Square(S.Row, S.Col, 0x0000FF);
        else
            WellImage.Fill(S.Col * Cell, S.Row * Cell, Cell, Cell, 0);
        const RECT R{WellLeft + S.Col * Cell, WellTop + S.Row * Cell, WellLeft + (S.Col + 1) * Cell,
                     WellTop + (S.Row + 1) * Cell};
        InvalidateRect(To, &R, FALSE);
    }
}

bool Fits(const TFigure& F)
{
    for (const TSquare& S : F)
        if (S.Row < 0 || S.Row >= Rows || S.Col < 0 || S.Col >= Columns)
            return false;
    return true;
}

TFigure Shifted(int DRow, int DCol)
{
    TFigure Next = Figure;
    for (TSquare& S : Next)
        S = {S.Row + DRow, S.Col + DCol};
    return Next;
}

void Place(const TFigure& Next)
{
    DrawFigure(Window, false);
    Figure = Next;
    DrawFigure(Window, true);
}

// A figure that reaches the floor enters again at the top.
void Move(int DRow, int DCol)
{
    TFigure Next = Shifted(DRow, DCol);
    if (!Fits(Next)) {
        if (DRow == 0)
            return;
        Next = Shifted(-Figure[0].Row, 0);
    }
    Place(Next);
}

// A quarter turn about the second square.
void Turn()
{
    TFigure Next = Figure;
    const TSquare Pivot = Figure[1];
    for (TSquare& S : Next)
        S = {Pivot.Row + (S.Col - Pivot.Col), Pivot.Col - (S.Row - Pivot.Row)};
    if (Fits(Next))
        Place(Next);
}

void Fill(HDC Dc, int L, int T, int W, int H, COLORREF Colour)
{
    SetDCBrushColor(Dc, Colour);
    const RECT R{L, T, L + W, T + H};
    FillRect(Dc, &R, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void Bevels(HDC Dc, RECT Ring)
{
    const COLORREF Light = GetSysColor(COLOR_BTNHIGHLIGHT), Dark = GetSysColor(COLOR_BTNSHADOW);
    for (bool Raised : {true, false}) {
        const COLORREF TopLeft = Raised ? Light : Dark, BottomRight = Raised ? Dark : Light;
        const int L = Ring.left, T = Ring.top, R = Ring.right - 1, B = Ring.bottom - 1;
        Fill(Dc, L, T, R - L, 1, TopLeft);
        Fill(Dc, L, T, 1, B - T, TopLeft);
        Fill(Dc, L, B, R - L + 1, 1, BottomRight);
        Fill(Dc, R, T, 1, B - T + 1, BottomRight);
        InflateRect(&Ring, -1, -1);
    }
}

void Text(HDC Dc, HFONT Font, COLORREF Colour, RECT Area, const wchar_t* What, UINT Flags)
{
    SelectObject(Dc, Font);
    SetTextColor(Dc, Colour);
    DrawTextW(Dc, What, -1, &Area, DT_LEFT | DT_TOP | DT_NOPREFIX | Flags);
}

void Paint(HDC Dc, const RECT& Area)
{
    // The background, but for the well and the preview, which their images cover.
    const HRGN Back = CreateRectRgnIndirect(&Area);
    const HRGN Well = CreateRectRgn(WellLeft, WellTop, WellLeft + WellImage.Width, WellTop + WellImage.Height);
    const HRGN Preview = CreateRectRgn(PreviewLeft, PreviewTop, PreviewLeft + PreviewImage.Width,
                                       PreviewTop + PreviewImage.Height);
    CombineRgn(Back, Back, Well, RGN_DIFF);
    CombineRgn(Back, Back, Preview, RGN_DIFF);
    FillRgn(Dc, Back, GetSysColorBrush(COLOR_BTNFACE));
    DeleteObject(Back);
    DeleteObject(Well);
    DeleteObject(Preview);
    WellImage.Show(Dc, WellLeft, WellTop, Area);
    PreviewImage.Show(Dc, PreviewLeft, PreviewTop, Area);
    RECT Frames[] = {{5, 5, 249, 489}, {259, 5, 359, 105}}, Hit;
    for (const RECT& Ring : Frames)
        if (IntersectRect(&Hit, &Ring, &Area) && !(Area.left > Ring.left + 1 && Area.right < Ring.right - 1 &&
                                                    Area.top > Ring.top + 1 && Area.bottom < Ring.bottom - 1))
            Bevels(Dc, Ring);
    const RECT Texts{259, 125, 498, 456};
    if (!IntersectRect(&Hit, &Texts, &Area))
        return;
    SetBkMode(Dc, TRANSPARENT);
    const COLORREF Ink = GetSysColor(COLOR_WINDOWTEXT);
    Text(Dc, TextFont, Ink, {261, 128, 301, 145}, L"Очки:", 0);
    Text(Dc, ScoreFont, RGB(255, 0, 0), {302, 129, 342, 147}, L"0", 0);
    Text(Dc, TextFont, Ink, {261, 173, 492, 238}, L"Управление: стрелками, а пробел сбросит фигуру вниз", DT_WORDBREAK);
    Text(Dc, TextFont, Ink, {259, 237, 490, 430},
         L"Правила: соберите 5 квадратиков одинакового цвета в одну линию и получайте за это очки "
         L"(x10, т.е. 50 и более). Линия после этого уничтожится. За полностью собранный "
         L"горизонтальный ряд вы тоже получите очки (мало, всего 10 и цвет ряда тут не важен), "
         L"а ряд после этого будет уничтожен.",
         DT_WORDBREAK);
}

LRESULT CALLBACK WindowProc(HWND Hwnd, UINT Message, WPARAM WParam, LPARAM LParam)
{
    switch (Message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT Ps;
        HDC Dc = BeginPaint(Hwnd, &Ps);
        Paint(Dc, Ps.rcPaint);
        EndPaint(Hwnd, &Ps);
        return 0;
    }
    case WM_SIZE:
        SendMessageW(Status, WM_SIZE, 0, 0);
        return 0;
    case WM_TIMER:
        Move(1, 0);
        return 0;
    case WM_KEYDOWN:
        switch (WParam) {
        case VK_LEFT:  Move(0, -1); break;
        case VK_RIGHT: Move(0, 1); break;
        case VK_DOWN:  Move(1, 0); break;
        case VK_UP:    Turn(); break;
        case VK_SPACE:
            while (Fits(Shifted(1, 0)))
                Move(1, 0);
            break;
        default: break;
        }
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(Hwnd, Message, WParam, LParam);
    }
}

HFONT Face(int Height, bool Bold)
{
    LOGFONTW Log{};
    Log.lfHeight = -Height;
    Log.lfWeight = Bold ? FW_BOLD : FW_NORMAL;
    Log.lfCharSet = RUSSIAN_CHARSET;
    Log.lfPitchAndFamily = DEFAULT_PITCH | FF_SWISS;
    lstrcpyW(Log.lfFaceName, L"Liberation Sans");
    return CreateFontIndirectW(&Log);
}

} // namespace

int WINAPI WinMain(HINSTANCE Instance, HINSTANCE, LPSTR, int Show)
{
    INITCOMMONCONTROLSEX Controls{sizeof Controls, ICC_BAR_CLASSES};
    InitCommonControlsEx(&Controls);
    TextFont = Face(14, false);
    ScoreFont = Face(15, true);
    for (const TSquare& S : TFigure{{{0, 0}, {0, 1}, {0, 2}, {1, 2}}})
        PreviewImage.Square(S.Row, S.Col, 0x008000);
    for (const TSquare& S : Figure)
        WellImage.Square(S.Row, S.Col, 0x0000FF);

    WNDCLASSEXW Class{};
    Class.cbSize = sizeof Class;
    Class.lpfnWndProc = WindowProc;
    Class.hInstance = Instance;
    Class.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));     // the arrow
    Class.hIcon = LoadIconW(Instance, MAKEINTRESOURCEW(1));
    Class.lpszClassName = L"JobFloor";
    if (!RegisterClassExW(&Class) || !TextFont || !ScoreFont)
        return 1;
    const int Width = 540, Height = 590;
    Window = CreateWindowExW(0, Class.lpszClassName, L"Кубоцвет", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                             (GetSystemMetrics(SM_CXSCREEN) - Width) / 2, (GetSystemMetrics(SM_CYSCREEN) - Height) / 2,
                             Width, Height, nullptr, nullptr, Instance, nullptr);
    if (!Window)
        return 1;
    Status = CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0, 0, 0, 0, Window,
                             reinterpret_cast<HMENU>(UINT_PTR(StatusId)), Instance, nullptr);
    if (!Status)
        return 1;
    SendMessageW(Status, WM_SETFONT, reinterpret_cast<WPARAM>(TextFont), FALSE);
    SendMessageW(Status, SB_SIMPLE, TRUE, 0);
    SendMessageW(Status, SB_SETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(L"Кубоцвет 1.0 — игра команды «Кубоцвет», 2026"));
    if (!SetTimer(Window, 1, 500, nullptr))
        return 1;
    ShowWindow(Window, Show);
    UpdateWindow(Window);

    MSG Message;
    while (GetMessageW(&Message, nullptr, 0, 0) > 0) {
        TranslateMessage(&Message);
        DispatchMessageW(&Message);
    }
    return int(Message.wParam);
}
