// The windows behind the controls on Windows: each control's handle is a window whose object
// here keeps the properties it paints with.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Forms.h"
#include "platform/Tiles.h"
#include "platform/win32/Api.h"

// The game's pixels are squares of Scale × Scale pixels on the screen: a whole number, so the
// squares stay exact at any resolution. 1 at 96 dpi.
int Scale();
// Moves and repaints every window for a new scale.
void SetScale(int Value);

// What the back end's windows share. The object belongs to its control, which destroys the
// window before it deletes the object.
class TNativeWindow {
public:
    explicit TNativeWindow(TControl* Control) : Control(Control) {}
    virtual ~TNativeWindow();
    // Makes the window, of the back end's own class unless Class is given, and ties it to this.
    // What names it in the message of a program that cannot make it.
    HWND Create(const char* What, HWND Parent, DWORD Style, const wchar_t* Class = nullptr, DWORD ExStyle = 0);
    virtual LRESULT Message(UINT Msg, WPARAM WParam, LPARAM LParam);
    // Paints the window's client area, in the screen's pixels; WM_PAINT and WM_PRINTCLIENT.
    virtual void Paint(HDC) {}
    // The colour a child that shows its parent's background fills with.
    virtual COLORREF Background() const;
    // Puts the window where the control's bounds say, at the current scale.
    virtual void Place();
    // The window's parent has a new size.
    virtual void ParentResized() {}
    // The scale has changed: fonts and measures made for the old one are stale.
    virtual void Rescaled() {}

    TControl* Control;
    HWND Handle = nullptr;
};

TNativeWindow* NativeOf(HWND Window);
const std::vector<TNativeWindow*>& AllWindows();
template <class TWindow> TWindow* Native(const TControl* Control)
{
    return static_cast<TWindow*>(NativeOf(WindowOf(*Control)));
}
HWND ParentWindow(const TControl& Parent);

// A sunken and a raised ring make a frame of two pixels.
class TPanelWindow : public TNativeWindow {
public:
    using TNativeWindow::TNativeWindow;
    void Paint(HDC Dc) override;
    COLORREF Background() const override;
    TColor Color = clBtnFace;
    bool ParentBackground = true;
    TBevelCut Outer = bvRaised, Inner = bvNone;
};

// Shows its canvas, made at the control's size when first asked for. Changes of the canvas are
// gathered as tiles and handed to Windows as invalid rectangles just before the window paints.
class TImageWindow : public TNativeWindow {
public:
    using TNativeWindow::TNativeWindow;
    LRESULT Message(UINT Msg, WPARAM WParam, LPARAM LParam) override;
    void Paint(HDC Dc) override;
    TCanvas& Canvas();
    void FlushInvalid();
    bool Transparent = false;
    std::int64_t Repainted = 0;
private:
    void Invalidate(const TRect& R);
    void PaintPart(HDC Dc, const RECT& Part);
    std::unique_ptr<TCanvas> FCanvas;
    TDirtyTiles FDirty;
};

// A font for the screen at the current scale and one at scale 1 for measuring.
class TFontHandle {
public:
    ~TFontHandle();
    HFONT Get(const TFont& Font, int AtScale);
private:
    void Release();
    HFONT FHandle = nullptr;
    TFont FFont;
    int FScale = 0;
};

class TLabelWindow : public TNativeWindow {
public:
    using TNativeWindow::TNativeWindow;
    void Paint(HDC Dc) override;
    void Rescaled() override;
    const TFont& EffectiveFont() const;
    std::wstring Text() const;
    std::string Caption;
    TFont Font;
    bool OwnFont = false;
    TColor Color = clBtnFace;
    bool OwnColor = false;
    bool AutoSize = true, WordWrap = false;
    TFontHandle Screen, Measure;
};

// The common controls' status bar, kept along the bottom edge of its parent.
class TStatusWindow : public TNativeWindow {
public:
    using TNativeWindow::TNativeWindow;
    void Place() override;
    void ParentResized() override { Place(); }
    void Rescaled() override;
    void Show();
    bool SimplePanel = false;
    std::string SimpleText;
    std::function<void(int Left, int Top, int Width, int Height)> OnFollow;
    TFontHandle Screen;
};

// A sizeable window with frame, title bar and system menu; Width and Height are its outer size.
class TFormWindow : public TNativeWindow {
public:
    explicit TFormWindow(TForm& Form);
    LRESULT Message(UINT Msg, WPARAM WParam, LPARAM LParam) override;
    void Paint(HDC Dc) override;
    COLORREF Background() const override;
    void Place() override;
    void Rescaled() override;
    std::string Caption;
    TPosition Position = poDesigned;
    TColor Color = clBtnFace;
    TFont Font;
    TFontHandle Screen;
private:
    void Centre();
    TForm& FForm;
    bool FPlaced = false;
};

// The form a window belongs to, or null when it is not one of the back end's.
TFormWindow* FormOf(HWND Window);
