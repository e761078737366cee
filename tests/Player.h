// A player of the game: the places it can take the falling figure to, by turns where the
// figure stands and then shifts, each step allowed on the way, and the fall that follows; and
// the place it chooses, as a careful player or as the lowest there is.
#pragma once

#include <random>
#include <vector>

#include "GameModel.h"

struct TPlace {
    int Turns = 0;          // quarter turns before the shifts
    TFigure Resting;        // the figure where the fall ends
};

// Each place once, fewest turns first.
std::vector<TPlace> ReachablePlaces(const TGrid& Squares, const TFigure& Falling);

// The lowest place; of equals, the one with the fewest turns, then the leftmost.
TPlace LowestPlace(const TGrid& Squares, const TFigure& Falling);

// What a careful player makes of each place (full rows and nearly full ones, a low flat well
// without holes, squares of one colour along the diagonals, colour lines), the best taken;
// of equals, now and then a later one, drawn from Ties.
TPlace BestPlace(const TGrid& Squares, const TFigure& Falling, std::mt19937& Ties);
