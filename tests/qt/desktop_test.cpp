// The window as a desktop shows it: at the desktop's whole-number scale, in the one face the
// texts fit in, with a game-over box that only a fresh key closes. The suite runs on Qt's
// offscreen platform and, from desktop.sh, on a real X server; KUBOCVET_EXPECT_SCALE says
// which scale the desktop it runs on must give.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/qt/Convert.h"
#include "platform/qt/Handle.h"
#include "window/Unit1.h"

namespace {

int ExpectedScale()
{
    return qEnvironmentVariableIsEmpty("KUBOCVET_EXPECT_SCALE") ? 1 : qEnvironmentVariableIntValue("KUBOCVET_EXPECT_SCALE");
}

TColor ToTColor(QRgb P) { return TColor(qBlue(P) << 16 | qGreen(P) << 8 | qRed(P)); }
TColor ToTColor(const QColor& C) { return ToTColor(C.rgb()); }

// A surface in its panel at scale 1: a raised outer ring, light on the top and left sides and
// dark on the bottom and right (the dark sides own the top-right and bottom-left corners), a
// lowered inner ring the other way round, and the surface inside.
TPicture Framed(const TPicture& Surface, const QPalette& Palette)
{
    const TColor Light = ToTColor(Palette.color(QPalette::Light)), Dark = ToTColor(Palette.color(QPalette::Dark));
    TPicture Picture = Blank(Surface.Width + 4, Surface.Height + 4);
    for (int Ring = 0; Ring < 2; ++Ring) {
        const TColor TopLeft = Ring == 0 ? Light : Dark, BottomRight = Ring == 0 ? Dark : Light;
        const int L = Ring, T = Ring, R = Picture.Width - 1 - Ring, B = Picture.Height - 1 - Ring;
        for (int X = L; X < R; ++X) Picture.At(X, T) = TopLeft;
        for (int Y = T; Y < B; ++Y) Picture.At(L, Y) = TopLeft;
        for (int X = L; X <= R; ++X) Picture.At(X, B) = BottomRight;
        for (int Y = T; Y <= B; ++Y) Picture.At(R, Y) = BottomRight;
    }
    for (int Y = 0; Y < Surface.Height; ++Y)
        for (int X = 0; X < Surface.Width; ++X)
            Picture.At(X + 2, Y + 2) = Surface.At(X, Y);
    return Picture;
}

// The window shown and mapped, as its screen shows it, in device pixels.
QImage ShownWindow()
{
    QWidget* Window = WidgetOf(*Form1);
    Window->show();
    QElapsedTimer Clock;
    Clock.start();
    while (!Window->windowHandle()->isExposed() && Clock.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(Window->windowHandle()->isExposed()) << "the window was never mapped";
    for (int I = 0; I < 20; ++I)
        QApplication::processEvents();
    // Only an X server lends its pixels; elsewhere the window paints itself into a picture at
    // its resolution, as it paints what the compositor shows.
    const QPixmap Shot = QGuiApplication::platformName() == QLatin1String("xcb")
                             ? Window->screen()->grabWindow(Window->winId())
                             : Window->grab();
    return Shot.toImage().convertToFormat(QImage::Format_RGB32);
}

// "" when every device pixel of the N × N block of each picture pixel at Place (in pixels at
// scale 1) shows it.
std::string BlocksDiffer(const QImage& Shot, QPoint Place, const TPicture& Picture, int N)
{
    for (int Y = 0; Y < Picture.Height * N; ++Y)
        for (int X = 0; X < Picture.Width * N; ++X) {
            const TColor Shown = ToTColor(Shot.pixel(Place.x() * N + X, Place.y() * N + Y));
            if (Shown != Picture.At(X / N, Y / N)) {
                std::ostringstream Out;
                Out << "device pixel (" << X << ", " << Y << ") of the block of (" << X / N << ", " << Y / N
                    << ") shows " << std::hex << Shown << ", the picture " << Picture.At(X / N, Y / N);
                return Out.str();
            }
        }
    return "";
}

} // namespace

// At scale N each pixel of the framed well and the framed preview is an N × N block of the
// picture at scale 1, at N times its place at scale 1.
TEST(Scale, TheSurfacesAreThePictureAtScaleOneEnlargedBlockByBlock)
{
    const int N = ExpectedScale();
    StartGame(5);
    for (int Tick = 0; Tick < 30; ++Tick)
        Form1->Timer1Timer(Form1->Timer1.get());
    const QImage Shot = ShownWindow();
    QWidget* Window = WidgetOf(*Form1);
    if (!qEnvironmentVariableIsEmpty("KUBOCVET_EXPECT_PLATFORM")) {
        ASSERT_EQ(QGuiApplication::platformName().toStdString(), qgetenv("KUBOCVET_EXPECT_PLATFORM").toStdString());
    }
    ASSERT_EQ(Window->devicePixelRatio(), N);
    ASSERT_EQ(Shot.size(), Window->size() * N) << "the grab holds the client area in device pixels";
    EXPECT_EQ(BlocksDiffer(Shot, {5, 5}, Framed(ExpectedWell(), WidgetOf(*Form1->Panel1)->palette()), N), "");
    EXPECT_EQ(BlocksDiffer(Shot, {259, 5}, Framed(ExpectedPreview(), WidgetOf(*Form1->Panel2)->palette()), N), "");
}

// Every component keeps its place and size in pixels at scale 1, so on the screen each is N
// times its layout at scale 1.
TEST(Scale, EveryComponentKeepsItsLayoutAtScaleOne)
{
    ShownWindow();
    struct TPlace {
        const char* Name;
        const TControl* Control;
        QRect Expected;         // in the window's client area, at scale 1
    };
    const TPlace Places[] = {
        {"well frame", Form1->Panel1.get(), {5, 5, 244, 484}},
        {"well", Form1->ImageSt.get(), {7, 7, 240, 480}},
        {"preview frame", Form1->Panel2.get(), {259, 5, 100, 100}},
        {"preview", Form1->ImageF.get(), {261, 7, 96, 96}},
        {"text panel", Form1->Panel3.get(), {259, 125, 239, 331}},
        {"keys", Form1->Label2.get(), {261, 173, 231, 65}},
        {"rules", Form1->Label3.get(), {259, 237, 231, 193}},
    };
    const QWidget* Window = WidgetOf(*Form1);
    for (const TPlace& Place : Places) {
        const QWidget* Widget = WidgetOf(*Place.Control);
        EXPECT_EQ(QRect(Widget->mapTo(Window, QPoint(0, 0)), Widget->size()), Place.Expected) << Place.Name;
    }
    EXPECT_EQ(Window->devicePixelRatio(), ExpectedScale());
    EXPECT_EQ(WidgetOf(*Form1->StatusBar1)->height(), 19);
}

// The texts are not a small picture enlarged: at scale 2 and more, their glyphs' edges fall
// inside the N × N blocks too.
TEST(Scale, TextIsDrawnAtTheDevicesResolution)
{
    const int N = ExpectedScale();
    if (N == 1)
        GTEST_SKIP() << "at scale 1 a device pixel is a pixel of the layout";
    const QImage Shot = ShownWindow();
    const QRect Rules(259 * N, 237 * N, 231 * N, 193 * N);
    int Split = 0;
    for (int Y = Rules.top(); Y < Rules.bottom(); Y += N)
        for (int X = Rules.left(); X < Rules.right(); X += N)
            for (int D = 1; D < N * N; ++D)
                if (Shot.pixel(X + D % N, Y + D / N) != Shot.pixel(X, Y)) {
                    ++Split;
                    break;
                }
    EXPECT_GT(Split, 100) << "blocks of the rules text whose device pixels differ";
}

// -- Fonts -----------------------------------------------------------------------------------

namespace {

// A caption as the label shows it; the line breaks at its end add no visible line.
QString Shown(const std::string& Caption)
{
    QString Text = ToQString(Caption);
    Text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    while (Text.endsWith(QLatin1Char('\n')))
        Text.chop(1);
    return Text;
}

// Every face that may stand in for the one the texts were laid out in, where it is installed:
// the metric twin, the desktop's default and the common Cyrillic sans-serifs.
std::vector<QString> InstalledStandIns()
{
    std::vector<QString> Faces;
    const QString Default = QFontInfo(QFont(QStringLiteral("sans-serif"))).family();
    for (const QString& Name : {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
                                QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("Nimbus Sans"),
                                QStringLiteral("FreeSans"), QStringLiteral("Noto Sans"), QStringLiteral("Arimo"), Default}) {
        QFont Probe(Name);
        if (QFontInfo(Probe).exactMatch() && std::find(Faces.begin(), Faces.end(), Name) == Faces.end())
            Faces.push_back(Name);
    }
    return Faces;
}

} // namespace

TEST(Fonts, EveryTextFitsItsLabelInEveryFaceThatMayStandIn)
{
    const std::vector<QString> Faces = InstalledStandIns();
    ASSERT_GE(Faces.size(), 2u) << "Liberation Sans and DejaVu Sans come with the build packages";
    const TFont Text = Form1->Font(), Score = Form1->LabelScore->Font();
    for (const QString& Family : Faces) {
        SCOPED_TRACE(Family.toStdString());
        const TFace Face = FaceFor(Family);
        const QFontMetrics Metrics(ToQFont(Text, Face));
        // "Очки:" ends before the score begins, at 43, with a pixel between them.
        EXPECT_LE(Form1->Label1->Left() + Metrics.horizontalAdvance(ToQString(Form1->Label1->Caption())),
                  Form1->LabelScore->Left() - 2);
        for (const TLabel* Label : {Form1->Label2.get(), Form1->Label3.get()}) {
            const QRect Box(0, 0, Label->Width(), Label->Height());
            const QRect Used = Metrics.boundingRect(Box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                                                    Shown(Label->Caption()));
            EXPECT_LE(Used.width(), Box.width()) << Label->Caption();
            EXPECT_LE(Used.height(), Box.height()) << Label->Caption();
        }
        // The bold score keeps to its panel up to five digits.
        EXPECT_LE(Form1->LabelScore->Left() + QFontMetrics(ToQFont(Score, Face)).horizontalAdvance("99990"),
                  Form1->Panel3->Width());
    }
}

TEST(Fonts, LiberationSansKeepsItsOwnWidthsAndEveryLabelUsesTheGameFace)
{
    const TFace Face = FaceFor(QStringLiteral("Liberation Sans"));
    EXPECT_EQ(Face.Stretch, 100);
    EXPECT_EQ(Face.BoldStretch, 100);
    EXPECT_LT(FaceFor(QStringLiteral("DejaVu Sans")).Stretch, 100) << "a wider face is narrowed";
    for (const TLabel* Label : {Form1->Label1.get(), Form1->LabelScore.get(), Form1->Label2.get(), Form1->Label3.get()})
        EXPECT_EQ(WidgetOf(*Label)->font().family(), GameFace().Family) << Label->Caption();
}

// The game's face is found without loading or measuring a face where the metric twin is
// installed: it must be the face Qt would give for the twin, with the stretch measuring gives.
TEST(Fonts, TheGameFaceIsTheFaceQtGivesWithTheStretchMeasuringGives)
{
    QFont Wanted(QStringLiteral("Liberation Sans"));
    Wanted.setStyleHint(QFont::SansSerif);
    EXPECT_EQ(GameFace().Family, QFontInfo(Wanted).family());
    const TFace Measured = FaceFor(GameFace().Family);
    EXPECT_EQ(GameFace().Stretch, Measured.Stretch);
    EXPECT_EQ(GameFace().BoldStretch, Measured.BoldStretch);
}

// -- The game-over box -----------------------------------------------------------------------

namespace {

struct TKeyStep {
    QEvent::Type Type;
    int Key;
    quint64 Time;           // the window system's time of the event, in milliseconds
    bool Repeat;
};

struct TBoxCase {
    const char* Name;
    std::vector<TKeyStep> Steps;
    bool Closes;
};

std::ostream& operator<<(std::ostream& Out, const TBoxCase& Case) { return Out << Case.Name; }

constexpr auto Down = QEvent::KeyPress, Up = QEvent::KeyRelease;

// Opens the game's box, and while it is open sends Steps as key events to its focus widget; then
// says whether the box had closed, and closes it if not.
bool BoxClosesAfter(const std::vector<TKeyStep>& Steps, QMessageBox** Seen = nullptr)
{
    bool Closed = false;
    QTimer::singleShot(0, [&] {
        auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(Box, nullptr);
        if (Seen)
            *Seen = Box;
        // Until the box is active and its button has the focus, as when the player sees it.
        for (int I = 0; I < 10; ++I)
            QApplication::processEvents();
        for (const TKeyStep& Step : Steps) {
            QWidget* Target = Box->focusWidget() ? Box->focusWidget() : Box;
            QKeyEvent Event(Step.Type, Step.Key, Qt::NoModifier, Step.Key == Qt::Key_Space ? QStringLiteral(" ") : QString(),
                            Step.Repeat);
            Event.setTimestamp(Step.Time);
            QApplication::sendEvent(Target, &Event);
            QApplication::processEvents();
        }
        Closed = !Box->isVisible();
        if (!Closed)
            Box->button(QMessageBox::Ok)->click();
    });
    ShowGameOver();
    return Closed;
}

} // namespace

class BoxKeys : public testing::TestWithParam<TBoxCase> {};

TEST_P(BoxKeys, OnlyAPressThatBeganWhileTheBoxWasOpenClosesIt)
{
    WidgetOf(*Form1)->show();
    EXPECT_EQ(BoxClosesAfter(GetParam().Steps), GetParam().Closes);
}

INSTANTIATE_TEST_SUITE_P(GameOver, BoxKeys, testing::Values(
    TBoxCase{"RepeatsOfASpaceHeldIntoTheEnd",
             {{Down, Qt::Key_Space, 1000, true}, {Up, Qt::Key_Space, 1033, true}, {Down, Qt::Key_Space, 1033, true},
              {Up, Qt::Key_Space, 1100, false}}, false},
    TBoxCase{"ARepeatQtTookForAFreshPress",
             {{Up, Qt::Key_Space, 2000, false}, {Down, Qt::Key_Space, 2000, false}, {Up, Qt::Key_Space, 2040, false}}, false},
    TBoxCase{"TheReleaseOfAKeyHeldBefore", {{Up, Qt::Key_Space, 3000, false}}, false},
    TBoxCase{"AFreshSpace", {{Down, Qt::Key_Space, 4000, false}, {Up, Qt::Key_Space, 4090, false}}, true},
    TBoxCase{"AFreshSpaceAfterAHeldOne",
             {{Up, Qt::Key_Space, 5000, false}, {Down, Qt::Key_Space, 5000, false}, {Up, Qt::Key_Space, 5030, false},
              {Down, Qt::Key_Space, 5600, false}, {Up, Qt::Key_Space, 5680, false}}, true},
    TBoxCase{"AFreshEnter", {{Down, Qt::Key_Return, 6000, false}, {Up, Qt::Key_Return, 6080, false}}, true},
    TBoxCase{"AFreshEscape", {{Down, Qt::Key_Escape, 7000, false}, {Up, Qt::Key_Escape, 7080, false}}, true}),
    [](const testing::TestParamInfo<TBoxCase>& Info) { return std::string(Info.param.Name); });

// The box shows its information icon at the device's resolution, its OK button has no icon
// of a theme, and its text is in the game's face; at scale N it is N times its size.
TEST(GameOverBox, HasItsIconTheGamesFaceAndAPlainOkButton)
{
    WidgetOf(*Form1)->show();
    QMessageBox* Box = nullptr;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QPixmap Picture;
    QFont Font;
    bool ButtonIcon = true;
    qreal Ratio = 0;
    QTimer::singleShot(0, [&] {
        Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(Box, nullptr);
        Icon = Box->icon();
        Picture = Box->iconPixmap();
        Font = Box->font();
        ButtonIcon = !Box->button(QMessageBox::Ok)->icon().isNull();
        Ratio = Box->devicePixelRatio();
        Box->button(QMessageBox::Ok)->click();
    });
    ShowGameOver();
    EXPECT_EQ(Icon, QMessageBox::Information);
    ASSERT_FALSE(Picture.isNull());
    EXPECT_EQ(Picture.devicePixelRatio(), ExpectedScale());
    EXPECT_GE(Picture.width(), 32 * ExpectedScale());
    EXPECT_FALSE(ButtonIcon);
    EXPECT_EQ(Font.family(), GameFace().Family);
    EXPECT_EQ(Font.pixelSize(), 14);
    EXPECT_EQ(Ratio, ExpectedScale());
}

namespace {

// The font files this process has open, as the mapped files whose folder is a fonts folder.
std::vector<std::string> FontFilesInUse()
{
    std::ifstream Maps("/proc/self/maps");
    std::vector<std::string> Files;
    for (std::string Line; std::getline(Maps, Line);) {
        const auto Path = Line.find('/');
        if (Path != std::string::npos && Line.find("/fonts/", Path) != std::string::npos)
            Files.push_back(Line.substr(Path));
    }
    std::sort(Files.begin(), Files.end());
    Files.erase(std::unique(Files.begin(), Files.end()), Files.end());
    return Files;
}

} // namespace

// Showing the box opens no face but the game's: its text, its caption and its button are all
// in that face, and laying out any of them in the desktop's own face would load that face's
// file for nothing.
TEST(GameOverBox, OpensNoFaceButTheGames)
{
    if (GameFace().Family != QLatin1String("Liberation Sans"))
        GTEST_SKIP() << "the game's face stands in for Liberation Sans here; its files have no name to tell";
    WidgetOf(*Form1)->show();
    // Tests run before this one in the same process may have opened other faces.
    const std::vector<std::string> Before = FontFilesInUse();
    TBoxSeen Seen;
    AnswerNextMessageBox(Seen);
    ShowGameOver();
    ASSERT_TRUE(Seen.Shown);
    const std::vector<std::string> After = FontFilesInUse();
    EXPECT_FALSE(After.empty()) << "no font file is mapped: the check sees nothing";
    std::vector<std::string> Opened;
    std::set_difference(After.begin(), After.end(), Before.begin(), Before.end(), std::back_inserter(Opened));
    for (const std::string& File : Opened)
        EXPECT_NE(File.find("/LiberationSans-"), std::string::npos) << File;
}
