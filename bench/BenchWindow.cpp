/*
 * Brings up the form for a benchmark run and reports, per timed event, the pixels its two surfaces
 * asked to repaint.
 */
#include "BenchWindow.h"

#include <QApplication>
#include <QWidget>

#include <cstdlib>

#include "platform/Forms.h"
#include "window/Unit1.h"
#include "platform/qt/Handle.h"

void ShowWindow()
{
    QWidget* Window = WidgetOf(*Form1);
    if (Window->isVisible())
        return;
    Window->show();
    PaintWindow();
}

void PaintWindow()
{
    QApplication::processEvents();
}

std::int64_t RepaintedPixels()
{
    return Form1->ImageSt->RepaintedPixels() + Form1->ImageF->RepaintedPixels();
}

TEventClock::TEventClock(benchmark::State& State) : FState(State), FPaint(State.range(0) != 0)
{
    ShowWindow();
    // ShowWindow returns without painting when the window is already visible, so repaints still
    // pending are flushed here, before the first timed event.
    PaintWindow();
}

TEventClock::~TEventClock()
{
    // With no events the divisor is 1, giving 0; 1200 pixels over 4 events give 300.
    FState.counters["RepaintedPx"] = benchmark::Counter(double(FPixels) / double(FEvents ? FEvents : 1));
}

int RunBenchmarks(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // The final 0 keeps a platform already set in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    Application->Initialize();
    Application->SetTitle("Кубоцвет");
    Application->CreateForm(Form1);
    Form1->Timer1->SetEnabled(false);
    ShowWindow();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Application->Shutdown();
    return 0;
}
