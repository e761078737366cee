// The game-over box and the keyboard, with key events as the keyboard makes them (SendInput):
// presses that begin within the box's first 250 ms, and the repeats and release of a key held
// from before, do nothing; a fresh press of Return, Space or Escape afterwards closes it.
#include <gtest/gtest.h>

#include <vector>

#include "GameModel.h"
#include "Setup.h"
#include "WindowTestSupport.h"
#include "platform/win32/Box.h"
#include "window/Unit1.h"

namespace {

void Key(WORD Code, bool Down)
{
    INPUT In{};
    In.type = INPUT_KEYBOARD;
    In.ki.wVk = Code;
    In.ki.wScan = WORD(MapVirtualKeyW(Code, MAPVK_VK_TO_VSC));
    In.ki.dwFlags = Down ? 0 : KEYEVENTF_KEYUP;
    SendInput(1, &In, sizeof In);
}

// A key event at a time after the box became active.
struct TStep {
    DWORD AtMs;
    WORD Code;
    bool Down;
};

struct TBoxCase {
    const char* Name;
    bool SpaceHeld;             // the Space that ends the game is still down as the box comes
    std::vector<TStep> Steps;
    DWORD ClosedBy;             // the time of the step that must close the box
};

// What the box's own loop runs, through a hook and a thread timer of the test's thread.
struct TBoxRun {
    std::vector<TStep> Steps;
    std::size_t Next = 0;
    DWORD Activated = 0;
    HWND Box = nullptr;
    HHOOK Hook = nullptr;
} Open;

constexpr DWORD GiveUpMs = 2500;    // no key closed it: the test closes it, and fails

void CALLBACK Play(HWND, UINT, UINT_PTR Id, DWORD)
{
    const DWORD Since = GetTickCount() - Open.Activated;
    while (Open.Next < Open.Steps.size() && Open.Steps[Open.Next].AtMs <= Since) {
        Key(Open.Steps[Open.Next].Code, Open.Steps[Open.Next].Down);
        ++Open.Next;
    }
    if (Since >= GiveUpMs) {
        KillTimer(nullptr, Id);
        PostMessageW(Open.Box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    }
}

LRESULT CALLBACK OnActivation(int Code, WPARAM WParam, LPARAM LParam)
{
    if (Code == HCBT_ACTIVATE && Open.Box == nullptr && ClassOf(reinterpret_cast<HWND>(WParam)) == L"#32770") {
        Open.Box = reinterpret_cast<HWND>(WParam);
        Open.Activated = GetTickCount();
        SetTimer(nullptr, 0, 10, Play);
    }
    return CallNextHookEx(Open.Hook, Code, WParam, LParam);
}

class BoxKeys : public testing::TestWithParam<TBoxCase> {};

} // namespace

TEST_P(BoxKeys, OnlyAFreshPressAfterTheFirstQuarterSecondClosesTheBox)
{
    const TBoxCase& Case = GetParam();
    Form1->Timer1->SetEnabled(false);
    ShowMainForm();
    StartGame(11);
    Form1->Timer1->SetEnabled(false);
    // The square figure just in, over a square in row 1: Space lands it in the hidden rows.
    PlaceFigure(5, 1, -1, 5, clYellow, {{1, 5}});
    RunPending();
    Open.Steps = Case.Steps;
    Open.Hook = SetWindowsHookExW(WH_CBT, OnActivation, nullptr, GetCurrentThreadId());
    Key(VK_SPACE, true);
    if (!Case.SpaceHeld)
        Key(VK_SPACE, false);
    // The box opens and closes within the handling of that Space.
    DWORD Closed = 0;
    for (int Waited = 0; Waited < 60 && Closed == 0; ++Waited) {
        RunFor(100);
        if (Open.Box != nullptr && !IsWindow(Open.Box))
            Closed = GetTickCount() - Open.Activated;
    }
    UnhookWindowsHookEx(Open.Hook);
    ASSERT_NE(Open.Box, nullptr) << "the Space ended the game and the box came";
    ASSERT_TRUE(TopRowOccupied());
    RecordProperty("ClosedAfterMs", int(Closed));
    EXPECT_GE(Closed, Case.ClosedBy) << "an earlier key closed the box";
    EXPECT_LT(Closed, GiveUpMs) << "no key closed the box";
}

// Times in ms after the box became active; a step ten times the test's timer after the end of
// the quiet quarter second is counted as after it, whatever the load.
INSTANTIATE_TEST_SUITE_P(Win32, BoxKeys, testing::Values(
    TBoxCase{"HammeredSpaceThenReturn", false,
             {{0, VK_SPACE, true}, {20, VK_SPACE, false}, {60, VK_SPACE, true}, {80, VK_SPACE, false},
              {600, 0x0D, true}, {630, 0x0D, false}}, 600},
    TBoxCase{"EarlyReturnThenLateReturn", false, {{40, 0x0D, true}, {60, 0x0D, false}, {500, 0x0D, true}, {520, 0x0D, false}}, 500},
    TBoxCase{"EarlyEscapeThenLateEscape", false, {{40, 0x1B, true}, {60, 0x1B, false}, {500, 0x1B, true}, {520, 0x1B, false}}, 500},
    TBoxCase{"HeldSpaceRepeatsAndIsReleased", true,
             {{100, VK_SPACE, true}, {300, VK_SPACE, true}, {400, VK_SPACE, true}, {450, VK_SPACE, false},
              {700, 0x0D, true}, {720, 0x0D, false}}, 700},
    TBoxCase{"LateSpace", false, {{500, VK_SPACE, true}, {520, VK_SPACE, false}}, 520},
    TBoxCase{"LateReturn", false, {{500, 0x0D, true}, {520, 0x0D, false}}, 500},
    TBoxCase{"LateEscape", false, {{500, 0x1B, true}, {520, 0x1B, false}}, 500}),
    [](const testing::TestParamInfo<TBoxCase>& Info) { return std::string(Info.param.Name); });

static_assert(BoxDeafMs == 250, "the cases' early and late steps lie either side of 250 ms");
