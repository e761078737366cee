// Random play through the real window, game after game until each ends and on past the end:
// after every tick and every key press the game is checked against a model of its own, kept
// here, that moves the figure, resolves each landing and scores it without the game's code.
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

#include "TestSupport.h"
#include "rules/Figures.h"
#include "rules/Well.h"
#include "window/Unit1.h"
#include "platform/qt/Native.h"

namespace {

using TGrid = TWellGrid<TColor>;

// -- The model ---------------------------------------------------------------------------------

struct TFigure {
    int Kind = 0, Rotation = 0, Row = 0, Col = 0;
    TColor Color = 0;
    const TFigureShape& Shape() const { return FigureShapes(Kind, Rotation); }
    friend bool operator==(const TFigure&, const TFigure&) = default;
};

TFigure FallingFigure() { return {FigKind, FigRotation, FigRow, FigCol, FigColor}; }

// Inside the walls, above the floor, on empty squares only.
bool Fits(const TGrid& Grid, const TFigureShape& Shape, int Row, int Col)
{
    for (int I = 1; I <= 4; ++I)
        for (int J = 1; J <= 4; ++J)
            if (Shape.Has(I, J)) {
                const int R = Row + I - 1, C = Col + J - 1;
                if (C < FirstCol || C > LastCol || R > LastRow || Grid(R, C) > 0)
                    return false;
            }
    return true;
}

// Where a figure enters: its lowest squares in row 0, its box at column 5.
TFigure Entering(int Kind, int Rotation, TColor Color)
{
    const TFigureShape& Shape = FigureShapes(Kind, Rotation);
    int Lowest = 1;
    for (int I = 1; I <= 4; ++I)
        for (int J = 1; J <= 4; ++J)
            if (Shape.Has(I, J))
                Lowest = I;
    return {Kind, Rotation, 1 - Lowest, 5, Color};
}

// A landing resolved the way the rules tell it: the lines are found in the well as the figure
// left it; the full rows go and the rest of the visible well closes up over them, each square
// taking its mark along; then the marked squares of the visible rows go, and nothing falls
// into their holes. The hidden rows stay as they are.
struct TLanding {
    TGrid After;
    int FullRows = 0, Marked = 0;
    std::array<int, 4> Lines{};     // runs of five or more reaching the visible rows, per direction
    bool EndsTheGame = false;
    int Points() const { return 10 * FullRows + 10 * Marked; }
};

TLanding Resolve(const TGrid& Fixed)
{
    TLanding Landing;
    TWellGrid<int> Marks;
    for (const TColourRun& Run : ColourRuns(Fixed)) {
        bool Visible = false;
        for (int I = 0; I < Run.Length; ++I) {
            const int R = Run.Row + I * RunSteps[Run.Direction][0], C = Run.Col + I * RunSteps[Run.Direction][1];
            Marks(R, C) = 1;
            Visible = Visible || R >= 1;
        }
        Landing.Lines[Run.Direction] += Visible;
    }
    for (int Row = 1; Row <= LastRow; ++Row)
        for (int Col = FirstCol; Col <= LastCol; ++Col)
            Landing.Marked += Marks(Row, Col);

    Landing.After = Fixed;
    TWellGrid<int> MarksAfter = Marks;
    int Into = LastRow;
    for (int Row = LastRow; Row >= 1; --Row) {
        bool Full = true;
        for (int Col = FirstCol; Col <= LastCol; ++Col)
            Full = Full && Fixed(Row, Col) > 0;
        if (Full) {
            ++Landing.FullRows;
            continue;
        }
        for (int Col = FirstCol; Col <= LastCol; ++Col) {
            Landing.After(Into, Col) = Fixed(Row, Col);
            MarksAfter(Into, Col) = Marks(Row, Col);
        }
        --Into;
    }
    for (; Into >= 1; --Into)
        for (int Col = FirstCol; Col <= LastCol; ++Col) {
            Landing.After(Into, Col) = 0;
            MarksAfter(Into, Col) = 0;
        }
    for (int Row = 1; Row <= LastRow; ++Row)
        for (int Col = FirstCol; Col <= LastCol; ++Col)
            if (MarksAfter(Row, Col))
                Landing.After(Row, Col) = 0;
    for (int Col = FirstCol; Col <= LastCol; ++Col)
        Landing.EndsTheGame = Landing.EndsTheGame || Landing.After(0, Col) > 0;
    return Landing;
}

// The grid row by row, as it looks: R red, B blue, Y yellow, G green, . empty.
std::string DrawnGrid(const TGrid& Grid)
{
    std::string Out;
    for (int Row = FirstRow; Row <= LastRow; ++Row) {
        char Line[16];
        std::snprintf(Line, sizeof Line, "%3d ", Row);
        Out += Line;
        for (int Col = FirstCol; Col <= LastCol; ++Col)
            Out += Grid(Row, Col) == 0 ? '.' : Grid(Row, Col) == clRed ? 'R' : Grid(Row, Col) == clBlue ? 'B'
                 : Grid(Row, Col) == clYellow ? 'Y' : Grid(Row, Col) == clGreen ? 'G' : '?';
        Out += '\n';
    }
    return Out;
}

// What the game must hold after an event: the model's well, figure and score, and the next
// figure, which the game draws at random and the model takes from it at each landing.
struct TModel {
    TGrid Squares;
    TFigure Falling, Next;
    std::int32_t Score = 0;
    bool Over = false;
};

TModel ModelOfNewGame()
{
    TModel Model;
    Model.Falling = FallingFigure();
    Model.Next = {NextKind, NextRotation, 0, 0, NextColor};
    return Model;
}

// -- The events --------------------------------------------------------------------------------

enum TAction { Tick, Left, Right, Up, Down, Space, Other, ActionCount };
const char* const ActionNames[ActionCount] = {"tick", "Left", "Right", "Up", "Down", "Space", "another key"};

const int GameKeys[] = {0, Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Space};

struct TOtherKey {
    int Key;
    const char* Text;
};
// Keys the game ignores, among them some whose codes share a low byte with the game keys.
const TOtherKey OtherKeys[] = {
    {Qt::Key_PageUp, ""}, {Qt::Key_PageDown, ""}, {Qt::Key_Home, ""}, {Qt::Key_End, ""},
    {Qt::Key_Return, "\r"}, {Qt::Key_Escape, "\x1b"}, {Qt::Key_Tab, "\t"}, {Qt::Key_Backspace, "\b"},
    {Qt::Key_F1, ""}, {Qt::Key_Shift, ""}, {Qt::Key_Control, ""}, {Qt::Key_A, "a"}, {Qt::Key_Z, "z"},
    {Qt::Key_0, "0"}, {Qt::Key_9, "9"}, {Qt::Key_Percent, "%"}, {Qt::Key_ParenLeft, "("},
    {0x0420, "р"}, {0x0425, "х"}, {0x0426, "ц"}, {0x0427, "ч"}, {0x0428, "ш"},
};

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
        const auto [Turns, Col] = BestPlace(Model);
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

    // What a player would make of the figure resting at (Row, Col) in Shape. Full rows come
    // first and then rows nearly full; a low, flat well without holes; squares of its colour
    // along the diagonals through it, since diagonal lines are the rarest to come by; the
    // points of colour lines last, because their holes spoil the rows. A place that ends the
    // game is the last resort.
    static int Worth(const TModel& Model, const TFigureShape& Shape, int Row, int Col)
    {
        TGrid Fixed = Model.Squares;
        for (int I = 1; I <= 4; ++I)
            for (int J = 1; J <= 4; ++J)
                if (Shape.Has(I, J))
                    Fixed(Row + I - 1, Col + J - 1) = Model.Falling.Color;
        int Diagonals = 0;      // each run of its colour along a diagonal through a square of it, squared
        for (int I = 1; I <= 4; ++I)
            for (int J = 1; J <= 4; ++J) {
                if (!Shape.Has(I, J))
                    continue;
                for (int Sense : {-1, 1}) {
                    int Length = 1;
                    for (int Way : {-1, 1})
                        for (int R = Row + I - 1 + Way, C = Col + J - 1 + Way * Sense;
                             R >= FirstRow && R <= LastRow && C >= FirstCol && C <= LastCol &&
                             Fixed(R, C) == Model.Falling.Color;
                             R += Way, C += Way * Sense)
                            ++Length;
                    Diagonals += (Length - 1) * (Length - 1);
                }
            }
        const TLanding Landing = Resolve(Fixed);
        if (Landing.EndsTheGame)
            return -1000000;
        int Height = 0, Holes = 0, Bumps = 0, Filled = 0;
        for (int C = FirstCol, Before = -1; C <= LastCol; ++C) {
            int Top = LastRow + 1;
            for (int R = LastRow; R >= 1; --R)
                if (Landing.After(R, C) > 0)
                    Top = R;
            for (int R = Top + 1; R <= LastRow; ++R)
                Holes += Landing.After(R, C) == 0;
            const int ColumnHeight = LastRow + 1 - Top;
            Height += ColumnHeight;
            if (Before >= 0)
                Bumps += std::abs(ColumnHeight - Before);
            Before = ColumnHeight;
        }
        for (int R = 1; R <= LastRow; ++R) {
            int InRow = 0;
            for (int C = FirstCol; C <= LastCol; ++C)
                InRow += Landing.After(R, C) > 0;
            Filled += InRow * InRow;
        }
        return 1000 * Landing.FullRows + 3 * Filled - 5 * Height - 35 * Holes - 2 * Bumps + 10 * Diagonals +
               50 * Landing.Marked;
    }

    // The best place reachable by turns where the figure stands, then shifts: (turns, box column).
    std::pair<int, int> BestPlace(const TModel& Model)
    {
        const TFigure& F = Model.Falling;
        int BestTurns = 0, BestCol = F.Col, Best = -1000000;
        for (int Turns = 0, Rotation = F.Rotation; Turns < 4; ++Turns, Rotation = RotationAfter(Rotation)) {
            const TFigureShape& Shape = FigureShapes(F.Kind, Rotation);
            if (!Fits(Model.Squares, Shape, F.Row, F.Col))
                break;
            for (int Sense : {-1, 1})
                for (int Col = F.Col; Fits(Model.Squares, Shape, F.Row, Col); Col += Sense) {
                    int Row = F.Row;
                    while (Fits(Model.Squares, Shape, Row + 1, Col))
                        ++Row;
                    const int Value = Worth(Model, Shape, Row, Col);
                    if (Value > Best || (Value == Best && Chance(0.3))) {
                        Best = Value;
                        BestTurns = Turns;
                        BestCol = Col;
                    }
                }
        }
        return {BestTurns, BestCol};
    }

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
            const TOtherKey& Key = OtherKeys[Between(0, int(std::size(OtherKeys)) - 1)];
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

// Everything an event may change, to show that after the end none changes.
struct TSnapshot {
    std::vector<TColor> Squares;
    TFigure Falling, Next;
    TFigureShape Shape, NextFigureShape;
    std::int32_t Points;
    std::string Label;
    bool Ticking;
    std::int64_t WellRepainted, PreviewRepainted;
    TPicture WellPicture, PreviewPicture;
};

TSnapshot SnapshotNow()
{
    TSnapshot Snapshot{{}, FallingFigure(), {NextKind, NextRotation, 0, 0, NextColor}, FigShape, NextShape, Score,
                       Form1->LabelScore->Caption(), Form1->Timer1->Enabled(), Form1->ImageSt->RepaintedPixels(),
                       Form1->ImageF->RepaintedPixels(), PictureOf(WellSurface()), PictureOf(PreviewSurface())};
    for (int Row = FirstRow; Row <= LastRow; ++Row)
        for (int Col = FirstCol; Col <= LastCol; ++Col)
            Snapshot.Squares.push_back(Well(Row, Col));
    return Snapshot;
}

std::string Difference(const TSnapshot& Now, const TSnapshot& Then)
{
    std::string Out;
    if (Now.Squares != Then.Squares)
        Out += "the well's squares; ";
    if (!(Now.Falling == Then.Falling) || !(Now.Shape == Then.Shape))
        Out += "the falling figure; ";
    if (!(Now.Next == Then.Next) || !(Now.NextFigureShape == Then.NextFigureShape))
        Out += "the next figure; ";
    if (Now.Points != Then.Points || Now.Label != Then.Label)
        Out += "the score; ";
    if (Now.Ticking != Then.Ticking)
        Out += "the timer; ";
    if (Now.WellRepainted != Then.WellRepainted || Now.PreviewRepainted != Then.PreviewRepainted)
        Out += "something was drawn; ";
    if (const std::string Well = FirstDifference(Now.WellPicture, Then.WellPicture); !Well.empty())
        Out += "well surface: " + Well + "; ";
    if (const std::string Preview = FirstDifference(Now.PreviewPicture, Then.PreviewPicture); !Preview.empty())
        Out += "preview: " + Preview;
    return Out;
}

// "" when the game holds what the model says, else the first thing that differs.
std::string Mismatch(const TModel& Model, int Boxes)
{
    std::ostringstream Out;
    for (int Row = FirstRow; Row <= LastRow; ++Row)
        for (int Col = FirstCol; Col <= LastCol; ++Col)
            if (Well(Row, Col) != Model.Squares(Row, Col)) {
                Out << "the well at (" << Row << ", " << Col << ") holds $" << std::hex << Well(Row, Col)
                    << ", the model $" << Model.Squares(Row, Col) << std::dec << "; the model's well:\n"
                    << DrawnGrid(Model.Squares);
                return Out.str();
            }
    const TFigure& F = Model.Falling;
    if (!(FallingFigure() == F) || !(FigShape == F.Shape()))
        Out << "the falling figure is kind " << FigKind << " rotation " << FigRotation << " at (" << FigRow << ", "
            << FigCol << "), the model's kind " << F.Kind << " rotation " << F.Rotation << " at (" << F.Row << ", "
            << F.Col << ")";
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

// The model's answer to an event while the game runs. A landing is resolved from the model's
// well with the figure fixed in it, never from the game's.
void Expect(TModel& Model, const TEvent& Event, TCoverage& Seen, bool& Landed)
{
    TFigure& F = Model.Falling;
    Landed = false;
    TFigure Moved = F;
    switch (Event.Action) {
    case Left: --Moved.Col; break;
    case Right: ++Moved.Col; break;
    case Up: Moved.Rotation = RotationAfter(Moved.Rotation); break;
    case Tick:
    case Down: ++Moved.Row; break;
    case Space:
        while (Fits(Model.Squares, F.Shape(), F.Row + 1, F.Col))
            ++F.Row;
        break;
    default: return;
    }
    if (Event.Action != Space && Fits(Model.Squares, Moved.Shape(), Moved.Row, Moved.Col)) {
        F = Moved;
        return;
    }
    if (Event.Action == Left || Event.Action == Right || Event.Action == Up) {
        ++Seen.RefusedMoves;
        return;
    }

    TGrid Fixed = Model.Squares;
    for (int I = 1; I <= 4; ++I)
        for (int J = 1; J <= 4; ++J)
            if (F.Shape().Has(I, J))
                Fixed(F.Row + I - 1, F.Col + J - 1) = F.Color;
    const TLanding Landing = Resolve(Fixed);
    Model.Squares = Landing.After;
    Model.Score += Landing.Points();
    Model.Over = Landing.EndsTheGame;
    if (!Model.Over)
        F = Entering(Model.Next.Kind, Model.Next.Rotation, Model.Next.Color);
    Landed = true;
    ++Seen.Landings;
    ++Seen.LandedBy[Event.Action];
    Seen.FullRows += Landing.FullRows;
    for (int Direction = 0; Direction < 4; ++Direction)
        Seen.Lines[Direction] += Landing.Lines[Direction];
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
        TModel Model = ModelOfNewGame();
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
                Model.Next = {NextKind, NextRotation, 0, 0, NextColor};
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
