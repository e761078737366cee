// The game's texts, colours, fonts and keys in the Windows API's terms.
#pragma once

#include <string>

#include "platform/Colors.h"
#include "platform/Controls.h"
#include "platform/win32/Api.h"

// UTF-8 inside the game, UTF-16 at every call into Windows.
std::wstring Widen(const std::string& Text);
std::string Narrow(const std::wstring& Text);

// A system colour is looked up in the desktop's palette; any other is $00BBGGRR already.
COLORREF ToColorRef(TColor Color);
// The font asked for at Scale; where its face has no Cyrillic, a face of the desktop's that has.
HFONT MakeFont(const TFont& Font, int Scale);
// A font for one use, made again only when the font or the scale asked for changes.
class TFontHandle {
public:
    TFontHandle() = default;
    TFontHandle(const TFontHandle&) = delete;
    TFontHandle& operator=(const TFontHandle&) = delete;
    ~TFontHandle();
    HFONT Get(const TFont& Font, int AtScale);
private:
    void Release();
    HFONT FHandle = nullptr;
    TFont FFont;
    int FScale = 0;
};
// The platform numbers keys as Windows does; a key it has no name for is VK_UNKNOWN.
std::uint16_t VirtualKey(WPARAM Key);
TShiftState ShiftState();
