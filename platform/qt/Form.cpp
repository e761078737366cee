// The form, the timer and the application object on Qt.
#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <optional>

#include <unistd.h>

#include "platform/qt/Convert.h"
#include "platform/qt/Desktop.h"
#include "platform/qt/Widgets.h"

// -- TForm -----------------------------------------------------------------------------------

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

// Never destroyed: where the display goes away, Qt ends the program with exit() from inside its
// event loop, and the forms' destructors would then run after Qt's own globals are gone.
TApplication* const Application = new TApplication;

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
    ChooseWholeScale();
    // The names under which the desktop knows the program. No display name: Qt would append it
    // to every window title.
    QApplication::setApplicationName(QStringLiteral("kubocvet"));
    QApplication::setApplicationVersion(QStringLiteral("1.0.0.0"));
    QApplication::setOrganizationName(QStringLiteral("Команда «Кубоцвет»"));
    QGuiApplication::setDesktopFileName(QStringLiteral("kubocvet"));
    OpenDisplay([this] { FNative = std::make_unique<TNative>(); });
    SetApplicationIcon();
}

// Where the desktop's scale would make the window larger than the screen, the program starts
// afresh at the largest whole scale that fits: Qt fixes its scale when it starts, and the
// program has nothing to lose before its window is shown.
static void FitScaleToScreen(const TForm& Form)
{
    const QScreen* Screen = WidgetOf(Form)->screen();
    if (Screen == nullptr || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    const int Scale = int(Screen->devicePixelRatio());
    const int Fits = FittingScale(*Screen, QSize(Form.Width(), Form.Height()));
    if (Fits >= Scale)
        return;
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_SCALE_FACTOR", QByteArray::number(Fits));
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    char Name[] = "kubocvet";
    char* Argv[] = {Name, nullptr};
    execv("/proc/self/exe", Argv);
}

void TApplication::Run()
{
    if (!FNative || !MainForm())
        return;
    FitScaleToScreen(*MainForm());
    QWidget* Window = WidgetOf(*MainForm());
    // Docks and task bars that show a window's icon name show the application's title.
    Window->setWindowIconText(ToQString(FTitle));
    Window->show();
    QApplication::exec();
    Shutdown();
}

int TApplication::MessageBox(const std::string& Text, const std::string& Caption, int Flags)
{
    QWidget* Parent = MainForm() ? WidgetOf(*MainForm()) : nullptr;
    ShowInformation(Parent, Text, Caption, Flags & MB_ICONINFORMATION,
                    ToQFont(MainForm() ? MainForm()->Font() : TFont{}));
    return IDOK;
}
