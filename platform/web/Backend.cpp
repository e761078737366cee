// The web back end: every control an element of the page, the images canvases that take just
// the tiles that changed, the timer the browser's, the event loop the browser's own.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <span>
#include <vector>

#include "platform/Backend.h"
#include "platform/web/Box.h"
#include "platform/web/Page.h"

std::function<void(const std::string& Text, const std::string& Caption, int Flags)> BoxShownWithoutPage;

namespace {

enum TKind { kForm, kPanel, kImage, kLabel, kStatus };

struct TNode {
    int Id;
    TControl* Control;
};

std::vector<TImage*> Images;    // every image, for the frame to take their changes
std::vector<TControl*> Texts;   // every label and status bar, which may take the form's font
TForm* Shown = nullptr;         // the form on the page, once Run has shown it

int IdOf(const TControl& Control) { return static_cast<TNode*>(Control.Handle())->Id; }

void* MakeNode(TControl& Control, TKind Kind)
{
    const int Parent = Control.Parent() != nullptr ? IdOf(*Control.Parent()) : 0;
    return new TNode{kv_node(Kind, Parent), &Control};
}

// The page's two faces, as the build cut them from Liberation Sans.
struct TAdvance {
    char32_t Code;
    int Units;
};
struct TKern {
    char32_t First, Second;
    int Units;
};
#include "Metrics.inc"

struct TFace {
    std::span<const TAdvance> Advances;
    std::span<const TKern> Kerns;
};
constexpr TFace Regular{RegularAdvances, RegularKerns}, Bold{BoldAdvances, BoldKerns};

// The next character of UTF-8 text; a byte that starts no character counts as one of its own.
char32_t NextCode(const std::string& Text, std::size_t& At)
{
    const auto Lead = static_cast<unsigned char>(Text[At++]);
    const int More = Lead >= 0xF0 ? 3 : Lead >= 0xE0 ? 2 : Lead >= 0xC0 ? 1 : 0;
    char32_t Code = More == 0 ? Lead : Lead & (0x3F >> More);
    for (int K = 0; K < More && At < Text.size() && (static_cast<unsigned char>(Text[At]) & 0xC0) == 0x80; ++K)
        Code = (Code << 6) | (static_cast<unsigned char>(Text[At++]) & 0x3F);
    return Code;
}

int AdvanceOf(const TFace& Face, char32_t Code)
{
    const auto It = std::lower_bound(Face.Advances.begin(), Face.Advances.end(), Code,
                                     [](const TAdvance& A, char32_t C) { return A.Code < C; });
    // A character the faces lack comes from the browser's fallback: about this wide.
    return It != Face.Advances.end() && It->Code == Code ? It->Units : UnitsPerEm * 55 / 100;
}

int KernOf(const TFace& Face, char32_t First, char32_t Second)
{
    const auto It = std::lower_bound(Face.Kerns.begin(), Face.Kerns.end(), std::pair(First, Second),
                                     [](const TKern& K, const std::pair<char32_t, char32_t>& P) {
                                         return std::pair(K.First, K.Second) < P;
                                     });
    return It != Face.Kerns.end() && It->First == First && It->Second == Second ? It->Units : 0;
}

// The desktop's line spacing: the face's ascent and descent, each rounded, and a pixel.
int LineHeight(int Pixels)
{
    return (Pixels * Ascent + UnitsPerEm / 2) / UnitsPerEm + (Pixels * Descent + UnitsPerEm / 2) / UnitsPerEm + 1;
}

// The caption's extent as the browser sets it: each line its characters' advances, kerned, in
// whole pixels that hold it, and the lines' spacing; a line break is "\n" or "\r\n".
TRect Extent(const std::string& Text, int Pixels, bool IsBold)
{
    const TFace& Face = IsBold ? Bold : Regular;
    int Widest = 0, Units = 0, Lines = 1;
    char32_t Before = 0;
    for (std::size_t At = 0; At < Text.size();) {
        const char32_t Code = NextCode(Text, At);
        if (Code == '\r' && At < Text.size() && Text[At] == '\n')
            continue;
        if (Code == '\n') {
            Widest = std::max(Widest, Units);
            Units = 0;
            Before = 0;
            ++Lines;
            continue;
        }
        Units += AdvanceOf(Face, Code) + (Before != 0 ? KernOf(Face, Before, Code) : 0);
        Before = Code;
    }
    Widest = std::max(Widest, Units);
    return {0, 0, (Widest * Pixels + UnitsPerEm - 1) / UnitsPerEm, Lines * LineHeight(Pixels)};
}

int FontPixels(const TFont& Font) { return Font.Height < 0 ? -Font.Height : Font.Height; }

void ShowText(const TLabel& Label)
{
    const TFont& Font = Label.Font();
    const int Pixels = FontPixels(Font);
    kv_text(IdOf(Label), Label.Caption().c_str(), Pixels, LineHeight(Pixels), Font.Bold, Font.Color,
            Label.ParentColor() ? -1 : Label.Color(), Label.WordWrap());
}

void ShowText(const TStatusBar& Bar, const TFont& Font)
{
    const int Pixels = FontPixels(Font);
    kv_text(IdOf(Bar), Bar.SimplePanel() ? Bar.SimpleText().c_str() : "", Pixels, LineHeight(Pixels), Font.Bold,
            Font.Color, -1, false);
}

const TForm* FormOf(const TControl& Control)
{
    const TControl* Top = &Control;
    while (Top->Parent() != nullptr)
        Top = Top->Parent();
    return dynamic_cast<const TForm*>(Top);
}

std::vector<std::uint32_t> Scratch;

// 0xFFRRGGBB to the bytes R, G, B, A of a little-endian word.
constexpr std::uint32_t Rgba(std::uint32_t Pixel)
{
    return (Pixel & 0xFF00FF00u) | ((Pixel >> 16) & 0xFFu) | ((Pixel & 0xFFu) << 16);
}

// R of the image's canvas into its element, each pixel an N × N block of the screen's; pixels of
// the key colour, the bottom-left pixel's, of a transparent image let the panel show. A row at
// scale 1 is one plain loop, which the compiler turns into one of four pixels at a time.
void Put(TImage& Image, const TRect& R)
{
    const TCanvas& Canvas = Image.Canvas();
    const int N = kv_scale(), Count = R.Right - R.Left, Width = Count * N, Height = (R.Bottom - R.Top) * N;
    Scratch.resize(std::size_t(Width) * std::size_t(Height));
    const std::uint32_t Key = Image.Transparent()
                                  ? Canvas.Bits()[std::size_t(Canvas.Height() - 1) * std::size_t(Canvas.Width())] | 0xFF000000u
                                  : 0;     // no opaque pixel is 0
    for (int Y = R.Top; Y < R.Bottom; ++Y) {
        const std::uint32_t* From = Canvas.Bits() + std::size_t(Y) * std::size_t(Canvas.Width()) + R.Left;
        std::uint32_t* To = Scratch.data() + std::size_t(Y - R.Top) * N * std::size_t(Width);
        if (N == 1) {
            for (int X = 0; X < Count; ++X) {
                const std::uint32_t Pixel = From[X] | 0xFF000000u;
                To[X] = Pixel == Key ? 0 : Rgba(Pixel);
            }
            continue;
        }
        std::uint32_t* Out = To;
        for (int X = 0; X < Count; ++X) {
            const std::uint32_t Pixel = From[X] | 0xFF000000u;
            Out = std::fill_n(Out, N, Pixel == Key ? 0 : Rgba(Pixel));
        }
        for (int Copy = 1; Copy < N; ++Copy)
            std::copy_n(To, Width, To + std::size_t(Copy) * std::size_t(Width));
    }
    kv_put(IdOf(Image), Scratch.data(), Width, Height, R.Left * N, R.Top * N);
}

} // namespace

// The page's frame: each image hands over the tiles changed since the last one.
extern "C" EMSCRIPTEN_KEEPALIVE void kv_flush()
{
    for (TImage* Image : Images)
        if (Image->HasCanvas())
            Image->FlushChanges([Image](const TRect& R) { Put(*Image, R); });
}

// The form is put on the page, or the screen's scale has changed: every canvas whole.
extern "C" EMSCRIPTEN_KEEPALIVE void kv_repaint_all()
{
    for (TImage* Image : Images)
        if (Image->HasCanvas()) {
            Image->FlushChanges([](const TRect&) {});
            Put(*Image, {0, 0, Image->Canvas().Width(), Image->Canvas().Height()});
        }
}

extern "C" EMSCRIPTEN_KEEPALIVE void kv_key(TForm* Form, int Code, int Shift)
{
    if (const TKeyEvent& Handler = Form->OnKeyDown()) {
        std::uint16_t Key = static_cast<std::uint16_t>(Code);
        Handler(Form, Key, Shift ? ssShift : TShiftState(0));
    }
}

extern "C" EMSCRIPTEN_KEEPALIVE void kv_tick(TTimer* Timer)
{
    Timer->Tick();
}

namespace Backend {

void Destroy(TControl& Control)
{
    auto* Node = static_cast<TNode*>(Control.Handle());
    std::erase(Images, static_cast<TImage*>(Node->Control));
    std::erase(Texts, Node->Control);
    if (Node->Control == Shown)
        Shown = nullptr;
    kv_free(Node->Id);
    delete Node;
}

void Place(TControl& Control)
{
    kv_place(IdOf(Control), Control.Left(), Control.Top(), Control.Width(), Control.Height());
}

// Until the form is on the page nothing is painted; showing it paints every canvas whole.
bool Showing(const TControl& Control)
{
    return Shown != nullptr && FormOf(Control) == Shown;
}

// -- TPanel

void* Make(TPanel& Panel)
{
    void* Node = MakeNode(Panel, kPanel);
    kv_panel(static_cast<TNode*>(Node)->Id, Panel.ParentBackground() ? -1 : Panel.Color(), Panel.BevelOuter(),
             Panel.BevelInner());
    return Node;
}

void Changed(TPanel& Panel, TChange)
{
    kv_panel(IdOf(Panel), Panel.ParentBackground() ? -1 : Panel.Color(), Panel.BevelOuter(), Panel.BevelInner());
}

// -- TImage

void* Make(TImage& Image)
{
    Images.push_back(&Image);
    return MakeNode(Image, kImage);
}

void CanvasMade(TImage&) {}

void Changed(TImage& Image, TChange)
{
    if (Image.HasCanvas() && Showing(Image))
        Put(Image, {0, 0, Image.Canvas().Width(), Image.Canvas().Height()});
}

void Invalidate(TImage&, const TRect&)
{
    kv_request_frame();
}

// -- TLabel

void* Make(TLabel& Label)
{
    Texts.push_back(&Label);
    return MakeNode(Label, kLabel);
}

void Changed(TLabel& Label, TChange)
{
    ShowText(Label);
}

TRect TextRect(const TLabel& Label)
{
    return Extent(Label.Caption(), FontPixels(Label.Font()), Label.Font().Bold);
}

// -- TStatusBar

void* Make(TStatusBar& Bar)
{
    Texts.push_back(&Bar);
    return MakeNode(Bar, kStatus);
}

void Place(TStatusBar& Bar)
{
    const TControl& Parent = *Bar.Parent();
    const TRect Client = dynamic_cast<const TForm*>(&Parent) != nullptr
                             ? ClientRect(static_cast<const TForm&>(Parent))
                             : TRect{0, 0, Parent.Width(), Parent.Height()};
    const int Height = 19;
    Bar.Moved(0, Client.Bottom - Height, Client.Right, Height);
    kv_place(IdOf(Bar), Bar.Left(), Bar.Top(), Bar.Width(), Bar.Height());
}

void Changed(TStatusBar& Bar, TChange)
{
    if (const TForm* Form = FormOf(Bar))
        ShowText(Bar, Form->Font());
}

// -- TForm: the page has no frame, so the client area is the whole form.

void* Make(TForm& Form)
{
    return MakeNode(Form, kForm);
}

void Place(TForm& Form)
{
    kv_place(IdOf(Form), 0, 0, Form.Width(), Form.Height());
}

// The controls taking the form's font follow it; the page's title is the caption.
void Changed(TForm& Form, TChange What)
{
    switch (What) {
    case TChange::Caption:
        kv_title(Form.Caption().c_str());
        break;
    case TChange::Color:
        kv_form_color(IdOf(Form), Form.Color());
        break;
    case TChange::Font:
        for (TControl* Text : Texts) {
            if (FormOf(*Text) != &Form)
                continue;
            if (auto* Label = dynamic_cast<TLabel*>(Text); Label != nullptr && Label->ParentFont())
                ShowText(*Label);
            else if (auto* Bar = dynamic_cast<TStatusBar*>(Text))
                ShowText(*Bar, Form.Font());
        }
        break;
    default:
        break;
    }
}

TRect ClientRect(const TForm& Form)
{
    return {0, 0, Form.Width(), Form.Height()};
}

// -- TTimer

void* Make(TTimer&)
{
    return new bool(false);
}

void Destroy(TTimer& Timer)
{
    Stop(Timer);
    delete static_cast<bool*>(Timer.Handle());
}

void Start(TTimer& Timer)
{
    kv_timer_start(&Timer, static_cast<int>(Timer.Interval()));
    *static_cast<bool*>(Timer.Handle()) = true;
}

void Stop(TTimer& Timer)
{
    if (Timer.Handle() == nullptr)
        return;
    kv_timer_stop(&Timer);
    *static_cast<bool*>(Timer.Handle()) = false;
}

bool Running(const TTimer& Timer)
{
    return *static_cast<const bool*>(Timer.Handle());
}

// -- TApplication

void* Open()
{
    return nullptr;
}

void Close(void*) {}

// The browser runs the events: the form goes on the page and the program's main returns into
// it with everything left standing.
bool Run(TApplication& Application)
{
    TForm& Form = *Application.MainForm();
    Shown = &Form;
    kv_show(&Form);
    return false;
}

// Shown and left to the page: the box closes itself, and the game, over by then, waits for
// nothing it answers.
int MessageBox(const TForm*, const std::string& Text, const std::string& Caption, int Flags)
{
    if (BoxShownWithoutPage) {
        // A copy runs: the answer may take itself away.
        const auto Told = BoxShownWithoutPage;
        Told(Text, Caption, Flags);
        return IDOK;
    }
    kv_box(Text.c_str(), Caption.c_str(), (Flags & MB_ICONINFORMATION) != 0, BoxGuardMs);
    return IDOK;
}

} // namespace Backend
