// The controls a form is built of: panels, images, labels and a status bar, each a rectangle
// in pixels on its parent.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/Canvas.h"
#include "platform/Codes.h"
#include "platform/Tiles.h"

class TObject {
public:
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TKeyEvent = std::function<void(TObject* Sender, std::uint16_t& Key, TShiftState Shift)>;

// A negative Height is the height of the characters in pixels.
struct TFont {
    std::string Name = "MS Sans Serif";
    int Height = -11;
    bool Bold = false;
    TColor Color = clWindowText;
};

enum TBevelCut { bvNone, bvLowered, bvRaised };
enum TPosition { poDesigned, poScreenCenter };

// A rectangle in pixels, relative to the parent's client area (a form's: on the screen).
class TControl : public TObject {
public:
    ~TControl() override;
    int Left() const { return FLeft; }     void SetLeft(int Value);
    int Top() const { return FTop; }       void SetTop(int Value);
    int Width() const { return FWidth; }   void SetWidth(int Value);
    int Height() const { return FHeight; } void SetHeight(int Value);
    TControl* Parent() const { return FParent; }   // none for a form
    // The back end's own object behind the control: a Qt widget on Linux, a window on Windows.
    void* Handle() const { return FHandle; }
    // Where the back end's object went by itself, as a status bar follows its parent: kept,
    // not applied.
    void Moved(int Left, int Top, int Width, int Height);
protected:
    TControl(TControl* Parent, int Width, int Height);
    // The back end's object, made once the control's own state stands, and put at its bounds.
    void Attach(void* Handle);
    virtual void BoundsChanged();          // moves the object to the bounds asked for
private:
    TControl* FParent;
    void* FHandle = nullptr;
    int FLeft = 0, FTop = 0, FWidth, FHeight;
};

// A raised outer and a lowered inner bevel make a frame of two pixels.
class TPanel : public TControl {
public:
    explicit TPanel(TControl& Parent);
    TColor Color() const { return FColor; }                        void SetColor(TColor Value);
    bool ParentBackground() const { return FParentBackground; }    void SetParentBackground(bool Value);
    TBevelCut BevelOuter() const { return FBevelOuter; }           void SetBevelOuter(TBevelCut Value);
    TBevelCut BevelInner() const { return FBevelInner; }           void SetBevelInner(TBevelCut Value);
    // Every back end paints without flicker already, so the flag asks for nothing more.
    void SetDoubleBuffered(bool) {}
private:
    TColor FColor = clBtnFace;
    bool FParentBackground = true;
    TBevelCut FBevelOuter = bvRaised, FBevelInner = bvNone;
};

// Shows a canvas of its own size, made when it is first asked for; each change of the canvas
// repaints just the 8 × 8 tiles it touched, at the window's next paint. Transparent: pixels of
// the colour of the canvas's bottom-left pixel let the parent show through.
class TImage : public TControl {
public:
    explicit TImage(TControl& Parent);
    TCanvas& Canvas();
    bool HasCanvas() const { return FCanvas != nullptr; }
    bool Transparent() const { return FTransparent; }              void SetTransparent(bool Value);
    // All pixels this image has asked the screen to repaint: every change of the canvas counts
    // all it painted, a pixel painted twice twice.
    std::int64_t RepaintedPixels() const { return FRepainted; }
    // For the back end, just before the window paints: each band of the canvas changed since
    // the last time, as few rectangles as the tiles allow.
    void FlushChanges(const std::function<void(const TRect&)>& Emit) { FDirty.Flush(Emit); }
private:
    bool FTransparent = false;
    std::unique_ptr<TCanvas> FCanvas;
    TDirtyTiles FDirty;
    std::int64_t FRepainted = 0;
};

class TLabel : public TControl {
public:
    explicit TLabel(TControl& Parent);
    const std::string& Caption() const { return FCaption; }        void SetCaption(const std::string& Value);
    // A label's own font or colour stops it from taking its parent's; until then Font() is
    // the form's.
    const TFont& Font() const;                                      void SetFont(const TFont& Value);
    bool ParentFont() const { return !FOwnFont; }
    TColor Color() const { return FColor; }                        void SetColor(TColor Value);
    bool ParentColor() const { return !FOwnColor; }
    bool AutoSize() const { return FAutoSize; }    void SetAutoSize(bool Value);   // on: sized to its text
    bool WordWrap() const { return FWordWrap; }    void SetWordWrap(bool Value);
private:
    std::string FCaption;
    TFont FFont;
    TColor FColor = clBtnFace;
    bool FOwnFont = false, FOwnColor = false;
    bool FAutoSize = true, FWordWrap = false;
};

// One line of text along the bottom of the form, across its whole width, 19 pixels high.
class TStatusBar : public TControl {
public:
    explicit TStatusBar(TControl& Parent);
    bool SimplePanel() const { return FSimplePanel; }              void SetSimplePanel(bool Value);
    const std::string& SimpleText() const { return FSimpleText; }  void SetSimpleText(const std::string& Value);
protected:
    void BoundsChanged() override;         // the alignment wins over any bounds asked for
private:
    bool FSimplePanel = false;
    std::string FSimpleText;
};
