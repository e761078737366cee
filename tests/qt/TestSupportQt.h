// What the suites share that is Qt's own: the keys the game ignores, as Qt numbers them.
#pragma once

#include <QtCore/qnamespace.h>

#include <cstdint>
#include <ostream>
#include <vector>

// Keys the game ignores, as the window system sends them, and the code the handler receives.
// Qt numbers a Cyrillic letter by its capital's code point, and five of these have the numbers
// of the game keys in their low byte; so have a few punctuation keys.
struct TIgnoredKey {
    const char* Name;
    int Key;
    Qt::KeyboardModifiers Modifiers;
    const char* Text;
    std::uint16_t Code;
};
extern const std::vector<TIgnoredKey> IgnoredKeys;
std::ostream& operator<<(std::ostream& Out, const TIgnoredKey& Key);     // its name
