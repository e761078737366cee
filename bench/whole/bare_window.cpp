// The yardstick for the game's whole-program figures: a Qt Widgets window of the game's
// size with nothing in it, so that what the game costs beyond Qt itself shows as a ratio.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication App(argc, argv);
    QWidget Window;
    Window.resize(540, 590);
    Window.show();
    return QApplication::exec();
}
