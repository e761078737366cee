// The controls' state, kept here once for every back end; the back end hears of each change.
#include "platform/Controls.h"

#include "platform/Backend.h"
#include "platform/Forms.h"

// -- TControl --------------------------------------------------------------------------------

TControl::TControl(TControl* Parent, int Width, int Height) : FParent(Parent), FWidth(Width), FHeight(Height) {}

TControl::~TControl()
{
    if (FHandle != nullptr)
        Backend::Destroy(*this);
}

void TControl::Attach(void* Handle)
{
    FHandle = Handle;
    Backend::Place(*this);
}

void TControl::SetLeft(int Value)   { FLeft = Value;   BoundsChanged(); }
void TControl::SetTop(int Value)    { FTop = Value;    BoundsChanged(); }
void TControl::SetWidth(int Value)  { FWidth = Value;  BoundsChanged(); }
void TControl::SetHeight(int Value) { FHeight = Value; BoundsChanged(); }

void TControl::BoundsChanged()
{
    Backend::Place(*this);
}

void TControl::Moved(int Left, int Top, int Width, int Height)
{
    FLeft = Left;
    FTop = Top;
    FWidth = Width;
    FHeight = Height;
}

// -- TPanel ----------------------------------------------------------------------------------

TPanel::TPanel(TControl& Parent) : TControl(&Parent, 185, 41)
{
    Attach(Backend::Make(*this));
}

// The back end repaints what shows the change: the panel, and with its background its children.
void TPanel::SetColor(TColor Value) { FColor = Value; Backend::Changed(*this, Backend::TChange::Color); }
void TPanel::SetParentBackground(bool Value) { FParentBackground = Value; Backend::Changed(*this, Backend::TChange::Color); }
void TPanel::SetBevelOuter(TBevelCut Value) { FBevelOuter = Value; Backend::Changed(*this, Backend::TChange::Look); }
void TPanel::SetBevelInner(TBevelCut Value) { FBevelInner = Value; Backend::Changed(*this, Backend::TChange::Look); }

// -- TImage ----------------------------------------------------------------------------------

TImage::TImage(TControl& Parent) : TControl(&Parent, 105, 105)
{
    Attach(Backend::Make(*this));
}

// The first change after a paint goes to the window system at once, which makes it ask for the
// next paint; the rest wait as tiles until then. R lies on the canvas, which clips before it tells.
TCanvas& TImage::Canvas()
{
    if (!FCanvas) {
        FCanvas = std::make_unique<TCanvas>(Width(), Height());
        FDirty.Reset(FCanvas->Width(), FCanvas->Height());
        FCanvas->SetOnChange([this](const TRect& R) {
            FRepainted += std::int64_t(R.Right - R.Left) * (R.Bottom - R.Top);
            if (!Backend::Showing(*this))
                return;     // a hidden control is painted whole when it is shown
            if (FDirty.Mark(R))
                Backend::Invalidate(*this, R);
        });
        Backend::CanvasMade(*this);
    }
    return *FCanvas;
}

void TImage::SetTransparent(bool Value)
{
    FTransparent = Value;
    Backend::Changed(*this, Backend::TChange::Look);
}

// -- TLabel ----------------------------------------------------------------------------------

TLabel::TLabel(TControl& Parent) : TControl(&Parent, 65, 17)
{
    Attach(Backend::Make(*this));
}

// Panels have no font of their own: a label without one takes its form's.
const TFont& TLabel::Font() const
{
    if (FOwnFont)
        return FFont;
    const TControl* Top = this;
    while (Top->Parent() != nullptr)
        Top = Top->Parent();
    const auto* Form = dynamic_cast<const TForm*>(Top);
    return Form != nullptr ? Form->Font() : FFont;
}

void TLabel::SetCaption(const std::string& Value)
{
    FCaption = Value;
    Backend::Changed(*this, Backend::TChange::Caption);
    if (FAutoSize)
        SetAutoSize(true);
}

void TLabel::SetFont(const TFont& Value)
{
    FFont = Value;
    FOwnFont = true;
    Backend::Changed(*this, Backend::TChange::Font);
    if (FAutoSize)
        SetAutoSize(true);
}

void TLabel::SetColor(TColor Value)
{
    FColor = Value;
    FOwnColor = true;
    Backend::Changed(*this, Backend::TChange::Color);
}

void TLabel::SetAutoSize(bool Value)
{
    FAutoSize = Value;
    if (!Value)
        return;
    const TRect Text = Backend::TextRect(*this);
    SetWidth(Text.Right - Text.Left);
    SetHeight(Text.Bottom - Text.Top);
}

void TLabel::SetWordWrap(bool Value)
{
    FWordWrap = Value;
    Backend::Changed(*this, Backend::TChange::Caption);
}

// -- TStatusBar ------------------------------------------------------------------------------

TStatusBar::TStatusBar(TControl& Parent) : TControl(&Parent, Parent.Width(), 19)
{
    Attach(Backend::Make(*this));
    Backend::Place(*this);
}

void TStatusBar::BoundsChanged()
{
    Backend::Place(*this);
}

void TStatusBar::SetSimplePanel(bool Value)
{
    FSimplePanel = Value;
    Backend::Changed(*this, Backend::TChange::Caption);
}

void TStatusBar::SetSimpleText(const std::string& Value)
{
    FSimpleText = Value;
    Backend::Changed(*this, Backend::TChange::Caption);
}
