// The cost of each event of play with the window shown: a tick, each move, a hard drop, and
// whole games played by the tests' player, taking each figure to the lowest place it can reach.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <cstdint>
#include <cstdlib>

#include "BenchWindow.h"
#include "rules/Figures.h"
#include "rules/Moves.h"
#include "rules/Well.h"
#include "tests/GameModel.h"
#include "tests/Player.h"
#include "tests/Setup.h"
#include "window/Unit1.h"

namespace {

// The game enables the fall timer; the benchmarks tick by hand, and the paint after each event
// must not let a real tick in.
void StartStillGame(std::uint32_t Seed)
{
    StartGame(Seed);
    Form1->Timer1->SetEnabled(false);
}

// The falling figure made (Kind, Rotation) in red with its box at (Row, Col), drawn.
void Place(int Kind, int Rotation, int Row, int Col) { PlaceFigure(Kind, Rotation, Row, Col, clRed); }

// The tee, bar up, where it enters (its lowest squares in row 0), in the middle of the well,
// and on the floor.
constexpr int TeeKind = 3, TeeEntryRow = -1, TeeOpenRow = 10, TeeFloorRow = 19;

// A game from seed 1 whose falling figure is the tee with its box at (Row, 4).
void StartWithTheTee(int Row)
{
    StartStillGame(1);
    Place(TeeKind, 1, Row, 4);
}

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
    Clock.OffTheClock([] { StartWithTheTee(TeeEntryRow); });
    for (auto _ : State) {
        Clock.Time(Tick);
        if (FigRow == TeeFloorRow)
            Clock.OffTheClock([] { Place(TeeKind, 1, TeeEntryRow, 4); });
    }
}
KUBOCVET_EVENT_BENCHMARK(FallStepOnAnEmptyWell);

// The key handler's work for one shift of the tee in the middle of an empty well, by Key; the
// shift back, by Back, is off the clock, so every timed shift is allowed and draws.
void ShiftInTheOpen(benchmark::State& State, std::uint16_t Key, std::uint16_t Back)
{
    TEventClock Clock(State);
    Clock.OffTheClock([] { StartWithTheTee(TeeOpenRow); });
    for (auto _ : State) {
        Clock.Time([Key] { Press(Key); });
        Clock.OffTheClock([Back] { Press(Back); });
    }
}
KUBOCVET_EVENT_BENCHMARK_CAPTURE(ShiftInTheOpen, Left, VK_LEFT, VK_RIGHT);
KUBOCVET_EVENT_BENCHMARK_CAPTURE(ShiftInTheOpen, Right, VK_RIGHT, VK_LEFT);

// Four turns bring the tee back where it started, so no move back is needed.
void RotateFigureInTheOpen(benchmark::State& State)
{
    TEventClock Clock(State);
    Clock.OffTheClock([] { StartWithTheTee(TeeOpenRow); });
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
    Clock.OffTheClock([] { StartWithTheTee(TeeEntryRow); });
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

// One whole game from Seed, every key through the form's handler, the window painted after
// each. The player's planning is on the clock, a few microseconds a figure; the last drop, which
// opens the game-over box and waits for its answer, is not.
void WholeGameByALowestPlacingBot(benchmark::State& State)
{
    TEventClock Clock(State);
    std::uint32_t Seed = 0;
    std::int64_t Landings = 0, Events = 0;
    double Seconds = 0;
    for (auto _ : State) {
        Clock.OffTheClock([&] { StartStillGame(++Seed); });
        double Game = 0;
        while (!TopRowOccupied()) {
            const auto PlanStart = std::chrono::steady_clock::now();
            const TModel Model = ModelOfGame();
            const TPlace Plan = LowestPlace(Model.Squares, Model.Falling);
            const int Col = Plan.Resting.Col;
            Game += std::chrono::duration<double>(std::chrono::steady_clock::now() - PlanStart).count();
            Events += Plan.Turns + std::abs(FigCol - Col) + 1;
            for (int Turn = 0; Turn < Plan.Turns; ++Turn)
                Game += Clock.Measure([] { Press(VK_UP); });
            while (FigCol != Col)
                Game += Clock.Measure([&] { Press(FigCol < Col ? VK_RIGHT : VK_LEFT); });
            if (InHiddenRows(Plan.Resting)) {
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
