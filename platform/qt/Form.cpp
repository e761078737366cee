// The form on Qt: a top-level widget fitted to the outer size asked for.
#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <optional>

#include "platform/Backend.h"
#include "platform/qt/Classes.h"
#include "platform/qt/Convert.h"

FormWidget::FormWidget(TForm& Form) : QWidget(nullptr), FForm(Form)
{
    setFocusPolicy(Qt::StrongFocus);
}

// While the window manager reparents the window, Qt may work the frame out from a parent that
// is not the frame yet, 1 × 1 pixels, and keep that reading until the window is next configured;
// the window's own platform window is asked afresh, and a reading with a side narrower than
// nothing or wider than any title bar is no frame.
std::optional<QSize> FormWidget::FrameSize() const
{
    const QMargins Margins = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    for (int Side : {Margins.left(), Margins.top(), Margins.right(), Margins.bottom()})
        if (Side < 0 || Side > MostFrame)
            return std::nullopt;
    return QSize(Margins.left() + Margins.right(), Margins.top() + Margins.bottom());
}

bool FormWidget::Fit()
{
    const std::optional<QSize> Frame = FrameSize();
    if (!Frame)
        return false;
    resize(FForm.Width() - Frame->width(), FForm.Height() - Frame->height());
    if (FForm.Position() == poScreenCenter && screen() != nullptr) {
        const QRect Screen = screen()->availableGeometry();
        move(Screen.x() + (Screen.width() - FForm.Width()) / 2, Screen.y() + (Screen.height() - FForm.Height()) / 2);
    }
    FFrame = *Frame;
    return true;
}

// Once more when the window manager has framed the window, and never again: from there on the
// player and the window manager decide the size and the place. A frame not yet known is asked
// for again a little later, for a window manager need not configure the window once more.
void FormWidget::FitFramed()
{
    if (FFit != TFit::Unframed || !isVisible())
        return;
    const std::optional<QSize> Frame = FrameSize();
    if (!Frame) {
        if (FRetries++ < 40)
            QTimer::singleShot(50, this, [this] { FitFramed(); });
        return;
    }
    if (*Frame != FFrame && Fit())
        FFit = TFit::Framed;
}

bool FormWidget::event(QEvent* Event)
{
    switch (Event->type()) {
    case QEvent::KeyPress:
        // Before the focus chain sees Tab or an arrow; the key stays unconsumed.
        if (const TKeyEvent& Handler = FForm.OnKeyDown()) {
            auto* Key = static_cast<QKeyEvent*>(Event);
            std::uint16_t Code = VirtualKey(*Key);
            Handler(&FForm, Code, ShiftState(Key->modifiers(), QApplication::mouseButtons()));
        }
        break;
    case QEvent::KeyRelease:
        KeySeen(*static_cast<QKeyEvent*>(Event));
        break;
    case QEvent::UpdateRequest:
        // Qt is about to paint the window: first it learns what the images have changed.
        ImageWidget::FlushAll(this);
        break;
    case QEvent::Show:
        if (FFit == TFit::None) {
            Fit();
            FFit = TFit::Unframed;
        }
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowActivate:
    case QEvent::Paint:
        // A window manager adds its frame only after the window is mapped, and tells nothing
        // but the window's new place, if anything.
        FitFramed();
        break;
    default:
        break;
    }
    return QWidget::event(Event);
}

void* Backend::Make(TForm& Form)
{
    return new FormWidget(Form);
}

void Backend::Place(TForm& Form)
{
    auto* Widget = static_cast<FormWidget*>(WidgetOf(Form));
    if (Widget->isVisible()) {
        Widget->Fit();
        return;
    }
    Widget->move(Form.Left(), Form.Top());
    Widget->resize(Form.Width(), Form.Height());
}

void Backend::Changed(TForm& Form, TChange What)
{
    QWidget* Widget = WidgetOf(Form);
    QPalette Palette = Widget->palette();
    switch (What) {
    case TChange::Caption:
        Widget->setWindowTitle(ToQString(Form.Caption()));
        break;
    case TChange::Color:
        Palette.setColor(QPalette::Window, ToQColor(Form.Color(), QApplication::palette()));
        Widget->setPalette(Palette);
        Widget->setAutoFillBackground(true);
        break;
    default:
        // The labels and the status bar that take the form's font take Qt's along with it.
        Widget->setFont(ToQFont(Form.Font()));
        Palette.setColor(QPalette::WindowText, ToQColor(Form.Font().Color, QApplication::palette()));
        Widget->setPalette(Palette);
        break;
    }
}

TRect Backend::ClientRect(const TForm& Form)
{
    const QWidget* Widget = WidgetOf(Form);
    return {0, 0, Widget->width(), Widget->height()};
}
