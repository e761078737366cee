#include <gtest/gtest.h>

#include <ostream>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QMessageBox>
#include <QPalette>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <vector>

#include "TestSupport.h"
#include "platform/RunTime.h"
#include "rules/Well.h"
#include "window/Unit1.h"
#include "platform/qt/Handle.h"

namespace {

struct BoundsCase {
    const char* Name;
    const TControl* (*Control)();
    int Left, Top, Width, Height;
};

std::ostream& operator<<(std::ostream& Out, const BoundsCase& Case) { return Out << Case.Name; }

} // namespace

TEST(Form, HasItsCaptionAndSize)
{
    EXPECT_EQ(Form1->Caption(), "Кубоцвет 1.0  (цветная линия из 5 квадратов)");
    EXPECT_EQ(Form1->Font().Name, "MS Sans Serif");
    EXPECT_EQ(Application->MainForm(), Form1);

    // The outer size holds whatever frame the platform draws (the offscreen one draws two
    // pixels a side); the client area takes the rest.
    WidgetOf(*Form1)->show();
    QApplication::processEvents();
    const QWidget* Window = WidgetOf(*Form1);
    EXPECT_EQ(Window->windowTitle().toStdString(), Form1->Caption());
    EXPECT_EQ(Window->frameGeometry().size(), QSize(540, 590));
    const QSize Frame = Window->frameGeometry().size() - Window->size();
    EXPECT_EQ(Form1->ClientWidth(), 540 - Frame.width());
    EXPECT_EQ(Form1->ClientHeight(), 590 - Frame.height());
    EXPECT_EQ(Form1->StatusBar1->Top(), Form1->ClientHeight() - 19);
    EXPECT_EQ(Form1->StatusBar1->Height(), 19);
    EXPECT_EQ(Form1->StatusBar1->Width(), Form1->ClientWidth());
}

// The outer rectangle, frame included, stands in the middle of the screen's free area.
TEST(Form, StandsInTheMiddleOfTheScreen)
{
    QWidget* Window = WidgetOf(*Form1);
    Window->show();
    QApplication::processEvents();
    ASSERT_NE(Window->screen(), nullptr);
    const QRect Screen = Window->screen()->availableGeometry(), Outer = Window->frameGeometry();
    ASSERT_GT(Screen.width(), Outer.width()) << "a screen too small to show the centring";
    EXPECT_EQ(Outer.left() - Screen.left(), Screen.right() - Outer.right() + (Screen.width() - Outer.width()) % 2)
        << "as far from the left edge as from the right";
    EXPECT_EQ(Outer.top() - Screen.top(), Screen.bottom() - Outer.bottom() + (Screen.height() - Outer.height()) % 2)
        << "as far from the top as from the bottom";
}

// "MS Sans Serif" is not installed here: a sans-serif face that is, with Cyrillic, takes its
// place at the size asked for.
TEST(Form, AMissingFaceFallsBackToAnInstalledOneWithCyrillic)
{
    ASSERT_FALSE(QFontDatabase::families().contains(QStringLiteral("MS Sans Serif"), Qt::CaseInsensitive));
    for (const QWidget* Widget : {WidgetOf(*Form1), WidgetOf(*Form1->LabelScore)}) {
        const QFontInfo Info(Widget->font());
        EXPECT_TRUE(QFontDatabase::families().contains(Info.family())) << Info.family().toStdString();
        EXPECT_NE(Info.family(), QStringLiteral("MS Sans Serif"));
        EXPECT_EQ(Info.pixelSize(), Widget == WidgetOf(*Form1) ? 14 : 15) << Info.family().toStdString();
        const QFontMetrics Metrics(Widget->font());
        for (char32_t Letter : {U'К', U'у', U'б', U'ц', U'в', U'т'})
            EXPECT_TRUE(Metrics.inFontUcs4(Letter)) << Info.family().toStdString() << " lacks a Cyrillic letter";
    }
    EXPECT_TRUE(QFontInfo(WidgetOf(*Form1->LabelScore)->font()).bold());
}

// The start seeds the generator from the clock: two starts, even from the same seed left
// behind, play different games.
TEST(Form, TwoStartsPlayDifferentGames)
{
    auto GameOfAStart = [] {
        SetRandSeed(1);
        Form1->FormCreate(Form1);
        std::vector<int> Figures{FigKind, FigRotation, int(FigColor), NextKind, NextRotation, int(NextColor)};
        for (int Draw = 0; Draw < 20; ++Draw)
            Figures.push_back(Random(1000));
        return Figures;
    };
    const std::vector<int> First = GameOfAStart();
    EXPECT_NE(GameOfAStart(), First);
}

// A box sizes itself to its text; a caption wider than the text widens it, so that no
// window manager need shorten the caption.
TEST(MessageBox, IsWideEnoughForItsCaption)
{
    const std::string Caption = "Кубоцвет: заголовок окна намного длиннее, чем его текст";
    int Width = 0, TitleWidth = 0;
    QTimer::singleShot(0, [&] {
        if (auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            Width = Box->width();
            TitleWidth = Box->fontMetrics().horizontalAdvance(Box->windowTitle());
            Box->button(QMessageBox::Ok)->click();
        }
    });
    Application->MessageBox("Да.", Caption, MB_ICONINFORMATION | MB_OK);
    ASSERT_GT(TitleWidth, 0) << "no box was shown";
    EXPECT_GE(Width, TitleWidth + 120);
}

class Layout : public testing::TestWithParam<BoundsCase> {};

TEST_P(Layout, PlacesEachComponentWhereTheFormPutIt)
{
    const BoundsCase& Case = GetParam();
    const TControl* Control = Case.Control();
    EXPECT_EQ(Control->Left(), Case.Left);
    EXPECT_EQ(Control->Top(), Case.Top);
    if (Case.Width >= 0) {
        EXPECT_EQ(Control->Width(), Case.Width);
        EXPECT_EQ(Control->Height(), Case.Height);
    }
}

INSTANTIATE_TEST_SUITE_P(AfterFormCreate, Layout, testing::Values(
    BoundsCase{"TextPanel", []() -> const TControl* { return Form1->Panel3.get(); }, 259, 125, 239, 331},
    BoundsCase{"ScoreTitle", []() -> const TControl* { return Form1->Label1.get(); }, 2, 3, -1, -1},
    BoundsCase{"Score", []() -> const TControl* { return Form1->LabelScore.get(); }, 43, 4, -1, -1},
    BoundsCase{"Keys", []() -> const TControl* { return Form1->Label2.get(); }, 2, 48, 231, 65},
    BoundsCase{"Rules", []() -> const TControl* { return Form1->Label3.get(); }, 0, 112, 231, 193}),
    [](const testing::TestParamInfo<BoundsCase>& Info) { return std::string(Info.param.Name); });

TEST(Form, ComponentsCarryTheirTextsFontsAndFrames)
{
    EXPECT_EQ(Form1->Label1->Caption(), "Очки:");
    EXPECT_TRUE(Form1->Label1->AutoSize());
    EXPECT_EQ(Form1->Label2->Caption(), "Управление: стрелками, а пробел сбросит фигуру вниз\r\n\r\n");
    EXPECT_FALSE(Form1->Label2->AutoSize());
    EXPECT_TRUE(Form1->Label2->WordWrap());
    const std::string& Rules = Form1->Label3->Caption();
    EXPECT_EQ(Rules.rfind("Правила: соберите 5 квадратиков одинакового цвета в одну линию", 0), 0u);
    EXPECT_EQ(Rules.substr(Rules.size() - 2), "\r\n");
    EXPECT_NE(Rules.find("(x10, т.е. 50 и более)"), std::string::npos);
    EXPECT_TRUE(Form1->Label3->WordWrap());

    const TFont& ScoreFont = Form1->LabelScore->Font();
    EXPECT_EQ(ScoreFont.Height, -15);
    EXPECT_TRUE(ScoreFont.Bold);
    EXPECT_EQ(ScoreFont.Color, clRed);
    EXPECT_EQ(Form1->LabelScore->Color(), clBtnFace);
    EXPECT_EQ(Form1->LabelScore->Caption(), "0");
    EXPECT_GT(Form1->LabelScore->Width(), 0);

    EXPECT_EQ(Form1->Panel3->BevelOuter(), bvNone);
    EXPECT_EQ(Form1->Panel3->BevelInner(), bvNone);
    EXPECT_TRUE(Form1->ImageSt->Transparent());
    EXPECT_FALSE(Form1->ImageF->Transparent());
    EXPECT_TRUE(Form1->StatusBar1->SimplePanel());
    EXPECT_FALSE(Form1->StatusBar1->SimpleText().empty());
    EXPECT_EQ(Form1->Timer1->Interval(), 500u);
    EXPECT_TRUE(Form1->Timer1->Enabled());
}

TEST(Form, AWiderScoreGrowsToTheRight)
{
    const int Left = Form1->LabelScore->Left(), Narrow = Form1->LabelScore->Width();
    Score = 120;
    ShowScore();
    EXPECT_EQ(Form1->LabelScore->Caption(), "120");
    EXPECT_EQ(Form1->LabelScore->Left(), Left);
    EXPECT_GT(Form1->LabelScore->Width(), Narrow);
    EXPECT_EQ(Form1->Label1->Left(), 2);
}

TEST(Form, OnlyTheStatusBarFollowsAResize)
{
    QWidget* Window = WidgetOf(*Form1);
    Window->show();
    QApplication::processEvents();
    std::vector<std::pair<QWidget*, QRect>> Before;
    for (QWidget* Child : Window->findChildren<QWidget*>())
        if (Child != WidgetOf(*Form1->StatusBar1) && !WidgetOf(*Form1->StatusBar1)->isAncestorOf(Child))
            Before.push_back({Child, Child->geometry()});
    ASSERT_GE(Before.size(), 9u) << "the panels, the images and the labels";

    Window->resize(800, 700);
    QApplication::processEvents();
    EXPECT_EQ(Form1->StatusBar1->Top(), 700 - 19);
    EXPECT_EQ(Form1->StatusBar1->Width(), 800);
    EXPECT_EQ(Form1->Panel1->Left(), 5);
    EXPECT_EQ(Form1->Panel3->Top(), 125);
    for (const auto& [Child, Geometry] : Before)
        EXPECT_EQ(Child->geometry(), Geometry) << Child->metaObject()->className() << " moved or grew";
}

// The window as the player sees it: the well and the preview inside their frames show
// their surfaces exactly, and each frame is a raised outer and a lowered inner ring, with
// the form's face just outside.
TEST(Form, ShowsTheSurfacesOnScreenPixelForPixel)
{
    StartGame(11);
    for (int Tick = 0; Tick < 40; ++Tick)
        Form1->Timer1Timer(Form1->Timer1.get());
    WidgetOf(*Form1)->show();
    QApplication::processEvents();
    const QImage Shot = WidgetOf(*Form1)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const TPicture Well = PictureOf(WellSurface()), Preview = PictureOf(PreviewSurface());
    auto Screen = [&](int X, int Y) {
        const QRgb P = Shot.pixel(X, Y);
        return TColor(qBlue(P) << 16 | qGreen(P) << 8 | qRed(P));
    };
    for (int Y = 0; Y < 480; ++Y)
        for (int X = 0; X < 240; ++X)
            ASSERT_EQ(Screen(7 + X, 7 + Y), Well.At(X, Y)) << "well pixel (" << X << ", " << Y << ")";
    for (int Y = 0; Y < 96; ++Y)
        for (int X = 0; X < 96; ++X)
            ASSERT_EQ(Screen(261 + X, 7 + Y), Preview.At(X, Y)) << "preview pixel (" << X << ", " << Y << ")";

    const QPalette& Palette = WidgetOf(*Form1)->palette();
    const QRgb Light = Palette.color(QPalette::Light).rgb(), Dark = Palette.color(QPalette::Dark).rgb();
    const QRgb Face = Palette.color(QPalette::Window).rgb();
    struct {
        const char* Name;
        QRect Frame;        // in the window's client area, the rings included
    } const Frames[] = {{"the well's frame", {5, 5, 244, 484}}, {"the preview's frame", {259, 5, 100, 100}}};
    for (const auto& [Name, F] : Frames) {
        const int MidX = F.left() + F.width() / 2, MidY = F.top() + F.height() / 2;
        struct {
            const char* Where;
            int X, Y;
            QRgb Colour;
        } const Spots[] = {
            {"outer top", MidX, F.top(), Light}, {"outer left", F.left(), MidY, Light},
            {"outer bottom", MidX, F.bottom(), Dark}, {"outer right", F.right(), MidY, Dark},
            {"inner top", MidX, F.top() + 1, Dark}, {"inner left", F.left() + 1, MidY, Dark},
            {"inner bottom", MidX, F.bottom() - 1, Light}, {"inner right", F.right() - 1, MidY, Light},
            {"outside on the left", F.left() - 1, MidY, Face}, {"outside below", MidX, F.bottom() + 1, Face},
        };
        for (const auto& Spot : Spots)
            EXPECT_EQ(Shot.pixel(Spot.X, Spot.Y) & 0xFFFFFFu, Spot.Colour & 0xFFFFFFu) << Name << ", " << Spot.Where;
    }
}

// Tick by tick until the game ends: after every tick the surfaces show exactly the state.
TEST(Game, EveryTickLeavesTheSurfacesShowingTheState)
{
    for (std::uint32_t Seed : {1u, 2u, 3u}) {
        StartGame(Seed);
        TBoxSeen Box;
        AnswerNextMessageBox(Box);
        int Tick = 0;
        for (; Tick < 5000 && !TopRowOccupied(); ++Tick) {
            Form1->Timer1Timer(Form1->Timer1.get());
            ASSERT_EQ(FirstDifference(PictureOf(WellSurface()), ExpectedWell()), "") << "seed " << Seed << ", tick " << Tick;
            ASSERT_EQ(FirstDifference(PictureOf(PreviewSurface()), ExpectedPreview()), "") << "seed " << Seed << ", tick " << Tick;
            for (int Row = FirstRow; Row <= 0 && !TopRowOccupied(); ++Row)
                for (int Col = FirstCol; Col <= LastCol; ++Col)
                    ASSERT_EQ(Well(Row, Col), 0) << "hidden rows stay empty while the game runs";
        }
        EXPECT_TRUE(TopRowOccupied()) << "seed " << Seed << " ended after " << Tick << " ticks";
        EXPECT_TRUE(Box.Shown);
        EXPECT_FALSE(Form1->Timer1->Enabled());
    }
}

TEST(Timer, FirstTickComesAHalfSecondAfterTheStartAndThenEveryHalfSecond)
{
    StartGame(21);
    std::vector<qint64> Ticks;
    QElapsedTimer Clock;
    Form1->Timer1->SetEnabled(false);
    Form1->Timer1->SetOnTimer([&](TObject*) { Ticks.push_back(Clock.elapsed()); });
    Clock.start();
    Form1->Timer1->SetEnabled(true);
    while (Ticks.size() < 3 && Clock.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    ASSERT_EQ(Ticks.size(), 3u);
    // Never early; how late depends on how busy the machine is.
    EXPECT_GE(Ticks[0], 499);
    EXPECT_GE(Ticks[1], 999);
    EXPECT_GE(Ticks[2], 1499);
}
