// What every back end's timer and application object share; the back ends start and stop
// the timer and own the event loop.
#include "platform/Forms.h"

#include <cassert>

void TTimer::SetInterval(unsigned Value)
{
    if (Value == FInterval)
        return;
    FInterval = Value;
    Stop();
    Update();
}

void TTimer::SetEnabled(bool Value)
{
    if (Value == FEnabled)
        return;
    FEnabled = Value;
    Update();
}

void TTimer::SetOnTimer(TNotifyEvent Value)
{
    FOnTimer = std::move(Value);
    Update();
}

// Runs only while enabled, with an interval and a handler; a running timer is not restarted,
// so nothing but a change of the interval moves its next tick.
void TTimer::Update()
{
    const bool Runs = FEnabled && FInterval > 0 && FOnTimer;
    if (!Runs)
        Stop();
    else if (!Running())
        Start();
}

void TApplication::SetTitle(const std::string& Value)
{
    FTitle = Value;
}

void TApplication::AddForm(std::unique_ptr<TForm> Form)
{
    assert(FNative && "Application->Initialize() comes before the first form");
    FForms.push_back(std::move(Form));
    TForm* Created = FForms.back().get();
    if (Created->OnCreate())
        Created->OnCreate()(Created);
}
