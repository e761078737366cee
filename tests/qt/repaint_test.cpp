// What a move costs the screen: the pixels the well surface asks to repaint, and the region
// Qt then actually repaints, are the figure's old and new cells and nothing else.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <QTest>
#include <QWidget>

#include <ostream>
#include <set>
#include <utility>

#include "TestSupport.h"
#include "rules/Figures.h"
#include "rules/Moves.h"
#include "rules/Well.h"
#include "window/Unit1.h"
#include "platform/qt/Handle.h"

namespace {

int Visible(const TSquares& Squares)
{
    int Count = 0;
    for (auto [Row, Col] : Squares)
        Count += Row >= 1;
    return Count;
}

// The cells of the visible squares, in the surface's pixels.
QRegion CellsOf(const TSquares& Squares)
{
    QRegion Cells;
    for (auto [Row, Col] : Squares)
        if (Row >= 1)
            Cells += QRect((Col - 1) * 24, (Row - 1) * 24, 24, 24);
    return Cells;
}

// Every pixel whose colour differs between the two pictures.
QRegion Changed(const TPicture& Before, const TPicture& After)
{
    QRegion Pixels;
    for (int Y = 0; Y < Before.Height; ++Y)
        for (int X = 0; X < Before.Width; ++X)
            if (Before.At(X, Y) != After.At(X, Y))
                Pixels += QRect(X, Y, 1, 1);
    return Pixels;
}

// An erased cell is one fill of all its 576 pixels. A square is its 22 × 22 inside and four
// edges of 23, 23, 22 and 23 pixels; the top and left edges share the top-left corner and the
// bottom and right edges the bottom-right one, so 575 pixels are asked for 573 painted.
constexpr int ErasedPixels = 24 * 24, SquarePixels = 22 * 22 + 23 + 23 + 22 + 23;

// The regions a widget is asked to paint, in its own coordinates, from the moment Watch is
// called.
class PaintProbe : public QObject {
public:
    explicit PaintProbe(QWidget* Widget) : FWidget(Widget) { Widget->installEventFilter(this); }
    ~PaintProbe() override { FWidget->removeEventFilter(this); }
    void Watch() { Painted = QRegion(); Paints = 0; }
    QRegion Painted;
    int Paints = 0;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Watched == FWidget && Event->type() == QEvent::Paint) {
            Painted += static_cast<QPaintEvent*>(Event)->region();
            ++Paints;
        }
        return false;
    }

private:
    QWidget* FWidget;
};

struct MoveCase {
    const char* Name;
    int Kind, Rotation, Row, Col;
    TSquares Landed;
    void (*Move)();
    bool Allowed;
};

std::ostream& operator<<(std::ostream& Out, const MoveCase& Case) { return Out << Case.Name; }

void Left() { if (CanMoveLeft()) MoveLeft(); }
void Right() { if (CanMoveRight()) MoveRight(); }
void Down() { Form1->Timer1Timer(Form1->Timer1.get()); }
void Turn() { if (CanRotate()) RotateFigure(); }

// A fresh game with the falling figure made (Kind, Rotation) in green at box (Row, Col) and
// blue squares landed at Landed, drawn as the game draws them; the fall timer is stopped, so
// that letting Qt paint lets no tick in.
void Place(const MoveCase& Case)
{
    StartGame(5);
    Form1->Timer1->SetEnabled(false);
    PlaceFigure(Case.Kind, Case.Rotation, Case.Row, Case.Col, clGreen, Case.Landed);
}

class Repaint : public testing::TestWithParam<MoveCase> {};

} // namespace

// The surface asks for exactly the erasing of the old cells and the drawing of the new
// squares, and only for what lies in the visible rows.
TEST_P(Repaint, AMoveAsksToRepaintOnlyTheOldAndNewCells)
{
    const MoveCase& Case = GetParam();
    Place(Case);
    const TSquares Old = FallingSquares();
    const std::int64_t Well = Form1->ImageSt->RepaintedPixels(), Preview = Form1->ImageF->RepaintedPixels();

    Case.Move();

    const TSquares New = FallingSquares();
    ASSERT_EQ(New != Old || FigRotation != Case.Rotation, Case.Allowed);
    const std::int64_t Expected = Case.Allowed ? Visible(Old) * ErasedPixels + Visible(New) * SquarePixels : 0;
    EXPECT_EQ(Form1->ImageSt->RepaintedPixels() - Well, Expected)
        << Visible(Old) << " old and " << Visible(New) << " new visible cells";
    EXPECT_EQ(Form1->ImageF->RepaintedPixels(), Preview) << "the preview stays as it is";
    EXPECT_EQ(FirstDifference(PictureOf(WellSurface()), ExpectedWell()), "");
}

// With the window on the screen, the paint that follows the move covers every pixel that
// changed and nothing outside the old and new cells, on the well and on the frame behind it,
// which shows through the well's black pixels.
TEST_P(Repaint, QtRepaintsOnlyTheOldAndNewCells)
{
    const MoveCase& Case = GetParam();
    Place(Case);
    QWidget* Window = WidgetOf(*Form1);
    Window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window));
    PaintProbe Image(WidgetOf(*Form1->ImageSt)), Frame(WidgetOf(*Form1->Panel1));
    QApplication::processEvents();
    Image.Watch();
    Frame.Watch();
    const TSquares Old = FallingSquares();
    const TPicture Before = PictureOf(WellSurface());

    Case.Move();
    QApplication::processEvents();

    const QRegion Cells = CellsOf(Old) + CellsOf(FallingSquares());
    const QRegion MustPaint = Changed(Before, PictureOf(WellSurface()));
    EXPECT_TRUE((Image.Painted - Cells).isEmpty()) << "the well repainted beyond the cells: "
                                                  << (Image.Painted - Cells).boundingRect().x() << ", "
                                                  << (Image.Painted - Cells).boundingRect().y();
    EXPECT_TRUE((MustPaint - Image.Painted).isEmpty()) << "a changed pixel was not repainted";
    const QPoint WellInFrame = WidgetOf(*Form1->ImageSt)->pos();
    EXPECT_TRUE((Frame.Painted - Cells.translated(WellInFrame)).isEmpty()) << "the frame repainted beyond the cells";
    if (Case.Allowed && !Cells.isEmpty()) {
        EXPECT_GT(Image.Paints, 0);
    } else {
        EXPECT_EQ(Image.Paints, 0) << "nothing to show, nothing repainted";
    }
    Window->hide();
}

INSTANTIATE_TEST_SUITE_P(Moves, Repaint, testing::Values(
    MoveCase{"ShiftLeftInTheOpen", 3, 1, 10, 4, {}, Left, true},
    MoveCase{"ShiftRightInTheOpen", 3, 1, 10, 4, {}, Right, true},
    MoveCase{"StepDownInTheOpen", 3, 1, 10, 4, {}, Down, true},
    MoveCase{"TurnInTheOpen", 3, 1, 10, 4, {}, Turn, true},
    MoveCase{"TurnOfTheLongFigureAcrossManyRows", 4, 1, 10, 3, {}, Turn, true},
    MoveCase{"StepDownOverlappingItsOldCells", 4, 2, 6, 4, {}, Down, true},
    MoveCase{"TurnOfTheSquareFigureRedrawsItsOwnCells", 5, 1, 12, 2, {}, Turn, true},
    MoveCase{"StepDownOutOfTheHiddenRowsDrawsOnlyTheVisible", 3, 1, -1, 4, {}, Down, true},
    MoveCase{"ShiftInTheHiddenRowsRepaintsNothing", 3, 1, -2, 4, {}, Left, true},
    MoveCase{"RefusedShiftRepaintsNothing", 3, 1, 10, 4, {{11, 3}}, Left, false},
    MoveCase{"RefusedTurnRepaintsNothing", 4, 2, 8, 0, {}, Turn, false}),
    [](const testing::TestParamInfo<MoveCase>& Info) { return std::string(Info.param.Name); });
