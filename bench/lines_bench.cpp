// The cost of a landing's resolution in its costliest cases, and of the search for colour
// lines on a crowded well, with the window shown.
#include <benchmark/benchmark.h>

#include <random>

#include "BenchWindow.h"
#include "drawing/Squares.h"
#include "rules/Figures.h"
#include "rules/ColorLines.h"
#include "rules/Landing.h"
#include "rules/Well.h"
#include "tests/Setup.h"
#include "window/Unit1.h"

namespace {

// Each neighbour, in whichever direction, lies one, two or three colours further on, so no
// two neighbours share a colour and the well holds no line at all.
TColor Unlined(int Row, int Col) { return FigureColors[(Col + 2 * Row) % 4]; }

// Rows 1 … 20 crowded: each of the lowest FullRows rows full, each row above with one hole.
TWellGrid<TColor> CrowdedWell(int FullRows)
{
    TWellGrid<TColor> Grid;
    for (int Row = 1; Row <= LastRow; ++Row)
        for (int Col = FirstCol; Col <= LastCol; ++Col) {
            const bool Hole = Row <= LastRow - FullRows && Col == Row % 10 + 1;
            Grid(Row, Col) = Hole ? 0 : Unlined(Row, Col);
        }
    return Grid;
}

// Grid in the well and on its surface, as the game would have drawn it.
void PutWell(const TWellGrid<TColor>& Grid)
{
    Well = Grid;
    ClearWellSurface();
    DrawLandedSquares();
}

// Every full row moves all the rows above it, so full rows at the bottom of a crowded well
// cost the most: 200 erases each, and every square above drawn again. 0 is a landing that
// completes nothing: the search and the score label alone. The well is put back off the clock.
void ResolveLandingUnderACrowdedWell(benchmark::State& State)
{
    TEventClock Clock(State);
    const TWellGrid<TColor> Start = CrowdedWell(int(State.range(1)));
    for (auto _ : State) {
        Clock.OffTheClock([&] {
            PutWell(Start);
            Score = 0;
        });
        Clock.Time(ResolveLanding);
    }
}
BENCHMARK(ResolveLandingUnderACrowdedWell)->ArgNames({"Paint", "FullRows"})
    ->ArgsProduct({{0, 1}, {0, 1, 2, 3, 4}})->UseManualTime();

// The costliest tick of a game: an upright bar rests in column 10 of a crowded well, where it
// completes the four lowest rows, and the tick lands it; the next figure enters and the
// preview is drawn again. No colour line forms.
void TickThatLandsFourFullRowsUnderACrowdedWell(benchmark::State& State)
{
    TWellGrid<TColor> Start = CrowdedWell(4);
    for (int Row = 17; Row <= LastRow; ++Row)
        Start(Row, LastCol) = 0;
    TEventClock Clock(State);
    for (auto _ : State) {
        Clock.OffTheClock([&] {
            PutWell(Start);
            Score = 0;
            FigKind = 4;
            FigRotation = 2;
            FigShape = FigureShapes(4, 2);
            FigColor = clGreen;         // the squares beside it are yellow or blue, not green
            FigRow = 17;
            FigCol = LastCol - 1;
            DrawFigure(FigShape, FigRow, FigCol, FigColor);
        });
        Clock.Time([] { Form1->Timer1Timer(Form1->Timer1.get()); });
    }
    State.counters["Score"] = Score;
}
KUBOCVET_EVENT_BENCHMARK(TickThatLandsFourFullRowsUnderACrowdedWell);

// The visible well full of squares, the hidden rows empty, as in play.
TWellGrid<TColor> RandomColours()
{
    std::mt19937 Random(7);
    std::uniform_int_distribution<int> Colour(0, 3);
    TWellGrid<TColor> Grid;
    for (int Row = 1; Row <= LastRow; ++Row)
        for (int Col = FirstCol; Col <= LastCol; ++Col)
            Grid(Row, Col) = FigureColors[Colour(Random)];
    return Grid;
}

TWellGrid<TColor> OneColour()
{
    TWellGrid<TColor> Grid;
    for (int Row = 1; Row <= LastRow; ++Row)
        for (int Col = FirstCol; Col <= LastCol; ++Col)
            Grid(Row, Col) = clRed;
    return Grid;
}

// In random colours, as in play; without lines, where no square has an equal neighbour and
// every square tries all four directions; of one colour, where the first direction already
// reaches, after the longest half-scans.
void MarkColorLinesOnACrowdedWell(benchmark::State& State, TWellGrid<TColor> (*Crowded)())
{
    Well = Crowded();
    for (auto _ : State) {
        MarkColorLines();
        benchmark::ClobberMemory();
    }
    State.counters["Marked"] = CountMarked();
}
TWellGrid<TColor> WithoutLines() { return CrowdedWell(LastRow); }
BENCHMARK_CAPTURE(MarkColorLinesOnACrowdedWell, RandomColours, RandomColours);
BENCHMARK_CAPTURE(MarkColorLinesOnACrowdedWell, WithoutLines, WithoutLines);
BENCHMARK_CAPTURE(MarkColorLinesOnACrowdedWell, OneColour, OneColour);

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv);
}
