#include "window/Unit1.h"

#include "drawing/Squares.h"
#include "platform/RunTime.h"
#include "rules/Moves.h"
#include "rules/Well.h"

TForm1* Form1 = nullptr;

TCanvas& WellSurface() { return Form1->ImageSt->Canvas(); }
TCanvas& PreviewSurface() { return Form1->ImageF->Canvas(); }

// The form as it is stored: every component with the properties that differ from their
// defaults. Sizes and places are pixels; a child's place is relative to its parent.
TForm1::TForm1()
{
    SetCaption("Кубоцвет 1.0  (цветная линия из 5 квадратов)");
    SetWidth(540);              // outer size, frame and title bar included
    SetHeight(590);
    SetPosition(poScreenCenter);
    SetColor(clBtnFace);
    SetFont({"MS Sans Serif", -14, false, clWindowText});
    SetOnCreate([this](TObject* Sender) { FormCreate(Sender); });
    SetOnKeyDown([this](TObject* Sender, std::uint16_t& Key, TShiftState Shift) { FormKeyDown(Sender, Key, Shift); });

    XPManifest1 = std::make_unique<TXPManifest>();
    ImageList1 = std::make_unique<TImageList>();

    Panel1 = std::make_unique<TPanel>(*this);
    Panel1->SetLeft(5);
    Panel1->SetTop(5);
    Panel1->SetWidth(244);      // the well and a frame of 2 on each side
    Panel1->SetHeight(484);
    Panel1->SetColor(clBlack);
    Panel1->SetParentBackground(false);
    Panel1->SetBevelOuter(bvRaised);
    Panel1->SetBevelInner(bvLowered);

    ImageSt = std::make_unique<TImage>(*Panel1);
    ImageSt->SetLeft(2);
    ImageSt->SetTop(2);
    ImageSt->SetWidth(240);     // 10 by 20 squares of 24
    ImageSt->SetHeight(480);
    ImageSt->SetTransparent(true);

    Panel2 = std::make_unique<TPanel>(*this);
    Panel2->SetLeft(259);
    Panel2->SetTop(5);
    Panel2->SetWidth(100);      // the preview and a frame of 2 on each side
    Panel2->SetHeight(100);
    Panel2->SetBevelOuter(bvRaised);
    Panel2->SetBevelInner(bvLowered);

    ImageF = std::make_unique<TImage>(*Panel2);
    ImageF->SetLeft(2);
    ImageF->SetTop(2);
    ImageF->SetWidth(96);       // 4 by 4 squares of 24
    ImageF->SetHeight(96);

    Panel3 = std::make_unique<TPanel>(*this);
    Panel3->SetLeft(259);
    Panel3->SetTop(125);
    Panel3->SetWidth(239);
    Panel3->SetHeight(331);
    Panel3->SetBevelOuter(bvNone);
    Panel3->SetBevelInner(bvNone);

    Label1 = std::make_unique<TLabel>(*Panel3);
    Label1->SetLeft(2);
    Label1->SetTop(3);
    Label1->SetCaption("Очки:");

    LabelScore = std::make_unique<TLabel>(*Panel3);
    LabelScore->SetLeft(43);
    LabelScore->SetTop(4);
    LabelScore->SetFont({"MS Sans Serif", -15, true, clRed});
    LabelScore->SetColor(clBtnFace);
    LabelScore->SetCaption("0");

    Timer1 = std::make_unique<TTimer>();
    Timer1->SetInterval(500);
    Timer1->SetOnTimer([this](TObject* Sender) { Timer1Timer(Sender); });

    StatusBar1 = std::make_unique<TStatusBar>(*this);
    StatusBar1->SetSimplePanel(true);
    StatusBar1->SetSimpleText("Кубоцвет 1.0 — игра команды «Кубоцвет», 2026");

    Label2 = std::make_unique<TLabel>(*Panel3);
    Label2->SetLeft(2);
    Label2->SetTop(48);
    Label2->SetAutoSize(false);
    Label2->SetWidth(231);
    Label2->SetHeight(65);
    Label2->SetWordWrap(true);
    Label2->SetCaption("Управление: стрелками, а пробел сбросит фигуру вниз"
                       "\r\n\r\n");

    Label3 = std::make_unique<TLabel>(*Panel3);
    Label3->SetLeft(0);
    Label3->SetTop(112);
    Label3->SetAutoSize(false);
    Label3->SetWidth(231);
    Label3->SetHeight(193);
    Label3->SetWordWrap(true);
    Label3->SetCaption("Правила: соберите 5 квадратиков одинакового цвета в одну "
                       "линию и получайте за это очки (x10, т.е. 50 и более). Линия "
                       "после этого уничтожится. За полностью собранный "
                       "горизонтальный ряд вы тоже получите очки (мало, всего 10 и "
                       "цвет ряда тут не важен), а ряд после этого будет уничтожен."
                       "\r\n");
}

// Each step reads what the steps before it set; the game starts last, once both images have
// their final sizes, because a surface takes its image's size when it is first drawn on.
void TForm1::FormCreate(TObject*)
{
    Randomize();
    Panel1->SetDoubleBuffered(true);
    Panel2->SetDoubleBuffered(true);
    Panel3->SetDoubleBuffered(true);

    ImageSt->SetTop(2);
    ImageSt->SetLeft(2);
    ImageSt->SetWidth(LastCol * SquareSize);    // 10 by 20 squares
    ImageSt->SetHeight(LastRow * SquareSize);

    Panel1->SetTop(5);
    Panel1->SetLeft(5);
    Panel1->SetWidth(ImageSt->Width() + 4);
    Panel1->SetHeight(ImageSt->Height() + 4);

    ImageF->SetTop(2);
    ImageF->SetLeft(2);
    ImageF->SetWidth(4 * SquareSize);           // a figure's box of 4 squares
    ImageF->SetHeight(ImageF->Width());

    Panel2->SetTop(5);
    Panel2->SetLeft(Panel1->Left() + Panel1->Width() + 10);
    Panel3->SetLeft(Panel2->Left());
    Panel2->SetWidth(ImageF->Width() + 4);
    Panel2->SetHeight(Panel2->Width());
    Panel3->SetTop(Panel2->Top() + Panel2->Height() + 20);

    NewGame();
}

// The modifiers are not looked at, so a key held with Shift, Ctrl or Alt moves as without;
// Key is left as it came, and no key touches Timer1, whose ticks keep their cadence.
void TForm1::FormKeyDown(TObject*, std::uint16_t& Key, TShiftState)
{
    if (TopRowOccupied())
        return;
    switch (Key) {
    case VK_SPACE:
        DropFigure();
        break;
    case VK_LEFT:
        if (CanMoveLeft())
            MoveLeft();
        break;
    case VK_UP:
        if (CanRotate())
            RotateFigure();
        break;
    case VK_RIGHT:
        if (CanMoveRight())
            MoveRight();
        break;
    case VK_DOWN:
        FallStep();
        break;
    default:
        break;
    }
}

void TForm1::Timer1Timer(TObject*)
{
    FallStep();
}

void ShowScore()
{
    Form1->LabelScore->SetCaption(IntToStr(Score));
}

void ShowGameOver()
{
    Application->MessageBox("Конец игры!", "Кубоцвет", MB_ICONINFORMATION | MB_OK);
}
