// Driving the Win32 form from a test: showing it, running its messages, reading back what is
// on the screen, and the message box as Windows shows it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/win32/Handle.h"

std::wstring ClassOf(HWND Window);
std::wstring TextOf(HWND Window);

// Handles the messages waiting and paints what Window and its children have left to paint.
void RunPending(HWND Window);
// Handles messages, ticks of the timer included, for about Milliseconds.
void RunFor(int Milliseconds);

// A key press as Windows sends it: WM_KEYDOWN with the virtual-key code, a repetition marked
// as the keyboard's auto-repeat marks it, a key of the keypad as the keypad's. Sent straight to
// Target's window procedure.
void SendKey(HWND Target, WPARAM Key, bool Repeat = false, bool Keypad = false);
// Its release, as WM_KEYUP.
void SendKeyUp(HWND Target, WPARAM Key, bool Keypad = false);

// Keys the game ignores, by their virtual-key codes.
struct TIgnoredKey {
    const char* Name;
    WPARAM Key;
};
extern const std::vector<TIgnoredKey> IgnoredKeys;

// The window's client area as it is shown, read from the window's device context.
TPicture Grab(HWND Window);
// The same area read from the screen itself, where the window system put it.
TPicture GrabScreen(HWND Window);

// The window's place and size on its parent's client area (a top-level window's: on the screen).
TRect BoundsOf(HWND Window);

struct TBoxOnScreen : TBoxSeen {
    HWND Owner = nullptr;
    bool OwnerEnabled = true;       // whether the window it belongs to still took input
};
// What a message box shows, read from its controls.
TBoxOnScreen ReadMessageBox(HWND Box);
// Calls Seen with the next message box as it becomes active, then answers it with OK.
void AnswerNextBox(std::function<void(const TBoxOnScreen&)> Seen);
