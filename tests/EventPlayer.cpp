/*
 * Turns a seed into a stream of events for the form and sends them on. NewFigure plans the steps
 * of a steered figure; Next hands out the queued run and, once that is empty, refills the queue
 * from the plan or from a random draw. All draws share one generator, so adding, dropping or
 * reordering one changes what a seed plays from there on.
 */
#include "EventPlayer.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <sstream>

#include "window/Unit1.h"

namespace {

const char* const ActionNames[ActionCount] = {"tick", "Left", "Right", "Up", "Down", "Space", "another key"};

const std::uint8_t Modifiers[] = {
    ShiftHeld, CtrlHeld, AltHeld, OnKeypad, CtrlHeld | ShiftHeld, CtrlHeld | AltHeld | ShiftHeld,
};

} // namespace

std::string TEvent::Describe() const
{
    std::ostringstream Out;
    Out << ActionNames[Action];
    if (Action == Other)
        Out << " (" << IgnoredKeyName(Ignored) << ")";
    if (Held != 0) {
        Out << " with";
        for (auto [Bit, Name] : {std::pair{ShiftHeld, " Shift"}, {CtrlHeld, " Ctrl"}, {AltHeld, " Alt"},
                                 {OnKeypad, " keypad"}})
            if (Held & Bit)
                Out << Name;
    }
    if (Repeated)
        Out << ", auto-repeated";
    return Out.str();
}

void Send(const TEvent& Event)
{
    if (Event.Action == Tick)
        Form1->Timer1Timer(Form1->Timer1.get());
    else
        SendKeyEvent(Event);
}

TPlayer::TPlayer(const TStyle& Style, std::uint32_t Seed) : FRandom(Seed)
{
    // The factors average 1, so over many seeds the proportions centre on the style's, and a
    // weight of 0 stays 0.
    std::uniform_real_distribution<double> Around(0.2, 1.8);
    FWeights[Tick] = Style.Ticks * Around(FRandom);
    // Relies on Left to Space being consecutive in TAction and in the order of Style.Keys: Key 3
    // gives Left + 3, which is Down.
    for (int Key = 0; Key < 5; ++Key)
        FWeights[Left + Key] = Style.Keys[Key] * Around(FRandom);
    FWeights[Other] = Style.Others * Around(FRandom);
    FSteered = Style.Steered;
    FLongRuns = Style.LongRuns * Around(FRandom);
    FModified = Style.Modified * Around(FRandom);
}

void TPlayer::NewFigure(const TModel& Model)
{
    // Steps left over were counted from the last figure's place, so they go even when this one is
    // not steered.
    FSteering.clear();
    if (!Chance(FSteered))
        return;
    FQueue.clear();
    const TPlace Place = BestPlace(Model.Squares, Model.Falling, FRandom);
    // Turns are queued before shifts because BestPlace tests each place that way: turned where the
    // figure stands, then moved sideways.
    const int Turns = Place.Turns, Col = Place.Resting.Col;
    if (Turns > 0)
        FSteering.push_back({Up, Turns, false});
    // From column 5 to column 2 this is Left with 3 presses.
    if (Col != Model.Falling.Col)
        FSteering.push_back({Col < Model.Falling.Col ? Left : Right, std::abs(Col - Model.Falling.Col), Chance(0.5)});
    if (Chance(0.5))
        FSteering.push_back({Space, 1, false});
}

TEvent TPlayer::Next()
{
    if (FQueue.empty()) {
        // The steps of the steering come in order, now and then a single random event
        // between them, as fingers are quicker than the fall.
        if (!FSteering.empty() && Chance(0.9)) {
            const TSteps Steps = FSteering.front();
            FSteering.erase(FSteering.begin());
            TEvent Event;
            Event.Action = Steps.Action;
            Press(Event, Steps.Presses, Steps.Held);
        } else {
            RandomRun(FSteering.empty() ? 0 : 1);
        }
    }
    TEvent Event = FQueue.front();
    FQueue.erase(FQueue.begin());
    return Event;
}

TEvent TPlayer::AfterTheEnd()
{
    if (FQueue.empty())
        RandomRun();
    TEvent Event = FQueue.front();
    FQueue.erase(FQueue.begin());
    return Event;
}

// A scaled chance can exceed 1, as 0.8 × 1.5 = 1.2 does, and bernoulli_distribution requires at
// most 1.
bool TPlayer::Chance(double P) { return std::bernoulli_distribution(std::min(P, 1.0))(FRandom); }
int TPlayer::Between(int Low, int High) { return std::uniform_int_distribution<int>(Low, High)(FRandom); }

// Presses of one key: held down and auto-repeated, or let go after each press.
void TPlayer::Press(TEvent Event, int Presses, bool Held)
{
    for (int Time = 0; Time < Presses; ++Time) {
        // Three held presses are repeated no, yes, yes and released no, no, yes.
        Event.Repeated = Held && Time > 0;
        Event.Released = !Held || Time == Presses - 1;
        FQueue.push_back(Event);
    }
}

// A run of one random event, Presses long, or of a random length when Presses is 0.
void TPlayer::RandomRun(int Presses)
{
    double Total = 0;
    for (double Weight : FWeights)
        Total += Weight;
    double Pick = std::uniform_real_distribution<double>(0, Total)(FRandom);
    int Action = 0;
    // With weights 5, 2, 1 a Pick of 6 passes Tick, keeps 1 and stops at Left. The bound leaves
    // Other to take what rounding may leave over.
    while (Action < ActionCount - 1 && Pick >= FWeights[Action])
        Pick -= FWeights[Action++];
    const bool Long = Presses == 0 && Chance(FLongRuns);
    if (Presses == 0)
        Presses = Long ? Between(8, 40) : Between(1, 3);
    TEvent Event;
    Event.Action = TAction(Action);
    if (Action == Tick) {
        for (int Time = 0; Time < Presses; ++Time)
            FQueue.push_back(Event);
        // A tick has no key, so it takes no modifiers and no release.
        return;
    }
    if (Action == Other)
        Event.Ignored = Between(0, IgnoredKeyCount() - 1);
    if (Chance(FModified))
        Event.Held = Modifiers[Between(0, int(std::size(Modifiers)) - 1)];
    Press(Event, Presses, Long || Chance(0.4));
}
