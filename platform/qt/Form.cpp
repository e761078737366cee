// The form, the timer and the application object on Qt.
#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include "platform/qt/Convert.h"
#include "platform/qt/Widgets.h"

// -- TForm -----------------------------------------------------------------------------------

FormWidget::FormWidget(TForm& Form) : QWidget(nullptr), FForm(Form)
{
    setFocusPolicy(Qt::StrongFocus);
}

void FormWidget::Fit()
{
    const QSize Frame = frameGeometry().size() - size();
    resize(FForm.Width() - Frame.width(), FForm.Height() - Frame.height());
    if (FForm.Position() == poScreenCenter && !FPlaced && screen() != nullptr) {
        const QRect Screen = screen()->availableGeometry();
        move(Screen.x() + (Screen.width() - FForm.Width()) / 2, Screen.y() + (Screen.height() - FForm.Height()) / 2);
    }
    FFrame = Frame;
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
    case QEvent::UpdateRequest:
        // Qt is about to paint the window: first it learns what the images have changed.
        ImageWidget::FlushAll(this);
        break;
    case QEvent::Show:
        Fit();
        FPlaced = true;
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowActivate:
    case QEvent::Paint:
        // A window manager adds its frame only after the window is mapped, and tells
        // nothing but the window's new place, if anything.
        if (isVisible() && frameGeometry().size() - size() != FFrame) {
            FPlaced = false;
            Fit();
            FPlaced = true;
        }
        break;
    default:
        break;
    }
    return QWidget::event(Event);
}

TForm::TForm() : TControl(new FormWidget(*this), 320, 240)
{
    SetColor(clBtnFace);
    SetFont(TFont{});
}

const std::string& TForm::Caption() const { return Native<FormWidget>(this)->Caption; }
TPosition TForm::Position() const { return Native<FormWidget>(this)->Position; }
TColor TForm::Color() const { return Native<FormWidget>(this)->Color; }
const TFont& TForm::Font() const { return Native<FormWidget>(this)->Font; }
int TForm::ClientWidth() const { return WidgetOf(*this)->width(); }
int TForm::ClientHeight() const { return WidgetOf(*this)->height(); }

void TForm::SetCaption(const std::string& Value)
{
    Native<FormWidget>(this)->Caption = Value;
    WidgetOf(*this)->setWindowTitle(ToQString(Value));
}

void TForm::SetPosition(TPosition Value) { Native<FormWidget>(this)->Position = Value; }

void TForm::SetColor(TColor Value)
{
    FormWidget* Form = Native<FormWidget>(this);
    Form->Color = Value;
    QPalette Palette = Form->palette();
    Palette.setColor(QPalette::Window, ToQColor(Value, QApplication::palette()));
    Form->setPalette(Palette);
    Form->setAutoFillBackground(true);
}

void TForm::SetFont(const TFont& Value)
{
    FormWidget* Form = Native<FormWidget>(this);
    Form->Font = Value;
    Form->setFont(ToQFont(Value));
    QPalette Palette = Form->palette();
    Palette.setColor(QPalette::WindowText, ToQColor(Value.Color, QApplication::palette()));
    Form->setPalette(Palette);
}

void TForm::BoundsChanged()
{
    FormWidget* Form = Native<FormWidget>(this);
    if (Form->isVisible()) {
        Form->Fit();
        return;
    }
    Form->move(Left(), Top());
    Form->resize(Width(), Height());
}

// -- TTimer ----------------------------------------------------------------------------------

struct TTimer::TNative {
    QTimer Timer;
};

TTimer::TTimer() : FNative(std::make_unique<TNative>())
{
    // Each tick is due a whole interval after the one before, not after the handler ended.
    FNative->Timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&FNative->Timer, &QTimer::timeout, [this] { Tick(); });
}

TTimer::~TTimer() = default;

void TTimer::Start() { FNative->Timer.start(static_cast<int>(FInterval)); }
void TTimer::Stop() { FNative->Timer.stop(); }
bool TTimer::Running() const { return FNative->Timer.isActive(); }

// -- TApplication ----------------------------------------------------------------------------

struct TApplication::TNative {
    // The game takes no command line: Qt sees only the program's name.
    int Argc = 1;
    char Name[9] = "kubocvet";
    char* Argv[2] = {Name, nullptr};
    QApplication Qt{Argc, Argv};
};

namespace {
TApplication TheApplication;
}

TApplication* const Application = &TheApplication;

TApplication::TApplication() = default;

TApplication::~TApplication()
{
    Shutdown();
}

void TApplication::Shutdown()
{
    FForms.clear();
    FNative.reset();
}

void TApplication::Initialize()
{
    if (FNative)
        return;
    // Sizes are pixels, whatever the screen's resolution.
    if (qEnvironmentVariableIsEmpty("QT_ENABLE_HIGHDPI_SCALING"))
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // The names under which the desktop knows the program. No display name: Qt would append it
    // to every window title.
    QApplication::setApplicationName(QStringLiteral("kubocvet"));
    QApplication::setApplicationVersion(QStringLiteral("1.0.0.0"));
    QApplication::setOrganizationName(QStringLiteral("Команда «Кубоцвет»"));
    QGuiApplication::setDesktopFileName(QStringLiteral("kubocvet"));
    FNative = std::make_unique<TNative>();
    SetApplicationIcon();
}

void TApplication::Run()
{
    if (!FNative || !MainForm())
        return;
    WidgetOf(*MainForm())->show();
    QApplication::exec();
    Shutdown();
}

int TApplication::MessageBox(const std::string& Text, const std::string& Caption, int Flags)
{
    QMessageBox Box(MainForm() ? WidgetOf(*MainForm()) : nullptr);
    Box.setWindowTitle(ToQString(Caption));
    Box.setText(ToQString(Text));
    Box.setIcon((Flags & MB_ICONINFORMATION) ? QMessageBox::Information : QMessageBox::NoIcon);
    Box.setStandardButtons(QMessageBox::Ok);
    // A box sizes itself to its text alone; wide enough for its caption too, the window
    // manager need not shorten it. The frame's icon and buttons take about 120 pixels.
    if (auto* Grid = qobject_cast<QGridLayout*>(Box.layout()))
        Grid->addItem(new QSpacerItem(Box.fontMetrics().horizontalAdvance(Box.windowTitle()) + 120, 0),
                      Grid->rowCount(), 0, 1, Grid->columnCount());
    Box.exec();
    return IDOK;
}
