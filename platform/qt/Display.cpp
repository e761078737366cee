// Opening the display on Qt: a plain word where none can be opened, instead of Qt's advice.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/qt/Classes.h"

namespace {

// Owns copies of the context's strings, because QMessageLogContext carries bare pointers and the
// message is replayed after the handler has returned.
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
    // Options after the first colon are cut off, so "xcb:name=value" counts as "xcb"; an unset
    // variable still splits into one empty item, so front() is valid.
    const QByteArray Platform = qgetenv("QT_QPA_PLATFORM").split(':').front();
    // With no platform named, a non-empty DISPLAY wins: when both variables are set, the X display
    // is the one reported.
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
        // _Exit neither runs exit handlers and static destructors nor promises to flush streams,
        // so the line is pushed out first.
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
    // Put back before the replay: a message logged during the loop would otherwise be appended to
    // Held while it is being walked, and a later fatal one would be reported as a display failure.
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

