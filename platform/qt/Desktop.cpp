#include "platform/qt/Desktop.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleFactory>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <vector>

#include "platform/qt/Convert.h"

// -- The scale -------------------------------------------------------------------------------

namespace {

int WholePart(const QByteArray& Number)
{
    bool Ok = false;
    const double Value = Number.trimmed().toDouble(&Ok);
    return Ok ? std::max(1, int(std::floor(Value))) : 1;
}

} // namespace

// Only whole factors keep a bevel's light and dark edges equally wide and every square of the
// well square. A factor the user gave Qt is rounded down like the desktop's.
void ChooseWholeScale()
{
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Floor);
    qputenv("QT_SCALE_FACTOR_ROUNDING_POLICY", "Floor");
    if (!qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"))
        qputenv("QT_SCALE_FACTOR", QByteArray::number(WholePart(qgetenv("QT_SCALE_FACTOR"))));
    if (!qEnvironmentVariableIsEmpty("QT_SCREEN_SCALE_FACTORS")) {
        // Either one factor per screen in order, or screen=factor pairs.
        QList<QByteArray> Factors = qgetenv("QT_SCREEN_SCALE_FACTORS").split(';');
        for (QByteArray& Factor : Factors) {
            const qsizetype Equals = Factor.indexOf('=');
            Factor = Factor.left(Equals + 1) + QByteArray::number(WholePart(Factor.mid(Equals + 1)));
        }
        qputenv("QT_SCREEN_SCALE_FACTORS", Factors.join(';'));
    }
}

int FittingScale(const QScreen& Screen, QSize Outer)
{
    const QSize Area = Screen.availableGeometry().size() * Screen.devicePixelRatio();
    return std::max(1, std::min(Area.width() / Outer.width(), Area.height() / Outer.height()));
}

// -- The display -----------------------------------------------------------------------------

namespace {

struct TMessage {
    QtMsgType Type;
    QByteArray File, Function, Category;
    int Line;
    QString Text;
};
std::vector<TMessage> Held;
QtMessageHandler Passed = nullptr;

// The display the platform would open, as the user named it.
std::string DisplayNamed()
{
    const QByteArray Platform = qgetenv("QT_QPA_PLATFORM").split(':').front();
    const bool Wayland = Platform.startsWith("wayland") || (Platform.isEmpty() && qEnvironmentVariableIsEmpty("DISPLAY")
                                                            && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"));
    if (Wayland) {
        const QByteArray Name = qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ? "wayland-0" : qgetenv("WAYLAND_DISPLAY");
        return "the Wayland display \"" + Name.toStdString() + "\"";
    }
    if (Platform.isEmpty() || Platform.startsWith("xcb")) {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            return "a display: DISPLAY is not set";
        return "the display \"" + qgetenv("DISPLAY").toStdString() + "\"";
    }
    return "a display on Qt's platform \"" + Platform.toStdString() + "\"";
}

void HoldMessage(QtMsgType Type, const QMessageLogContext& Context, const QString& Text)
{
    if (Type == QtFatalMsg) {
        // Qt would list its plugins, suggest reinstalling and abort with a core.
        std::fprintf(stderr, "kubocvet: cannot open %s\n", DisplayNamed().c_str());
        std::fflush(stderr);
        std::_Exit(1);
    }
    Held.push_back({Type, Context.file, Context.function, Context.category, Context.line, Text});
}

} // namespace

void OpenDisplay(const std::function<void()>& Open)
{
    Passed = qInstallMessageHandler(HoldMessage);
    Open();
    qInstallMessageHandler(Passed);
    for (const TMessage& M : Held) {
        const QMessageLogContext Context(M.File.constData(), M.Line, M.Function.constData(), M.Category.constData());
        if (Passed)
            Passed(M.Type, Context, M.Text);
        else
            qt_message_output(M.Type, Context, M.Text);
    }
    Held.clear();
}

// -- The game-over box -----------------------------------------------------------------------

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

void ShowInformation(QWidget* Parent, const std::string& Text, const std::string& Caption, bool Information,
                     const QFont& Font)
{
    BoxStyle Style;
    QMessageBox Box(Parent);
    Box.setStyle(&Style);
    for (QDialogButtonBox* Buttons : Box.findChildren<QDialogButtonBox*>())
        Buttons->setStyle(&Style);
    Box.setFont(Font);
    Box.setWindowTitle(ToQString(Caption));
    Box.setText(ToQString(Text));
    Box.setIcon(Information ? QMessageBox::Information : QMessageBox::NoIcon);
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
}
