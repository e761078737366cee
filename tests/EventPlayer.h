// A player of the real window for the soak: runs of events drawn from a seed (ticks, a key
// pressed once or several times, a key held down and repeated, with or without modifiers) and,
// for a steered figure, the turns and shifts that take it to the place a player would choose.
// The events are the same on every desktop; each back end's support sends them its own way.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "GameModel.h"
#include "Player.h"

enum TAction { Tick, Left, Right, Up, Down, Space, Other, ActionCount };

// Modifiers a press may be made with; a keypad key is one of them, as Qt counts it.
enum TModifier : std::uint8_t { ShiftHeld = 1, CtrlHeld = 2, AltHeld = 4, OnKeypad = 8 };

// One event as sent: a tick, or one press of a key, possibly a repetition of a key held down.
struct TEvent {
    TAction Action = Tick;
    int Ignored = 0;                // for Other: which of the back end's keys the game ignores
    std::uint8_t Held = 0;          // TModifier bits
    bool Repeated = false;          // an auto-repeated press of a held key
    bool Released = false;          // the key is let go after this press
    std::string Describe() const;
};

// -- Given by each back end's support ----------------------------------------------------------
// How many keys the game ignores are sent for Other, and each one's name.
int IgnoredKeyCount();
std::string IgnoredKeyName(int Index);
// Sends the key of Event to the form as the window system delivers it.
void SendKeyEvent(const TEvent& Event);

// A tick goes straight to the timer's handler, a key through the back end's support.
void Send(const TEvent& Event);

// How a row of the soak's table plays; each seed draws its own proportions around these.
struct TStyle {
    double Steered;             // share of figures the player steers to a place of its choice
    double Ticks, Keys[5], Others;  // weights of ticks, of Left, Right, Up, Down, Space, of other keys
    double LongRuns;            // chance that a run of one key is long: 8 … 40 presses
    double Modified;            // chance that a run is pressed with modifiers held
};

// Everything follows from the seed.
class TPlayer {
public:
    TPlayer(const TStyle& Style, std::uint32_t Seed);
    // A new figure has entered: steer it, dropping whatever run was under way, or let the run
    // go on into the new figure.
    void NewFigure(const TModel& Model);
    TEvent Next();
    // An event after the end of the game: any key, or a wait for a tick that must not come.
    TEvent AfterTheEnd();

private:
    bool Chance(double P);
    int Between(int Low, int High);
    void Press(TEvent Event, int Presses, bool Held);
    void RandomRun(int Presses = 0);

    struct TSteps {
        TAction Action;
        int Presses;
        bool Held;
    };

    std::mt19937 FRandom;
    std::array<double, ActionCount> FWeights{};
    double FSteered = 0, FLongRuns = 0, FModified = 0;
    std::vector<TEvent> FQueue;         // the presses and ticks of the run under way
    std::vector<TSteps> FSteering;      // what is left of the way to the steered figure's place
};
