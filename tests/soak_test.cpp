// Random play through the real window, game after game until each ends and on past the end:
// after every tick and every key press the game is checked against the model, which moves the
// figure, resolves each landing and scores it without the game's code.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <array>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <iterator>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "GameModel.h"
#include "Player.h"
#include "TestSupport.h"
#include "TestSupportQt.h"
#include "rules/Figures.h"
#include "rules/Well.h"
#include "window/Unit1.h"
#include "platform/qt/Handle.h"

namespace {

// -- The events --------------------------------------------------------------------------------

enum TAction { Tick, Left, Right, Up, Down, Space, Other, ActionCount };
const char* const ActionNames[ActionCount] = {"tick", "Left", "Right", "Up", "Down", "Space", "another key"};

const int GameKeys[] = {0, Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Space};

const Qt::KeyboardModifiers Modifiers[] = {
    Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier, Qt::KeypadModifier,
    Qt::ControlModifier | Qt::ShiftModifier, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier,
};

// One event as sent: a tick, or one press of a key, possibly a repetition of a key held down.
struct TEvent {
    TAction Action = Tick;
    int Key = 0;
    QString Text;
    Qt::KeyboardModifiers Held = Qt::NoModifier;
    bool Repeated = false;          // an auto-repeated press of a held key
    bool Released = false;          // the key is let go after this press

    std::string Describe() const
    {
        std::ostringstream Out;
        Out << ActionNames[Action];
        if (Action == Other)
            Out << " (Qt key 0x" << std::hex << Key << std::dec << ")";
        if (Held != Qt::NoModifier)
            Out << " with modifiers 0x" << std::hex << Held.toInt() << std::dec;
        if (Repeated)
            Out << ", auto-repeated";
        return Out.str();
    }
};

void Send(const TEvent& Event)
{
    if (Event.Action == Tick) {
        Form1->Timer1Timer(Form1->Timer1.get());
        return;
    }
    QKeyEvent Press(QEvent::KeyPress, Event.Key, Event.Held, Event.Text, Event.Repeated);
    QApplication::sendEvent(WidgetOf(*Form1), &Press);
    if (Event.Released) {
        QKeyEvent Release(QEvent::KeyRelease, Event.Key, Event.Held, Event.Text);
        QApplication::sendEvent(WidgetOf(*Form1), &Release);
    }
}

// How a row of the table plays; each seed draws its own proportions around these.
struct TStyle {
    double Steered;             // share of figures the player steers to a place of its choice
    double Ticks, Keys[5], Others;  // weights of ticks, of Left, Right, Up, Down, Space, of other keys
    double LongRuns;            // chance that a run of one key is long: 8 … 40 presses
    double Modified;            // chance that a run is pressed with modifiers held
};

// Runs of events: ticks, a key pressed once or several times, a key held down and repeated,
// and, for a steered figure, the turns and shifts that take it to the place a player would
// choose, then maybe a drop. Everything follows from the seed.
class TPlayer {
public:
    TPlayer(const TStyle& Style, std::uint32_t Seed) : FRandom(Seed)
    {
        std::uniform_real_distribution<double> Around(0.2, 1.8);
        FWeights[Tick] = Style.Ticks * Around(FRandom);
        for (int Key = 0; Key < 5; ++Key)
            FWeights[Left + Key] = Style.Keys[Key] * Around(FRandom);
        FWeights[Other] = Style.Others * Around(FRandom);
        FSteered = Style.Steered;
        FLongRuns = Style.LongRuns * Around(FRandom);
        FModified = Style.Modified * Around(FRandom);
    }

    // A new figure has entered: steer it, dropping whatever run was under way, or let the run
    // go on into the new figure.
    void NewFigure(const TModel& Model)
    {
        FSteering.clear();
        if (!Chance(FSteered))
            return;
        FQueue.clear();
        const TPlace Place = BestPlace(Model.Squares, Model.Falling, FRandom);
        const int Turns = Place.Turns, Col = Place.Resting.Col;
        if (Turns > 0)
            FSteering.push_back({Up, Turns, false});
        if (Col != Model.Falling.Col)
            FSteering.push_back({Col < Model.Falling.Col ? Left : Right, std::abs(Col - Model.Falling.Col), Chance(0.5)});
        if (Chance(0.5))
            FSteering.push_back({Space, 1, false});
    }

    TEvent Next()
    {
        if (FQueue.empty()) {
            // The steps of the steering come in order, now and then a single random event
            // between them, as fingers are quicker than the fall.
            if (!FSteering.empty() && Chance(0.9)) {
                const TSteps Steps = FSteering.front();
                FSteering.erase(FSteering.begin());
                TEvent Event;
                Event.Action = Steps.Action;
                Event.Key = GameKeys[Steps.Action];
                Event.Text = Steps.Action == Space ? QStringLiteral(" ") : QString();
                Press(Event, Steps.Presses, Steps.Held);
            } else {
                RandomRun(FSteering.empty() ? 0 : 1);
            }
        }
        TEvent Event = FQueue.front();
        FQueue.erase(FQueue.begin());
        return Event;
    }

    // An event after the end of the game: any key, or a wait for a tick that must not come.
    TEvent AfterTheEnd()
    {
        if (FQueue.empty())
            RandomRun();
        TEvent Event = FQueue.front();
        FQueue.erase(FQueue.begin());
        return Event;
    }

private:
    bool Chance(double P) { return std::bernoulli_distribution(std::min(P, 1.0))(FRandom); }
    int Between(int Low, int High) { return std::uniform_int_distribution<int>(Low, High)(FRandom); }

    // Presses of one key: held down and auto-repeated, or let go after each press.
    void Press(TEvent Event, int Presses, bool Held)
    {
        for (int Time = 0; Time < Presses; ++Time) {
            Event.Repeated = Held && Time > 0;
            Event.Released = !Held || Time == Presses - 1;
            FQueue.push_back(Event);
        }
    }

    // A run of one random event, Presses long, or of a random length when Presses is 0.
    void RandomRun(int Presses = 0)
    {
        double Total = 0;
        for (double Weight : FWeights)
            Total += Weight;
        double Pick = std::uniform_real_distribution<double>(0, Total)(FRandom);
        int Action = 0;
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
            return;
        }
        if (Action == Other) {
            const TIgnoredKey& Key = IgnoredKeys[std::size_t(Between(0, int(IgnoredKeys.size()) - 1))];
            Event.Key = Key.Key;
            Event.Text = QString::fromUtf8(Key.Text);
        } else {
            Event.Key = GameKeys[Action];
            Event.Text = Action == Space ? QStringLiteral(" ") : QString();
        }
        if (Chance(FModified))
            Event.Held = Modifiers[Between(0, int(std::size(Modifiers)) - 1)];
        Press(Event, Presses, Long || Chance(0.4));
    }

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

// -- What is checked ---------------------------------------------------------------------------

// "" when the game holds what the model says, else the first thing that differs.
std::string Mismatch(const TModel& Model, int Boxes)
{
    std::ostringstream Out;
    for (int Row = FirstRow; Row <= LastRow; ++Row)
        for (int Col = FirstCol; Col <= LastCol; ++Col)
            if (Well(Row, Col) != Model.Squares(Row, Col)) {
                Out << "the well at (" << Row << ", " << Col << ") holds $" << std::hex << Well(Row, Col)
                    << ", the model $" << Model.Squares(Row, Col) << std::dec << "; the model's well:\n"
                    << DrawnRows(Model.Squares);
                return Out.str();
            }
    const TFigure& F = Model.Falling;
    if (!(FallingFigure() == F) || !(FigShape == F.Shape()))
        Out << "the falling figure is " << FallingFigure() << ", the model's " << F;
    else if (NextKind != Model.Next.Kind || NextRotation != Model.Next.Rotation || NextColor != Model.Next.Color ||
             !(NextShape == Model.Next.Shape()))
        Out << "the next figure changed without a landing";
    else if (Score != Model.Score)
        Out << "the score is " << Score << ", the landings scored " << Model.Score;
    else if (Form1->LabelScore->Caption() != std::to_string(Model.Score))
        Out << "the label shows " << Form1->LabelScore->Caption();
    else if (TopRowOccupied() != Model.Over)
        Out << (Model.Over ? "the game goes on after a landing in row 0" : "the game ended early");
    else if (Form1->Timer1->Enabled() == Model.Over)
        Out << "the fall timer is " << (Model.Over ? "still enabled" : "disabled");
    else if (Boxes != (Model.Over ? 1 : 0))
        Out << Boxes << " game-over boxes";
    if (!Out.str().empty())
        return Out.str();
    if (!Model.Over)
        for (int Row = FirstRow; Row <= 0; ++Row)
            for (int Col = FirstCol; Col <= LastCol; ++Col)
                if (Well(Row, Col) != 0)
                    return "a square in hidden row " + std::to_string(Row) + " while the game runs";
    if (const std::string Picture = FirstDifference(PictureOf(WellSurface()), ExpectedWell()); !Picture.empty())
        return "well surface: " + Picture;
    if (const std::string Picture = FirstDifference(PictureOf(PreviewSurface()), ExpectedPreview()); !Picture.empty())
        return "preview: " + Picture;
    return "";
}

// What the seeds of one row of the table brought about, to show that they exercised the game.
struct TCoverage {
    int Games = 0, GamesEnded = 0;
    long Events = 0, Landings = 0, FullRows = 0;
    std::array<long, 4> Lines{};
    std::array<long, ActionCount> Sent{};
    long Repeated = 0, Modified = 0, RefusedMoves = 0, EventsAfterTheEnd = 0;
    std::array<long, ActionCount> LandedBy{};
};

// The model's answer to an event while the game runs.
void Expect(TModel& Model, const TEvent& Event, TCoverage& Seen, bool& Landed)
{
    Landed = false;
    TMoveResult Result;
    switch (Event.Action) {
    case Left: Result = Play(Model, TMove::Left); break;
    case Right: Result = Play(Model, TMove::Right); break;
    case Up: Result = Play(Model, TMove::Turn); break;
    case Tick:
    case Down: Result = Play(Model, TMove::Fall); break;
    case Space: Result = Play(Model, TMove::Drop); break;
    default: return;
    }
    Seen.RefusedMoves += Result.Refused;
    if (!Result.Landed)
        return;
    Landed = true;
    ++Seen.Landings;
    ++Seen.LandedBy[Event.Action];
    Seen.FullRows += Result.Landing.FullRows;
    for (int Direction = 0; Direction < 4; ++Direction)
        Seen.Lines[Direction] += Result.Landing.Lines[Direction];
}

struct SoakCase {
    const char* Name;
    std::uint32_t FirstSeed;
    int Seeds;
    TStyle Style;
};

std::ostream& operator<<(std::ostream& Out, const SoakCase& Case) { return Out << Case.Name; }

class Soak : public testing::TestWithParam<SoakCase> {};

constexpr int EventsAtMost = 20000;         // a game that lasts longer has stopped ending
constexpr int EventsAfterTheEnd = 150;

} // namespace

TEST_P(Soak, EveryEventLeavesTheGameAsTheModelSays)
{
    const SoakCase& Case = GetParam();
    TCoverage Seen;
    // The game-over box is answered as soon as it is open, and counted.
    int Boxes = 0;
    QTimer Answer;
    QObject::connect(&Answer, &QTimer::timeout, [&] {
        if (auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            Boxes += Box->text() == QStringLiteral("Конец игры!");
            Box->button(QMessageBox::Ok)->click();
        }
    });
    Answer.start(0);
    const auto Start = std::chrono::steady_clock::now();

    for (std::uint32_t Seed = Case.FirstSeed; Seed < Case.FirstSeed + std::uint32_t(Case.Seeds); ++Seed) {
        StartGame(Seed);
        Boxes = 0;
        TModel Model = ModelOfGame();
        TPlayer Player(Case.Style, Seed);
        Player.NewFigure(Model);
        ++Seen.Games;
        ASSERT_EQ(Mismatch(Model, Boxes), "") << "seed " << Seed << ", at the start";

        int Event = 0;
        for (; Event < EventsAtMost && !Model.Over; ++Event) {
            const TEvent Sent = Player.Next();
            bool Landed = false;
            Expect(Model, Sent, Seen, Landed);
            Send(Sent);
            if (Landed) {
                // The next figure is the game's own draw; the preview shows whether it drew it.
                Model.Next = NextFigure();
                if (!Model.Over)
                    Player.NewFigure(Model);
            }
            ++Seen.Sent[Sent.Action];
            Seen.Repeated += Sent.Repeated;
            Seen.Modified += Sent.Held != Qt::NoModifier;
            ASSERT_EQ(Mismatch(Model, Boxes), "")
                << "seed " << Seed << ", event " << Event << ": " << Sent.Describe();
        }
        Seen.Events += Event;
        ASSERT_TRUE(Model.Over) << "seed " << Seed << ": no end after " << Event << " events";
        ++Seen.GamesEnded;

        // After the end: every key is ignored, and no tick can come, because the timer is off.
        const TSnapshot Over = SnapshotNow();
        const std::int64_t Repainted = Form1->ImageSt->RepaintedPixels() + Form1->ImageF->RepaintedPixels();
        for (int After = 0; After < EventsAfterTheEnd; ++After, ++Event) {
            const TEvent Sent = Player.AfterTheEnd();
            if (Sent.Action == Tick) {
                ASSERT_FALSE(Form1->Timer1->Enabled()) << "seed " << Seed << ", event " << Event;
                QApplication::processEvents();
            } else {
                Send(Sent);
            }
            ASSERT_EQ(Difference(SnapshotNow(), Over), "")
                << "seed " << Seed << ", event " << Event << " after the end: " << Sent.Describe();
            ASSERT_EQ(Form1->ImageSt->RepaintedPixels() + Form1->ImageF->RepaintedPixels(), Repainted)
                << "something was drawn: seed " << Seed << ", event " << Event << " after the end: " << Sent.Describe();
            ASSERT_EQ(Boxes, 1) << "seed " << Seed << ", event " << Event << " after the end";
            ++Seen.EventsAfterTheEnd;
        }
    }

    const double Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
    std::printf("%s: %d games from seed %u, %ld events and %ld more after the ends, %ld landings "
                "(%ld by a tick, %ld by Down, %ld by Space), %ld full rows, lines across %ld, down %ld, "
                "down-right %ld, up-right %ld, %ld refused moves, %ld repeated and %ld modified presses, "
                "%d games ended, %.1f s\n",
                Case.Name, Seen.Games, Case.FirstSeed, Seen.Events, Seen.EventsAfterTheEnd, Seen.Landings,
                Seen.LandedBy[Tick], Seen.LandedBy[Down], Seen.LandedBy[Space], Seen.FullRows, Seen.Lines[0],
                Seen.Lines[1], Seen.Lines[2], Seen.Lines[3], Seen.RefusedMoves, Seen.Repeated, Seen.Modified,
                Seen.GamesEnded, Seconds);

    // The soak proves little unless its games went through all of this.
    const std::pair<const char*, long> Occurred[] = {
        {"a full row", Seen.FullRows}, {"a line across", Seen.Lines[0]}, {"a line down", Seen.Lines[1]},
        {"a line down-right", Seen.Lines[2]}, {"a line up-right", Seen.Lines[3]},
        {"the end of a game", Seen.GamesEnded}, {"a landing by a tick", Seen.LandedBy[Tick]},
        {"a landing by Down", Seen.LandedBy[Down]}, {"a landing by Space", Seen.LandedBy[Space]},
        {"a refused move", Seen.RefusedMoves}, {"an auto-repeated press", Seen.Repeated},
        {"a press with modifiers", Seen.Modified}, {"a tick", Seen.Sent[Tick]}, {"Left", Seen.Sent[Left]},
        {"Right", Seen.Sent[Right]}, {"Up", Seen.Sent[Up]}, {"Down", Seen.Sent[Down]},
        {"Space", Seen.Sent[Space]}, {"another key", Seen.Sent[Other]}};
    for (const auto& [What, Count] : Occurred)
        EXPECT_GT(Count, 0) << "the games of " << Case.Name << " never brought about " << What;
}

//                                             steered ticks  Left Right Up Down Space others  long modified
INSTANTIATE_TEST_SUITE_P(RandomPlay, Soak, testing::Values(
    SoakCase{"SteeredFiguresAmongTicks", 1, 12, {0.9, 6, {1, 1, 1, 1, 0.3}, 0.5, 0.05, 0.2}},
    SoakCase{"LongRunsOfOneKeyHeldDown", 101, 12, {0.8, 3, {2, 2, 2, 1, 0.2}, 0.5, 0.5, 0.2}},
    SoakCase{"ModifiersAndOtherKeysEverywhere", 201, 12, {0.85, 4, {1, 1, 1, 1, 0.3}, 3, 0.1, 0.8}},
    SoakCase{"DropsAndDownStepsMostly", 301, 16, {0.85, 1, {1, 1, 1, 4, 1}, 0.5, 0.2, 0.2}}),
    [](const testing::TestParamInfo<SoakCase>& Info) { return std::string(Info.param.Name); });
