// The image on Qt: its canvas shown as it is, repainted tile by tile where it changed.
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <vector>

#include "platform/Backend.h"
#include "platform/qt/Classes.h"

namespace {
// Every image widget, so that a window can hand their gathered changes to Qt before it paints.
std::vector<ImageWidget*> Images;
}

ImageWidget::ImageWidget(TImage& Image, QWidget* Parent) : QWidget(Parent), FImage(Image)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    Images.push_back(this);
}

ImageWidget::~ImageWidget()
{
    std::erase(Images, this);
}

void ImageWidget::CanvasMade()
{
    const TCanvas& Canvas = FImage.Canvas();
    FView = QImage(reinterpret_cast<const uchar*>(Canvas.Bits()), Canvas.Width(), Canvas.Height(), Canvas.Width() * 4,
                   QImage::Format_RGB32);
    ChooseDrawing();
}

// The key colour is the canvas's bottom-left pixel. It shows itself when the parent paints
// that colour under the whole image and no sibling lies beneath the image.
bool ImageWidget::KeyShowsItself() const
{
    const auto* Panel = dynamic_cast<const PanelWidget*>(parentWidget());
    if (!FImage.HasCanvas() || Panel == nullptr)
        return false;
    for (const QObject* Child : Panel->children()) {
        if (Child == this)
            break;
        const auto* Sibling = qobject_cast<const QWidget*>(Child);
        if (Sibling != nullptr && !Sibling->isHidden() && Sibling->geometry().intersects(geometry()))
            return false;
    }
    const std::optional<QRgb> Under = Panel->SolidColorOver(geometry());
    return Under && *Under == FView.pixel(0, FView.height() - 1);
}

// Qt paints the parent under a widget that is not opaque, and a keyed picture costs a pass
// over every pixel; an image whose key colour would only show itself needs neither.
void ImageWidget::ChooseDrawing()
{
    const bool Opaque = !FImage.Transparent() || KeyShowsItself();
    if (Opaque == testAttribute(Qt::WA_OpaquePaintEvent))
        return;
    setAttribute(Qt::WA_OpaquePaintEvent, Opaque);
    update();
}

void ImageWidget::FlushInvalid()
{
    ChooseDrawing();
    QRegion Region;
    FImage.FlushChanges([&Region](const TRect& R) { Region += QRect(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top); });
    if (!Region.isEmpty())
        update(Region);
}

void ImageWidget::FlushAll(const QWidget* Window)
{
    for (ImageWidget* Image : Images)
        if (Image->window() == Window)
            Image->FlushInvalid();
}

void ImageWidget::paintEvent(QPaintEvent* Event)
{
    if (!FImage.HasCanvas())
        return;
    QPainter Painter(this);
    for (const QRect& Rect : Event->region()) {
        const QRect Part = Rect & FView.rect();
        if (Part.isEmpty())
            continue;
        if (testAttribute(Qt::WA_OpaquePaintEvent)) {
            Painter.drawImage(Part.topLeft(), FView, Part);
            continue;
        }
        // Pixels of the key colour are left out, so the parent shows through them. The piece
        // is made in one pass over the canvas, without a copy and a format conversion, which
        // Qt would spread over a pool of threads. Every other pixel is opaque, so it is its
        // own premultiplied value and is drawn without blending.
        const QRgb Key = FView.pixel(0, FView.height() - 1);
        QImage Piece(Part.size(), QImage::Format_ARGB32_Premultiplied);
        for (int Y = 0; Y < Part.height(); ++Y) {
            const auto* From = reinterpret_cast<const QRgb*>(FView.constScanLine(Part.top() + Y)) + Part.left();
            auto* To = reinterpret_cast<QRgb*>(Piece.scanLine(Y));
            for (int X = 0; X < Part.width(); ++X) {
                const QRgb Pixel = From[X] | 0xFF000000u;
                To[X] = Pixel == Key ? 0 : Pixel;
            }
        }
        Painter.drawImage(Part.topLeft(), Piece);
    }
}

namespace {
ImageWidget* ImageWidgetOf(const TImage& Image) { return static_cast<ImageWidget*>(Image.Handle()); }
}

void* Backend::Make(TImage& Image)
{
    return new ImageWidget(Image, WidgetOf(*Image.Parent()));
}

void Backend::CanvasMade(TImage& Image) { ImageWidgetOf(Image)->CanvasMade(); }
void Backend::Invalidate(TImage& Image, const TRect& R)
{
    ImageWidgetOf(Image)->update(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top);
}

void Backend::Changed(TImage& Image, TChange)
{
    ImageWidgetOf(Image)->ChooseDrawing();
    ImageWidgetOf(Image)->update();
}
