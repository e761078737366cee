#include "platform/Forms.h"

#include <QApplication>
#include <QDirIterator>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cassert>

namespace {

QString ToQString(const std::string& Text)
{
    return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
}

// A system colour is looked up in the palette; any other is $00BBGGRR.
QColor ToQColor(TColor Color, const QPalette& Palette)
{
    if (Color == clBtnFace)
        return Palette.color(QPalette::Window);
    if (Color == clWindowText)
        return Palette.color(QPalette::WindowText);
    assert(!IsSystemColor(Color) && "this system colour has no palette entry yet");
    const auto C = static_cast<std::uint32_t>(Color);
    return QColor(int(C & 0xFF), int(C >> 8 & 0xFF), int(C >> 16 & 0xFF));
}

// Where the named face is missing, the desktop's sans-serif stands in; it must have Cyrillic.
// A missing face is left out of the list rather than asked for: the next one would be chosen
// all the same, after a search for its substitutes that costs a few milliseconds at start-up.
QFont ToQFont(const TFont& Font)
{
    QStringList Families;
    const QString Name = ToQString(Font.Name);
    if (QFontDatabase::families().contains(Name, Qt::CaseInsensitive))
        Families << Name;
    Families << QStringLiteral("Liberation Sans") << QStringLiteral("DejaVu Sans");
    QFont Result;
    Result.setFamilies(Families);
    Result.setStyleHint(QFont::SansSerif);
    Result.setPixelSize(Font.Height < 0 ? -Font.Height : Font.Height);
    Result.setBold(Font.Bold);
    return Result;
}

std::uint16_t VirtualKey(const QKeyEvent& Event)
{
    const int Key = Event.key();
    switch (Key) {
    case Qt::Key_Space:    return VK_SPACE;
    case Qt::Key_Left:     return VK_LEFT;
    case Qt::Key_Up:       return VK_UP;
    case Qt::Key_Right:    return VK_RIGHT;
    case Qt::Key_Down:     return VK_DOWN;
    case Qt::Key_Return:
    case Qt::Key_Enter:    return VK_RETURN;
    case Qt::Key_Escape:   return VK_ESCAPE;
    case Qt::Key_PageUp:   return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_Home:     return VK_HOME;
    case Qt::Key_End:      return VK_END;
    default: break;
    }
    // Qt numbers letters and digits by their upper-case character, as virtual keys do.
    if ((Key >= Qt::Key_A && Key <= Qt::Key_Z) || (Key >= Qt::Key_0 && Key <= Qt::Key_9))
        return static_cast<std::uint16_t>(Key);
    return VK_UNKNOWN;
}

TShiftState ShiftState(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons)
{
    TShiftState Shift = 0;
    if (Modifiers & Qt::ShiftModifier)   Shift |= ssShift;
    if (Modifiers & Qt::AltModifier)     Shift |= ssAlt;
    if (Modifiers & Qt::ControlModifier) Shift |= ssCtrl;
    if (Buttons & Qt::LeftButton)        Shift |= ssLeft;
    if (Buttons & Qt::RightButton)       Shift |= ssRight;
    if (Buttons & Qt::MiddleButton)      Shift |= ssMiddle;
    return Shift;
}

class PanelWidget : public QWidget {
public:
    using QWidget::QWidget;
    TColor Color = clBtnFace;
    bool ParentBackground = true;
    TBevelCut Outer = bvRaised, Inner = bvNone;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter Painter(this);
        if (!ParentBackground)
            Painter.fillRect(rect(), ToQColor(Color, palette()));
        QRect Ring = rect();
        for (TBevelCut Cut : {Outer, Inner}) {
            if (Cut == bvNone)
                continue;
            DrawBevel(Painter, Ring, Cut == bvRaised);
            Ring.adjust(1, 1, -1, -1);
        }
    }

private:
    // One ring of a bevel: the light sides top and left, the dark sides bottom and right
    // (swapped when lowered); the dark sides own the top-right and bottom-left corners.
    void DrawBevel(QPainter& Painter, const QRect& Ring, bool Raised)
    {
        const QColor Light = palette().color(QPalette::Light), Dark = palette().color(QPalette::Dark);
        const QColor TopLeft = Raised ? Light : Dark, BottomRight = Raised ? Dark : Light;
        const int L = Ring.left(), T = Ring.top(), R = Ring.right(), B = Ring.bottom();
        Painter.fillRect(L, T, R - L, 1, TopLeft);         // top, up to the corner
        Painter.fillRect(L, T, 1, B - T, TopLeft);         // left, up to the corner
        Painter.fillRect(L, B, R - L + 1, 1, BottomRight); // bottom
        Painter.fillRect(R, T, 1, B - T + 1, BottomRight); // right
    }
};

class ImageWidget;

// Every image widget, so that a window can hand their gathered changes to Qt before it paints.
std::vector<ImageWidget*> Images;

class ImageWidget : public QWidget {
public:
    explicit ImageWidget(QWidget* Parent) : QWidget(Parent)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        Images.push_back(this);
    }

    ~ImageWidget() override { std::erase(Images, this); }

    TCanvas& Canvas()
    {
        if (!FCanvas) {
            FCanvas = std::make_unique<TCanvas>(width(), height());
            FView = QImage(reinterpret_cast<const uchar*>(FCanvas->Bits()), FCanvas->Width(),
                           FCanvas->Height(), FCanvas->Width() * 4, QImage::Format_RGB32);
            FTileRows = (FCanvas->Height() + TileSize - 1) / TileSize;
            FWordsPerRow = ((FCanvas->Width() + TileSize - 1) / TileSize + 63) / 64;
            FDirty.assign(std::size_t(FTileRows) * FWordsPerRow, 0);
            FCanvas->SetOnChange([this](const TRect& R) {
                Repainted += std::int64_t(R.Right - R.Left) * (R.Bottom - R.Top);
                Invalidate(R);
            });
        }
        return *FCanvas;
    }

    void SetTransparent(bool Value)
    {
        Transparent = Value;
        setAttribute(Qt::WA_OpaquePaintEvent, !Value);
        update();
    }

    // Hands the tiles changed since the last paint to Qt, as one region.
    void FlushInvalid()
    {
        if (!FAnyDirty)
            return;
        FAnyDirty = false;
        QRegion Region;
        for (int Row = 0; Row < FTileRows;) {
            // Rows of tiles alike make one band, so the region has few rectangles.
            const std::uint64_t* Line = &FDirty[std::size_t(Row) * FWordsPerRow];
            int Next = Row + 1;
            while (Next < FTileRows && std::equal(Line, Line + FWordsPerRow, &FDirty[std::size_t(Next) * FWordsPerRow]))
                ++Next;
            for (int Tile = 0; Tile < FWordsPerRow * 64;) {
                if (!(Line[Tile / 64] >> (Tile % 64) & 1)) {
                    ++Tile;
                    continue;
                }
                int End = Tile + 1;
                while (End < FWordsPerRow * 64 && (Line[End / 64] >> (End % 64) & 1))
                    ++End;
                Region += QRect(Tile * TileSize, Row * TileSize, (End - Tile) * TileSize, (Next - Row) * TileSize) &
                          FView.rect();
                Tile = End;
            }
            std::fill(&FDirty[std::size_t(Row) * FWordsPerRow], &FDirty[std::size_t(Next) * FWordsPerRow], 0);
            Row = Next;
        }
        update(Region);
    }

    bool Transparent = false;
    std::int64_t Repainted = 0;

protected:
    void paintEvent(QPaintEvent* Event) override
    {
        if (!FCanvas)
            return;
        QPainter Painter(this);
        for (const QRect& Rect : Event->region()) {
            const QRect Part = Rect & FView.rect();
            if (Part.isEmpty())
                continue;
            if (!Transparent) {
                Painter.drawImage(Part.topLeft(), FView, Part);
                continue;
            }
            // Pixels of the key colour are left out, so the parent shows through them. The
            // piece is made in one pass over the canvas: a copy and a format conversion of a
            // large rectangle cost twice the memory traffic, and Qt spreads such conversions
            // over a pool of threads that then lives on in the process. Every other pixel is
            // opaque, so it is its own premultiplied value and is drawn without blending.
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

private:
    // Telling Qt of each rectangle painted costs more than painting it: Qt merges every one
    // into the window's dirty region at once, and a square is five rectangles. So a change
    // only marks the tiles it touches, and the window hands them to Qt as one region just
    // before it paints; the first change after a paint goes to Qt at once, which makes Qt
    // ask for that paint. Tiles are 8 pixels a side: the game's squares are 24, so a square's
    // tiles are exactly its cell.
    static constexpr int TileSize = 8;

    // R lies on the canvas: the canvas clips before it tells of a change.
    void Invalidate(const TRect& R)
    {
        if (!isVisible())
            return;             // a hidden widget is painted whole when it is shown
        if (!FAnyDirty) {
            update(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top);
            FAnyDirty = true;
        }
        const unsigned Left = unsigned(R.Left) / TileSize, Right = unsigned(R.Right - 1) / TileSize;
        const unsigned Top = unsigned(R.Top) / TileSize, Bottom = unsigned(R.Bottom - 1) / TileSize;
        if (FWordsPerRow == 1) {        // every image of the game: a row of tiles in one word
            const std::uint64_t Tiles = ((std::uint64_t(2) << (Right - Left)) - 1) << Left;
            for (unsigned Row = Top; Row <= Bottom; ++Row)
                FDirty[Row] |= Tiles;
            return;
        }
        for (unsigned Row = Top; Row <= Bottom; ++Row)
            for (unsigned Tile = Left; Tile <= Right; ++Tile)
                FDirty[Row * unsigned(FWordsPerRow) + Tile / 64] |= std::uint64_t(1) << (Tile % 64);
    }

    std::unique_ptr<TCanvas> FCanvas;
    QImage FView;                       // the canvas's own pixels, not a copy
    std::vector<std::uint64_t> FDirty;  // a bit for each tile changed since the last paint, row by row
    int FTileRows = 0, FWordsPerRow = 0;
    bool FAnyDirty = false;             // Qt has been asked for a paint that has not come yet
};

class LabelWidget : public QLabel {
public:
    explicit LabelWidget(QWidget* Parent) : QLabel(Parent)
    {
        setTextFormat(Qt::PlainText);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setMargin(0);
        setIndent(0);
    }

    void Refresh()
    {
        QString Shown = ToQString(Caption);
        Shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        setText(Shown);
        setWordWrap(WordWrap);
    }

    std::string Caption;
    TFont Font;
    bool OwnFont = false;
    TColor Color = clBtnFace;
    bool AutoSize = true, WordWrap = false;
};

// A sizeable window; its client area is fitted so that the outer size, frame included,
// is the one asked for.
class FormWidget : public QWidget {
public:
    explicit FormWidget(TForm& Form) : QWidget(nullptr), FForm(Form) { setFocusPolicy(Qt::StrongFocus); }

    void Fit()
    {
        const QSize Frame = frameGeometry().size() - size();
        resize(FForm.Width() - Frame.width(), FForm.Height() - Frame.height());
        if (FForm.Position() == poScreenCenter && !FPlaced && screen() != nullptr) {
            const QRect Screen = screen()->availableGeometry();
            move(Screen.x() + (Screen.width() - FForm.Width()) / 2,
                 Screen.y() + (Screen.height() - FForm.Height()) / 2);
        }
        FFrame = Frame;
    }

protected:
    bool event(QEvent* Event) override
    {
        switch (Event->type()) {
        case QEvent::KeyPress:
            // Before the focus chain sees Tab or an arrow; the key stays unconsumed.
            if (const TKeyEvent& Handler = FForm.OnKeyDown()) {
                auto* Key = static_cast<QKeyEvent*>(Event);
                std::uint16_t Code = VirtualKey(*Key);
                Handler(&FForm, Code, ShiftState(Key->modifiers(), QApplication::mouseButtons()));
            }
            break;
        case QEvent::UpdateRequest:
            // Qt is about to paint the window: first it learns what the images have changed.
            for (ImageWidget* Image : Images)
                if (Image->window() == this)
                    Image->FlushInvalid();
            break;
        case QEvent::Show:
            Fit();
            FPlaced = true;
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowActivate:
        case QEvent::Paint:
            // A window manager adds its frame only after the window is mapped, and tells
            // nothing but the window's new place, if anything.
            if (isVisible() && frameGeometry().size() - size() != FFrame) {
                FPlaced = false;
                Fit();
                FPlaced = true;
            }
            break;
        default:
            break;
        }
        return QWidget::event(Event);
    }

public:
    std::string Caption;
    TPosition Position = poDesigned;
    TColor Color = clBtnFace;
    TFont Font;

private:
    TForm& FForm;
    QSize FFrame;
    bool FPlaced = false;
};

// Follows the bottom edge of its parent across its whole width.
class StatusWidget : public QStatusBar {
public:
    explicit StatusWidget(QWidget* Parent) : QStatusBar(Parent)
    {
        setFixedHeight(19);
        Parent->installEventFilter(this);
    }

    void Follow()
    {
        const QWidget* Parent = parentWidget();
        setGeometry(0, Parent->height() - height(), Parent->width(), height());
        if (OnFollow)
            OnFollow(geometry());
    }

    bool SimplePanel = false;
    std::string SimpleText;
    std::function<void(const QRect&)> OnFollow;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Watched == parentWidget() && Event->type() == QEvent::Resize)
            Follow();
        return QStatusBar::eventFilter(Watched, Event);
    }
};

TApplication TheApplication;

} // namespace

TApplication* const Application = &TheApplication;

// -- TControl --------------------------------------------------------------------------------

TControl::TControl(QWidget* Handle, int Width, int Height) : FHandle(Handle), FWidth(Width), FHeight(Height)
{
    FHandle->setGeometry(0, 0, Width, Height);
}

TControl::~TControl()
{
    delete FHandle;
}

void TControl::SetLeft(int Value)   { FLeft = Value;   BoundsChanged(); }
void TControl::SetTop(int Value)    { FTop = Value;    BoundsChanged(); }
void TControl::SetWidth(int Value)  { FWidth = Value;  BoundsChanged(); }
void TControl::SetHeight(int Value) { FHeight = Value; BoundsChanged(); }

void TControl::BoundsChanged()
{
    FHandle->setGeometry(FLeft, FTop, FWidth, FHeight);
}

void TControl::StoreBounds(int Left, int Top, int Width, int Height)
{
    FLeft = Left;
    FTop = Top;
    FWidth = Width;
    FHeight = Height;
}

// -- TPanel ----------------------------------------------------------------------------------

static PanelWidget* PanelOf(const TControl* Control) { return static_cast<PanelWidget*>(Control->Handle()); }

TPanel::TPanel(TControl& Parent) : TControl(new PanelWidget(Parent.Handle()), 185, 41) {}

TColor TPanel::Color() const { return PanelOf(this)->Color; }
void TPanel::SetColor(TColor Value) { PanelOf(this)->Color = Value; Handle()->update(); }
bool TPanel::ParentBackground() const { return PanelOf(this)->ParentBackground; }
void TPanel::SetParentBackground(bool Value)
{
    PanelOf(this)->ParentBackground = Value;
    // A panel that paints its own background hides its parent: the parent need not paint there.
    Handle()->setAttribute(Qt::WA_OpaquePaintEvent, !Value);
    Handle()->update();
}
TBevelCut TPanel::BevelOuter() const { return PanelOf(this)->Outer; }
void TPanel::SetBevelOuter(TBevelCut Value) { PanelOf(this)->Outer = Value; Handle()->update(); }
TBevelCut TPanel::BevelInner() const { return PanelOf(this)->Inner; }
void TPanel::SetBevelInner(TBevelCut Value) { PanelOf(this)->Inner = Value; Handle()->update(); }

// -- TImage ----------------------------------------------------------------------------------

static ImageWidget* ImageOf(const TControl* Control) { return static_cast<ImageWidget*>(Control->Handle()); }

TImage::TImage(TControl& Parent) : TControl(new ImageWidget(Parent.Handle()), 105, 105) {}

TCanvas& TImage::Canvas() { return ImageOf(this)->Canvas(); }
bool TImage::Transparent() const { return ImageOf(this)->Transparent; }
void TImage::SetTransparent(bool Value) { ImageOf(this)->SetTransparent(Value); }
std::int64_t TImage::RepaintedPixels() const { return ImageOf(this)->Repainted; }

// -- TLabel ----------------------------------------------------------------------------------

static LabelWidget* LabelOf(const TControl* Control) { return static_cast<LabelWidget*>(Control->Handle()); }

TLabel::TLabel(TControl& Parent) : TControl(new LabelWidget(Parent.Handle()), 65, 17) {}

const std::string& TLabel::Caption() const { return LabelOf(this)->Caption; }
const TFont& TLabel::Font() const { return LabelOf(this)->Font; }
TColor TLabel::Color() const { return LabelOf(this)->Color; }
bool TLabel::AutoSize() const { return LabelOf(this)->AutoSize; }
bool TLabel::WordWrap() const { return LabelOf(this)->WordWrap; }

void TLabel::SetCaption(const std::string& Value)
{
    LabelOf(this)->Caption = Value;
    LabelOf(this)->Refresh();
    if (AutoSize())
        SetAutoSize(true);
}

void TLabel::SetFont(const TFont& Value)
{
    LabelWidget* Label = LabelOf(this);
    Label->Font = Value;
    Label->OwnFont = true;
    Label->setFont(ToQFont(Value));
    QPalette Palette = Label->palette();
    Palette.setColor(QPalette::WindowText, ToQColor(Value.Color, Palette));
    Label->setPalette(Palette);
    if (AutoSize())
        SetAutoSize(true);
}

void TLabel::SetColor(TColor Value)
{
    LabelWidget* Label = LabelOf(this);
    Label->Color = Value;
    QPalette Palette = Label->palette();
    Palette.setColor(QPalette::Window, ToQColor(Value, Palette));
    Label->setPalette(Palette);
    Label->setAutoFillBackground(true);
}

void TLabel::SetAutoSize(bool Value)
{
    LabelOf(this)->AutoSize = Value;
    if (!Value)
        return;
    const QSize Text = QFontMetrics(Handle()->font())
                           .boundingRect(QRect(0, 0, 1 << 20, 1 << 20), Qt::AlignLeft | Qt::AlignTop,
                                         LabelOf(this)->text())
                           .size();
    SetWidth(Text.width());
    SetHeight(Text.height());
}

void TLabel::SetWordWrap(bool Value)
{
    LabelOf(this)->WordWrap = Value;
    LabelOf(this)->Refresh();
}

// -- TStatusBar ------------------------------------------------------------------------------

static StatusWidget* StatusOf(const TControl* Control) { return static_cast<StatusWidget*>(Control->Handle()); }

TStatusBar::TStatusBar(TControl& Parent) : TControl(new StatusWidget(Parent.Handle()), Parent.Handle()->width(), 19)
{
    StatusOf(this)->OnFollow = [this](const QRect& R) { StoreBounds(R.x(), R.y(), R.width(), R.height()); };
    StatusOf(this)->Follow();
}

void TStatusBar::BoundsChanged()
{
    StatusOf(this)->Follow();
}

bool TStatusBar::SimplePanel() const { return StatusOf(this)->SimplePanel; }
const std::string& TStatusBar::SimpleText() const { return StatusOf(this)->SimpleText; }

void TStatusBar::SetSimplePanel(bool Value)
{
    StatusOf(this)->SimplePanel = Value;
    SetSimpleText(SimpleText());
}

void TStatusBar::SetSimpleText(const std::string& Value)
{
    StatusWidget* Bar = StatusOf(this);
    Bar->SimpleText = Value;
    if (Bar->SimplePanel)
        Bar->showMessage(ToQString(Value));
    else
        Bar->clearMessage();
}

// -- TForm -----------------------------------------------------------------------------------

static FormWidget* FormOf(const TControl* Control) { return static_cast<FormWidget*>(Control->Handle()); }

TForm::TForm() : TControl(new FormWidget(*this), 320, 240)
{
    SetColor(clBtnFace);
    SetFont(TFont{});
}

const std::string& TForm::Caption() const { return FormOf(this)->Caption; }
TPosition TForm::Position() const { return FormOf(this)->Position; }
TColor TForm::Color() const { return FormOf(this)->Color; }
const TFont& TForm::Font() const { return FormOf(this)->Font; }
int TForm::ClientWidth() const { return Handle()->width(); }
int TForm::ClientHeight() const { return Handle()->height(); }

void TForm::SetCaption(const std::string& Value)
{
    FormOf(this)->Caption = Value;
    Handle()->setWindowTitle(ToQString(Value));
}

void TForm::SetPosition(TPosition Value) { FormOf(this)->Position = Value; }

void TForm::SetColor(TColor Value)
{
    FormWidget* Form = FormOf(this);
    Form->Color = Value;
    QPalette Palette = Form->palette();
    Palette.setColor(QPalette::Window, ToQColor(Value, QApplication::palette()));
    Form->setPalette(Palette);
    Form->setAutoFillBackground(true);
}

void TForm::SetFont(const TFont& Value)
{
    FormWidget* Form = FormOf(this);
    Form->Font = Value;
    Form->setFont(ToQFont(Value));
    QPalette Palette = Form->palette();
    Palette.setColor(QPalette::WindowText, ToQColor(Value.Color, QApplication::palette()));
    Form->setPalette(Palette);
}

void TForm::BoundsChanged()
{
    FormWidget* Form = FormOf(this);
    if (Form->isVisible()) {
        Form->Fit();
        return;
    }
    Form->move(Left(), Top());
    Form->resize(Width(), Height());
}

// -- TTimer ----------------------------------------------------------------------------------

TTimer::TTimer() : FTimer(std::make_unique<QTimer>())
{
    // Each tick is due a whole interval after the one before, not after the handler ended.
    FTimer->setTimerType(Qt::PreciseTimer);
    QObject::connect(FTimer.get(), &QTimer::timeout, [this] {
        if (FOnTimer)
            FOnTimer(this);
    });
}

TTimer::~TTimer() = default;

void TTimer::SetInterval(unsigned Value)
{
    if (Value == FInterval)
        return;
    FInterval = Value;
    FTimer->stop();
    Update();
}

void TTimer::SetEnabled(bool Value)
{
    if (Value == FEnabled)
        return;
    FEnabled = Value;
    Update();
}

void TTimer::SetOnTimer(TNotifyEvent Value)
{
    FOnTimer = std::move(Value);
    Update();
}

// Runs only while enabled, with an interval and a handler; a running timer is not restarted.
void TTimer::Update()
{
    const bool Runs = FEnabled && FInterval > 0 && FOnTimer;
    if (!Runs)
        FTimer->stop();
    else if (!FTimer->isActive())
        FTimer->start(static_cast<int>(FInterval));
}

// -- TApplication ----------------------------------------------------------------------------

TApplication::TApplication() = default;

TApplication::~TApplication()
{
    Shutdown();
}

void TApplication::Shutdown()
{
    FForms.clear();
    FQt.reset();
}

// One picture for each size the desktop may ask for, each drawn for its size, so none is scaled.
static QIcon ApplicationIcon()
{
    // The pictures sit in a static library: naming their initialiser keeps them in the link.
    Q_INIT_RESOURCE(kubocvet_icons);
    QIcon Icon;
    QDirIterator Pictures(QStringLiteral(":/icons"), {QStringLiteral("kubocvet-*.png")}, QDir::Files);
    while (Pictures.hasNext()) {
        const QString Path = Pictures.next();
        Icon.addFile(Path, QImageReader(Path).size());
    }
    assert(!Icon.isNull() && "the icon's pictures are missing: link kubocvet_icons into the program");
    return Icon;
}

void TApplication::Initialize()
{
    if (FQt)
        return;
    // Sizes are pixels, whatever the screen's resolution.
    if (qEnvironmentVariableIsEmpty("QT_ENABLE_HIGHDPI_SCALING"))
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // The game takes no command line: Qt sees only the program's name.
    static int Argc = 1;
    static char Name[] = "kubocvet";
    static char* Argv[] = {Name, nullptr};
    // The names under which the desktop knows the program. No display name: Qt would append it
    // to every window title.
    QApplication::setApplicationName(QStringLiteral("kubocvet"));
    QApplication::setApplicationVersion(QStringLiteral("1.0.0.0"));
    QApplication::setOrganizationName(QStringLiteral("Команда «Кубоцвет»"));
    QGuiApplication::setDesktopFileName(QStringLiteral("kubocvet"));
    FQt = std::make_unique<QApplication>(Argc, Argv);
    QApplication::setWindowIcon(ApplicationIcon());
}

void TApplication::SetTitle(const std::string& Value)
{
    FTitle = Value;
}

void TApplication::AddForm(std::unique_ptr<TForm> Form)
{
    assert(FQt && "Application->Initialize() comes before the first form");
    FForms.push_back(std::move(Form));
    TForm* Created = FForms.back().get();
    if (Created->OnCreate())
        Created->OnCreate()(Created);
}

void TApplication::Run()
{
    if (!FQt || !MainForm())
        return;
    MainForm()->Handle()->show();
    QApplication::exec();
    Shutdown();
}

int TApplication::MessageBox(const std::string& Text, const std::string& Caption, int Flags)
{
    QMessageBox Box(MainForm() ? MainForm()->Handle() : nullptr);
    Box.setWindowTitle(ToQString(Caption));
    Box.setText(ToQString(Text));
    Box.setIcon((Flags & MB_ICONINFORMATION) ? QMessageBox::Information : QMessageBox::NoIcon);
    Box.setStandardButtons(QMessageBox::Ok);
    // A box sizes itself to its text alone; wide enough for its caption too, the window
    // manager need not shorten it. The frame's icon and buttons take about 120 pixels.
    if (auto* Grid = qobject_cast<QGridLayout*>(Box.layout()))
        Grid->addItem(new QSpacerItem(Box.fontMetrics().horizontalAdvance(Box.windowTitle()) + 120, 0),
                      Grid->rowCount(), 0, 1, Grid->columnCount());
    Box.exec();
    return IDOK;
}
