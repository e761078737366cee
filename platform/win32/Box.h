// The system's message box, deaf for a moment to the keys of a player who did not see it come.
#pragma once

#include <string>

#include "platform/win32/Api.h"

// Key presses that begin within this time after the box is shown do nothing in it: the box
// may open under a player's hammering of Space, and the next press would close it unseen.
constexpr DWORD BoxDeafMs = 250;

// MessageBoxW, with its keys (Return, Space, Escape) taken only from presses that begin once
// the box has been shown for BoxDeafMs; the repeats and the release of a key that was down
// before then do nothing either.
int ShowBox(HWND Owner, const std::wstring& Text, const std::wstring& Caption, UINT Flags);
