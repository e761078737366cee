#include "Player.h"

#include <cassert>
#include <cstdlib>

namespace {

// What a player would make of Figure at rest in Squares. Full rows come first and then rows
// nearly full; a low, flat well without holes; squares of its colour along the diagonals
// through it, since diagonal lines are the rarest to come by; the points of colour lines
// last, because their holes spoil the rows. A place that ends the game is the last resort.
int Worth(const TGrid& Squares, const TFigure& Figure)
{
    const TGrid Fixed = WithFigure(Squares, Figure);
    int Diagonals = 0;      // each run of its colour along a diagonal through a square of it, squared
    ForEachSquare(Figure.Shape(), Figure.Row, Figure.Col, [&](int Row, int Col) {
        for (int Sense : {-1, 1}) {
            int Length = 1;
            for (int Way : {-1, 1})
                for (int R = Row + Way, C = Col + Way * Sense;
                     R >= FirstRow && R <= LastRow && C >= FirstCol && C <= LastCol && Fixed(R, C) == Figure.Color;
                     R += Way, C += Way * Sense)
                    ++Length;
            Diagonals += (Length - 1) * (Length - 1);
        }
    });
    const TLanding Landing = Resolve(Fixed);
    if (Landing.EndsTheGame)
        return -1000000;
    int Height = 0, Holes = 0, Bumps = 0, Filled = 0;
    for (int C = FirstCol, Before = -1; C <= LastCol; ++C) {
        int Top = LastRow + 1;
        for (int R = LastRow; R >= 1; --R)
            if (Landing.After(R, C) > 0)
                Top = R;
        for (int R = Top + 1; R <= LastRow; ++R)
            Holes += Landing.After(R, C) == 0;
        const int ColumnHeight = LastRow + 1 - Top;
        Height += ColumnHeight;
        if (Before >= 0)
            Bumps += std::abs(ColumnHeight - Before);
        Before = ColumnHeight;
    }
    for (int R = 1; R <= LastRow; ++R) {
        int InRow = 0;
        for (int C = FirstCol; C <= LastCol; ++C)
            InRow += Landing.After(R, C) > 0;
        Filled += InRow * InRow;
    }
    return 1000 * Landing.FullRows + 3 * Filled - 5 * Height - 35 * Holes - 2 * Bumps + 10 * Diagonals +
           50 * Landing.Marked;
}

} // namespace

std::vector<TPlace> ReachablePlaces(const TGrid& Squares, const TFigure& Falling)
{
    std::vector<TPlace> Places;
    TFigure Turned = Falling;
    for (int Turns = 0; Turns < 4; ++Turns, Turned.Rotation = RotationAfter(Turned.Rotation)) {
        if (!Fits(Squares, Turned.Shape(), Turned.Row, Turned.Col))
            break;
        // Leftwards from where it stands, then rightwards from the column beside it.
        for (int Sense : {-1, 1})
            for (int Col = Sense < 0 ? Turned.Col : Turned.Col + 1; Fits(Squares, Turned.Shape(), Turned.Row, Col);
                 Col += Sense) {
                TFigure Resting = Turned;
                Resting.Col = Col;
                while (Fits(Squares, Resting.Shape(), Resting.Row + 1, Col))
                    ++Resting.Row;
                Places.push_back({Turns, Resting});
            }
    }
    return Places;
}

TPlace LowestPlace(const TGrid& Squares, const TFigure& Falling)
{
    const std::vector<TPlace> Places = ReachablePlaces(Squares, Falling);
    assert(!Places.empty() && "the falling figure always fits where it stands");
    TPlace Best = Places.front();
    for (const TPlace& Place : Places) {
        const TFigure &P = Place.Resting, &B = Best.Resting;
        if (P.Row > B.Row || (P.Row == B.Row && (Place.Turns < Best.Turns ||
                                                 (Place.Turns == Best.Turns && P.Col < B.Col))))
            Best = Place;
    }
    return Best;
}

TPlace BestPlace(const TGrid& Squares, const TFigure& Falling, std::mt19937& Ties)
{
    TPlace Best{0, Falling};
    int BestWorth = -1000000;
    for (const TPlace& Place : ReachablePlaces(Squares, Falling)) {
        const int Value = Worth(Squares, Place.Resting);
        if (Value > BestWorth || (Value == BestWorth && std::bernoulli_distribution(0.3)(Ties))) {
            BestWorth = Value;
            Best = Place;
        }
    }
    return Best;
}
