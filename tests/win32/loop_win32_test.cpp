// The application's own message loop on Windows. Run frees the form when it returns, so this
// suite is a program of its own.
#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "rules/Well.h"
#include "window/Unit1.h"

// Application->Run itself: a key posted to a control reaches the form through the message
// loop, and closing the form ends the loop. The steps run from a thread timer inside it.
TEST(MessageLoop, TakesAControlsKeysToTheFormAndEndsWhenTheFormCloses)
{
    Form1->Timer1->SetEnabled(false);
    PlaceFigure(3, 1, 8, 5, clGreen);
    static int Step = 0;
    static int Columns[3] = {};
    static HWND Form = WindowOf(*Form1), Image = WindowOf(*Form1->ImageSt), Label = WindowOf(*Form1->Label3);
    Step = 0;
    const UINT_PTR Script = SetTimer(nullptr, 0, 60, [](HWND, UINT, UINT_PTR, DWORD) {
        switch (Step++) {
        case 0:
            Columns[0] = FigCol;
            PostMessageW(Image, WM_KEYDOWN, VK_LEFT, 1);
            break;
        case 1:
            Columns[1] = FigCol;
            PostMessageW(Label, WM_KEYDOWN, VK_LEFT, 1);
            break;
        case 2:
            Columns[2] = FigCol;
            PostMessageW(Form, WM_CLOSE, 0, 0);
            break;
        default:
            break;
        }
    });
    ASSERT_NE(Script, 0u);
    Application->Run();         // frees the form when it returns
    KillTimer(nullptr, Script);
    EXPECT_EQ(Step, 3) << "the loop ended on the close, not before";
    EXPECT_EQ(Columns[1], Columns[0] - 1);
    EXPECT_EQ(Columns[2], Columns[0] - 2);
    EXPECT_EQ(Application->MainForm(), nullptr);
    EXPECT_FALSE(IsWindow(Form));
}
