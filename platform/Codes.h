// Virtual-key codes, the shift state of a key press, and message-box flags.
#pragma once

#include <cstdint>

// The keys are numbered as the classic desktop numbers them.
constexpr std::uint16_t VK_RETURN = 0x0D;
constexpr std::uint16_t VK_ESCAPE = 0x1B;
constexpr std::uint16_t VK_SPACE  = 0x20;
constexpr std::uint16_t VK_PRIOR  = 0x21;   // Page Up
constexpr std::uint16_t VK_NEXT   = 0x22;   // Page Down
constexpr std::uint16_t VK_END    = 0x23;
constexpr std::uint16_t VK_HOME   = 0x24;
constexpr std::uint16_t VK_LEFT   = 0x25;
constexpr std::uint16_t VK_UP     = 0x26;
constexpr std::uint16_t VK_RIGHT  = 0x27;
constexpr std::uint16_t VK_DOWN   = 0x28;
// Letters and digits carry their upper-case character code ('A' … 'Z', '0' … '9');
// every key without a code of its own arrives as this one.
constexpr std::uint16_t VK_UNKNOWN = 0xFF;

// Which modifiers and mouse buttons were held, one bit each.
using TShiftState = std::uint8_t;
constexpr TShiftState ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32;

constexpr int MB_OK = 0x00;
constexpr int MB_ICONINFORMATION = 0x40;
constexpr int IDOK = 1;
