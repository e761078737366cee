// Plays one seeded game through the real window to its end and prints a digest of every frame
// the player would see: the window's first painted frame, the window after each tick or key,
// and the game-over box. Two builds that print the same lines paint the same pixels. The
// frames are read from the window system's own copy of each window, so a repaint that missed
// a changed pixel shows as a difference, as it would on the screen.
//
//   frames [--seed N] [--save DIR]
//
// --seed N    the game's figures and the player's keys follow from N (1)
// --save DIR  also writes every frame as DIR/NNNNN-what.ppm
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/Forms.h"
#include "platform/RunTime.h"
#include "rules/Well.h"
#include "window/Unit1.h"

namespace {

std::string SaveDir;
int Frames = 0;

// Lets Qt deliver what is pending, paints included, without waiting for anything.
void Settle()
{
    for (int I = 0; I < 4; ++I)
        QApplication::processEvents();
}

void Frame(QWidget* Window, const char* What)
{
    const QImage Image = Window->screen()->grabWindow(Window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    QCryptographicHash Digest(QCryptographicHash::Sha1);
    for (int Y = 0; Y < Image.height(); ++Y)
        Digest.addData(QByteArrayView(Image.constScanLine(Y), qsizetype(Image.width()) * 4));
    std::printf("%05d %-6s %dx%d %s\n", Frames, What, Image.width(), Image.height(),
                Digest.result().toHex().constData());
    if (!SaveDir.empty())
        Image.save(QDir(QString::fromStdString(SaveDir)).filePath(QString::asprintf("%05d-%s.ppm", Frames, What)));
    ++Frames;
}

// The player: a fixed-seed generator of its own, so that the game's stays the game's.
std::uint32_t PlayerState;
int PlayerNext(int Range)
{
    PlayerState = PlayerState * 1664525u + 1013904223u;
    return int((PlayerState >> 16) % std::uint32_t(Range));
}

} // namespace

int main(int Argc, char** Argv)
{
    std::uint32_t Seed = 1;
    for (int I = 1; I + 1 < Argc; I += 2) {
        if (std::strcmp(Argv[I], "--seed") == 0)
            Seed = std::uint32_t(std::strtoul(Argv[I + 1], nullptr, 10));
        else if (std::strcmp(Argv[I], "--save") == 0)
            SaveDir = Argv[I + 1];
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    Application->Initialize();
    Application->SetTitle("Кубоцвет");
    Application->CreateForm(Form1);
    // The form seeded the game from the clock; it starts again from the seed, and its ticks
    // come from here rather than from the clock.
    SetRandSeed(Seed);
    NewGame();
    Form1->Timer1->SetEnabled(false);
    PlayerState = Seed;

    // Built into other revisions' trees too: the handle is the one way to the widget they share.
    QWidget* Window = static_cast<QWidget*>(Form1->Handle());
    Window->show();
    Settle();
    Frame(Window, "first");

    // The box is read and answered from inside its own event loop.
    bool BoxSeen = false;
    const auto AnswerBox = [&BoxSeen] {
        auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (Box == nullptr)
            return;
        Settle();
        Frame(Box, "box");
        BoxSeen = true;
        Box->button(QMessageBox::Ok)->click();
    };

    constexpr int Keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Space};
    const char* const KeyNames[] = {"left", "right", "up", "down", "space"};
    for (int Step = 0; Step < 20000 && !TopRowOccupied(); ++Step) {
        QTimer::singleShot(0, AnswerBox);
        // Mostly ticks and shifts, now and then a turn, seldom a drop: games that last.
        const int Choice = PlayerNext(20);
        const int Key = Choice < 6 ? -1 : Choice < 10 ? 0 : Choice < 14 ? 1 : Choice < 17 ? 2 : Choice < 19 ? 3 : 4;
        const char* What = "tick";
        if (Key < 0) {
            Form1->Timer1Timer(Form1);
        } else {
            QKeyEvent Press(QEvent::KeyPress, Keys[Key], Qt::NoModifier);
            QApplication::sendEvent(Window, &Press);
            What = KeyNames[Key];
        }
        Settle();
        Frame(Window, What);
    }
    Settle();
    if (!TopRowOccupied() || !BoxSeen) {
        std::fprintf(stderr, "frames: the game did not end with its box within 20000 steps\n");
        return 1;
    }
    Application->Shutdown();
    return 0;
}
