/*
 * Plays the rules on plain values, so that a result can be compared with the game's. Play tries a
 * move with Fits; when the figure lands, WithFigure fixes it in a copy of the well, Resolve works
 * out lines, rows and score from that copy, and Entering places the next figure. ModelOfGame reads
 * the game's globals, and nothing here writes to them.
 */
#include "GameModel.h"

#include <algorithm>

TFigure FallingFigure() { return {FigKind, FigRotation, FigRow, FigCol, FigColor}; }
TFigure NextFigure() { return {NextKind, NextRotation, 0, 0, NextColor}; }

std::ostream& operator<<(std::ostream& Out, const TFigure& F)
{
    // The stream would keep printing in hexadecimal without std::dec.
    return Out << "kind " << F.Kind << " rotation " << F.Rotation << " at (" << F.Row << ", " << F.Col << ") in $"
               << std::hex << F.Color << std::dec;
}

bool Fits(const TGrid& Grid, const TFigureShape& Shape, int Row, int Col)
{
    bool Fits = true;
    ForEachSquare(Shape, Row, Col, [&](int R, int C) {
        // No test guards the top, so the caller must keep the squares at row −3 or below, or the
        // grid's assert fails.
        Fits = Fits && C >= FirstCol && C <= LastCol && R <= LastRow && Grid(R, C) <= 0;
    });
    return Fits;
}

TFigure Entering(int Kind, int Rotation, TColor Color)
{
    int Lowest = 1;
    ForEachSquare(FigureShapes(Kind, Rotation), 1, 1, [&Lowest](int I, int) { Lowest = std::max(Lowest, I); });
    return {Kind, Rotation, 1 - Lowest, 5, Color};
}

TGrid WithFigure(const TGrid& Grid, const TFigure& Figure)
{
    TGrid Fixed = Grid;
    ForEachSquare(Figure.Shape(), Figure.Row, Figure.Col, [&](int R, int C) { Fixed(R, C) = Figure.Color; });
    return Fixed;
}

bool InHiddenRows(const TFigure& Figure)
{
    bool Hidden = false;
    ForEachSquare(Figure.Shape(), Figure.Row, Figure.Col, [&Hidden](int R, int) { Hidden = Hidden || R <= 0; });
    return Hidden;
}

std::vector<TColourRun> ColourRuns(const TGrid& Grid)
{
    auto Inside = [](int R, int C) { return R >= FirstRow && R <= LastRow && C >= FirstCol && C <= LastCol; };
    std::vector<TColourRun> Runs;
    for (int Direction = 0; Direction < 4; ++Direction) {
        const int DRow = RunSteps[Direction][0], DCol = RunSteps[Direction][1];
        for (int Row = FirstRow; Row <= LastRow; ++Row)
            for (int Col = FirstCol; Col <= LastCol; ++Col) {
                // A line starts where the step back leaves the grid; for down-right those are the
                // squares of row −3 and of column 1.
                if (Inside(Row - DRow, Col - DCol))
                    continue;           // not the first square of its line
                // Jumps from run to run: five reds from column 1 are recorded as one run, and the
                // walk resumes at column 6. Length is at least 1, so it always advances.
                for (int R = Row, C = Col; Inside(R, C);) {
                    int Length = 1;
                    while (Inside(R + Length * DRow, C + Length * DCol) &&
                           Grid(R + Length * DRow, C + Length * DCol) == Grid(R, C))
                        ++Length;
                    // Empty squares form runs too, but they are no colour line.
                    if (Grid(R, C) != 0 && Length >= 5)
                        Runs.push_back({Direction, R, C, Length});
                    R += Length * DRow;
                    C += Length * DCol;
                }
            }
    }
    return Runs;
}

TLanding Resolve(const TGrid& Fixed)
{
    TLanding Landing;
    TWellGrid<int> Marks;
    for (const TColourRun& Run : ColourRuns(Fixed)) {
        bool Visible = false;
        for (int I = 0; I < Run.Length; ++I) {
            const int R = Run.Row + I * RunSteps[Run.Direction][0], C = Run.Col + I * RunSteps[Run.Direction][1];
            // Set, not added up, so a square where two lines cross scores once.
            Marks(R, C) = 1;
            Visible = Visible || R >= 1;
        }
        // A line wholly in the hidden rows is not counted, though its squares are marked.
        Landing.Lines[Run.Direction] += Visible;
    }
    // Counted before any row goes, so marked squares in a full row score as well: one full row
    // with five marked gives 10 + 50 = 60.
    for (int Row = 1; Row <= LastRow; ++Row)
        for (int Col = FirstCol; Col <= LastCol; ++Col)
            Landing.Marked += Marks(Row, Col);

    Landing.After = Fixed;
    TWellGrid<int> MarksAfter = Marks;
    // Into is the row the next kept row moves to. With rows 20 and 18 full, 19 goes to 20 and 17
    // to 19. Reading from Fixed and Marks keeps the source intact while the copies are
    // overwritten.
    int Into = LastRow;
    for (int Row = LastRow; Row >= 1; --Row) {
        bool Full = true;
        for (int Col = FirstCol; Col <= LastCol; ++Col)
            Full = Full && Fixed(Row, Col) > 0;
        if (Full) {
            ++Landing.FullRows;
            continue;
        }
        for (int Col = FirstCol; Col <= LastCol; ++Col) {
            Landing.After(Into, Col) = Fixed(Row, Col);
            MarksAfter(Into, Col) = Marks(Row, Col);
        }
        --Into;
    }
    // Into now equals the number of full rows, so exactly that many rows at the top are emptied.
    for (; Into >= 1; --Into)
        for (int Col = FirstCol; Col <= LastCol; ++Col) {
            Landing.After(Into, Col) = 0;
            MarksAfter(Into, Col) = 0;
        }
    // Must follow the closing up, with the moved marks; cleared earlier, a marked square could
    // make a full row look incomplete.
    for (int Row = 1; Row <= LastRow; ++Row)
        for (int Col = FirstCol; Col <= LastCol; ++Col)
            if (MarksAfter(Row, Col))
                Landing.After(Row, Col) = 0;
    for (int Col = FirstCol; Col <= LastCol; ++Col)
        Landing.EndsTheGame = Landing.EndsTheGame || Landing.After(0, Col) > 0;
    return Landing;
}

TModel ModelOfGame()
{
    TModel Model{Well, FallingFigure(), NextFigure(), Score, false};
    for (int Col = FirstCol; Col <= LastCol; ++Col)
        Model.Over = Model.Over || Well(0, Col) > 0;
    return Model;
}

TMoveResult Play(TModel& Model, TMove Move)
{
    TFigure& F = Model.Falling;
    TMoveResult Result;
    TFigure Moved = F;
    switch (Move) {
    case TMove::Left: --Moved.Col; break;
    case TMove::Right: ++Moved.Col; break;
    case TMove::Turn: Moved.Rotation = RotationAfter(Moved.Rotation); break;
    case TMove::Fall: ++Moved.Row; break;
    case TMove::Drop:
        // Drop moves F itself, so the landing below finds it at rest.
        while (Fits(Model.Squares, F.Shape(), F.Row + 1, F.Col))
            ++F.Row;
        break;
    }
    // Moved is still the unmoved figure for a drop and would fit, ending the move without a
    // landing.
    if (Move != TMove::Drop && Fits(Model.Squares, Moved.Shape(), Moved.Row, Moved.Col)) {
        F = Moved;
        return Result;
    }
    if (Move != TMove::Fall && Move != TMove::Drop) {
        Result.Refused = true;
        return Result;
    }
    // A blocked Fall left F where it was, which is where it lands.
    Result.Landed = true;
    Result.Landing = Resolve(WithFigure(Model.Squares, F));
    Model.Squares = Result.Landing.After;
    Model.Score += Result.Landing.Points();
    Model.Over = Result.Landing.EndsTheGame;
    // When the game is over, F keeps its last place.
    if (!Model.Over)
        F = Entering(Model.Next.Kind, Model.Next.Rotation, Model.Next.Color);
    return Result;
}

char ColourLetter(TColor Colour)
{
    switch (Colour) {
    case 0: return '.';
    case clRed: return 'R';
    case clBlue: return 'B';
    case clYellow: return 'Y';
    case clGreen: return 'G';
    default: return '?';
    }
}
