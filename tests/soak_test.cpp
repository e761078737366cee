// Random play through the real window, game after game until each ends and on past the end:
// after every tick and every key press the game is checked against the model, which moves the
// figure, resolves each landing and scores it without the game's code, and what the window
// shows against the surfaces. The keys come as each desktop's window system delivers them.
#include <gtest/gtest.h>

#include <algorithm>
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

#include "EventPlayer.h"
#include "GameModel.h"
#include "TestSupport.h"
#include "rules/Figures.h"
#include "rules/Well.h"
#include "window/Unit1.h"

namespace {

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
    const auto Answers = AnswerEveryMessageBox([&](const TBoxSeen& Box) { Boxes += Box.Text == "Конец игры!"; });
    // The clock's ticks do nothing: the player's are the only ones, so that a seed replays
    // its game on any machine.
    Form1->Timer1->SetOnTimer([](TObject*) {});
    ShowMainForm();
    const auto Start = std::chrono::steady_clock::now();

    // What the window shows is compared after every event of the first KUBOCVET_SOAK_SHOWN_SEEDS
    // seeds of the row, of all when it is not set: letting the window paint after every event
    // costs more than the game, and under wine each look goes through the X server.
    std::uint32_t ShownSeeds = std::uint32_t(Case.Seeds);
    if (const char* Fewer = std::getenv("KUBOCVET_SOAK_SHOWN_SEEDS"))
        ShownSeeds = std::uint32_t(std::clamp(std::atoi(Fewer), 0, Case.Seeds));
    for (std::uint32_t Seed = Case.FirstSeed; Seed < Case.FirstSeed + std::uint32_t(Case.Seeds); ++Seed) {
        const bool Shown = Seed < Case.FirstSeed + ShownSeeds;
        StartGame(Seed);
        Boxes = 0;
        TModel Model = ModelOfGame();
        TPlayer Player(Case.Style, Seed);
        Player.NewFigure(Model);
        ++Seen.Games;
        ASSERT_EQ(Mismatch(Model, Boxes), "") << "seed " << Seed << ", at the start";
        std::size_t ScoreDigits = Form1->LabelScore->Caption().size();
        int ScoreWidth = Form1->LabelScore->Width();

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
            Seen.Modified += Sent.Held != 0;
            ASSERT_EQ(Mismatch(Model, Boxes), "")
                << "seed " << Seed << ", event " << Event << ": " << Sent.Describe();
            if (Shown) {
                ASSERT_EQ(ShownDifference(), "") << "seed " << Seed << ", event " << Event << ": " << Sent.Describe();
            }
            // Digits differ in width, but a score with a digit more has a wider label.
            if (const auto Digits = Form1->LabelScore->Caption().size(); Digits > ScoreDigits) {
                ASSERT_GT(Form1->LabelScore->Width(), ScoreWidth)
                    << "seed " << Seed << ", event " << Event << ": the score " << Score << " in its label";
                ScoreDigits = Digits;
            }
            ScoreWidth = Form1->LabelScore->Width();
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
                RunPending();
            } else {
                Send(Sent);
            }
            ASSERT_EQ(Difference(SnapshotNow(), Over), "")
                << "seed " << Seed << ", event " << Event << " after the end: " << Sent.Describe();
            ASSERT_EQ(Form1->ImageSt->RepaintedPixels() + Form1->ImageF->RepaintedPixels(), Repainted)
                << "something was drawn: seed " << Seed << ", event " << Event << " after the end: " << Sent.Describe();
            ASSERT_EQ(Boxes, 1) << "seed " << Seed << ", event " << Event << " after the end";
            if (Shown) {
                ASSERT_EQ(ShownDifference(), "") << "seed " << Seed << ", event " << Event << " after the end";
            }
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
