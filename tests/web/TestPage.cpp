// The game's page for the browser check: the game as the page plays it, its figures following
// from the seed in the page's address, and beside it the model, which follows every tick and
// every key the game takes and says how the well and the preview must look. The check reads
// the canvases themselves and compares them with the model's pictures.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "GameModel.h"
#include "Player.h"
#include "Setup.h"
#include "TestSupport.h"
#include "platform/Forms.h"
#include "rules/Well.h"
#include "window/Unit1.h"

namespace {

TModel Model;
int Ticks = 0, Keys = 0;
std::mt19937 Ties;
TPicture WellPicture, PreviewPicture;
std::string Said;

// The model after a move it saw the game take; a landing's next figure is the game's draw.
void Follow(TMove Move)
{
    if (Model.Over)
        return;
    const TMoveResult Result = Play(Model, Move);
    if (Result.Landed && !Model.Over)
        Model.Next = NextFigure();
}

// The model's pictures: its landed squares, its falling figure while the game runs, and the
// next figure in the preview.
void DrawModel()
{
    WellPicture = Blank(240, 480);
    for (int Row = 1; Row <= LastRow; ++Row)
        for (int Col = FirstCol; Col <= LastCol; ++Col)
            if (Model.Squares(Row, Col) != 0)
                PaintSquare(WellPicture, Row, Col, Model.Squares(Row, Col));
    if (!Model.Over)
        ForEachSquare(Model.Falling.Shape(), Model.Falling.Row, Model.Falling.Col, [](int R, int C) {
            if (R >= 1)
                PaintSquare(WellPicture, R, C, Model.Falling.Color);
        });
    PreviewPicture = Blank(96, 96);
    ForEachSquare(Model.Next.Shape(), 1, 1, [](int R, int C) { PaintSquare(PreviewPicture, R, C, Model.Next.Color); });
}

EM_JS(void, kvt_tick_seen, (), {
    (Module.kvtTicks = Module.kvtTicks || []).push(performance.now());
});

EM_JS(int, kvt_seed, (), {
    var Seed = new URLSearchParams(location.search).get('seed');
    return Seed === null ? 1 : (Number(Seed) >>> 0);
});

} // namespace

// The model's picture of the well (0) or the preview (1), as $00BBGGRR, row after row.
extern "C" EMSCRIPTEN_KEEPALIVE const TColor* kvt_picture(int Which)
{
    DrawModel();
    return Which == 0 ? WellPicture.Pixels.data() : PreviewPicture.Pixels.data();
}

// What the model says of the game: over or not, the score, the ticks and keys it followed.
extern "C" EMSCRIPTEN_KEEPALIVE const char* kvt_state()
{
    char Text[160];
    std::snprintf(Text, sizeof Text, "{\"over\":%s,\"score\":%d,\"label\":\"%s\",\"ticks\":%d,\"keys\":%d}",
                  Model.Over ? "true" : "false", int(Model.Score), Form1->LabelScore->Caption().c_str(), Ticks,
                  Keys);
    Said = Text;
    return Said.c_str();
}

// The keys a careful player presses for the falling figure: the turns, the shifts to its
// place, then a drop; as letters U, L, R and S.
extern "C" EMSCRIPTEN_KEEPALIVE const char* kvt_plan()
{
    Said.clear();
    if (Model.Over)
        return Said.c_str();
    const TPlace Place = BestPlace(Model.Squares, Model.Falling, Ties);
    Said.append(std::size_t(Place.Turns), 'U');
    const int Shift = Place.Resting.Col - Model.Falling.Col;
    Said.append(std::size_t(Shift < 0 ? -Shift : Shift), Shift < 0 ? 'L' : 'R');
    Said += 'S';
    return Said.c_str();
}

// The timer stops, so that what the screen shows stands still.
extern "C" EMSCRIPTEN_KEEPALIVE void kvt_hold()
{
    Form1->Timer1->SetEnabled(false);
}

int main()
{
    Application->Initialize();
    Application->SetTitle("Кубоцвет");
    Application->CreateForm(Form1);
    const std::uint32_t Seed = kvt_seed();
    Ties.seed(Seed);
    StartGame(Seed);
    Model = ModelOfGame();
    Form1->Timer1->SetOnTimer([](TObject* Sender) {
        ++Ticks;
        kvt_tick_seen();
        Form1->Timer1Timer(Sender);
        Follow(TMove::Fall);
    });
    TKeyEvent Game = Form1->OnKeyDown();
    Form1->SetOnKeyDown([Game](TObject* Sender, std::uint16_t& Key, TShiftState Shift) {
        ++Keys;
        Game(Sender, Key, Shift);
        switch (Key) {
        case VK_LEFT: Follow(TMove::Left); break;
        case VK_RIGHT: Follow(TMove::Right); break;
        case VK_UP: Follow(TMove::Turn); break;
        case VK_DOWN: Follow(TMove::Fall); break;
        case VK_SPACE: Follow(TMove::Drop); break;
        default: break;
        }
    });
    Application->Run();
    return 0;
}
