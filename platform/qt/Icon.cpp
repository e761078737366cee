// The application's icon: one picture for each size the desktop may ask for, each drawn for
// its size, so none is scaled.
#include <QApplication>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <array>

#include "resources/IconPicture.h"
#include "platform/qt/Classes.h"

namespace {

// The sizes the build installs pictures of for the desktop.
constexpr std::array<int, std::size({KUBOCVET_ICON_SIZES})> Sizes{KUBOCVET_ICON_SIZES};

// Each picture is drawn when it is asked for, which costs a tenth of decoding the same picture
// from a file. None is kept: a window hands the window system its icon once, when it is given
// one, and the pictures would then only take memory.
class TIconPictures : public QIconEngine {
public:
    QIconEngine* clone() const override { return new TIconPictures(*this); }
    QString key() const override { return QStringLiteral("kubocvet"); }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> Result;
        for (int N : Sizes)
            Result << QSize(N, N);
        return Result;
    }

    QSize actualSize(const QSize& Size, QIcon::Mode, QIcon::State) override
    {
        const int N = Nearest(Size);
        return QSize(N, N).boundedTo(Size);
    }

    QPixmap pixmap(const QSize& Size, QIcon::Mode, QIcon::State) override
    {
        const int N = Nearest(Size);
        // In the format the window system takes an icon in, kept as it is in the pixmap, so
        // that handing it over converts nothing.
        QImage Image(N, N, QImage::Format_ARGB32);
        if (Image.isNull())
            return {};
        static_assert(sizeof(QRgb) == sizeof(std::uint32_t));
        IconPicture::Draw(N, reinterpret_cast<std::uint32_t*>(Image.bits()));
        const QPixmap Picture = QPixmap::fromImage(std::move(Image), Qt::NoFormatConversion);
        if (Size.width() >= N && Size.height() >= N)
            return Picture;
        return Picture.scaled(actualSize(Size, QIcon::Normal, QIcon::Off), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }

    void paint(QPainter* Painter, const QRect& Rect, QIcon::Mode Mode, QIcon::State State) override
    {
        Painter->drawPixmap(Rect, pixmap(Rect.size(), Mode, State));
    }

private:
    // The smallest picture at least as large as asked for, else the largest.
    static int Nearest(const QSize& Size)
    {
        const int Wanted = std::max(Size.width(), Size.height());
        for (int N : Sizes)
            if (N >= Wanted)
                return N;
        return Sizes.back();
    }
};

// A window that is given an icon hands the window system every size of it at once, all
// decoded and converted. So the icon waits for the first window to have painted, and comes
// just after that frame.
class TIconAfterFirstFrame : public QObject {
public:
    using QObject::QObject;
protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() == QEvent::Paint && Watched->isWidgetType() && static_cast<QWidget*>(Watched)->isWindow()) {
            QApplication::instance()->removeEventFilter(this);
            QMetaObject::invokeMethod(this, [this] {
                QApplication::setWindowIcon(QIcon(new TIconPictures));
                deleteLater();
            }, Qt::QueuedConnection);
        }
        return false;
    }
};

} // namespace

void SetApplicationIcon()
{
    QApplication::instance()->installEventFilter(new TIconAfterFirstFrame(QApplication::instance()));
}
