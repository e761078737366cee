// The window as the benchmarks see it: shown on Qt's offscreen platform, so that every change
// of a surface goes through Qt's real repaint bookkeeping, and painted when an event is over,
// as the event loop would paint it.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

void ShowWindow();                  // Form1 shown and painted once
void PaintWindow();                 // what the event loop would paint now
std::int64_t RepaintedPixels();     // all that both surfaces have asked the screen to repaint

// One event at a time, timed by hand. With the state's first argument 0 the clock covers the
// event alone (the rules, the drawing, Qt's bookkeeping of the dirty region); with 1 it also
// covers the paint that follows. The window is painted after every event either way, so the
// dirty region never piles up beyond what one event leaves; whatever a benchmark does between
// two events (putting the well back, say) is off the clock.
class TEventClock {
public:
    explicit TEventClock(benchmark::State& State);
    ~TEventClock();                 // reports the pixels asked to repaint, per event

    // The seconds one event took; an iteration of several events adds them up itself.
    template <class TEvent> double Measure(TEvent&& Event)
    {
        const std::int64_t Before = RepaintedPixels();
        const auto Start = std::chrono::steady_clock::now();
        Event();
        if (FPaint)
            PaintWindow();
        const auto End = std::chrono::steady_clock::now();
        if (!FPaint)
            PaintWindow();
        FPixels += RepaintedPixels() - Before;
        ++FEvents;
        return std::chrono::duration<double>(End - Start).count();
    }

    // An iteration of one event.
    template <class TEvent> void Time(TEvent&& Event) { FState.SetIterationTime(Measure(Event)); }

    // Work between two events that must not show in the next event's paint.
    template <class TWork> void OffTheClock(TWork&& Work)
    {
        Work();
        PaintWindow();
    }

private:
    benchmark::State& FState;
    bool FPaint;
    std::int64_t FPixels = 0, FEvents = 0;
};

// The two variants of every event benchmark, named so that a report reads as a sentence.
#define KUBOCVET_EVENT_BENCHMARK(Function) \
    BENCHMARK(Function)->ArgName("Paint")->Arg(0)->Arg(1)->UseManualTime()
// The same for one benchmark of several cases, each named and given its arguments.
#define KUBOCVET_EVENT_BENCHMARK_CAPTURE(Function, Name, ...) \
    BENCHMARK_CAPTURE(Function, Name, __VA_ARGS__)->ArgName("Paint")->Arg(0)->Arg(1)->UseManualTime()

// The program's main: the application on the offscreen platform, Form1 with its fall timer
// stopped (the benchmarks call its handler), the window shown, then the benchmarks.
int RunBenchmarks(int argc, char** argv);
