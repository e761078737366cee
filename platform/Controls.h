// The controls a form is built of: panels, images, labels and a status bar, each a rectangle
// in pixels on its parent.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/Canvas.h"
#include "platform/Codes.h"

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
    // The back end's own object behind the control: a Qt widget on Linux, a window on Windows.
    void* Handle() const { return FHandle; }
protected:
    TControl(void* Handle, int Width, int Height);
    virtual void BoundsChanged();          // moves the widget to the bounds asked for
    void StoreBounds(int Left, int Top, int Width, int Height);   // where it went by itself
private:
    void* FHandle;
    int FLeft = 0, FTop = 0, FWidth, FHeight;
};

// A raised outer and a lowered inner bevel make a frame of two pixels.
class TPanel : public TControl {
public:
    explicit TPanel(TControl& Parent);
    TColor Color() const;                  void SetColor(TColor Value);
    bool ParentBackground() const;         void SetParentBackground(bool Value);
    TBevelCut BevelOuter() const;          void SetBevelOuter(TBevelCut Value);
    TBevelCut BevelInner() const;          void SetBevelInner(TBevelCut Value);
    // Every back end paints without flicker already, so the flag asks for nothing more.
    void SetDoubleBuffered(bool) {}
};

// Shows a canvas of its own size, made when it is first asked for; each change of the canvas
// repaints just the 8 × 8 tiles it touched, at the window's next paint. Transparent: pixels of
// the colour of the canvas's bottom-left pixel let the parent show through.
class TImage : public TControl {
public:
    explicit TImage(TControl& Parent);
    TCanvas& Canvas();
    bool Transparent() const;              void SetTransparent(bool Value);
    // All pixels this image has asked the screen to repaint: every change of the canvas counts
    // all it painted, a pixel painted twice twice.
    std::int64_t RepaintedPixels() const;
};

class TLabel : public TControl {
public:
    explicit TLabel(TControl& Parent);
    const std::string& Caption() const;    void SetCaption(const std::string& Value);
    // A label's own font or colour stops it from taking its parent's.
    const TFont& Font() const;             void SetFont(const TFont& Value);
    TColor Color() const;                  void SetColor(TColor Value);
    bool AutoSize() const;                 void SetAutoSize(bool Value);   // on: sized to its text
    bool WordWrap() const;                 void SetWordWrap(bool Value);
};

// One line of text along the bottom of the form, across its whole width, 19 pixels high.
class TStatusBar : public TControl {
public:
    explicit TStatusBar(TControl& Parent);
    bool SimplePanel() const;              void SetSimplePanel(bool Value);
    const std::string& SimpleText() const; void SetSimpleText(const std::string& Value);
protected:
    void BoundsChanged() override;         // the alignment wins over any bounds asked for
};
