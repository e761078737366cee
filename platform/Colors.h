// Colours as the game stores them: 32-bit $00BBGGRR, red in the low byte.
#pragma once

#include <cstdint>

using TColor = std::int32_t;

constexpr TColor clBlack  = 0x000000;
constexpr TColor clWhite  = 0xFFFFFF;
constexpr TColor clGray   = 0x808080;
constexpr TColor clBlue   = 0xFF0000;
constexpr TColor clRed    = 0x0000FF;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clGreen  = 0x008000;

// System colours carry the top byte $FF and are looked up in the desktop's palette when a
// control paints; a canvas knows only plain $00BBGGRR colours.
constexpr TColor clBtnFace    = TColor(0xFF00000Fu);
constexpr TColor clWindowText = TColor(0xFF000008u);

constexpr bool IsSystemColor(TColor Color) { return Color < 0; }
