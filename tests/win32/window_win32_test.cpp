// The real Win32 form, shown and driven through Windows' own messages: where each window is,
// what the screen shows, the keys as WM_KEYDOWN, the timer, the game-over box.
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "FormLayout.h"
#include "WindowTestSupport.h"
#include "platform/win32/Convert.h"
#include "platform/win32/Scale.h"
#include "rules/Figures.h"
#include "rules/Moves.h"
#include "rules/Well.h"
#include "window/Unit1.h"

namespace {

// Looked up afresh at each call, so a test doesn't hold on to a handle of its own.
HWND FormWindow() { return WindowOf(*Form1); }

// GetSysColor answers a COLORREF, and the cast keeps its number, so the result compares directly
// with the pixels of a grabbed picture.
TColor SystemColour(int Index) { return TColor(GetSysColor(Index)); }

// A panel as its properties say it must look: its background, and a raised outer and a lowered
// inner ring where it has a frame.
TPicture ExpectedPanel(const TControl& Panel, TColor Fill, bool Framed)
{
    // The size is the panel's own, in the game's units, so the picture matches a grabbed window at
    // scale 1.
    TPicture Picture = Blank(Panel.Width(), Panel.Height());
    for (TColor& Pixel : Picture.Pixels)
        Pixel = Fill;
    if (!Framed)
        return Picture;
    const TColor Light = SystemColour(COLOR_BTNHIGHLIGHT), Dark = SystemColour(COLOR_BTNSHADOW);
    // Ring 0 is the outermost pixel line, ring 1 the next one in. For the well's panel of 244 ×
    // 484 they run from 0 to 243 and from 1 to 242 across, which leaves 240 × 480 inside, starting
    // at (2, 2).
    for (int Ring = 0; Ring < 2; ++Ring) {
        // Light from the top left makes the outer ring look raised; swapping the two colours for
        // the inner ring makes it look lowered.
        const TColor TopLeft = Ring == 0 ? Light : Dark, BottomRight = Ring == 0 ? Dark : Light;
        const int L = Ring, T = Ring, R = Panel.Width() - 1 - Ring, B = Panel.Height() - 1 - Ring;
        // The top and left edges stop one pixel short of R and B, while the bottom and right edges
        // below include them. So the top-right and bottom-left corner pixels take the bottom-right
        // colour. A pixel-for-pixel comparison depends on this.
        for (int X = L; X < R; ++X)
            Picture.At(X, T) = TopLeft;
        for (int Y = T; Y < B; ++Y)
            Picture.At(L, Y) = TopLeft;
        for (int X = L; X <= R; ++X)
            Picture.At(X, B) = BottomRight;
        for (int Y = T; Y <= B; ++Y)
            Picture.At(R, Y) = BottomRight;
    }
    return Picture;
}

// There is no clipping: the piece must lie wholly inside the target at the given offset, as 240 ×
// 480 at (2, 2) does in 244 × 484.
void Paste(TPicture& Into, const TPicture& Piece, int Left, int Top)
{
    for (int Y = 0; Y < Piece.Height; ++Y)
        for (int X = 0; X < Piece.Width; ++X)
            Into.At(Left + X, Top + Y) = Piece.At(X, Y);
}

// The window is shown with the timer stopped, so that nothing but the test moves the figure.
class Shown : public testing::Test {
protected:
    void SetUp() override
    {
        // Stopped before the window is shown, so that no tick gets in between. The form is shared
        // by the tests of this program, and an earlier one may have left the timer running.
        Form1->Timer1->SetEnabled(false);
        ShowMainForm();
    }
};

void ExpectSurfacesOnScreen(const char* When)
{
    // The pictures are taken after the waiting messages have run; otherwise a paint still in the
    // queue would make the screen lag behind the game state. When names the moment in the failure
    // message.
    RunPending();
    EXPECT_EQ(FirstDifference(Grab(WindowOf(*Form1->ImageSt)), ExpectedWell()), "") << When << ": the well";
    EXPECT_EQ(FirstDifference(Grab(WindowOf(*Form1->ImageF)), ExpectedPreview()), "") << When << ": the preview";
}

} // namespace

// -- The form ----------------------------------------------------------------------------------

TEST_F(Shown, FormIsASizeableTopLevelWindowOfItsOuterSizeCentredOnTheWorkArea)
{
    const HWND Window = FormWindow();
    EXPECT_EQ(GetParent(Window), nullptr);
    EXPECT_EQ(TextOf(Window), Widen(Form1->Caption()));
    const LONG Style = GetWindowLongW(Window, GWL_STYLE);
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME together, so the masked style is compared
    // with the whole value; a test for non-zero would pass with a border alone.
    for (LONG Bit : {WS_CAPTION, WS_THICKFRAME, WS_SYSMENU, WS_MINIMIZEBOX, WS_MAXIMIZEBOX})
        EXPECT_EQ(Style & Bit, Bit) << std::hex << Bit;

    RECT Outer;
    GetWindowRect(Window, &Outer);
    EXPECT_EQ(Outer.right - Outer.left, 540);
    EXPECT_EQ(Outer.bottom - Outer.top, 590);
    MONITORINFO Monitor{};
    Monitor.cbSize = sizeof Monitor;
    GetMonitorInfoW(MonitorFromWindow(Window, MONITOR_DEFAULTTOPRIMARY), &Monitor);
    const RECT& Work = Monitor.rcWork;
    // The division drops half a pixel. On a work area 1920 wide the left edge comes to (1920 -
    // 540) / 2 = 690. This expects a work area with room for the whole frame.
    EXPECT_EQ(Outer.left, Work.left + (Work.right - Work.left - 540) / 2);
    EXPECT_EQ(Outer.top, Work.top + (Work.bottom - Work.top - 590) / 2);

    RECT Client;
    GetClientRect(Window, &Client);
    // The form's client size is in the game's units and GetClientRect's in pixels; they agree
    // because the scale is 1, which the last check confirms.
    EXPECT_EQ(Form1->ClientWidth(), Client.right);
    EXPECT_EQ(Form1->ClientHeight(), Client.bottom);
    EXPECT_LT(Client.right, 540) << "the frame lies inside the outer size";
    EXPECT_EQ(Scale(), 1) << "96 dpi";
}

TEST_F(Shown, FormCarriesTheApplicationIconInTheTitleBarAndTaskBarSizes)
{
    struct {
        int Index, Width, Height;
    } const Sizes[] = {{GCLP_HICON, SM_CXICON, SM_CYICON}, {GCLP_HICONSM, SM_CXSMICON, SM_CYSMICON}};
    // A shared icon of the system's, which must not be destroyed. It is loaded to show that the
    // class did not just get the default one.
    const HICON System = LoadIconW(nullptr, IDI_APPLICATION);
    for (const auto& Size : Sizes) {
        // The icon is read from the window class, which goes on owning it, so the test frees just
        // the bitmaps it asks for.
        const auto Icon = reinterpret_cast<HICON>(GetClassLongPtrW(FormWindow(), Size.Index));
        ASSERT_NE(Icon, nullptr) << Size.Index;
        EXPECT_NE(Icon, System);
        ICONINFO Info{};
        // GetIconInfo makes copies of both bitmaps for the caller, hence the two DeleteObject
        // calls at the end of each round.
        ASSERT_TRUE(GetIconInfo(Icon, &Info));
        BITMAP Bitmap{};
        // An icon without colour has no hbmColor; Bitmap would then stay zeroed and the size
        // checks fail.
        GetObjectW(Info.hbmColor, sizeof Bitmap, &Bitmap);
        EXPECT_EQ(Bitmap.bmWidth, GetSystemMetrics(Size.Width)) << "a picture drawn for this size";
        EXPECT_EQ(Bitmap.bmHeight, GetSystemMetrics(Size.Height));
        DeleteObject(Info.hbmColor);
        DeleteObject(Info.hbmMask);
    }
}

namespace {
// The rows of the layout table are the parameters, so each component is reported as a test of its
// own.
class Layout : public testing::TestWithParam<TLayoutRow> {};
}

TEST_P(Layout, EachComponentIsAChildWindowWhereTheFormPutIt)
{
    const TLayoutRow& Row = GetParam();
    ShowMainForm();
    const TControl& Control = *Row.Control();
    const HWND Window = WindowOf(Control);
    EXPECT_EQ(GetParent(Window), WindowOf(*Row.Parent()));
    EXPECT_TRUE(IsWindowVisible(Window));
    // A negative size in the row means that the table does not fix it. The control's own size
    // stands in, so the check still ties the window to its control and to the row's position.
    const int Width = Row.Width < 0 ? Control.Width() : Row.Width;
    const int Height = Row.Height < 0 ? Control.Height() : Row.Height;
    // The bounds are relative to the parent window, as Left and Top in the table are.
    EXPECT_EQ(BoundsOf(Window), (TRect{Row.Left, Row.Top, Row.Left + Width, Row.Top + Height}));
    EXPECT_FALSE(GetWindowLongW(Window, GWL_STYLE) & WS_TABSTOP) << "no control takes the focus";
}

// The names become part of the test names, so they have to be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Win32, Layout, testing::ValuesIn(FormLayout),
    [](const testing::TestParamInfo<TLayoutRow>& Info) { return std::string(Info.param.Name); });

TEST_F(Shown, LabelsMeasureTheirTextsInAFontWithCyrillic)
{
    for (const TLabel* Label : {Form1->Label1.get(), Form1->LabelScore.get()}) {
        EXPECT_GT(Label->Width(), 0) << Label->Caption();
        EXPECT_GE(Label->Height(), 13) << Label->Caption();
        EXPECT_LE(Label->Height(), 20) << Label->Caption();
    }
    EXPECT_GT(Form1->Label1->Width(), Form1->LabelScore->Width()) << "five letters against one digit";
    EXPECT_LE(Form1->Label1->Left() + Form1->Label1->Width(), Form1->LabelScore->Left())
        << "the score title ends before the score";

    // The screen's device context serves for measuring: nothing is drawn on it. It goes back with
    // ReleaseDC after the loop.
    HDC Dc = GetDC(nullptr);
    for (const TLabel* Label : {Form1->Label1.get(), Form1->LabelScore.get(), Form1->Label3.get()}) {
        HFONT Font = MakeFont(Label->Font(), 1);
        HGDIOBJ Old = SelectObject(Dc, Font);
        WORD Glyphs[5] = {};
        // With this flag a character the font lacks comes back as 0xFFFF; without it the font's
        // default glyph would be returned and the lack go unnoticed.
        GetGlyphIndicesW(Dc, L"Очкив", 5, Glyphs, GGI_MARK_NONEXISTING_GLYPHS);
        for (WORD Glyph : Glyphs)
            EXPECT_NE(Glyph, 0xFFFF) << Label->Caption();
        TEXTMETRICW Metrics{};
        GetTextMetricsW(Dc, &Metrics);
        // The metrics describe the font that the system really chose, not the one asked for, so a
        // bold request answered with a regular face fails here.
        EXPECT_EQ(Metrics.tmWeight >= FW_BOLD, Label->Font().Bold) << Label->Caption();
        wchar_t Face[LF_FACESIZE] = {};
        GetTextFaceW(Dc, LF_FACESIZE, Face);
        // A property recorded twice under one key keeps the later value, so TextFace ends up with
        // the face of Label3.
        RecordProperty(Label == Form1->LabelScore.get() ? "ScoreFace" : "TextFace", Narrow(Face));
        // The old font is selected back first, because a font must not be deleted while a device
        // context still holds it.
        SelectObject(Dc, Old);
        DeleteObject(Font);
    }
    ReleaseDC(nullptr, Dc);
}

TEST_F(Shown, TheScoreIsBoldRedOnTheButtonFaceAndGrowsToTheRight)
{
    const TRect Title = BoundsOf(WindowOf(*Form1->Label1));
    // Taken before the score changes: this is the width that the three digits are compared with.
    const TRect Zero = BoundsOf(WindowOf(*Form1->LabelScore));
    // The score is set directly, without playing for it; ShowScore then carries it to the label.
    Score = 120;
    ShowScore();
    RunPending();
    const TRect Wide = BoundsOf(WindowOf(*Form1->LabelScore));
    EXPECT_EQ(Wide.Left, 43);
    EXPECT_EQ(Wide.Top, 4);
    EXPECT_GT(Wide.Right, Zero.Right) << "three digits are wider than one";
    EXPECT_EQ(BoundsOf(WindowOf(*Form1->Label1)), Title);

    const TPicture Shown = Grab(WindowOf(*Form1->LabelScore));
    int Red = 0, Face = 0, Other = 0;
    // The nested choice picks which counter goes up. Pixels blended at the edges of the digits by
    // font smoothing match neither colour and land in Other, which is recorded but not checked, as
    // it depends on the system's settings.
    for (TColor Pixel : Shown.Pixels)
        (Pixel == clRed ? Red : Pixel == SystemColour(COLOR_BTNFACE) ? Face : Other)++;
    EXPECT_GT(Red, 40) << "the digits in red";
    EXPECT_GT(Face, Red) << "on the button face";
    RecordProperty("OtherPixels", Other);
}

TEST_F(Shown, FixedLabelsWrapTheirWordsWithinTheirWidth)
{
    struct {
        const TLabel* Label;
        int MinLines;
    } const Cases[] = {{Form1->Label2.get(), 2}, {Form1->Label3.get(), 8}};
    for (const auto& Case : Cases) {
        const TPicture Shown = Grab(WindowOf(*Case.Label));
        const TColor Back = SystemColour(COLOR_BTNFACE);
        // A text line is counted as a run of pixel rows with ink, ended by a blank row. Ink in
        // rows 2 to 11 and 15 to 24 gives 2. Lines whose letters touch would merge into one run,
        // so the cases ask for a minimum and not an exact number.
        int Lines = 0;
        bool InLine = false;
        for (int Y = 0; Y < Shown.Height; ++Y) {
            bool Ink = false;
            for (int X = 0; X < Shown.Width; ++X)
                Ink = Ink || Shown.At(X, Y) != Back;
            // Counts just the step from a blank row into ink; the further rows of the same line
            // add nothing.
            Lines += Ink && !InLine;
            InLine = Ink;
        }
        EXPECT_GE(Lines, Case.MinLines) << Case.Label->Caption();
    }
}

TEST_F(Shown, TheStatusBarIsTheSystemsWithASimplePanelAndASizeGripAlongTheBottom)
{
    const HWND Bar = WindowOf(*Form1->StatusBar1);
    EXPECT_EQ(ClassOf(Bar), STATUSCLASSNAMEW);
    EXPECT_EQ(GetParent(Bar), FormWindow());
    EXPECT_TRUE(GetWindowLongW(Bar, GWL_STYLE) & SBARS_SIZEGRIP);
    EXPECT_TRUE(SendMessageW(Bar, SB_ISSIMPLE, 0, 0));
    wchar_t Text[256] = {};
    SendMessageW(Bar, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(Text));      // a simple bar has one part
    EXPECT_EQ(Narrow(Text), Form1->StatusBar1->SimpleText());
    EXPECT_FALSE(Form1->StatusBar1->SimpleText().empty());
    // The bar takes the last 19 pixels of the client area over its full width: with a client
    // height of 550 it runs from 531 to 550.
    EXPECT_EQ(BoundsOf(Bar), (TRect{0, Form1->ClientHeight() - 19, Form1->ClientWidth(), Form1->ClientHeight()}));
}

TEST_F(Shown, OnlyTheStatusBarFollowsAResize)
{
    // Recorded once, before the first resize, so that each later size is compared with the
    // original places and a small shift cannot build up unseen.
    std::vector<TRect> Before;
    const std::vector<const TControl*> Fixed = {Form1->Panel1.get(), Form1->ImageSt.get(), Form1->Panel2.get(),
        Form1->ImageF.get(), Form1->Panel3.get(), Form1->Label1.get(), Form1->LabelScore.get(),
        Form1->Label2.get(), Form1->Label3.get()};
    for (const TControl* Control : Fixed)
        Before.push_back(BoundsOf(WindowOf(*Control)));
    // These are outer sizes. The first enlarges the window from 540 × 590, the second shrinks it
    // again, so the bar has to follow both ways.
    for (auto [Width, Height] : {std::pair{700, 650}, std::pair{600, 620}}) {
        SetWindowPos(FormWindow(), nullptr, 0, 0, Width, Height, SWP_NOMOVE | SWP_NOZORDER);
        RunPending();
        RECT Client;
        GetClientRect(FormWindow(), &Client);
        EXPECT_EQ(BoundsOf(WindowOf(*Form1->StatusBar1)), (TRect{0, Client.bottom - 19, Client.right, Client.bottom}));
        // The control's own properties must follow as well as its window, or code that reads them
        // would work with the old size.
        EXPECT_EQ(Form1->StatusBar1->Top(), Client.bottom - 19);
        EXPECT_EQ(Form1->StatusBar1->Width(), Client.right);
        for (std::size_t I = 0; I < Fixed.size(); ++I)
            EXPECT_EQ(BoundsOf(WindowOf(*Fixed[I])), Before[I]) << I;
    }
    // Maximising changes the size by another way than SetWindowPos, and the bar has to follow that
    // too.
    ShowWindow(FormWindow(), SW_MAXIMIZE);
    RunPending();
    RECT Client;
    GetClientRect(FormWindow(), &Client);
    EXPECT_EQ(BoundsOf(WindowOf(*Form1->StatusBar1)), (TRect{0, Client.bottom - 19, Client.right, Client.bottom}));
}

// -- What the screen shows -----------------------------------------------------------------------

TEST_F(Shown, TheSurfacesAndTheirFramesAreOnScreenPixelForPixel)
{
    // The landed squares are pairs of row and column counted from 1, with row 20 at the bottom:
    // {20, 10} is the bottom right cell.
    PlaceFigure(2, 3, 8, 4, clRed, {{20, 1}, {20, 2}, {19, 1}, {20, 10}});
    ExpectSurfacesOnScreen("a figure over landed squares");

    // The transparent well shows the well frame's black through its black, so the frame and
    // the well make one picture; the preview sits in a frame on the button face.
    TPicture WellFrame = ExpectedPanel(*Form1->Panel1, clBlack, true);
    // The offset of 2 is the width of the two rings of the frame.
    Paste(WellFrame, ExpectedWell(), 2, 2);
    EXPECT_EQ(FirstDifference(Grab(WindowOf(*Form1->Panel1)), WellFrame), "");
    TPicture PreviewFrame = ExpectedPanel(*Form1->Panel2, SystemColour(COLOR_BTNFACE), true);
    Paste(PreviewFrame, ExpectedPreview(), 2, 2);
    EXPECT_EQ(FirstDifference(Grab(WindowOf(*Form1->Panel2)), PreviewFrame), "");

    // What the window system shows on the screen is the same picture.
    EXPECT_EQ(FirstDifference(GrabScreen(WindowOf(*Form1->Panel1)), WellFrame), "") << "on the screen";
    // Grab and GrabScreen are both compared with the same expected picture, so a failure in just
    // one of them tells which of the two views is wrong.
    EXPECT_EQ(FirstDifference(GrabScreen(WindowOf(*Form1->Panel2)), PreviewFrame), "") << "on the screen";
}

TEST_F(Shown, AMoveRepaintsJustTheCellsItChanged)
{
    // The landed square at {20, 3} lies away from the figure, so it must still be covered by the
    // marker after the move.
    PlaceFigure(1, 1, 6, 4, clYellow, {{20, 3}});
    ExpectSurfacesOnScreen("before");
    // Every pixel shown is painted over behind the image's back; what the move repaints shows
    // the game again, what it leaves alone keeps the paint.
    const HWND Well = WindowOf(*Form1->ImageSt);
    // Red and blue are equal in this value, so it reads the same in either byte order.
    constexpr TColor Marker = 0xFF00FF;
    HDC Dc = GetDC(Well);
    const RECT All{0, 0, 240, 480};
    SetDCBrushColor(Dc, COLORREF(Marker));
    FillRect(Dc, &All, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    ReleaseDC(Well, Dc);
    // Takes the window out of the paint queue. An update still waiting would repaint cells that
    // the move did not touch and wipe the marker from them.
    ValidateRect(Well, nullptr);

    const TSquares Old = FallingSquares();
    SendKey(FormWindow(), VK_RIGHT);
    RunPending();
    TSquares Changed = FallingSquares();
    // The cells the figure left and the cells it entered together; one that belongs to both is
    // held once.
    Changed.insert(Old.begin(), Old.end());
    const TPicture Shown = Grab(Well), Expected = ExpectedWell();
    int Repainted = 0;
    for (int Y = 0; Y < 480; ++Y)
        for (int X = 0; X < 240; ++X) {
            // Cells are 24 pixels wide and high. The pixel X = 50, Y = 470 gives row 470 / 24 + 1
            // = 20 and column 50 / 24 + 1 = 3.
            const bool InChanged = Changed.count({Y / 24 + 1, X / 24 + 1}) != 0;
            ASSERT_EQ(Shown.At(X, Y), InChanged ? Expected.At(X, Y) : Marker) << X << ", " << Y;
            Repainted += InChanged;
        }
    // A cell has 24 × 24 = 576 pixels. The sum also shows that the changed cells all lie in the
    // visible well, as a cell above row 1 would add no pixels.
    EXPECT_EQ(Repainted, int(Changed.size()) * 576);
}

// On a screen of 192 dpi the window doubles: every window and every pixel of the game, so that
// each pixel of a surface is a block of 2 × 2 on the screen.
TEST_F(Shown, AtScaleTwoEveryWindowAndEveryPixelDoubles)
{
    PlaceFigure(4, 2, 9, 3, clBlue, {{20, 1}, {20, 2}});
    // Wholly on the screen, where the window system keeps what it shows.
    SetWindowPos(FormWindow(), nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // From here on window bounds are in screen pixels at twice the game's units: the outer size of
    // 540 × 590 becomes 1080 × 1180, and Panel1's right edge goes from 249 to 498.
    SetScale(2);
    RunPending();
    RECT Outer;
    GetWindowRect(FormWindow(), &Outer);
    EXPECT_EQ(Outer.right - Outer.left, 1080);
    EXPECT_EQ(Outer.bottom - Outer.top, 1180);
    EXPECT_EQ(BoundsOf(WindowOf(*Form1->Panel1)), (TRect{10, 10, 498, 978}));
    EXPECT_EQ(BoundsOf(WindowOf(*Form1->ImageF)), (TRect{4, 4, 196, 196}));
    EXPECT_EQ(Form1->Panel1->Width(), 244) << "the game's own sizes stay";

    for (auto [Image, Expected] : {std::pair{Form1->ImageSt.get(), ExpectedWell()},
                                   std::pair{Form1->ImageF.get(), ExpectedPreview()}}) {
        // The integer halves map a block of four to one source pixel: (2, 2), (3, 2), (2, 3) and
        // (3, 3) all take (1, 1).
        TPicture Doubled = Blank(Expected.Width * 2, Expected.Height * 2);
        for (int Y = 0; Y < Doubled.Height; ++Y)
            for (int X = 0; X < Doubled.Width; ++X)
                Doubled.At(X, Y) = Expected.At(X / 2, Y / 2);
        EXPECT_EQ(FirstDifference(Grab(WindowOf(*Image)), Doubled), "") << "at scale 2";
    }
    // A move made while doubled, so that the return to scale 1 has to show a newer state than the
    // one placed at the start.
    SendKey(FormWindow(), VK_LEFT);
    // The scale has to go back for the tests that follow. The checks above are EXPECTs, which do
    // not leave the test, so this is reached even when one fails.
    SetScale(1);
    ExpectSurfacesOnScreen("back at scale 1");
    EXPECT_EQ(BoundsOf(WindowOf(*Form1->Panel1)), (TRect{5, 5, 249, 489}));
}

// -- Keys ----------------------------------------------------------------------------------------

namespace {

// One key and what it must do. Expect is a plain function pointer, so the lambdas below capture
// nothing: they compare the game's current globals with the snapshot taken before the key.
struct TKeyCase {
    const char* Name;
    WPARAM Key;
    void (*Expect)(const TSnapshot& Before);
};

// Lets the test framework print a case by its name where it shows the parameter.
std::ostream& operator<<(std::ostream& Out, const TKeyCase& Case) { return Out << Case.Name; }

// Shown already derives from testing::Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class GameKey : public Shown, public testing::WithParamInterface<TKeyCase> {};

const TKeyCase LeftKey{"Left", VK_LEFT, [](const TSnapshot& Before) {
    EXPECT_EQ(FigCol, Before.Falling.Col - 1);
    EXPECT_EQ(FigRow, Before.Falling.Row);
}};
const TKeyCase RightKey{"Right", VK_RIGHT, [](const TSnapshot& Before) {
    EXPECT_EQ(FigCol, Before.Falling.Col + 1);
    EXPECT_EQ(FigRow, Before.Falling.Row);
}};
const TKeyCase UpKey{"Up", VK_UP, [](const TSnapshot& Before) {
    // Rotations run from 1 to 4 and wrap: 1 becomes 2, and 4 % 4 + 1 becomes 1.
    EXPECT_EQ(FigRotation, Before.Falling.Rotation % 4 + 1);
    EXPECT_EQ(FigCol, Before.Falling.Col);
}};
const TKeyCase DownKey{"Down", VK_DOWN, [](const TSnapshot& Before) {
    EXPECT_EQ(FigRow, Before.Falling.Row + 1);
    EXPECT_EQ(FigCol, Before.Falling.Col);
}};
// Two checks are needed because the next figure may be of the same kind as the falling one.
// FigKind would then match without a landing, and just the drawn rows tell that one took place.
const TKeyCase SpaceKey{"Space", VK_SPACE, [](const TSnapshot& Before) {
    EXPECT_EQ(FigKind, Before.Next.Kind) << "the next figure has come in";
    EXPECT_NE(DrawnRows(Well), DrawnRows(Before.Squares)) << "the figure has landed";
}};

} // namespace

TEST_P(GameKey, AsWmKeyDownDoesItsMoveAndTheScreenFollows)
{
    PlaceFigure(3, 1, 8, 4, clGreen);
    const TSnapshot Before = SnapshotNow();
    SendKey(FormWindow(), GetParam().Key);
    // Checked before the waiting messages run: the move must be done by the time SendKey returns,
    // and the painting may follow.
    GetParam().Expect(Before);
    ExpectSurfacesOnScreen(GetParam().Name);
    EXPECT_FALSE(Form1->Timer1->Enabled()) << "no key starts the timer";
}

INSTANTIATE_TEST_SUITE_P(Win32, GameKey, testing::Values(LeftKey, RightKey, UpKey, DownKey, SpaceKey),
    [](const testing::TestParamInfo<TKeyCase>& Info) { return std::string(Info.param.Name); });

TEST_F(Shown, EachAutoRepeatActsAsAPress)
{
    PlaceFigure(3, 1, 8, 6, clBlue);
    SendKey(FormWindow(), VK_LEFT);
    SendKey(FormWindow(), VK_LEFT, true);
    SendKey(FormWindow(), VK_LEFT, true);
    // Three steps left from column 6.
    EXPECT_EQ(FigCol, 3);
    ExpectSurfacesOnScreen("after three lefts");

    int Landings = 0;
    int Kind = FigKind;
    for (bool Repeat : {false, true, true}) {
        // Read before the key, since the landing moves this kind to the falling figure and draws a
        // new one for the preview.
        const int Next = NextKind;
        SendKey(FormWindow(), VK_SPACE, Repeat);
        Landings += FigKind == Next;
        Kind = FigKind;
    }
    EXPECT_EQ(Landings, 3) << "each repetition drops the figure that came in";
    EXPECT_EQ(FigKind, Kind);
    ExpectSurfacesOnScreen("after three drops");
}

TEST_F(Shown, OtherKeysAndReleasesChangeNothing)
{
    PlaceFigure(6, 2, 8, 4, clRed);
    // Paints the placed figure first, so that the picture kept for comparison is the finished one.
    RunPending();
    const TSnapshot Before = SnapshotNow();
    const TPicture Well = Grab(WindowOf(*Form1->ImageSt));
    for (const TIgnoredKey& Key : IgnoredKeys)
        SendKey(FormWindow(), Key.Key);
    // These keys do act when pressed, so a form that also took releases would move or drop the
    // figure here.
    for (WPARAM Key : {WPARAM(VK_LEFT), WPARAM(VK_SPACE)})
        SendKeyUp(FormWindow(), Key);
    RunPending();
    EXPECT_EQ(Difference(SnapshotNow(), Before), "");
    EXPECT_EQ(FirstDifference(Grab(WindowOf(*Form1->ImageSt)), Well), "");
    EXPECT_EQ(GetFocus(), FormWindow()) << "Tab moved the focus nowhere";
}

// -- The timer -----------------------------------------------------------------------------------

TEST(Timer, TicksEveryHalfSecondAndAKeyDoesNotMoveTheNextTick)
{
    ShowMainForm();
    using TClock = std::chrono::steady_clock;
    std::vector<TClock::time_point> Ticks;
    std::vector<int> Rows;
    Form1->Timer1->SetOnTimer([&](TObject* Sender) {
        // The time is taken before the game's handler runs, so the work of a tick does not shift
        // its own timestamp.
        Ticks.push_back(TClock::now());
        Form1->Timer1Timer(Sender);
        Rows.push_back(FigRow);
    });
    EXPECT_EQ(Form1->Timer1->Interval(), 500u);
    Form1->Timer1->SetEnabled(true);        // as the game left it; a test before may have stopped it
    const auto Begin = TClock::now();
    // The time limit makes a timer that never fires fail the test instead of hanging it. The 50 ms
    // slices are far shorter than the interval, so the loop stops soon after the second tick.
    while (Ticks.size() < 2 && TClock::now() - Begin < std::chrono::seconds(5))
        RunFor(50);
    ASSERT_EQ(Ticks.size(), 2u);
    // Half-way to the next tick a Down and a Space; the ticks keep their grid.
    RunFor(250);
    SendKey(FormWindow(), VK_DOWN);
    SendKey(FormWindow(), VK_SPACE);
    const auto Start = TClock::now();
    while (Ticks.size() < 6 && TClock::now() - Start < std::chrono::seconds(10))
        RunFor(50);
    ASSERT_GE(Ticks.size(), 6u);
    using std::chrono::milliseconds;
    // The gaps leave wide room for a busy machine. The distance from the first tick catches drift:
    // ticks 560 ms apart would pass as gaps, yet the fifth gap would end at 2800 instead of 2500,
    // outside the 250 allowed.
    for (std::size_t I = 1; I < Ticks.size(); ++I) {
        const auto Gap = std::chrono::duration_cast<milliseconds>(Ticks[I] - Ticks[I - 1]).count();
        EXPECT_GT(Gap, 300) << "tick " << I;
        EXPECT_LT(Gap, 900) << "tick " << I;
        const auto Since = std::chrono::duration_cast<milliseconds>(Ticks[I] - Ticks[0]).count();
        EXPECT_NEAR(double(Since), 500.0 * double(I), 250.0) << "tick " << I << " off the half-second grid";
    }
    // Just the first two rows are compared, because both come from before the Space, after which
    // FigRow belongs to another figure.
    EXPECT_GT(Rows[1], Rows[0]) << "a tick moves the figure a row";
    ExpectSurfacesOnScreen("after the ticks");
}

TEST(Timer, TheGameGoesOnWhileTheWindowIsMinimised)
{
    // Switched on here because the tests built on Shown leave the timer stopped.
    Form1->Timer1->SetEnabled(true);
    ShowMainForm();
    ShowWindow(FormWindow(), SW_MINIMIZE);
    const int Row = FigRow;
    // 1300 ms hold two intervals of 500 with 300 to spare.
    RunFor(1300);
    EXPECT_TRUE(IsIconic(FormWindow()));
    EXPECT_GE(FigRow, Row + 2) << "two ticks at least";
    ShowWindow(FormWindow(), SW_RESTORE);
    ExpectSurfacesOnScreen("restored");
}

// -- The end of the game ---------------------------------------------------------------------------

namespace {
class GameOver : public Shown, public testing::WithParamInterface<TKeyCase> {};
}

// The square figure has just entered over a square in row 1: Space or Down lands it in the
// hidden rows and ends the game. The box is the system's; afterwards nothing changes.
TEST_P(GameOver, TheSystemsBoxTellsItAndThenNothingChanges)
{
    StartGame(11);              // a game of its own, also after another test's end of the game
    // SetUp stopped the timer, so the new game must have started it. Without this, finding it
    // stopped while the box is open would prove nothing.
    ASSERT_TRUE(Form1->Timer1->Enabled());
    PlaceFigure(5, 1, -1, 5, clYellow, {{1, 5}});
    TBoxOnScreen Box;
    // Starts as true, so that the later check fails if the box's handler never ran.
    bool TimerWhileOpen = true;
    // Set up before the key is sent, because the box opens inside SendKey, which returns after the
    // box is closed. What holds just while it is open, such as the disabled owner and the timer,
    // has to be noted in here.
    AnswerNextBox([&](const TBoxOnScreen& Seen) {
        Box = Seen;
        TimerWhileOpen = Form1->Timer1->Enabled();
    });
    SendKey(FormWindow(), GetParam().Key);
    ASSERT_TRUE(Box.Shown);
    EXPECT_EQ(Box.Caption, "Кубоцвет");
    EXPECT_EQ(Box.Text, "Конец игры!");
    EXPECT_TRUE(Box.Information);
    EXPECT_EQ(Box.Buttons, 1);
    EXPECT_EQ(Box.Owner, FormWindow());
    EXPECT_FALSE(Box.OwnerEnabled) << "modal: the form takes no input while the box is open";
    EXPECT_FALSE(TimerWhileOpen);
    EXPECT_TRUE(IsWindowEnabled(FormWindow())) << "the form takes input again";
    ASSERT_TRUE(TopRowOccupied());

    RunPending();
    const TSnapshot Over = SnapshotNow();
    const TPicture Well = Grab(WindowOf(*Form1->ImageSt)), Preview = Grab(WindowOf(*Form1->ImageF));
    const TPicture Score = Grab(WindowOf(*Form1->LabelScore));
    EXPECT_EQ(FirstDifference(Well, ExpectedWell()), "");
    // Waits for a second box, which must not come. If one did, it would be counted and answered.
    int BoxesAgain = 0;
    AnswerNextBox([&](const TBoxOnScreen&) { ++BoxesAgain; });
    for (WPARAM Key : {WPARAM(VK_SPACE), WPARAM(VK_DOWN), WPARAM(VK_LEFT), WPARAM(VK_RIGHT), WPARAM(VK_UP),
                       WPARAM(VK_RETURN), WPARAM('A')}) {
        SendKey(FormWindow(), Key);
        SendKey(FormWindow(), Key, true);
    }
    // Longer than two intervals of 500 ms, so a timer that was still running would have ticked and
    // changed the snapshot or the pictures.
    RunFor(1200);
    EXPECT_EQ(BoxesAgain, 0);
    EXPECT_EQ(Difference(SnapshotNow(), Over), "");
    EXPECT_EQ(FirstDifference(Grab(WindowOf(*Form1->ImageSt)), Well), "");
    EXPECT_EQ(FirstDifference(Grab(WindowOf(*Form1->ImageF)), Preview), "");
    EXPECT_EQ(FirstDifference(Grab(WindowOf(*Form1->LabelScore)), Score), "");
    EXPECT_TRUE(IsWindowVisible(FormWindow())) << "the window stays open";
}

// Just the two keys that can land a figure; the sideways keys and the turn do not end a game.
INSTANTIATE_TEST_SUITE_P(Win32, GameOver, testing::Values(SpaceKey, DownKey),
    [](const testing::TestParamInfo<TKeyCase>& Info) { return std::string(Info.param.Name); });
