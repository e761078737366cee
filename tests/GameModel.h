// A model of the game written from its rules alone, without the game's code: where a figure
// fits, where it enters, and what a landing leaves and scores. The suites and the benchmarks
// hold the game to it; only the figure catalogue is the game's own.
#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "drawing/Squares.h"
#include "rules/Figures.h"
#include "rules/Well.h"

using TGrid = TWellGrid<TColor>;

struct TFigure {
    int Kind = 0, Rotation = 0;
    int Row = 0, Col = 0;               // its box, as FigRow and FigCol
    TColor Color = 0;
    const TFigureShape& Shape() const { return FigureShapes(Kind, Rotation); }
    friend bool operator==(const TFigure&, const TFigure&) = default;
};
std::ostream& operator<<(std::ostream& Out, const TFigure& Figure);     // "kind 3 rotation 1 at (8, 4) in $FF"

TFigure FallingFigure();                // the game's, as it stands
TFigure NextFigure();                   // the game's, with no place yet

// Inside the walls, above the floor, on empty squares only.
bool Fits(const TGrid& Grid, const TFigureShape& Shape, int Row, int Col);
// Where a figure enters: its lowest squares in row 0, its box at column 5.
TFigure Entering(int Kind, int Rotation, TColor Color);
// Grid with Figure fixed in it.
TGrid WithFigure(const TGrid& Grid, const TFigure& Figure);
// A square of Figure above row 1: landed there, it ends the game, as no removal reaches it.
bool InHiddenRows(const TFigure& Figure);

// The colour-line rule stated per line: along each of the four directions, every unbroken run
// of five or more equal squares of Grid, bounded by the walls, row −3 and row 20. Each line is
// walked once, from its first square.
struct TColourRun {
    int Direction;          // 0 across, 1 down, 2 down-right, 3 up-right
    int Row, Col;           // its first square; the others follow by RunSteps[Direction]
    int Length;
};
constexpr int RunSteps[4][2] = {{0, 1}, {1, 0}, {1, 1}, {-1, 1}};   // (rows, columns) per step
std::vector<TColourRun> ColourRuns(const TGrid& Grid);

// A landing resolved the way the rules tell it: the lines are found in the well as the figure
// left it; the full rows go and the rest of the visible well closes up over them, each square
// taking its mark along; then the marked squares of the visible rows go, and nothing falls
// into their holes. The hidden rows stay as they are.
struct TLanding {
    TGrid After;
    int FullRows = 0, Marked = 0;
    std::array<int, 4> Lines{};     // runs of five or more reaching the visible rows, per direction
    bool EndsTheGame = false;
    int Points() const { return 10 * FullRows + 10 * Marked; }
};
TLanding Resolve(const TGrid& Fixed);

// What the game must hold: the well, the falling and the next figure, the score.
struct TModel {
    TGrid Squares;
    TFigure Falling, Next;
    std::int32_t Score = 0;
    bool Over = false;
};
TModel ModelOfGame();                   // read from the game as it stands

// A move of the player or a tick (Fall), while the game runs. A refused shift or turn changes
// nothing; a fall that cannot go on, and every drop, lands the figure: the landing is resolved
// from the model's well with the figure fixed in it, and the model's next figure enters unless
// the game is over. The model's next figure is for the caller to renew, from the game's draw.
enum class TMove { Left, Right, Turn, Fall, Drop };
struct TMoveResult {
    bool Refused = false, Landed = false;
    TLanding Landing;           // when landed
};
TMoveResult Play(TModel& Model, TMove Move);

// The grid's letter for a colour: R red, B blue, Y yellow, G green, . empty, ? anything else.
char ColourLetter(TColor Colour);

// Every row of Grid that holds something, one line each, as it looks: "row 20: .RRRRR....".
template <typename T, typename TLetter> std::string DrawnRows(const TWellGrid<T>& Grid, TLetter Letter)
{
    std::string Out;
    for (int Row = FirstRow; Row <= LastRow; ++Row) {
        std::string Line;
        bool Any = false;
        for (int Col = FirstCol; Col <= LastCol; ++Col) {
            Any = Any || Grid(Row, Col) != 0;
            Line += Letter(Grid(Row, Col));
        }
        if (Any)
            Out += "row " + std::to_string(Row) + ": " + Line + "\n";
    }
    return Out;
}
inline std::string DrawnRows(const TGrid& Grid) { return DrawnRows(Grid, ColourLetter); }
