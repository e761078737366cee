// The windows behind the controls on Windows. The state is the control's; each window's object
// here paints with it and handles what only Windows knows.
#pragma once

#include <optional>
#include <vector>

#include "platform/Forms.h"
#include "platform/win32/Convert.h"
#include "platform/win32/Handle.h"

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
// Children are painted by themselves, never over by their parent; no control takes the focus.
constexpr DWORD ChildStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;

// A sunken and a raised ring make a frame of two pixels.
class TPanelWindow : public TNativeWindow {
public:
    explicit TPanelWindow(TPanel& Panel) : TNativeWindow(&Panel), FPanel(Panel) {}
    void Paint(HDC Dc) override;
    COLORREF Background() const override;
    // The one colour this panel paints all over Area (in the game's pixels), if there is one.
    std::optional<COLORREF> SolidColorOver(const TRect& Area) const;
private:
    const TPanel& FPanel;
};

// Shows its image's canvas. The canvas's changes reach Windows as invalid rectangles just
// before the window paints.
class TImageWindow : public TNativeWindow {
public:
    explicit TImageWindow(TImage& Image) : TNativeWindow(&Image), FImage(Image) {}
    LRESULT Message(UINT Msg, WPARAM WParam, LPARAM LParam) override;
    void Paint(HDC Dc) override;
    void Invalidate(const TRect& R);
private:
    bool KeyShowsItself() const;
    void PaintPart(HDC Dc, const RECT& Part);
    TImage& FImage;
};

class TLabelWindow : public TNativeWindow {
public:
    explicit TLabelWindow(TLabel& Label) : TNativeWindow(&Label), FLabel(Label) {}
    void Paint(HDC Dc) override;
    void Rescaled() override;
    TFontHandle Measure;                // at scale 1
private:
    const TLabel& FLabel;
    TFontHandle FScreen;
};

// The common controls' status bar, kept along the bottom edge of its parent.
class TStatusWindow : public TNativeWindow {
public:
    explicit TStatusWindow(TStatusBar& Bar) : TNativeWindow(&Bar), FBar(Bar) {}
    void Place() override;
    void ParentResized() override { Place(); }
    void Rescaled() override;
    void Show();
private:
    TStatusBar& FBar;
    TFontHandle FScreen;
};

// A sizeable window with frame, title bar and system menu; Width and Height are its outer size.
class TFormWindow : public TNativeWindow {
public:
    explicit TFormWindow(TForm& Form) : TNativeWindow(&Form), FForm(Form) {}
    LRESULT Message(UINT Msg, WPARAM WParam, LPARAM LParam) override;
    void Paint(HDC Dc) override;
    COLORREF Background() const override;
    void Place() override;
    void Rescaled() override;
    TForm& Form() const { return FForm; }
private:
    void Centre();
    TForm& FForm;
    bool FPlaced = false;
};

// The form a window belongs to, or null when it is not one of the back end's.
TFormWindow* FormOf(HWND Window);
