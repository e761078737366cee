// The timer on Qt: a precise QTimer.
#include <QTimer>

#include "platform/Backend.h"

namespace {
QTimer* TimerOf(const TTimer& Timer) { return static_cast<QTimer*>(Timer.Handle()); }
}

void* Backend::Make(TTimer& Timer)
{
    auto* Made = new QTimer;
    // Each tick is due a whole interval after the one before, not after the handler ended.
    Made->setTimerType(Qt::PreciseTimer);
    QObject::connect(Made, &QTimer::timeout, [&Timer] { Timer.Tick(); });
    return Made;
}

void Backend::Destroy(TTimer& Timer) { delete TimerOf(Timer); }
void Backend::Start(TTimer& Timer) { TimerOf(Timer)->start(static_cast<int>(Timer.Interval())); }
void Backend::Stop(TTimer& Timer) { TimerOf(Timer)->stop(); }
bool Backend::Running(const TTimer& Timer) { return TimerOf(Timer)->isActive(); }
