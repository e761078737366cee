// The cost of each event of play with the window shown: a tick, each move, a hard drop, and
// whole games played by a simple bot.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <cstdint>
#include <cstdlib>

#include "BenchWindow.h"
#include "platform/RunTime.h"
#include "rules/Figures.h"
#include "rules/Moves.h"
#include "rules/Well.h"
#include "window/Unit1.h"

namespace {

// The game enables the fall timer; the benchmarks tick by hand, and the paint after each event
// must not let a real tick in.
void StartGame(std::uint32_t Seed)
{
    SetRandSeed(Seed);
    NewGame();
    Form1->Timer1->SetEnabled(false);
}

// The falling figure made (Kind, Rotation) in red with its box at (Row, Col), drawn.
void Place(int Kind, int Rotation, int Row, int Col)
{
    EraseFigure(FigShape, FigRow, FigCol);
    FigKind = Kind;
    FigRotation = Rotation;
    FigShape = FigureShapes(Kind, Rotation);
    FigColor = clRed;
    FigRow = Row;
    FigCol = Col;
    DrawFigure(FigShape, FigRow, FigCol, FigColor);
}

// The tee, bar up, where it enters: its lowest squares in row 0.
constexpr int TeeKind = 3, TeeEntryRow = -1, TeeFloorRow = 19;

void Tick() { Form1->Timer1Timer(Form1->Timer1.get()); }

void Press(std::uint16_t Key)
{
    Form1->FormKeyDown(Form1, Key, 0);
}

// A tick on an empty well, averaged over whole falls from the entry to the floor: the first
// steps are drawn mostly in the hidden rows, which costs less. The figure is taken back to
// the top off the clock before it would land.
void FallStepOnAnEmptyWell(benchmark::State& State)
{
    TEventClock Clock(State);
    Clock.OffTheClock([] {
        StartGame(1);
        Place(TeeKind, 1, TeeEntryRow, 4);
    });
    for (auto _ : State) {
        Clock.Time(Tick);
        if (FigRow == TeeFloorRow)
            Clock.OffTheClock([] { Place(TeeKind, 1, TeeEntryRow, 4); });
    }
}
KUBOCVET_EVENT_BENCHMARK(FallStepOnAnEmptyWell);

// The key handler's work for one move of the tee in the middle of an empty well; the move
// back is off the clock, so every timed move is allowed and draws.
void MoveLeftInTheOpen(benchmark::State& State)
{
    TEventClock Clock(State);
    Clock.OffTheClock([] {
        StartGame(1);
        Place(TeeKind, 1, 10, 4);
    });
    for (auto _ : State) {
        Clock.Time([] { Press(VK_LEFT); });
        Clock.OffTheClock([] { Press(VK_RIGHT); });
    }
}
KUBOCVET_EVENT_BENCHMARK(MoveLeftInTheOpen);

void MoveRightInTheOpen(benchmark::State& State)
{
    TEventClock Clock(State);
    Clock.OffTheClock([] {
        StartGame(1);
        Place(TeeKind, 1, 10, 4);
    });
    for (auto _ : State) {
        Clock.Time([] { Press(VK_RIGHT); });
        Clock.OffTheClock([] { Press(VK_LEFT); });
    }
}
KUBOCVET_EVENT_BENCHMARK(MoveRightInTheOpen);

// Four turns bring the tee back where it started, so no move back is needed.
void RotateFigureInTheOpen(benchmark::State& State)
{
    TEventClock Clock(State);
    Clock.OffTheClock([] {
        StartGame(1);
        Place(TeeKind, 1, 10, 4);
    });
    for (auto _ : State)
        Clock.Time([] { Press(VK_UP); });
}
KUBOCVET_EVENT_BENCHMARK(RotateFigureInTheOpen);

// Space on the tee that has just entered an empty well: twenty steps down, the landing with
// its search for lines and the score label, the next figure and the preview. The landed
// squares are taken away again off the clock.
void DropFigureFromEntryOnAnEmptyWell(benchmark::State& State)
{
    TEventClock Clock(State);
    Clock.OffTheClock([] {
        StartGame(1);
        Place(TeeKind, 1, TeeEntryRow, 4);
    });
    for (auto _ : State) {
        Clock.Time([] { Press(VK_SPACE); });
        Clock.OffTheClock([] {
            for (int Row = TeeFloorRow; Row <= LastRow; ++Row)
                for (int Col = FirstCol; Col <= LastCol; ++Col)
                    if (Well(Row, Col) > 0) {
                        Well(Row, Col) = 0;
                        EraseSquare(Row, Col);
                    }
            Place(TeeKind, 1, TeeEntryRow, 4);
        });
    }
}
KUBOCVET_EVENT_BENCHMARK(DropFigureFromEntryOnAnEmptyWell);

// -- A bot -----------------------------------------------------------------------------------

// Where the falling figure would rest after Turns quarter turns where it stands and a shift
// to box column Col, each step allowed on the way; −99 when the way is blocked.
int RestingRow(int Turns, int Col)
{
    int Rotation = FigRotation;
    for (int Turn = 0; Turn < Turns; ++Turn) {
        Rotation = RotationAfter(Rotation);
        if (!FitsAt(FigureShapes(FigKind, Rotation), FigRow, FigCol))
            return -99;
    }
    const TFigureShape& Shape = FigureShapes(FigKind, Rotation);
    for (int C = FigCol; C != Col;) {
        C += Col > C ? 1 : -1;
        if (!FitsAt(Shape, FigRow, C))
            return -99;
    }
    int Row = FigRow;
    while (FitsAt(Shape, Row + 1, Col))
        ++Row;
    return Row;
}

// The lowest place the figure can reach by turns and shifts, and the keys that take it there:
// Up for each turn, Left or Right for each column, then Space. Ties go to the first found,
// fewest turns and leftmost column first.
struct TPlan {
    int Turns = 0, Col = 0, Row = -99;
    bool EndsTheGame = false;
};

TPlan PlanLowest()
{
    TPlan Best;
    for (int Turns = 0; Turns < 4; ++Turns)
        for (int Col = FirstCol - 1; Col <= LastCol; ++Col)
            if (const int Row = RestingRow(Turns, Col); Row > Best.Row)
                Best = {Turns, Col, Row};
    int Rotation = FigRotation;
    for (int Turn = 0; Turn < Best.Turns; ++Turn)
        Rotation = RotationAfter(Rotation);
    const TFigureShape& Shape = FigureShapes(FigKind, Rotation);
    for (int I = 1; I <= 4; ++I)
        for (int J = 1; J <= 4; ++J)
            Best.EndsTheGame = Best.EndsTheGame || (Shape.Has(I, J) && Best.Row + I - 1 <= 0);
    return Best;
}

// One whole game from Seed, every key through the form's handler, the window painted after
// each. The bot's planning is on the clock, a few microseconds a figure; the last drop, which
// opens the game-over box and waits for its answer, is not.
void WholeGameByALowestPlacingBot(benchmark::State& State)
{
    TEventClock Clock(State);
    std::uint32_t Seed = 0;
    std::int64_t Landings = 0, Events = 0;
    double Seconds = 0;
    for (auto _ : State) {
        Clock.OffTheClock([&] { StartGame(++Seed); });
        double Game = 0;
        while (!TopRowOccupied()) {
            const auto PlanStart = std::chrono::steady_clock::now();
            const TPlan Plan = PlanLowest();
            Game += std::chrono::duration<double>(std::chrono::steady_clock::now() - PlanStart).count();
            Events += Plan.Turns + std::abs(FigCol - Plan.Col) + 1;
            for (int Turn = 0; Turn < Plan.Turns; ++Turn)
                Game += Clock.Measure([] { Press(VK_UP); });
            while (FigCol != Plan.Col)
                Game += Clock.Measure([&] { Press(FigCol < Plan.Col ? VK_RIGHT : VK_LEFT); });
            if (Plan.EndsTheGame) {
                Clock.OffTheClock([] {
                    QTimer::singleShot(0, [] {
                        if (auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                            Box->button(QMessageBox::Ok)->click();
                    });
                    Press(VK_SPACE);
                });
                break;
            }
            Game += Clock.Measure([] { Press(VK_SPACE); });
            ++Landings;
        }
        State.SetIterationTime(Game);
        Seconds += Game;
    }
    State.counters["Landings"] = benchmark::Counter(double(Landings), benchmark::Counter::kAvgIterations);
    State.counters["LandingsPerSec"] = benchmark::Counter(double(Landings) / Seconds);
    State.counters["EventsPerLanding"] = benchmark::Counter(double(Events) / double(Landings));
}
KUBOCVET_EVENT_BENCHMARK(WholeGameByALowestPlacingBot);

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv);
}
