// The image on Windows: its canvas shown as it is, repainted tile by tile where it changed.
#include <optional>
#include <vector>

#include "platform/Backend.h"
#include "platform/win32/Classes.h"
#include "platform/win32/Made.h"
#include "platform/win32/Scale.h"

namespace {

// The canvas's rows of 0xFFRRGGBB are, byte for byte, a top-down 32-bit DIB.
BITMAPINFO DibOf(int Width, int Height)
{
    BITMAPINFO Info{};
    Info.bmiHeader.biSize = sizeof Info.bmiHeader;
    Info.bmiHeader.biWidth = Width;
    Info.bmiHeader.biHeight = -Height;
    Info.bmiHeader.biPlanes = 1;
    Info.bmiHeader.biBitCount = 32;
    Info.bmiHeader.biCompression = BI_RGB;
    return Info;
}

} // namespace

void TImageWindow::Invalidate(const TRect& R)
{
    const int S = Scale();
    const RECT Area{R.Left * S, R.Top * S, R.Right * S, R.Bottom * S};
    InvalidateRect(Handle, &Area, FALSE);
}

LRESULT TImageWindow::Message(UINT Msg, WPARAM WParam, LPARAM LParam)
{
    if (Msg != WM_PAINT)
        return TNativeWindow::Message(Msg, WParam, LParam);
    // Windows is about to paint the window: first it learns what the canvas has changed, then
    // each rectangle of what is invalid is painted by itself.
    FImage.FlushChanges([this](const TRect& R) { Invalidate(R); });
    HRGN Region = Made(CreateRectRgn(0, 0, 0, 0), "a region for what is to be painted (CreateRectRgn)");
    std::vector<RECT> Parts;
    if (GetUpdateRgn(Handle, Region, FALSE) > NULLREGION) {
        std::vector<char> Buffer(GetRegionData(Region, 0, nullptr));
        auto* Data = reinterpret_cast<RGNDATA*>(Buffer.data());
        if (!Buffer.empty() && GetRegionData(Region, DWORD(Buffer.size()), Data) != 0) {
            const auto* Rects = reinterpret_cast<const RECT*>(Data->Buffer);
            Parts.assign(Rects, Rects + Data->rdh.nCount);
        }
    }
    DeleteObject(Region);
    PAINTSTRUCT Ps;
    HDC Dc = Made(BeginPaint(Handle, &Ps), "a device context to paint a window in (BeginPaint)");
    if (FImage.HasCanvas())
        for (const RECT& Part : Parts)
            PaintPart(Dc, Part);
    EndPaint(Handle, &Ps);
    return 0;
}

void TImageWindow::Paint(HDC Dc)
{
    if (!FImage.HasCanvas())
        return;
    const int S = Scale();
    PaintPart(Dc, RECT{0, 0, FImage.Canvas().Width() * S, FImage.Canvas().Height() * S});
}

// The key colour is the canvas's bottom-left pixel. Where the parent is a panel that paints that
// one colour under the whole image, a keyed pixel would show only its own colour, and the image
// is drawn as opaque: no paint of the parent, no pass over the pixels, no bitmap at scale 1.
bool TImageWindow::KeyShowsItself() const
{
    const auto* Panel = dynamic_cast<const TPanelWindow*>(NativeOf(GetParent(Handle)));
    if (Panel == nullptr || !FImage.HasCanvas())
        return false;
    const std::optional<COLORREF> Under = Panel->SolidColorOver(
        {FImage.Left(), FImage.Top(), FImage.Left() + FImage.Width(), FImage.Top() + FImage.Height()});
    const TCanvas& Canvas = FImage.Canvas();
    const std::uint32_t Key = Canvas.Bits()[std::size_t(Canvas.Height() - 1) * Canvas.Width()];
    return Under && *Under == RGB((Key >> 16) & 0xFF, (Key >> 8) & 0xFF, Key & 0xFF);
}

// Part is in the screen's pixels. At scale 1 an opaque part goes to the screen straight from
// the canvas; otherwise the part is built in a bitmap of the screen's pixels first.
void TImageWindow::PaintPart(HDC Dc, const RECT& Asked)
{
    const int S = Scale();
    const TCanvas& Canvas = FImage.Canvas();
    const bool Transparent = FImage.Transparent() && !KeyShowsItself();
    RECT Part;
    const RECT Whole{0, 0, Canvas.Width() * S, Canvas.Height() * S};
    if (!IntersectRect(&Part, &Asked, &Whole))
        return;
    const int Width = Part.right - Part.left, Height = Part.bottom - Part.top;
    const std::uint32_t* Bits = Canvas.Bits();
    const int Stride = Canvas.Width();
    if (!Transparent && S == 1) {
        // The part's band of lines, given as a DIB of its own: no doubt about which line of a
        // top-down DIB a source origin means.
        const BITMAPINFO Info = DibOf(Stride, Height);
        SetDIBitsToDevice(Dc, Part.left, Part.top, DWORD(Width), DWORD(Height), Part.left, 0, 0, UINT(Height),
                          Bits + std::size_t(Part.top) * Stride, &Info, DIB_RGB_COLORS);
        return;
    }
    const BITMAPINFO Info = DibOf(Width, Height);
    void* PieceBits = nullptr;
    HBITMAP Piece = Made(CreateDIBSection(Dc, &Info, DIB_RGB_COLORS, &PieceBits, nullptr, 0),
                         "a bitmap to paint an image through (CreateDIBSection)");
    HDC Memory = Made(CreateCompatibleDC(Dc), "a device context to paint an image through (CreateCompatibleDC)");
    HGDIOBJ Old = SelectObject(Memory, Piece);
    auto* To = static_cast<std::uint32_t*>(PieceBits);
    std::uint32_t Key = 0;
    if (Transparent) {
        // Pixels of the key colour are left out, so the parent shows through them: the parent
        // paints itself into the piece first, shifted to where the part lies on it.
        Key = Bits[std::size_t(Canvas.Height() - 1) * Stride] | 0xFF000000u;
        if (TNativeWindow* Parent = NativeOf(GetParent(Handle))) {
            POINT Origin{Part.left, Part.top};
            MapWindowPoints(Handle, Parent->Handle, &Origin, 1);
            SetViewportOrgEx(Memory, -Origin.x, -Origin.y, nullptr);
            Parent->Paint(Memory);
            SetViewportOrgEx(Memory, 0, 0, nullptr);
        }
        GdiFlush();
    }
    for (int Y = 0; Y < Height; ++Y) {
        const std::uint32_t* From = Bits + std::size_t((Part.top + Y) / S) * Stride;
        std::uint32_t* Line = To + std::size_t(Y) * Width;
        for (int X = 0; X < Width; ++X) {
            const std::uint32_t Pixel = From[(Part.left + X) / S] | 0xFF000000u;
            if (!Transparent || Pixel != Key)
                Line[X] = Pixel;
        }
    }
    BitBlt(Dc, Part.left, Part.top, Width, Height, Memory, 0, 0, SRCCOPY);
    SelectObject(Memory, Old);
    DeleteDC(Memory);
    DeleteObject(Piece);
}

void* Backend::Make(TImage& Image)
{
    return (new TImageWindow(Image))->Create("an image (CreateWindowExW)", WindowOf(*Image.Parent()), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS);
}

void Backend::CanvasMade(TImage&) {}

void Backend::Invalidate(TImage& Image, const TRect& Rect)
{
    static_cast<TImageWindow*>(NativeOf(WindowOf(Image)))->Invalidate(Rect);
}

void Backend::Changed(TImage& Image, TChange)
{
    InvalidateRect(WindowOf(Image), nullptr, FALSE);
}
