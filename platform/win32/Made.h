// What the back end asks Windows to make (window classes, windows, timers, GDI objects) is
// checked as it is made. A program that cannot make one says which, with Windows' own reason,
// and ends with exit status 1: it never goes on with a null handle.
#pragma once

#include <functional>

#include "platform/win32/Api.h"

// Shows "kubocvet: cannot make WHAT: REASON (error N)", REASON being GetLastError's text, in a
// message box, or on standard error where no box can be shown either, and ends the process.
[[noreturn]] void CannotMake(const char* What);

// Whether the making of What is to fail as though Windows had refused it, for want of quota.
bool RefusedOnPurpose(const char* What);

// Handle, once it is known to be one. What names the call and the object, as the message will.
template <class THandle> THandle Made(THandle Handle, const char* What)
{
    if (Handle == THandle{} || RefusedOnPurpose(What))
        CannotMake(What);
    return Handle;
}

// For the tests: Refuse is asked about every object before it counts as made, and the making
// of those it answers true for fails. Empty, nothing is refused.
void RefuseToMake(std::function<bool(const char* What)> Refuse);
