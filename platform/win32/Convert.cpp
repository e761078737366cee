/*
 * Turns the game's strings, colours, fonts and key codes into what Windows calls take, and strings
 * back again. The string, colour and key functions keep no state; a font, once made, must be
 * deleted by whoever holds it. TFontHandle does that for one font at a time: Get calls MakeFont
 * only when its stored font no longer fits, and MakeFont tries candidates through Create and
 * HasCyrillic until one passes.
 */
#include "platform/win32/Convert.h"
#include "platform/win32/Made.h"

#include <cassert>
#include <initializer_list>

std::wstring Widen(const std::string& Text)
{
    // The conversion call treats a length of 0 as an error, so empty text never reaches it.
    if (Text.empty())
        return {};
    // The first call only counts, the second fills. With the length given explicitly no terminator
    // is counted: the 6 bytes of "Кщё" give a Size of 3.
    const int Size = MultiByteToWideChar(CP_UTF8, 0, Text.data(), int(Text.size()), nullptr, 0);
    std::wstring Result(std::size_t(Size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, Text.data(), int(Text.size()), Result.data(), Size);
    return Result;
}

std::string Narrow(const std::wstring& Text)
{
    if (Text.empty())
        return {};
    const int Size = WideCharToMultiByte(CP_UTF8, 0, Text.data(), int(Text.size()), nullptr, 0, nullptr, nullptr);
    std::string Result(std::size_t(Size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, Text.data(), int(Text.size()), Result.data(), Size, nullptr, nullptr);
    return Result;
}

// A system colour carries the desktop's colour index in its low byte.
COLORREF ToColorRef(TColor Color)
{
    if (IsSystemColor(Color))
        return GetSysColor(int(Color & 0xFF));
    return COLORREF(Color);
}

namespace {

HFONT Create(const std::wstring& Face, const TFont& Font, int Scale, BYTE Charset)
{
    LOGFONTW Log{};
    // Scaling keeps the sign, by which Windows tells character height (negative) from cell height
    // (positive): −11 at scale 2 becomes −22.
    Log.lfHeight = Font.Height * Scale;
    Log.lfWeight = Font.Bold ? FW_BOLD : FW_NORMAL;
    Log.lfCharSet = Charset;
    Log.lfOutPrecision = OUT_DEFAULT_PRECIS;
    Log.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    Log.lfQuality = DEFAULT_QUALITY;
    Log.lfPitchAndFamily = DEFAULT_PITCH | FF_SWISS;
    // At most 31 characters are copied; the zeroed structure supplies the terminator.
    Face.copy(Log.lfFaceName, LF_FACESIZE - 1);
    return CreateFontIndirectW(&Log);
}

// The game's texts are Russian: a font is good when it has glyphs for Cyrillic letters.
bool HasCyrillic(HFONT Font)
{
    HDC Dc = Made(GetDC(nullptr), "a device context to look into a font (GetDC)");
    HGDIOBJ Old = SelectObject(Dc, Font);
    WORD Glyphs[3] = {};
    // A missing glyph comes back as 0xFFFF. The letter ё is tested too, as it lies outside the run
    // from А to я.
    const bool Found = GetGlyphIndicesW(Dc, L"Кщё", 3, Glyphs, GGI_MARK_NONEXISTING_GLYPHS) == 3 &&
                       Glyphs[0] != 0xFFFF && Glyphs[1] != 0xFFFF && Glyphs[2] != 0xFFFF;
    // The font must be out of the context before MakeFont may delete it.
    SelectObject(Dc, Old);
    ReleaseDC(nullptr, Dc);
    return Found;
}

} // namespace

// The face asked for with the desktop's own character set first, as Windows maps it; then the
// same name for a Cyrillic character set, which lets the font mapper take a substitute that has
// it; then the faces that stand in for "MS Sans Serif" on later systems.
HFONT MakeFont(const TFont& Font, int Scale)
{
    const std::wstring Asked = Widen(Font.Name);
    struct TTry {
        const wchar_t* Face;
        BYTE Charset;
    };
    for (const TTry& Try : {TTry{Asked.c_str(), DEFAULT_CHARSET}, TTry{Asked.c_str(), RUSSIAN_CHARSET},
                            TTry{L"Microsoft Sans Serif", RUSSIAN_CHARSET}, TTry{L"Tahoma", RUSSIAN_CHARSET},
                            TTry{L"Liberation Sans", RUSSIAN_CHARSET}, TTry{L"Arial", RUSSIAN_CHARSET}}) {
        HFONT Handle = Create(Try.Face, Font, Scale, Try.Charset);
        if (Handle != nullptr && HasCyrillic(Handle))
            return Made(Handle, "a font (CreateFontIndirectW)");
        if (Handle != nullptr)
            DeleteObject(Handle);
    }
    // No candidate had the letters: the asked face is taken unchecked, so text still has a font.
    return Made(Create(Asked, Font, Scale, DEFAULT_CHARSET), "a font (CreateFontIndirectW)");
}

std::uint16_t VirtualKey(WPARAM Key)
{
    switch (Key) {
    case VK_SPACE: case VK_LEFT: case VK_UP: case VK_RIGHT: case VK_DOWN:
    case VK_RETURN: case VK_ESCAPE: case VK_PRIOR: case VK_NEXT: case VK_HOME: case VK_END:
        return std::uint16_t(Key);
    default:
        break;
    }
    // Windows numbers these keys by their capital letter or digit; numeric keypad digits have
    // other codes and end as VK_UNKNOWN.
    if ((Key >= 'A' && Key <= 'Z') || (Key >= '0' && Key <= '9'))
        return std::uint16_t(Key);
    return VK_UNKNOWN;
}

TShiftState ShiftState()
{
    // The high bit means down; the low one is only the toggle. The state is that of the last
    // message this thread took, so it matches the key being handled.
    auto Held = [](int Key) { return (GetKeyState(Key) & 0x8000) != 0; };
    TShiftState Shift = 0;
    if (Held(VK_SHIFT))   Shift |= ssShift;
    if (Held(VK_MENU))    Shift |= ssAlt;
    if (Held(VK_CONTROL)) Shift |= ssCtrl;
    if (Held(VK_LBUTTON)) Shift |= ssLeft;
    if (Held(VK_RBUTTON)) Shift |= ssRight;
    if (Held(VK_MBUTTON)) Shift |= ssMiddle;
    return Shift;
}

TFontHandle::~TFontHandle() { Release(); }

void TFontHandle::Release()
{
    if (FHandle != nullptr)
        DeleteObject(FHandle);
    FHandle = nullptr;
}

HFONT TFontHandle::Get(const TFont& Font, int AtScale)
{
    // Colour is not compared, since it is no part of an HFONT. The handle returned stays owned
    // here and dies at the next Get that differs.
    if (FHandle == nullptr || FScale != AtScale || FFont.Name != Font.Name || FFont.Height != Font.Height ||
        FFont.Bold != Font.Bold) {
        Release();
        FHandle = MakeFont(Font, AtScale);
        FFont = Font;
        FScale = AtScale;
    }
    return FHandle;
}

