// The application object on Qt: the names the desktop knows it by, and the event loop.
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QScreen>

#include <unistd.h>
#include <xcb/xcb.h>

#include "platform/Backend.h"
#include "platform/qt/Classes.h"
#include "platform/qt/Convert.h"
#include "platform/qt/Scale.h"

namespace {

struct TQtApplication {
    // The game takes no command line: Qt sees only the program's name.
    int Argc = 1;
    char Name[9] = "kubocvet";
    char* Argv[2] = {Name, nullptr};
    QApplication Qt{Argc, Argv};
};

// Where the desktop's scale would make the window larger than the screen, the program starts
// afresh at the largest whole scale that fits: Qt fixes its scale when it starts, and the
// program has nothing to lose before its window is shown.
void FitScaleToScreen(const TForm& Form)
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

// Another client may destroy the window outright (`xdotool windowclose` does); Qt takes no
// notice and would run on with no window. The window is then closed as if the window manager
// had closed it, and the program ends the same way.
class WindowDestroyed : public QAbstractNativeEventFilter {
public:
    explicit WindowDestroyed(QWidget& Window) : FWindow(Window) {}
    bool nativeEventFilter(const QByteArray& Type, void* Message, qintptr*) override
    {
        if (Type != "xcb_generic_event_t")
            return false;
        const auto* Event = static_cast<const xcb_generic_event_t*>(Message);
        if ((Event->response_type & 0x7F) == XCB_DESTROY_NOTIFY
            && reinterpret_cast<const xcb_destroy_notify_event_t*>(Event)->window == FWindow.internalWinId())
            QMetaObject::invokeMethod(&FWindow, &QWidget::close, Qt::QueuedConnection);
        return false;
    }
private:
    QWidget& FWindow;
};

} // namespace

void* Backend::Open()
{
    ChooseWholeScale();
    // The names under which the desktop knows the program. No display name: Qt would append it
    // to every window title.
    QApplication::setApplicationName(QStringLiteral("kubocvet"));
    QApplication::setApplicationVersion(QStringLiteral(KUBOCVET_VERSION));
    QApplication::setOrganizationName(QStringLiteral("Команда «Кубоцвет»"));
    QGuiApplication::setDesktopFileName(QStringLiteral("kubocvet"));
    TQtApplication* Made = nullptr;
    OpenDisplay([&Made] { Made = new TQtApplication; });
    SetApplicationIcon();
    return Made;
}

void Backend::Close(void* Handle)
{
    delete static_cast<TQtApplication*>(Handle);
}

bool Backend::Run(TApplication& Application)
{
    const TForm& Form = *Application.MainForm();
    FitScaleToScreen(Form);
    QWidget* Window = WidgetOf(Form);
    // Docks and task bars that show a window's icon name show the application's title.
    Window->setWindowIconText(ToQString(Application.Title()));
    Window->show();
    WindowDestroyed Watch(*Window);
    QCoreApplication::instance()->installNativeEventFilter(&Watch);
    QApplication::exec();
    QCoreApplication::instance()->removeNativeEventFilter(&Watch);
    return true;
}
