// The keyboard through the real window: key events as the window system delivers them, to
// the form's widget, to its children, and through the platform's own key path.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <ostream>
#include <sstream>
#include <vector>

#include "TestSupport.h"
#include "TestSupportQt.h"
#include "rules/Figures.h"
#include "rules/Well.h"
#include "window/Unit1.h"
#include "platform/qt/Handle.h"

namespace {

QWidget* FormWidget() { return WidgetOf(*Form1); }

// Sends one press of Key to Target, and its release; true when something consumed the press.
bool Press(QWidget* Target, int Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier, const QString& Text = {})
{
    QKeyEvent Down(QEvent::KeyPress, Key, Modifiers, Text);
    QApplication::sendEvent(Target, &Down);
    QKeyEvent Up(QEvent::KeyRelease, Key, Modifiers, Text);
    QApplication::sendEvent(Target, &Up);
    return Down.isAccepted();
}

// A key held down: the first press, Repeats auto-repeated presses, then the release.
void Hold(QWidget* Target, int Key, int Repeats)
{
    for (int Time = 0; Time <= Repeats; ++Time) {
        QKeyEvent Down(QEvent::KeyPress, Key, Qt::NoModifier, QString(), Time > 0);
        QApplication::sendEvent(Target, &Down);
    }
    QKeyEvent Up(QEvent::KeyRelease, Key, Qt::NoModifier);
    QApplication::sendEvent(Target, &Up);
}

// What the form's key handler was given, and the code as FormKeyDown left it.
struct TDelivery {
    std::uint16_t Key;
    TShiftState Shift;
    std::uint16_t KeyAfter;
};
std::vector<TDelivery> Deliveries;

void RecordDeliveries()
{
    Deliveries.clear();
    Form1->SetOnKeyDown([](TObject* Sender, std::uint16_t& Key, TShiftState Shift) {
        const std::uint16_t Given = Key;
        Form1->FormKeyDown(Sender, Key, Shift);
        Deliveries.push_back({Given, Shift, Key});
    });
}

// A fresh game from Seed whose falling figure is made (Kind, Rotation) at box (Row, Col),
// in green, with blue squares landed at Landed; all of it drawn as the game draws it.
void Place(int Kind, int Rotation, int Row, int Col, const TSquares& Landed = {}, std::uint32_t Seed = 7)
{
    StartGame(Seed);
    PlaceFigure(Kind, Rotation, Row, Col, clGreen, Landed);
}

// The tee, bar up, in rows 8 and 9, columns 4 … 6: every one of the five keys can act on it.
void InTheOpen() { Place(3, 1, 8, 4); }

struct GameKeyCase {
    const char* Name;
    int Key;
    Qt::KeyboardModifiers Modifiers;
    std::uint16_t Code;
    void (*Check)(const TSnapshot& Before);
};

std::ostream& operator<<(std::ostream& Out, const GameKeyCase& Case) { return Out << Case.Name; }

const GameKeyCase SpaceKey{"SpaceDropsAndLands", Qt::Key_Space, Qt::NoModifier, VK_SPACE, [](const TSnapshot& Before) {
    for (auto [R, C] : {std::pair{19, 5}, {20, 4}, {20, 5}, {20, 6}})
        EXPECT_EQ(Well(R, C), clGreen) << R << ", " << C;
    EXPECT_EQ(FigKind, Before.Next.Kind) << "the next figure has entered";
    EXPECT_LE(FigRow, -1);
}};
const GameKeyCase LeftKey{"LeftShiftsLeft", Qt::Key_Left, Qt::NoModifier, VK_LEFT, [](const TSnapshot&) {
    EXPECT_EQ(FigCol, 3);
    EXPECT_EQ(FigRow, 8);
}};
const GameKeyCase RightKey{"RightShiftsRight", Qt::Key_Right, Qt::NoModifier, VK_RIGHT, [](const TSnapshot&) {
    EXPECT_EQ(FigCol, 5);
    EXPECT_EQ(FigRow, 8);
}};
const GameKeyCase UpKey{"UpTurnsClockwise", Qt::Key_Up, Qt::NoModifier, VK_UP, [](const TSnapshot&) {
    EXPECT_EQ(FigRotation, 2);
    EXPECT_EQ(FigShape, FigureShapes(3, 2));
    EXPECT_EQ(FigRow, 8);
    EXPECT_EQ(FigCol, 4);
}};
const GameKeyCase DownKey{"DownFallsOneRow", Qt::Key_Down, Qt::NoModifier, VK_DOWN, [](const TSnapshot&) {
    EXPECT_EQ(FigRow, 9);
    EXPECT_EQ(FigCol, 4);
}};
// The arrows of the number pad, with Num Lock off, are the same keys.
const GameKeyCase KeypadLeftKey{"KeypadLeftShiftsLeft", Qt::Key_Left, Qt::KeypadModifier, VK_LEFT,
                                [](const TSnapshot&) { EXPECT_EQ(FigCol, 3); }};

const GameKeyCase GameKeys[] = {SpaceKey, LeftKey, RightKey, UpKey, DownKey, KeypadLeftKey};
const GameKeyCase TheFiveKeys[] = {SpaceKey, LeftKey, RightKey, UpKey, DownKey};
const GameKeyCase KeysThatLand[] = {SpaceKey, DownKey};         // on a figure that rests
const GameKeyCase DropFallAndShift[] = {SpaceKey, DownKey, LeftKey};

class GameKey : public testing::TestWithParam<GameKeyCase> {};

} // namespace

TEST_P(GameKey, DoesItsMoveAndLeavesTheKeyAndTheTimerAlone)
{
    const GameKeyCase& Case = GetParam();
    InTheOpen();
    const TSnapshot Before = SnapshotNow();
    EXPECT_FALSE(Press(FormWidget(), Case.Key, Case.Modifiers)) << "the key goes on unconsumed";
    Case.Check(Before);
    EXPECT_EQ(FirstDifference(PictureOf(WellSurface()), ExpectedWell()), "");
    EXPECT_EQ(FirstDifference(PictureOf(PreviewSurface()), ExpectedPreview()), "");
    EXPECT_TRUE(Form1->Timer1->Enabled());
    EXPECT_EQ(Form1->Timer1->Interval(), 500u);

    // The same key handed straight to the handler: it reads the code and leaves it as it was.
    InTheOpen();
    std::uint16_t Key = Case.Code;
    Form1->FormKeyDown(Form1, Key, 0);
    EXPECT_EQ(Key, Case.Code);
    Case.Check(Before);
}

INSTANTIATE_TEST_SUITE_P(Keyboard, GameKey, testing::ValuesIn(GameKeys),
    [](const testing::TestParamInfo<GameKeyCase>& Info) { return std::string(Info.param.Name); });

namespace {

struct ModifiedKeyCase {
    std::string Name;
    int Key;
    Qt::KeyboardModifiers Modifiers;
    TShiftState Shift;
};

std::ostream& operator<<(std::ostream& Out, const ModifiedKeyCase& Case) { return Out << Case.Name; }

std::vector<ModifiedKeyCase> ModifiedKeys()
{
    const std::pair<const char*, int> Keys[] = {{"Space", Qt::Key_Space}, {"Left", Qt::Key_Left},
                                                {"Up", Qt::Key_Up}, {"Right", Qt::Key_Right}, {"Down", Qt::Key_Down}};
    const struct {
        const char* Name;
        Qt::KeyboardModifiers Modifiers;
        TShiftState Shift;
    } Held[] = {{"Shift", Qt::ShiftModifier, ssShift},
                {"Ctrl", Qt::ControlModifier, ssCtrl},
                {"Alt", Qt::AltModifier, ssAlt},
                {"CtrlAltShift", Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier, TShiftState(ssShift | ssAlt | ssCtrl)}};
    std::vector<ModifiedKeyCase> Cases;
    for (const auto& Modifier : Held)
        for (const auto& [Name, Key] : Keys)
            Cases.push_back({std::string(Modifier.Name) + Name + "MovesAsWithout", Key, Modifier.Modifiers, Modifier.Shift});
    return Cases;
}

class ModifiedKey : public testing::TestWithParam<ModifiedKeyCase> {};

} // namespace

TEST_P(ModifiedKey, MovesExactlyAsTheKeyAlone)
{
    const ModifiedKeyCase& Case = GetParam();
    InTheOpen();
    const TSnapshot Start = SnapshotNow();
    RecordDeliveries();
    Press(FormWidget(), Case.Key, Case.Modifiers);
    ASSERT_EQ(Deliveries.size(), 1u);
    EXPECT_EQ(Deliveries[0].Shift & (ssShift | ssAlt | ssCtrl), Case.Shift) << "the shift state reaches the handler";
    const TSnapshot Modified = SnapshotNow();

    InTheOpen();
    Press(FormWidget(), Case.Key);
    const TSnapshot Alone = SnapshotNow();
    EXPECT_EQ(Difference(Modified, Alone), "");
    EXPECT_NE(Difference(Alone, Start), "") << "the key alone does something";
}

INSTANTIATE_TEST_SUITE_P(Keyboard, ModifiedKey, testing::ValuesIn(ModifiedKeys()),
    [](const testing::TestParamInfo<ModifiedKeyCase>& Info) { return Info.param.Name; });

namespace {

class OtherKey : public testing::TestWithParam<TIgnoredKey> {};

} // namespace

TEST_P(OtherKey, ReachesTheFormAndChangesNothing)
{
    const TIgnoredKey& Case = GetParam();
    InTheOpen();
    const TSnapshot Before = SnapshotNow();
    const std::int64_t Repainted = Form1->ImageSt->RepaintedPixels();
    RecordDeliveries();
    Press(FormWidget(), Case.Key, Case.Modifiers, QString::fromUtf8(Case.Text));
    ASSERT_EQ(Deliveries.size(), 1u);
    EXPECT_EQ(Deliveries[0].Key, Case.Code);
    EXPECT_EQ(Deliveries[0].KeyAfter, Case.Code);
    EXPECT_EQ(Difference(SnapshotNow(), Before), "");
    EXPECT_EQ(Form1->ImageSt->RepaintedPixels(), Repainted) << "nothing is redrawn";
}

INSTANTIATE_TEST_SUITE_P(Keyboard, OtherKey, testing::ValuesIn(IgnoredKeys),
    [](const testing::TestParamInfo<TIgnoredKey>& Info) { return std::string(Info.param.Name); });

namespace {

class AutoRepeat : public testing::TestWithParam<GameKeyCase> {};

} // namespace

// A held key acts at its first press and at each repetition, as separate presses would.
TEST_P(AutoRepeat, EachRepetitionActsAsAPress)
{
    const GameKeyCase& Case = GetParam();
    InTheOpen();
    Press(FormWidget(), Case.Key);
    const TSnapshot Once = SnapshotNow();

    InTheOpen();
    Hold(FormWidget(), Case.Key, 2);
    const TSnapshot Held = SnapshotNow();

    InTheOpen();
    for (int Time = 0; Time < 3; ++Time)
        Press(FormWidget(), Case.Key);
    EXPECT_EQ(Difference(Held, SnapshotNow()), "");
    EXPECT_NE(Difference(Held, Once), "") << "the repetitions acted";
    EXPECT_EQ(FirstDifference(PictureOf(WellSurface()), ExpectedWell()), "");
}

INSTANTIATE_TEST_SUITE_P(Keyboard, AutoRepeat, testing::ValuesIn(TheFiveKeys),
    [](const testing::TestParamInfo<GameKeyCase>& Info) { return std::string(Info.param.Name); });

// Whichever of the window's widgets a key is sent to, the form's handler sees it once.
TEST(Keyboard, AKeySentToAnyChildWidgetReachesTheFormOnce)
{
    const QList<QWidget*> Children = FormWidget()->findChildren<QWidget*>();
    ASSERT_GE(Children.size(), 10);
    for (QWidget* Child : Children) {
        InTheOpen();
        RecordDeliveries();
        Press(Child, Qt::Key_Left);
        const std::string Which = Child->metaObject()->className();
        ASSERT_EQ(Deliveries.size(), 1u) << Which;
        EXPECT_EQ(Deliveries[0].Key, VK_LEFT) << Which;
        EXPECT_EQ(FigCol, 3) << Which << ": one column, once";
        for (int Key : {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Space, Qt::Key_Escape, Qt::Key_Return, Qt::Key_A})
            Press(Child, Key);
        EXPECT_EQ(Deliveries.size(), 7u) << Which;
    }
}

TEST(Keyboard, NoControlIsATabStop)
{
    for (QWidget* Child : FormWidget()->findChildren<QWidget*>())
        EXPECT_FALSE(Child->focusPolicy() & Qt::TabFocus) << Child->metaObject()->className();
}

// The platform's own path: the window system hands the key to the active window, which gives
// it to its focus widget. Arrows, Tab and Space move no focus, also when a label holds it.
TEST(Keyboard, KeysThroughTheWindowSystemReachTheFormWhereverTheFocusIs)
{
    InTheOpen();
    Form1->Timer1->SetEnabled(false);
    FormWidget()->show();
    FormWidget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(FormWidget()));
    QWindow* Window = FormWidget()->windowHandle();
    RecordDeliveries();

    QWidget* const Focus = QApplication::focusWidget();
    QTest::keyClick(Window, Qt::Key_Left);
    EXPECT_EQ(FigCol, 3);
    for (Qt::Key Key : {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Space, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down})
        QTest::keyClick(Window, Key);
    EXPECT_EQ(QApplication::focusWidget(), Focus) << "no key moves the focus";
    EXPECT_EQ(Deliveries.size(), 7u);

    WidgetOf(*Form1->LabelScore)->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), WidgetOf(*Form1->LabelScore));
    InTheOpen();
    Deliveries.clear();
    QTest::keyClick(Window, Qt::Key_Right);
    EXPECT_EQ(Deliveries.size(), 1u);
    EXPECT_EQ(FigCol, 5);
    QTest::keyClick(Window, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(FigRotation, 2);
    EXPECT_EQ(FirstDifference(PictureOf(WellSurface()), ExpectedWell()), "");
}

// Down on a figure that can fall no further lands it at once, as the next tick would.
TEST(Keyboard, DownOnARestingFigureLandsItAndBringsTheNext)
{
    struct {
        const char* Where;
        int Row;
        std::initializer_list<std::pair<int, int>> Landed;
    } const Rests[] = {{"on the floor", 19, {}}, {"on a square", 10, {{12, 4}}}};
    for (const auto& Rest : Rests) {
        Place(3, 1, Rest.Row, 4, Rest.Landed);
        const int Next = NextKind;
        const TColor NextColour = NextColor;
        Press(FormWidget(), Qt::Key_Down);
        for (auto [R, C] : {std::pair{Rest.Row, 5}, {Rest.Row + 1, 4}, {Rest.Row + 1, 5}, {Rest.Row + 1, 6}})
            EXPECT_EQ(Well(R, C), clGreen) << Rest.Where << ": " << R << ", " << C;
        EXPECT_EQ(FigKind, Next) << Rest.Where;
        EXPECT_EQ(FigColor, NextColour) << Rest.Where;
        EXPECT_LE(FigRow, -1) << Rest.Where;
        EXPECT_EQ(FirstDifference(PictureOf(WellSurface()), ExpectedWell()), "") << Rest.Where;
        EXPECT_EQ(FirstDifference(PictureOf(PreviewSurface()), ExpectedPreview()), "") << Rest.Where;
    }
}

namespace {

class GameOver : public testing::TestWithParam<GameKeyCase> {};

} // namespace

// The square figure has just entered over a square in row 1: Space, or Down, lands it in the
// hidden rows and ends the game. After the box is closed, no key changes anything.
TEST_P(GameOver, AfterTheBoxHasClosedNoKeyChangesAnything)
{
    Place(5, 1, -1, 5, {{1, 5}});
    TBoxSeen Box;
    AnswerNextMessageBox(Box);
    Press(FormWidget(), GetParam().Key);
    ASSERT_TRUE(Box.Shown);
    ASSERT_TRUE(TopRowOccupied());
    EXPECT_FALSE(Form1->Timer1->Enabled());

    const TSnapshot Over = SnapshotNow();
    const std::int64_t Repainted = Form1->ImageSt->RepaintedPixels();
    // Should a key land a figure again, its box is closed at once and counted, not waited on.
    int BoxesAgain = 0;
    QTimer Closer;
    QObject::connect(&Closer, &QTimer::timeout, [&] {
        if (QWidget* Box = QApplication::activeModalWidget()) {
            ++BoxesAgain;
            Box->close();
        }
    });
    Closer.start(0);
    RecordDeliveries();
    std::size_t Sent = 0;
    for (const GameKeyCase& Key : GameKeys) {
        Press(FormWidget(), Key.Key);
        Hold(FormWidget(), Key.Key, 3);
        Sent += 5;
    }
    for (const ModifiedKeyCase& Key : ModifiedKeys()) {
        Press(FormWidget(), Key.Key, Key.Modifiers);
        ++Sent;
    }
    for (const TIgnoredKey& Key : IgnoredKeys) {
        Press(FormWidget(), Key.Key, Key.Modifiers, QString::fromUtf8(Key.Text));
        ++Sent;
    }
    QApplication::processEvents();
    EXPECT_EQ(Deliveries.size(), Sent) << "every key reached the form, which ignored it";
    EXPECT_EQ(BoxesAgain, 0) << "no second landing";
    EXPECT_EQ(Difference(SnapshotNow(), Over), "");
    EXPECT_EQ(Form1->ImageSt->RepaintedPixels(), Repainted);
}

INSTANTIATE_TEST_SUITE_P(Keyboard, GameOver, testing::ValuesIn(KeysThatLand),
    [](const testing::TestParamInfo<GameKeyCase>& Info) { return std::string(Info.param.Name); });

namespace {

class Cadence : public testing::TestWithParam<GameKeyCase> {};

} // namespace

// With the real event loop: a key pressed between two ticks does not restart the timer. A
// restarted timer could not tick again before the press plus 500 ms; the timer as it runs
// ticks at its own cadence, 500 ms after the tick before, whatever fell meanwhile. The press
// comes 250 ms into a period, so either side has a quarter of a second to spare.
TEST_P(Cadence, TheTickAfterAKeyComesAtTheUsualTime)
{
    Place(3, 1, 1, 4);
    std::vector<qint64> Ticks;
    std::vector<int> RowsAfterTick;
    qint64 Pressed = -1;
    int RowAfterPress = 0;
    QElapsedTimer Clock;
    Form1->Timer1->SetEnabled(false);
    Form1->Timer1->SetOnTimer([&](TObject* Sender) {
        Ticks.push_back(Clock.elapsed());
        Form1->Timer1Timer(Sender);
        RowsAfterTick.push_back(FigRow);
        if (Ticks.size() == 1)
            QTimer::singleShot(250, [&] {
                Pressed = Clock.elapsed();
                Press(FormWidget(), GetParam().Key);
                RowAfterPress = FigRow;
            });
    });
    Clock.start();
    Form1->Timer1->SetEnabled(true);
    auto TicksAfterPress = [&] {
        std::size_t Count = 0;
        for (qint64 Tick : Ticks)
            Count += Pressed >= 0 && Tick > Pressed;
        return Count;
    };
    while (TicksAfterPress() < 1 && Clock.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    ASSERT_GE(Pressed, 0);
    ASSERT_EQ(TicksAfterPress(), 1u);

    const std::size_t Next = Ticks.size() - 1;          // the first tick after the press
    EXPECT_GE(Ticks[Next], qint64(500 * (Next + 1)) - 1) << "never early";
    EXPECT_LT(Ticks[Next], Pressed + 500) << "the press restarted the timer: pressed at " << Pressed
                                          << " ms, next tick at " << Ticks[Next] << " ms";
    EXPECT_EQ(RowsAfterTick[Next], RowAfterPress + 1) << "the tick moved whatever figure was then falling";
}

INSTANTIATE_TEST_SUITE_P(Keyboard, Cadence, testing::ValuesIn(DropFallAndShift),
    [](const testing::TestParamInfo<GameKeyCase>& Info) { return std::string(Info.param.Name); });
