// A transparent image on the screen: every pixel of its key colour shows what the panel beneath
// paints there, every other pixel shows the canvas, whether the image is drawn keyed or, where
// its key is the very colour the panel paints under it, opaque; at scale 1 and at scale 2.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "ImageScene.h"
#include "WindowTestSupport.h"
#include "platform/Forms.h"
#include "platform/win32/Scale.h"

namespace {

struct TScene : TImageScene {
    TScene(TColor PanelColor, bool ParentBackground, int ImageLeft)
        : TImageScene(PanelColor, ParentBackground, ImageLeft)
    {
        SetWindowPos(WindowOf(Form), HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE);
        ShowWindow(WindowOf(Form), SW_SHOWNORMAL);
        Settle();
    }

    void Settle() { RunPending(WindowOf(Form)); }

    // "" when the image shows the canvas where it is not of the key colour and, where it is,
    // what the panel shows there with the image hidden.
    std::string Mismatch()
    {
        const int S = Scale();
        const HWND Shown = WindowOf(*Image);
        Settle();
        const TPicture Seen = Grab(Shown);
        ShowWindow(Shown, SW_HIDE);
        Settle();
        const TPicture Beneath = Grab(WindowOf(Panel));
        ShowWindow(Shown, SW_SHOWNA);
        Settle();
        const TCanvas& Canvas = Image->Canvas();
        const TColor Key = Canvas.Pixel(0, Canvas.Height() - 1);
        TPicture Expected = Blank(Canvas.Width() * S, Canvas.Height() * S);
        for (int Y = 0; Y < Expected.Height; ++Y)
            for (int X = 0; X < Expected.Width; ++X) {
                const TColor Pixel = Canvas.Pixel(X / S, Y / S);
                Expected.At(X, Y) = Pixel == Key ? Beneath.At(X + Image->Left() * S, Y + Image->Top() * S) : Pixel;
            }
        return FirstDifference(Seen, Expected);
    }
};

struct TKeyCase {
    const char* Name;
    TColor PanelColor;
    bool ParentBackground;
    int ImageLeft;          // 2 clears the panel's two bevels, 0 lies over them
    int Scale;
};

std::ostream& operator<<(std::ostream& Out, const TKeyCase& Case) { return Out << Case.Name; }

class TransparentImage : public testing::TestWithParam<TKeyCase> {
protected:
    void SetUp() override { SetScale(GetParam().Scale); }
    void TearDown() override { SetScale(1); }
};

} // namespace

TEST_P(TransparentImage, ShowsWhatLiesBeneathThroughItsKeyColour)
{
    const TKeyCase& Case = GetParam();
    TScene Scene(Case.PanelColor, Case.ParentBackground, Case.ImageLeft);
    EXPECT_EQ(Scene.Mismatch(), "") << "when first shown";

    // A figure moves: only the canvas's change is repainted.
    Scene.MoveAFigure();
    EXPECT_EQ(Scene.Mismatch(), "") << "after a change of the canvas";
}

INSTANTIATE_TEST_SUITE_P(Beneath, TransparentImage, testing::Values(
    TKeyCase{"PanelOfTheKeyColour", clBlack, false, 2, 1},
    TKeyCase{"PanelOfAnotherColour", clRed, false, 2, 1},
    TKeyCase{"PanelThatShowsTheForm", clBlack, true, 2, 1},
    TKeyCase{"ImageOverThePanelsBevels", clBlack, false, 0, 1},
    TKeyCase{"PanelOfTheKeyColourAtScaleTwo", clBlack, false, 2, 2},
    TKeyCase{"PanelOfAnotherColourAtScaleTwo", clRed, false, 2, 2},
    TKeyCase{"ImageOverThePanelsBevelsAtScaleTwo", clBlack, false, 0, 2}),
    [](const testing::TestParamInfo<TKeyCase>& Info) { return std::string(Info.param.Name); });

// The panel beneath changes colour, and later the key colour itself: each time the image shows
// the panel through its key, never a stale picture.
TEST(TransparentImageChanges, FollowsAChangeOfThePanelAndOfTheKey)
{
    TScene Scene(clBlack, false, 2);
    ASSERT_EQ(Scene.Mismatch(), "");
    Scene.Panel.SetColor(clYellow);
    EXPECT_EQ(Scene.Mismatch(), "") << "panel turned yellow";
    Scene.Panel.SetColor(clBlack);
    EXPECT_EQ(Scene.Mismatch(), "") << "panel black again";

    // Blue is now the key, and shows the black panel.
    Scene.ChangeKey(clBlue);
    Scene.Settle();
    const TPicture Seen = Grab(WindowOf(*Scene.Image));
    EXPECT_EQ(Seen.At(0, 39), clBlack) << "the new key shows the panel";
    EXPECT_EQ(Seen.At(10, 10), clWhite) << "the white block stays";
}
