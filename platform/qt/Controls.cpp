// Panels, labels and the status bar on Qt, and what every control does with its widget.
#include <QFontMetrics>
#include <QPainter>

#include "platform/qt/Convert.h"
#include "platform/qt/Widgets.h"

// -- TControl --------------------------------------------------------------------------------

TControl::TControl(void* Handle, int Width, int Height) : FHandle(Handle), FWidth(Width), FHeight(Height)
{
    static_cast<QWidget*>(FHandle)->setGeometry(0, 0, Width, Height);
}

TControl::~TControl()
{
    delete static_cast<QWidget*>(FHandle);
}

void TControl::BoundsChanged()
{
    WidgetOf(*this)->setGeometry(FLeft, FTop, FWidth, FHeight);
}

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
        if (!ParentBackground)
            Painter.fillRect(rect(), ToQColor(Color, palette()));
        QRect Ring = rect();
        for (TBevelCut Cut : {Outer, Inner}) {
            if (Cut == bvNone)
                continue;
            DrawBevel(Painter, palette(), Ring, Cut == bvRaised);
            Ring.adjust(1, 1, -1, -1);
        }
    }
}

std::optional<QRgb> PanelWidget::SolidColorOver(const QRect& Area) const
{
    if (ParentBackground)
        return std::nullopt;
    const int Bevels = (Outer != bvNone) + (Inner != bvNone);
    if (!rect().adjusted(Bevels, Bevels, -Bevels, -Bevels).contains(Area))
        return std::nullopt;
    return ToQColor(Color, palette()).rgb();
}

TPanel::TPanel(TControl& Parent) : TControl(new PanelWidget(WidgetOf(Parent)), 185, 41) {}

TColor TPanel::Color() const { return Native<PanelWidget>(this)->Color; }
void TPanel::SetColor(TColor Value) { Native<PanelWidget>(this)->Color = Value; WidgetOf(*this)->update(); }
bool TPanel::ParentBackground() const { return Native<PanelWidget>(this)->ParentBackground; }
void TPanel::SetParentBackground(bool Value)
{
    Native<PanelWidget>(this)->ParentBackground = Value;
    // A panel that paints its own background hides its parent: the parent need not paint there.
    WidgetOf(*this)->setAttribute(Qt::WA_OpaquePaintEvent, !Value);
    WidgetOf(*this)->update();
}
TBevelCut TPanel::BevelOuter() const { return Native<PanelWidget>(this)->Outer; }
void TPanel::SetBevelOuter(TBevelCut Value) { Native<PanelWidget>(this)->Outer = Value; WidgetOf(*this)->update(); }
TBevelCut TPanel::BevelInner() const { return Native<PanelWidget>(this)->Inner; }
void TPanel::SetBevelInner(TBevelCut Value) { Native<PanelWidget>(this)->Inner = Value; WidgetOf(*this)->update(); }

// -- TLabel ----------------------------------------------------------------------------------

LabelWidget::LabelWidget(QWidget* Parent) : QLabel(Parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setMargin(0);
    setIndent(0);
}

void LabelWidget::Refresh()
{
    QString Shown = ToQString(Caption);
    Shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    setText(Shown);
    setWordWrap(WordWrap);
}

TLabel::TLabel(TControl& Parent) : TControl(new LabelWidget(WidgetOf(Parent)), 65, 17) {}

const std::string& TLabel::Caption() const { return Native<LabelWidget>(this)->Caption; }
const TFont& TLabel::Font() const { return Native<LabelWidget>(this)->Font; }
TColor TLabel::Color() const { return Native<LabelWidget>(this)->Color; }
bool TLabel::AutoSize() const { return Native<LabelWidget>(this)->AutoSize; }
bool TLabel::WordWrap() const { return Native<LabelWidget>(this)->WordWrap; }

void TLabel::SetCaption(const std::string& Value)
{
    Native<LabelWidget>(this)->Caption = Value;
    Native<LabelWidget>(this)->Refresh();
    if (AutoSize())
        SetAutoSize(true);
}

void TLabel::SetFont(const TFont& Value)
{
    LabelWidget* Label = Native<LabelWidget>(this);
    Label->Font = Value;
    Label->OwnFont = true;
    Label->setFont(ToQFont(Value));
    QPalette Palette = Label->palette();
    Palette.setColor(QPalette::WindowText, ToQColor(Value.Color, Palette));
    Label->setPalette(Palette);
    if (AutoSize())
        SetAutoSize(true);
}

void TLabel::SetColor(TColor Value)
{
    LabelWidget* Label = Native<LabelWidget>(this);
    Label->Color = Value;
    QPalette Palette = Label->palette();
    Palette.setColor(QPalette::Window, ToQColor(Value, Palette));
    Label->setPalette(Palette);
    Label->setAutoFillBackground(true);
}

void TLabel::SetAutoSize(bool Value)
{
    LabelWidget* Label = Native<LabelWidget>(this);
    Label->AutoSize = Value;
    if (!Value)
        return;
    const QSize Text = QFontMetrics(Label->font())
                           .boundingRect(QRect(0, 0, 1 << 20, 1 << 20), Qt::AlignLeft | Qt::AlignTop, Label->text())
                           .size();
    SetWidth(Text.width());
    SetHeight(Text.height());
}

void TLabel::SetWordWrap(bool Value)
{
    Native<LabelWidget>(this)->WordWrap = Value;
    Native<LabelWidget>(this)->Refresh();
}

// -- TStatusBar ------------------------------------------------------------------------------

StatusWidget::StatusWidget(QWidget* Parent) : QStatusBar(Parent)
{
    setFixedHeight(19);
    Parent->installEventFilter(this);
}

void StatusWidget::Follow()
{
    const QWidget* Parent = parentWidget();
    setGeometry(0, Parent->height() - height(), Parent->width(), height());
    if (OnFollow)
        OnFollow(geometry());
}

bool StatusWidget::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == parentWidget() && Event->type() == QEvent::Resize)
        Follow();
    return QStatusBar::eventFilter(Watched, Event);
}

TStatusBar::TStatusBar(TControl& Parent) : TControl(new StatusWidget(WidgetOf(Parent)), WidgetOf(Parent)->width(), 19)
{
    Native<StatusWidget>(this)->OnFollow = [this](const QRect& R) { StoreBounds(R.x(), R.y(), R.width(), R.height()); };
    Native<StatusWidget>(this)->Follow();
}

void TStatusBar::BoundsChanged()
{
    Native<StatusWidget>(this)->Follow();
}

bool TStatusBar::SimplePanel() const { return Native<StatusWidget>(this)->SimplePanel; }
const std::string& TStatusBar::SimpleText() const { return Native<StatusWidget>(this)->SimpleText; }

void TStatusBar::SetSimplePanel(bool Value)
{
    Native<StatusWidget>(this)->SimplePanel = Value;
    SetSimpleText(SimpleText());
}

void TStatusBar::SetSimpleText(const std::string& Value)
{
    StatusWidget* Bar = Native<StatusWidget>(this);
    Bar->SimpleText = Value;
    if (Bar->SimplePanel)
        Bar->showMessage(ToQString(Value));
    else
        Bar->clearMessage();
}
