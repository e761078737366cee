// The form as the game builds it, on every desktop: where each component is, what it says and
// in which font, the score's label as the score grows, the start, and whole games tick by tick.
#include <gtest/gtest.h>

#include <vector>

#include "FormLayout.h"
#include "TestSupport.h"
#include "platform/RunTime.h"
#include "rules/Well.h"
#include "window/Unit1.h"

// The caption is written here and in the code only; the window suites and the scripts take it
// from the form, or find the window by its caption's start.
TEST(Form, HasItsCaptionAndFont)
{
    EXPECT_EQ(Form1->Caption(), "Кубоцвет 1.0  (цветная линия из 5 квадратов)");
    EXPECT_EQ(Form1->Font().Name, "MS Sans Serif");
    EXPECT_EQ(Application->MainForm(), Form1);
}

// The start seeds the generator from the clock: two starts, even from the same seed left
// behind, play different games.
TEST(Form, TwoStartsPlayDifferentGames)
{
    auto GameOfAStart = [] {
        SetRandSeed(1);
        Form1->FormCreate(Form1);
        std::vector<int> Figures{FigKind, FigRotation, int(FigColor), NextKind, NextRotation, int(NextColor)};
        for (int Draw = 0; Draw < 20; ++Draw)
            Figures.push_back(Random(1000));
        return Figures;
    };
    const std::vector<int> First = GameOfAStart();
    EXPECT_NE(GameOfAStart(), First);
}

namespace {
class Layout : public testing::TestWithParam<TLayoutRow> {};
}

TEST_P(Layout, PlacesEachComponentWhereTheFormPutIt)
{
    const TLayoutRow& Row = GetParam();
    const TControl* Control = Row.Control();
    EXPECT_EQ(Control->Left(), Row.Left);
    EXPECT_EQ(Control->Top(), Row.Top);
    if (Row.Width >= 0) {
        EXPECT_EQ(Control->Width(), Row.Width);
        EXPECT_EQ(Control->Height(), Row.Height);
    }
}

INSTANTIATE_TEST_SUITE_P(AfterFormCreate, Layout, testing::ValuesIn(FormLayout),
    [](const testing::TestParamInfo<TLayoutRow>& Info) { return std::string(Info.param.Name); });

TEST(Form, ComponentsCarryTheirTextsFontsAndFrames)
{
    EXPECT_EQ(Form1->Label1->Caption(), "Очки:");
    EXPECT_TRUE(Form1->Label1->AutoSize());
    EXPECT_EQ(Form1->Label2->Caption(), "Управление: стрелками, а пробел сбросит фигуру вниз\r\n\r\n");
    EXPECT_FALSE(Form1->Label2->AutoSize());
    EXPECT_TRUE(Form1->Label2->WordWrap());
    const std::string& Rules = Form1->Label3->Caption();
    EXPECT_EQ(Rules.rfind("Правила: соберите 5 квадратиков одинакового цвета в одну линию", 0), 0u);
    EXPECT_EQ(Rules.substr(Rules.size() - 2), "\r\n");
    EXPECT_NE(Rules.find("(x10, т.е. 50 и более)"), std::string::npos);
    EXPECT_TRUE(Form1->Label3->WordWrap());

    const TFont& ScoreFont = Form1->LabelScore->Font();
    EXPECT_EQ(ScoreFont.Height, -15);
    EXPECT_TRUE(ScoreFont.Bold);
    EXPECT_EQ(ScoreFont.Color, clRed);
    EXPECT_EQ(Form1->LabelScore->Color(), clBtnFace);
    EXPECT_EQ(Form1->LabelScore->Caption(), "0");
    EXPECT_GT(Form1->LabelScore->Width(), 0);

    EXPECT_EQ(Form1->Panel3->BevelOuter(), bvNone);
    EXPECT_EQ(Form1->Panel3->BevelInner(), bvNone);
    EXPECT_TRUE(Form1->ImageSt->Transparent());
    EXPECT_FALSE(Form1->ImageF->Transparent());
    EXPECT_TRUE(Form1->StatusBar1->SimplePanel());
    EXPECT_FALSE(Form1->StatusBar1->SimpleText().empty());
    EXPECT_EQ(Form1->Timer1->Interval(), 500u);
    EXPECT_TRUE(Form1->Timer1->Enabled());
}

TEST(Form, AWiderScoreGrowsToTheRight)
{
    const int Left = Form1->LabelScore->Left(), Narrow = Form1->LabelScore->Width();
    Score = 120;
    ShowScore();
    EXPECT_EQ(Form1->LabelScore->Caption(), "120");
    EXPECT_EQ(Form1->LabelScore->Left(), Left);
    EXPECT_GT(Form1->LabelScore->Width(), Narrow);
    EXPECT_EQ(Form1->Label1->Left(), 2);
}

// Tick by tick until the game ends: after every tick the surfaces show exactly the state.
TEST(Game, EveryTickLeavesTheSurfacesShowingTheState)
{
    for (std::uint32_t Seed : {1u, 2u, 3u}) {
        StartGame(Seed);
        TBoxSeen Box;
        AnswerNextMessageBox(Box);
        int Tick = 0;
        for (; Tick < 5000 && !TopRowOccupied(); ++Tick) {
            Form1->Timer1Timer(Form1->Timer1.get());
            ASSERT_EQ(FirstDifference(PictureOf(WellSurface()), ExpectedWell()), "") << "seed " << Seed << ", tick " << Tick;
            ASSERT_EQ(FirstDifference(PictureOf(PreviewSurface()), ExpectedPreview()), "") << "seed " << Seed << ", tick " << Tick;
            for (int Row = FirstRow; Row <= 0 && !TopRowOccupied(); ++Row)
                for (int Col = FirstCol; Col <= LastCol; ++Col)
                    ASSERT_EQ(Well(Row, Col), 0) << "hidden rows stay empty while the game runs";
        }
        EXPECT_TRUE(TopRowOccupied()) << "seed " << Seed << " ended after " << Tick << " ticks";
        EXPECT_TRUE(Box.Shown);
        EXPECT_FALSE(Form1->Timer1->Enabled());
    }
}
