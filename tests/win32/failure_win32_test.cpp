// A program that cannot make one of its windows, classes, timers or GDI objects: each is made
// to fail in turn, through the back end's hook, in a process of its own that starts the game as
// the program does. It must name what failed with Windows' reason, in a box, and end with
// status 1, never going on with the null handle.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "platform/Forms.h"
#include "platform/win32/Convert.h"
#include "platform/win32/Made.h"
#include "window/Unit1.h"

namespace {

// The box is read once its modal loop runs, written to standard error, where the death test
// sees it, and answered.
HHOOK BoxWatch = nullptr;

void CALLBACK ReadAndAnswer(HWND Box, UINT, UINT_PTR Id, DWORD)
{
    KillTimer(Box, Id);
    std::string Seen = "box:";
    for (HWND Child = GetWindow(Box, GW_CHILD); Child != nullptr; Child = GetWindow(Child, GW_HWNDNEXT)) {
        wchar_t Text[512] = {};
        GetWindowTextW(Child, Text, 512);
        if (IsWindowVisible(Child) && Text[0] != 0)
            Seen += " [" + Narrow(Text) + "]";
    }
    std::fprintf(stderr, "%s\n", Seen.c_str());
    std::fflush(stderr);
    PostMessageW(Box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

LRESULT CALLBACK WatchBox(int Code, WPARAM WParam, LPARAM LParam)
{
    if (Code == HCBT_ACTIVATE) {
        const HWND Box = reinterpret_cast<HWND>(WParam);
        wchar_t Class[16] = {};
        GetClassNameW(Box, Class, 16);
        if (std::wstring(Class) == L"#32770")
            SetTimer(Box, 1, 50, ReadAndAnswer);
    }
    return CallNextHookEx(BoxWatch, Code, WParam, LParam);
}

// The program's own start, with What refused; a program that fails at nothing is closed after
// its first second, and ends with status 0.
void StartRefusing(const std::string& What)
{
    RefuseToMake([What](const char* Asked) { return What == Asked; });
    BoxWatch = SetWindowsHookExW(WH_CBT, WatchBox, nullptr, GetCurrentThreadId());
    Application->Initialize();
    Application->SetTitle("Кубоцвет");
    Application->CreateForm(Form1);
    SetTimer(nullptr, 0, 1000, [](HWND, UINT, UINT_PTR, DWORD) { PostQuitMessage(0); });
    Application->Run();
    std::exit(0);
}

// The message box's text as GoogleTest's simple expressions match it: every sign escaped.
std::string Literally(const std::string& Text)
{
    std::string Pattern;
    for (char C : Text) {
        if (!std::isalnum(static_cast<unsigned char>(C)) && C != ' ')
            Pattern += '\\';
        Pattern += C;
    }
    return Pattern;
}

struct TRefusal {
    const char* Name;
    const char* What;
};

class Refused : public testing::TestWithParam<TRefusal> {};

} // namespace

TEST_P(Refused, TheProgramNamesItWithWindowsReasonInABoxAndEndsWithStatusOne)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The text of ERROR_NOT_ENOUGH_QUOTA, as the refusal sets it, is the system's: its start
    // is the same on Windows and under wine.
    const std::string Message = Literally(std::string("kubocvet: cannot make ") + GetParam().What +
                                          ": Not enough quota") + ".*" + Literally("(error 1816)]");
    EXPECT_EXIT(StartRefusing(GetParam().What), testing::ExitedWithCode(1), "box: .*\\[" + Message);
}

// From the first class registered to the first paint.
INSTANTIATE_TEST_SUITE_P(Win32, Refused, testing::Values(
    TRefusal{"WindowClass", "the class of the game's windows (RegisterClassExW)"},
    TRefusal{"StatusBarClass", "the status bar's class (InitCommonControlsEx)"},
    TRefusal{"Form", "a form's window (CreateWindowExW)"},
    TRefusal{"Panel", "a panel (CreateWindowExW)"},
    TRefusal{"Label", "a label (CreateWindowExW)"},
    TRefusal{"Image", "an image (CreateWindowExW)"},
    TRefusal{"StatusBar", "the status bar (CreateWindowExW)"},
    TRefusal{"Font", "a font (CreateFontIndirectW)"},
    TRefusal{"MeasuringContext", "a device context to measure a text in (GetDC)"},
    TRefusal{"TimersWindow", "the timers' window (CreateWindowExW)"},
    TRefusal{"Timer", "a timer (SetTimer)"},
    TRefusal{"PaintContext", "a device context to paint a window in (BeginPaint)"},
    TRefusal{"PaintRegion", "a region for what is to be painted (CreateRectRgn)"}),
    [](const testing::TestParamInfo<TRefusal>& Info) { return std::string(Info.param.Name); });

TEST(Refused, NothingRefusedTheProgramRunsAndEndsWithStatusZero)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(StartRefusing(""), testing::ExitedWithCode(0), "");
}
