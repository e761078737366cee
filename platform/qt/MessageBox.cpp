// The message box on Qt: the game-over box, which closes only on a key pressed while it is open.
#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>

#include <set>

#include "platform/Backend.h"
#include "platform/qt/Classes.h"
#include "platform/qt/Convert.h"

namespace {

// The last release the main window or the box saw. An auto-repeated key arrives as a release
// and a press at the same moment; where Qt takes the pair for a real one, that time gives it away.
struct TRelease {
    int Key = 0;
    quint64 Time = 0;
} LastRelease;

// A blue disc with a white letter i, drawn here at the box's resolution, so that no icon theme
// is searched for one.
QIcon InformationIcon(int Size)
{
    QIcon Icon;
    for (int Ratio = 1; Ratio <= 4; ++Ratio) {
        QPixmap Picture(Size * Ratio, Size * Ratio);
        Picture.fill(Qt::transparent);
        QPainter Painter(&Picture);
        Painter.setRenderHint(QPainter::Antialiasing);
        Painter.scale(Ratio * Size / 32.0, Ratio * Size / 32.0);
        Painter.setPen(Qt::NoPen);
        Painter.setBrush(QColor(0x20, 0x60, 0xC0));
        Painter.drawEllipse(QRectF(1, 1, 30, 30));
        Painter.setBrush(Qt::white);
        Painter.drawEllipse(QRectF(13.5, 6, 5, 5));        // the dot
        Painter.drawRoundedRect(QRectF(13.5, 13, 5, 13), 1, 1);   // the stem
        Painter.end();
        Picture.setDevicePixelRatio(Ratio);
        Icon.addPixmap(Picture);
    }
    return Icon;
}

// The box's style: the application's own, but with the drawn icon and buttons without icons,
// whose theme search would cost thousands of failed file look-ups.
class BoxStyle : public QProxyStyle {
public:
    BoxStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}
    int styleHint(StyleHint Hint, const QStyleOption* Option, const QWidget* Widget,
                  QStyleHintReturn* Return) const override
    {
        if (Hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 0;
        // A box's text is plain and has no links to follow: a label that took clicks would lay
        // it out as a document, and load the desktop's own face for that document first.
        if (Hint == SH_MessageBox_TextInteractionFlags)
            return Qt::NoTextInteraction;
        return QProxyStyle::styleHint(Hint, Option, Widget, Return);
    }
    QIcon standardIcon(StandardPixmap Which, const QStyleOption* Option, const QWidget* Widget) const override
    {
        if (Which == SP_MessageBoxInformation)
            return InformationIcon(pixelMetric(PM_MessageBoxIconSize, Option, Widget));
        return QProxyStyle::standardIcon(Which, Option, Widget);
    }
};

// Lets a key reach the box only once it was pressed while the box was open: the repeats and
// the release of a key held since before, Space held down to drop the last figures, do nothing.
class FreshKeysOnly : public QObject {
public:
    bool eventFilter(QObject*, QEvent* Event) override
    {
        if (Event->type() != QEvent::KeyPress && Event->type() != QEvent::KeyRelease)
            return false;
        auto* Key = static_cast<QKeyEvent*>(Event);
        // Qt offers an ignored key to each parent in turn: one verdict per event.
        const TSeen Seen{Event->type(), Key->key(), Key->timestamp()};
        if (Seen == FLast)
            return FLastEaten;
        FLast = Seen;
        FLastEaten = Eats(*Key);
        return FLastEaten;
    }
private:
    struct TSeen {
        QEvent::Type Type = QEvent::None;
        int Key = 0;
        quint64 Time = 0;
        bool operator==(const TSeen&) const = default;
    };
    bool Eats(const QKeyEvent& Key)
    {
        if (Key.type() == QEvent::KeyRelease) {
            LastRelease = {Key.key(), Key.timestamp()};
            return Key.isAutoRepeat() || FFresh.erase(Key.key()) == 0;
        }
        if (Key.isAutoRepeat() || (Key.key() == LastRelease.Key && Key.timestamp() == LastRelease.Time))
            return true;
        FFresh.insert(Key.key());
        return false;
    }
    std::set<int> FFresh;
    TSeen FLast;
    bool FLastEaten = false;
};

} // namespace

void KeySeen(const QKeyEvent& Event)
{
    if (Event.type() == QEvent::KeyRelease)
        LastRelease = {Event.key(), Event.timestamp()};
}

// The box with the information icon, Text and one OK button in the owner's font.
int Backend::MessageBox(const TForm* Owner, const std::string& Text, const std::string& Caption, int Flags)
{
    const QFont Font = ToQFont(Owner ? Owner->Font() : TFont{});
    BoxStyle Style;
    QMessageBox Box(Owner ? WidgetOf(*Owner) : nullptr);
    Box.setStyle(&Style);
    for (QDialogButtonBox* Buttons : Box.findChildren<QDialogButtonBox*>())
        Buttons->setStyle(&Style);
    Box.setFont(Font);
    Box.setWindowTitle(ToQString(Caption));
    Box.setText(ToQString(Text));
    Box.setIcon(Flags & MB_ICONINFORMATION ? QMessageBox::Information : QMessageBox::NoIcon);
    Box.setStandardButtons(QMessageBox::Ok);
    // The box measures its caption in the face of a sub-window's title bar, which no text of
    // the game is drawn in; measured in the game's face, it loads no face of the desktop's.
    // What it measures only ever lets the box grow, and the spacer below is wider still.
    QApplication::setFont(Font, "QMdiSubWindowTitleBar");
    // A box sizes itself to its text alone; wide enough for its caption too, the window
    // manager need not shorten it. The frame's icon and buttons take about 120 pixels.
    if (auto* Grid = qobject_cast<QGridLayout*>(Box.layout()))
        Grid->addItem(new QSpacerItem(Box.fontMetrics().horizontalAdvance(Box.windowTitle()) + 120, 0),
                      Grid->rowCount(), 0, 1, Grid->columnCount());
    FreshKeysOnly Gate;
    qApp->installEventFilter(&Gate);
    Box.exec();
    qApp->removeEventFilter(&Gate);
    return IDOK;
}
