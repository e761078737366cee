// The fair yardstick for the game's whole-program figures: what any program must pay to show
// what the player sees, written in plain Qt Widgets with no layer of the game's in between.
// A 540 × 590 window with three labels of Cyrillic text in the stand-in face at 14 pixels
// ("Очки:", the keys and the rules), the score "0" in red bold at 15 pixels, a status bar with
// a line of text, a black 240 × 480 well at (7, 7) and a black 96 × 96 preview at (261, 7),
// each in a raised and lowered bevel, the preview showing a figure, and in the well a figure of
// four bevelled 24-pixel squares that a 500 ms precise timer moves one row down, repainting
// only the cells it leaves and the cells it enters. The arrows move and turn it, Space drops it.
// Built as job_floor_lean, it leaves out the score with its title, the preview and the bevels:
// the floor first measured, with only the two texts, the status bar and the well.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QStatusBar>
#include <QTimer>
#include <QWidget>

#include <array>

namespace {

constexpr int Cell = 24, Columns = 10, Rows = 20;

struct TSquare {
    int Row, Col;
};
using TFigure = std::array<TSquare, 4>;

void DrawSquare(QPainter& Painter, const QRect& R, const QColor& Color)
{
    Painter.fillRect(R.adjusted(1, 1, -1, -1), Color);
    Painter.fillRect(R.x(), R.y(), Cell - 1, 1, Qt::white);
    Painter.fillRect(R.x(), R.y(), 1, Cell - 1, Qt::white);
    Painter.fillRect(R.x() + 1, R.y() + Cell - 1, Cell - 1, 1, QColor(128, 128, 128));
    Painter.fillRect(R.x() + Cell - 1, R.y(), 1, Cell, QColor(128, 128, 128));
}

// A black image shown at its place in the window, each asked-for rectangle copied from it.
class ImageWidget : public QWidget {
public:
    ImageWidget(QWidget* Parent, const QRect& Place) : QWidget(Parent), FImage(Place.size(), QImage::Format_RGB32)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setGeometry(Place);
        FImage.fill(Qt::black);
    }

protected:
    void paintEvent(QPaintEvent* Event) override
    {
        QPainter Painter(this);
        for (const QRect& Rect : Event->region())
            Painter.drawImage(Rect.topLeft(), FImage, Rect);
    }

    QImage FImage;
};

// The next figure, drawn once.
class PreviewWidget : public ImageWidget {
public:
    explicit PreviewWidget(QWidget* Parent) : ImageWidget(Parent, QRect(261, 7, 4 * Cell, 4 * Cell))
    {
        QPainter Painter(&FImage);
        for (const TSquare& S : TFigure{{{0, 0}, {0, 1}, {0, 2}, {1, 2}}})
            DrawSquare(Painter, QRect(S.Col * Cell, S.Row * Cell, Cell, Cell), QColor(0, 128, 0));
    }
};

class WellWidget : public ImageWidget {
public:
    explicit WellWidget(QWidget* Parent) : ImageWidget(Parent, QRect(7, 7, Columns * Cell, Rows * Cell)) { Draw(true); }

    void Fall() { Move(1, 0); }

    void Key(int Key)
    {
        switch (Key) {
        case Qt::Key_Left:  Move(0, -1); break;
        case Qt::Key_Right: Move(0, 1); break;
        case Qt::Key_Down:  Move(1, 0); break;
        case Qt::Key_Up:    Turn(); break;
        case Qt::Key_Space:
            while (Fits(Shifted(1, 0)))
                Move(1, 0);
            break;
        default: break;
        }
    }

private:
    static bool Fits(const TFigure& Figure)
    {
        for (const TSquare& S : Figure)
            if (S.Row < 0 || S.Row >= Rows || S.Col < 0 || S.Col >= Columns)
                return false;
        return true;
    }

    TFigure Shifted(int DRow, int DCol) const
    {
        TFigure Next = FFigure;
        for (TSquare& S : Next) {
            S.Row += DRow;
            S.Col += DCol;
        }
        return Next;
    }

    // A figure that reaches the floor enters again at the top.
    void Move(int DRow, int DCol)
    {
        TFigure Next = Shifted(DRow, DCol);
        if (!Fits(Next)) {
            if (DRow == 0)
                return;
            Next = Shifted(-FFigure[0].Row, 0);
        }
        Place(Next);
    }

    // A quarter turn about the second square.
    void Turn()
    {
        TFigure Next = FFigure;
        const TSquare Pivot = FFigure[1];
        for (TSquare& S : Next)
            S = {Pivot.Row + (S.Col - Pivot.Col), Pivot.Col - (S.Row - Pivot.Row)};
        if (Fits(Next))
            Place(Next);
    }

    void Place(const TFigure& Next)
    {
        Draw(false);
        FFigure = Next;
        Draw(true);
    }

    void Draw(bool Shown)
    {
        QPainter Painter(&FImage);
        for (const TSquare& S : FFigure) {
            const QRect R(S.Col * Cell, S.Row * Cell, Cell, Cell);
            if (Shown)
                DrawSquare(Painter, R, QColor(0, 0, 255));
            else
                Painter.fillRect(R, Qt::black);
            update(R);
        }
    }

    TFigure FFigure{{{0, 4}, {0, 5}, {0, 6}, {1, 5}}};
};

class FloorWindow : public QWidget {
public:
    FloorWindow() : FWell(new WellWidget(this))
    {
#ifndef KUBOCVET_LEAN_FLOOR
        new PreviewWidget(this);
#endif
        setFocusPolicy(Qt::StrongFocus);
        resize(540, 590);
        setWindowTitle(QStringLiteral("Кубоцвет"));
        QFont Face(QStringLiteral("Liberation Sans"));
        Face.setPixelSize(14);
        setFont(Face);

#ifndef KUBOCVET_LEAN_FLOOR
        auto* Points = new QLabel(QStringLiteral("Очки:"), this);
        Points->setGeometry(261, 128, 40, 17);
        auto* Score = new QLabel(QStringLiteral("0"), this);
        QFont Bold = Face;
        Bold.setPixelSize(15);
        Bold.setBold(true);
        Score->setFont(Bold);
        QPalette Red = Score->palette();
        Red.setColor(QPalette::WindowText, Qt::red);
        Score->setPalette(Red);
        Score->setGeometry(302, 129, 40, 18);
#endif

        auto* Keys = new QLabel(QStringLiteral("Управление: стрелками, а пробел сбросит фигуру вниз"), this);
        Keys->setWordWrap(true);
        Keys->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        Keys->setGeometry(261, 173, 231, 65);
        auto* Rules = new QLabel(QStringLiteral(
            "Правила: соберите 5 квадратиков одинакового цвета в одну линию и получайте за это очки "
            "(x10, т.е. 50 и более). Линия после этого уничтожится. За полностью собранный "
            "горизонтальный ряд вы тоже получите очки (мало, всего 10 и цвет ряда тут не важен), "
            "а ряд после этого будет уничтожен."), this);
        Rules->setWordWrap(true);
        Rules->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        Rules->setGeometry(259, 237, 231, 193);

        auto* Status = new QStatusBar(this);
        Status->setGeometry(0, height() - 19, width(), 19);
        Status->showMessage(QStringLiteral("Кубоцвет 1.0 — игра команды «Кубоцвет», 2026"));

        FTimer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&FTimer, &QTimer::timeout, [this] { FWell->Fall(); });
        FTimer.start(500);
    }

protected:
    void keyPressEvent(QKeyEvent* Event) override { FWell->Key(Event->key()); }

#ifndef KUBOCVET_LEAN_FLOOR
    // The bevels around the well and the preview: raised outside, lowered inside.
    void paintEvent(QPaintEvent*) override
    {
        QPainter Painter(this);
        for (QRect Ring : {QRect(5, 5, 244, 484), QRect(259, 5, 100, 100)}) {
            for (bool Raised : {true, false}) {
                const QColor Light = palette().color(QPalette::Light), Dark = palette().color(QPalette::Dark);
                const QColor TopLeft = Raised ? Light : Dark, BottomRight = Raised ? Dark : Light;
                const int L = Ring.left(), T = Ring.top(), R = Ring.right(), B = Ring.bottom();
                Painter.fillRect(L, T, R - L, 1, TopLeft);
                Painter.fillRect(L, T, 1, B - T, TopLeft);
                Painter.fillRect(L, B, R - L + 1, 1, BottomRight);
                Painter.fillRect(R, T, 1, B - T + 1, BottomRight);
                Ring.adjust(1, 1, -1, -1);
            }
        }
    }
#endif

private:
    WellWidget* FWell;
    QTimer FTimer;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication App(argc, argv);
    FloorWindow Window;
    Window.show();
    return QApplication::exec();
}
