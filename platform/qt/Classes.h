// The Qt widgets behind the controls. The state is the control's; a widget paints with it and
// handles what only Qt knows.
#pragma once

#include <QImage>
#include <QLabel>
#include <QStatusBar>
#include <QWidget>

#include <functional>
#include <optional>

#include "platform/Forms.h"
#include "platform/qt/Handle.h"

class QKeyEvent;

class PanelWidget : public QWidget {
public:
    PanelWidget(TPanel& Panel, QWidget* Parent) : QWidget(Parent), FPanel(Panel) {}
    // The one colour the panel paints all over Area, inside its bevels; none when its
    // parent shows through or Area reaches a bevel.
    std::optional<QRgb> SolidColorOver(const QRect& Area) const;
protected:
    void paintEvent(QPaintEvent* Event) override;
private:
    const TPanel& FPanel;
};

// Shows its image's canvas. The canvas's changes reach Qt as one region just before the window
// paints.
class ImageWidget : public QWidget {
public:
    ImageWidget(TImage& Image, QWidget* Parent);
    ~ImageWidget() override;
    void CanvasMade();
    void FlushInvalid();
    // Drawn opaque when it is, or when what would show through its key colour is that very
    // colour; keyed otherwise.
    void ChooseDrawing();
    // Hands every image of Window its changes; the window calls it before each paint.
    static void FlushAll(const QWidget* Window);
protected:
    void paintEvent(QPaintEvent* Event) override;
private:
    bool KeyShowsItself() const;
    TImage& FImage;
    QImage FView;                       // the canvas's own pixels, not a copy
};

class LabelWidget : public QLabel {
public:
    explicit LabelWidget(QWidget* Parent);
};

// A sizeable window; its client area is fitted so that the outer size, frame included,
// is the one asked for.
class FormWidget : public QWidget {
public:
    explicit FormWidget(TForm& Form);
    bool Fit();                         // false, and nothing done, while the frame is unknown
    void FitFramed();
protected:
    bool event(QEvent* Event) override;
private:
    TForm& FForm;
    std::optional<QSize> FrameSize() const;
    static constexpr int MostFrame = 200;   // pixels of frame and title bar on any one side
    QSize FFrame;
    int FRetries = 0;                   // times the frame was asked for again, not yet known
    enum class TFit { None, Unframed, Framed } FFit = TFit::None;   // how often the outer size was fitted
};

// Follows the bottom edge of its parent across its whole width.
class StatusWidget : public QStatusBar {
public:
    StatusWidget(TStatusBar& Bar, QWidget* Parent);
    void Follow();
protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
private:
    TStatusBar& FBar;
};

// Gives every window of the application its icon.
void SetApplicationIcon();
// Runs Open, which makes the application object. Where it cannot open its display, one line
// says which display it was and the program ends with status 1; otherwise what Qt said on the
// way is passed on.
void OpenDisplay(const std::function<void()>& Open);
// Keys seen by the main window, so that the message box can tell a held key from a fresh press.
void KeySeen(const QKeyEvent& Event);
