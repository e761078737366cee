// Seeded random play through the real Win32 window until each game ends, and past it: keys as
// WM_KEYDOWN, ticks as the timer's handler, and after every event the screen checked against
// the picture the game state makes.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "WindowTestSupport.h"
#include "platform/RunTime.h"
#include "rules/Well.h"
#include "window/Unit1.h"

namespace {

class Soak : public testing::TestWithParam<std::uint32_t> {};

// What the screen shows of the game, after the window has painted what the event changed.
std::string ScreenDifference()
{
    RunPending();
    std::string Difference = FirstDifference(Grab(WindowOf(*Form1->ImageSt)), ExpectedWell());
    if (Difference.empty())
        Difference = FirstDifference(Grab(WindowOf(*Form1->ImageF)), ExpectedPreview());
    if (Difference.empty() && Form1->LabelScore->Caption() != IntToStr(Score))
        Difference = "the score label reads " + Form1->LabelScore->Caption();
    return Difference;
}

} // namespace

TEST_P(Soak, EveryEventLeavesTheScreenShowingTheGame)
{
    // Ticks come from the test, not from the clock, so that a seed replays the same game.
    Form1->Timer1->SetEnabled(false);
    ShowMainForm();
    StartGame(GetParam());
    Form1->Timer1->SetEnabled(false);
    std::mt19937 Play(GetParam());
    // Mostly shifts and turns, some falls, few drops: games long enough to fill the well.
    const WPARAM Keys[] = {VK_LEFT, VK_LEFT, VK_LEFT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_UP, VK_UP, VK_UP,
                           VK_DOWN, VK_DOWN, VK_SPACE, 'Q', VK_HOME};
    int Boxes = 0, Events = 0, WidestScore = Form1->LabelScore->Width();
    AnswerNextBox([&](const TBoxOnScreen& Box) {
        ++Boxes;
        EXPECT_EQ(Box.Text, "Конец игры!");
    });
    auto Event = [&] {
        ++Events;
        const unsigned Choice = Play() % 20;
        if (Choice < 14)
            SendKey(WindowOf(*Form1), Keys[Choice], Play() % 4 == 0);
        else if (!TopRowOccupied())
            Form1->Timer1Timer(Form1->Timer1.get());
    };
    while (!TopRowOccupied() && Events < 20000) {
        Event();
        const std::string Difference = ScreenDifference();
        ASSERT_EQ(Difference, "") << "after event " << Events << " of seed " << GetParam();
        ASSERT_GE(Form1->LabelScore->Width(), WidestScore) << "the score only grows, and its label with it";
        WidestScore = Form1->LabelScore->Width();
    }
    ASSERT_TRUE(TopRowOccupied()) << "the game ended within " << Events << " events";
    EXPECT_EQ(Boxes, 1);
    EXPECT_FALSE(Form1->Timer1->Enabled());
    RecordProperty("Events", Events);
    RecordProperty("Score", Score);

    const TPicture Well = Grab(WindowOf(*Form1->ImageSt)), Preview = Grab(WindowOf(*Form1->ImageF));
    for (int After = 0; After < 40; ++After)
        Event();
    EXPECT_EQ(ScreenDifference(), "");
    EXPECT_EQ(FirstDifference(Grab(WindowOf(*Form1->ImageSt)), Well), "") << "nothing changes after the end";
    EXPECT_EQ(FirstDifference(Grab(WindowOf(*Form1->ImageF)), Preview), "");
    EXPECT_EQ(Boxes, 1);
}

INSTANTIATE_TEST_SUITE_P(Win32, Soak, testing::Values(1u, 20u, 333u, 4444u, 55555u, 666666u));
