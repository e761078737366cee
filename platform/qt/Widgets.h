// The Qt widgets behind the controls: each keeps the properties it paints with.
#pragma once

#include <QImage>
#include <QLabel>
#include <QStatusBar>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Forms.h"
#include "platform/Tiles.h"
#include "platform/qt/Native.h"

class PanelWidget : public QWidget {
public:
    using QWidget::QWidget;
    TColor Color = clBtnFace;
    bool ParentBackground = true;
    TBevelCut Outer = bvRaised, Inner = bvNone;
    // The one colour the panel paints all over Area, inside its bevels; none when its
    // parent shows through or Area reaches a bevel.
    std::optional<QRgb> SolidColorOver(const QRect& Area) const;
protected:
    void paintEvent(QPaintEvent* Event) override;
};

// Shows its canvas, made at the widget's size when first asked for. Changes of the canvas are
// gathered as tiles and handed to Qt as one region just before the window paints.
class ImageWidget : public QWidget {
public:
    explicit ImageWidget(QWidget* Parent);
    ~ImageWidget() override;
    TCanvas& Canvas();
    void SetTransparent(bool Value);
    void FlushInvalid();
    // Drawn opaque when it is, or when what would show through its key colour is that very
    // colour; keyed otherwise.
    void ChooseDrawing();
    // Hands every image of Window its changes; the window calls it before each paint.
    static void FlushAll(const QWidget* Window);

    bool Transparent = false;
    std::int64_t Repainted = 0;
protected:
    void paintEvent(QPaintEvent* Event) override;
private:
    void Invalidate(const TRect& R);
    bool KeyShowsItself() const;
    std::unique_ptr<TCanvas> FCanvas;
    QImage FView;                       // the canvas's own pixels, not a copy
    TDirtyTiles FDirty;
};

class LabelWidget : public QLabel {
public:
    explicit LabelWidget(QWidget* Parent);
    void Refresh();
    std::string Caption;
    TFont Font;
    bool OwnFont = false;
    TColor Color = clBtnFace;
    bool AutoSize = true, WordWrap = false;
};

// A sizeable window; its client area is fitted so that the outer size, frame included,
// is the one asked for.
class FormWidget : public QWidget {
public:
    explicit FormWidget(TForm& Form);
    bool Fit();                         // false, and nothing done, while the frame is unknown
    void FitFramed();
    std::string Caption;
    TPosition Position = poDesigned;
    TColor Color = clBtnFace;
    TFont Font;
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
    explicit StatusWidget(QWidget* Parent);
    void Follow();
    bool SimplePanel = false;
    std::string SimpleText;
    std::function<void(const QRect&)> OnFollow;
protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
};

// Gives every window of the application its icon.
void SetApplicationIcon();

template <class TWidget> TWidget* Native(const TControl* Control)
{
    return static_cast<TWidget*>(Control->Handle());
}
