// The cost of a landing's resolution in its costliest cases, and of the search for colour
// lines on a crowded well. The window exists (its surfaces are drawn on) but is not shown, so
// the figures leave out the screen's repainting.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>

#include "platform/Forms.h"
#include "rules/Figures.h"
#include "rules/Lines.h"
#include "rules/Well.h"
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

// Every full row moves all the rows above it, so full rows at the bottom of a crowded well
// cost the most: 200 erases each, and every square above drawn again. 0 is a landing that
// completes nothing: the search and the score label alone.
void ResolveLandingUnderACrowdedWell(benchmark::State& State)
{
    const TWellGrid<TColor> Start = CrowdedWell(int(State.range(0)));
    for (auto _ : State) {
        State.PauseTiming();
        Well = Start;
        Score = 0;
        State.ResumeTiming();
        ResolveLanding();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(ResolveLandingUnderACrowdedWell)->ArgName("FullRows")->DenseRange(0, 4);

// The visible well full of squares in random colours, the hidden rows empty, as in play.
void MarkColorLinesOnARandomCrowdedWell(benchmark::State& State)
{
    std::mt19937 Random(7);
    std::uniform_int_distribution<int> Colour(0, 3);
    Well.Fill(0);
    for (int Row = 1; Row <= LastRow; ++Row)
        for (int Col = FirstCol; Col <= LastCol; ++Col)
            Well(Row, Col) = FigureColors[Colour(Random)];
    for (auto _ : State) {
        MarkColorLines();
        benchmark::ClobberMemory();
    }
    State.counters["Marked"] = CountMarked();
}
BENCHMARK(MarkColorLinesOnARandomCrowdedWell);

// No square has an equal neighbour: every square tries all four directions.
void MarkColorLinesOnACrowdedWellWithoutLines(benchmark::State& State)
{
    Well = CrowdedWell(LastRow);
    for (auto _ : State) {
        MarkColorLines();
        benchmark::ClobberMemory();
    }
    State.counters["Marked"] = CountMarked();
}
BENCHMARK(MarkColorLinesOnACrowdedWellWithoutLines);

// One colour everywhere: the first direction already reaches, after the longest half-scans.
void MarkColorLinesOnACrowdedWellOfOneColour(benchmark::State& State)
{
    Well.Fill(0);
    for (int Row = 1; Row <= LastRow; ++Row)
        for (int Col = FirstCol; Col <= LastCol; ++Col)
            Well(Row, Col) = clRed;
    for (auto _ : State) {
        MarkColorLines();
        benchmark::ClobberMemory();
    }
    State.counters["Marked"] = CountMarked();
}
BENCHMARK(MarkColorLinesOnACrowdedWellOfOneColour);

} // namespace

// The window must stand before anything is drawn; the offscreen platform needs no screen.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    Application->Initialize();
    Application->SetTitle("Кубоцвет");
    Application->CreateForm(Form1);
    Form1->Timer1->SetEnabled(false);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Application->Shutdown();
    return 0;
}
