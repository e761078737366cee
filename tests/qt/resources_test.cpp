// The program's icon and names as the desktop sees them once the application and its main
// window are up.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QSet>
#include <QSize>
#include <QWidget>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/Forms.h"
#include "platform/qt/Handle.h"

namespace {

// Every size a desktop commonly asks for: menus, title bars, task bars, launchers.
const std::vector<int> IconSizes{16, 20, 22, 24, 32, 40, 48, 60, 64, 96, 128};

std::string Text(const QString& S) { return S.toStdString(); }

std::string SizeText(const QSize& S) { return std::to_string(S.width()) + "x" + std::to_string(S.height()); }

// How many pixels differ between two pictures of one size, in non-premultiplied ARGB; all of
// them when the sizes differ.
int Differing(const QImage& A, const QImage& B)
{
    if (A.size() != B.size())
        return std::max(A.width() * A.height(), B.width() * B.height());
    const QImage Left = A.convertToFormat(QImage::Format_ARGB32), Right = B.convertToFormat(QImage::Format_ARGB32);
    int Count = 0;
    for (int Y = 0; Y < Left.height(); ++Y)
        for (int X = 0; X < Left.width(); ++X)
            Count += Left.pixel(X, Y) != Right.pixel(X, Y);
    return Count;
}

std::vector<std::string> SizesOf(const QIcon& Icon)
{
    std::vector<std::string> Sizes;
    for (const QSize& S : Icon.availableSizes())
        Sizes.push_back(SizeText(S));
    std::sort(Sizes.begin(), Sizes.end());
    return Sizes;
}

// The icon is given once the first window has painted: the main window is shown, and the
// events run until the icon is there.
QIcon IconOnceShown()
{
    QWidget* Window = WidgetOf(*Application->MainForm());
    Window->show();
    const QDeadlineTimer Deadline(10000);
    while (QApplication::windowIcon().isNull() && !Deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    return QApplication::windowIcon();
}

// A window given the icon decodes every size of it for the window system, which would delay
// the first frame.
TEST(Resources, IconComesAfterTheFirstFrame)
{
    ASSERT_NE(Application->MainForm(), nullptr);
    QWidget* Window = WidgetOf(*Application->MainForm());
    EXPECT_TRUE(QApplication::windowIcon().isNull()) << "an icon before any window was shown";
    bool PaintedWithoutIcon = false;
    struct TWatch : QObject {
        bool* Seen;
        bool eventFilter(QObject* Watched, QEvent* Event) override
        {
            if (Event->type() == QEvent::Paint && Watched->isWidgetType() && static_cast<QWidget*>(Watched)->isWindow())
                *Seen = *Seen || QApplication::windowIcon().isNull();
            return false;
        }
    } Watch;
    Watch.Seen = &PaintedWithoutIcon;
    Window->installEventFilter(&Watch);
    EXPECT_FALSE(IconOnceShown().isNull()) << "no icon after the first frame";
    EXPECT_TRUE(PaintedWithoutIcon) << "the first frame waited for the icon";
}


TEST(Resources, ApplicationAndWindowIconsHaveEverySize)
{
    IconOnceShown();
    std::vector<std::string> Expected;
    for (int N : IconSizes)
        Expected.push_back(SizeText(QSize(N, N)));
    std::sort(Expected.begin(), Expected.end());
    ASSERT_NE(Application->MainForm(), nullptr);
    EXPECT_EQ(SizesOf(QApplication::windowIcon()), Expected) << "the application's icon";
    EXPECT_EQ(SizesOf(WidgetOf(*Application->MainForm())->windowIcon()), Expected) << "the main window's icon";
}

// The picture at every size: four squares, blue and red above, yellow and green below, each with
// a light top-left edge and a shadowed bottom-right one. Crisp: every pixel is one of these six
// opaque colours, with no blend that scaling would leave.
TEST(Resources, EachSizeIsFourBevelledSquaresInPureColours)
{
    const QRgb White = qRgb(0xFF, 0xFF, 0xFF), Gray = qRgb(0x80, 0x80, 0x80);
    const QRgb Blue = qRgb(0, 0, 0xFF), Red = qRgb(0xFF, 0, 0), Yellow = qRgb(0xFF, 0xFF, 0), Green = qRgb(0, 0x80, 0);
    const QSet<QRgb> Palette{White, Gray, Blue, Red, Yellow, Green};
    const QIcon Icon = IconOnceShown();
    for (int N : IconSizes) {
        SCOPED_TRACE("the " + std::to_string(N) + "-pixel picture");
        const QImage Image = Icon.pixmap(QSize(N, N)).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(SizeText(Image.size()), SizeText(QSize(N, N)));

        int Foreign = 0;
        for (int Y = 0; Y < N; ++Y)
            for (int X = 0; X < N; ++X)
                if (!Palette.contains(Image.pixel(X, Y)))
                    ++Foreign;
        EXPECT_EQ(Foreign, 0) << "pixels of no square colour, as scaling would leave";

        const int Cell = N / 2, Mid = Cell / 2;
        struct TSpot { const char* What; int X, Y; QRgb Color; };
        const TSpot Spots[] = {
            {"top-left square", Mid, Mid, Blue},
            {"top-right square", Cell + Mid, Mid, Red},
            {"bottom-left square", Mid, Cell + Mid, Yellow},
            {"bottom-right square", Cell + Mid, Cell + Mid, Green},
            {"light top edge", Mid, 0, White},
            {"light left edge", 0, Mid, White},
            {"shadow at the bottom", Mid, N - 1, Gray},
            {"shadow on the right", N - 1, Mid, Gray},
            {"shadow between the squares", Cell - 1, Mid, Gray},
            {"light between the squares", Cell, Mid, White},
        };
        for (const TSpot& S : Spots)
            EXPECT_EQ(Image.pixel(S.X, S.Y), S.Color) << S.What;
    }
}

// A Windows build shows the .ico; it must hold the very pictures that the program shows here.
TEST(Resources, WindowsIconHoldsTheSamePictures)
{
    QImageReader Reader(QStringLiteral(KUBOCVET_RESOURCE_DIR "/icons/kubocvet.ico"));
    ASSERT_TRUE(Reader.canRead()) << Text(Reader.errorString());
    std::map<int, QImage> FromIco;
    do {
        const QImage Image = Reader.read();
        ASSERT_FALSE(Image.isNull()) << "image " << Reader.currentImageNumber() << ": " << Text(Reader.errorString());
        ASSERT_EQ(Image.width(), Image.height());
        EXPECT_TRUE(FromIco.emplace(Image.width(), Image.convertToFormat(QImage::Format_ARGB32)).second)
            << "two images of " << Image.width() << " pixels";
    } while (Reader.jumpToNextImage());

    ASSERT_EQ(FromIco.size(), IconSizes.size());
    const QIcon Icon = IconOnceShown();
    for (int N : IconSizes) {
        SCOPED_TRACE("the " + std::to_string(N) + "-pixel picture");
        ASSERT_TRUE(FromIco.count(N));
        EXPECT_EQ(Differing(FromIco[N], Icon.pixmap(QSize(N, N)).toImage()), 0)
            << "pixels that differ between the .ico and the program's own picture";
    }
}

// The desktop's menus and launchers show the pictures installed in the icon theme; the window
// shows the program's own drawing. They must be the same pixels.
TEST(Resources, InstalledPicturesAreTheOnesTheWindowShows)
{
    const QIcon Icon = IconOnceShown();
    for (int N : IconSizes) {
        SCOPED_TRACE("the " + std::to_string(N) + "-pixel picture");
        const QImage Installed(QStringLiteral(KUBOCVET_RESOURCE_DIR "/icons/kubocvet-%1.png").arg(N));
        ASSERT_FALSE(Installed.isNull());
        EXPECT_EQ(Differing(Installed, Icon.pixmap(QSize(N, N)).toImage()), 0)
            << "pixels that differ between the installed picture and the program's own";
    }
}

TEST(Resources, ApplicationIsKnownByItsInstalledNames)
{
    struct TName { const char* What; QString Actual, Expected; };
    const TName Names[] = {
        {"application name, as the program file is called", QApplication::applicationName(), QStringLiteral("kubocvet")},
        {"version, as the package's", QApplication::applicationVersion(), QStringLiteral(KUBOCVET_VERSION)},
        // A display name of its own would be appended to the window title by Qt on X11.
        {"display name, none of its own", QApplication::applicationDisplayName(), QApplication::applicationName()},
    };
    for (const TName& N : Names)
        EXPECT_EQ(Text(N.Actual), Text(N.Expected)) << N.What;
    EXPECT_FALSE(QApplication::organizationName().isEmpty());

    // Wayland and the task bars match the window to its desktop entry by this name.
    const QString Entry = QStringLiteral(KUBOCVET_RESOURCE_DIR "/") + QGuiApplication::desktopFileName() + ".desktop";
    EXPECT_TRUE(QFileInfo::exists(Entry)) << "no desktop entry " << Text(Entry);
}

}  // namespace
