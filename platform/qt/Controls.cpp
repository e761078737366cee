// Panels, labels and the status bar on Qt.
#include <QFontMetrics>
#include <QPainter>
#include <QPaintEvent>

#include "platform/Backend.h"
#include "platform/qt/Classes.h"
#include "platform/qt/Convert.h"

// -- TPanel ----------------------------------------------------------------------------------

namespace {

// One ring of a bevel: the light sides top and left, the dark sides bottom and right
// (swapped when lowered); the dark sides own the top-right and bottom-left corners.
void DrawBevel(QPainter& Painter, const QPalette& Palette, const QRect& Ring, bool Raised)
{
    const QColor Light = Palette.color(QPalette::Light), Dark = Palette.color(QPalette::Dark);
    const QColor TopLeft = Raised ? Light : Dark, BottomRight = Raised ? Dark : Light;
    const int L = Ring.left(), T = Ring.top(), R = Ring.right(), B = Ring.bottom();
    Painter.fillRect(L, T, R - L, 1, TopLeft);         // top, up to the corner
    Painter.fillRect(L, T, 1, B - T, TopLeft);         // left, up to the corner
    Painter.fillRect(L, B, R - L + 1, 1, BottomRight); // bottom
    Painter.fillRect(R, T, 1, B - T + 1, BottomRight); // right
}

} // namespace

// Where an opaque child, the well's image, leaves Qt a ring of the panel to paint, Qt clips to
// the ring row by row, a call for each row of a bevel's side; clipped to one rectangle of the
// ring at a time, each fill is one block of pixels.
void PanelWidget::paintEvent(QPaintEvent* Event)
{
    QPainter Painter(this);
    for (const QRect& Part : Event->region()) {
        Painter.setClipRect(Part);
        if (!FPanel.ParentBackground())
            Painter.fillRect(rect(), ToQColor(FPanel.Color(), palette()));
        QRect Ring = rect();
        for (TBevelCut Cut : {FPanel.BevelOuter(), FPanel.BevelInner()}) {
            if (Cut == bvNone)
                continue;
            DrawBevel(Painter, palette(), Ring, Cut == bvRaised);
            Ring.adjust(1, 1, -1, -1);
        }
    }
}

std::optional<QRgb> PanelWidget::SolidColorOver(const QRect& Area) const
{
    if (FPanel.ParentBackground())
        return std::nullopt;
    const int Bevels = (FPanel.BevelOuter() != bvNone) + (FPanel.BevelInner() != bvNone);
    if (!rect().adjusted(Bevels, Bevels, -Bevels, -Bevels).contains(Area))
        return std::nullopt;
    return ToQColor(FPanel.Color(), palette()).rgb();
}

void* Backend::Make(TPanel& Panel)
{
    return new PanelWidget(Panel, WidgetOf(*Panel.Parent()));
}

void Backend::Changed(TPanel& Panel, TChange)
{
    // A panel that paints its own background hides its parent: the parent need not paint there.
    WidgetOf(Panel)->setAttribute(Qt::WA_OpaquePaintEvent, !Panel.ParentBackground());
    WidgetOf(Panel)->update();
}

// -- TLabel ----------------------------------------------------------------------------------

LabelWidget::LabelWidget(QWidget* Parent) : QLabel(Parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setMargin(0);
    setIndent(0);
}

void* Backend::Make(TLabel& Label)
{
    return new LabelWidget(WidgetOf(*Label.Parent()));
}

void Backend::Changed(TLabel& Label, TChange What)
{
    auto* Widget = static_cast<LabelWidget*>(WidgetOf(Label));
    QPalette Palette = Widget->palette();
    switch (What) {
    case TChange::Font:
        Widget->setFont(ToQFont(Label.Font()));
        Palette.setColor(QPalette::WindowText, ToQColor(Label.Font().Color, Palette));
        Widget->setPalette(Palette);
        break;
    case TChange::Color:
        Palette.setColor(QPalette::Window, ToQColor(Label.Color(), Palette));
        Widget->setPalette(Palette);
        Widget->setAutoFillBackground(true);
        break;
    default: {
        QString Shown = ToQString(Label.Caption());
        Shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        Widget->setText(Shown);
        Widget->setWordWrap(Label.WordWrap());
        break;
    }
    }
}

TRect Backend::TextRect(const TLabel& Label)
{
    const QWidget* Widget = WidgetOf(Label);
    const QRect Text = QFontMetrics(Widget->font())
                           .boundingRect(QRect(0, 0, 1 << 20, 1 << 20), Qt::AlignLeft | Qt::AlignTop,
                                         static_cast<const QLabel*>(Widget)->text());
    return {0, 0, Text.width(), Text.height()};
}

// -- TStatusBar ------------------------------------------------------------------------------

StatusWidget::StatusWidget(TStatusBar& Bar, QWidget* Parent) : QStatusBar(Parent), FBar(Bar)
{
    setFixedHeight(19);
    Parent->installEventFilter(this);
}

void StatusWidget::Follow()
{
    const QWidget* Parent = parentWidget();
    setGeometry(0, Parent->height() - height(), Parent->width(), height());
    FBar.Moved(x(), y(), width(), height());
}

bool StatusWidget::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == parentWidget() && Event->type() == QEvent::Resize)
        Follow();
    return QStatusBar::eventFilter(Watched, Event);
}

void* Backend::Make(TStatusBar& Bar)
{
    return new StatusWidget(Bar, WidgetOf(*Bar.Parent()));
}

void Backend::Place(TStatusBar& Bar)
{
    static_cast<StatusWidget*>(WidgetOf(Bar))->Follow();
}

void Backend::Changed(TStatusBar& Bar, TChange)
{
    auto* Widget = static_cast<StatusWidget*>(WidgetOf(Bar));
    if (Bar.SimplePanel())
        Widget->showMessage(ToQString(Bar.SimpleText()));
    else
        Widget->clearMessage();
}
