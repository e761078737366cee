// The search for lines of five or more squares of one colour, and what a landing does to the
// well afterwards: full rows and marked squares removed, the rows above a full row moved
// down, the points added and shown.
#pragma once

#include <cstdint>

void MarkColorLines();          // Marks, all 24 rows afresh: 1 on every line of five or more
std::int32_t CountMarked();     // marked squares of rows 1 … 20
void RemoveMarked();            // empties and erases them, top to bottom, left to right
void ResolveLanding();          // the whole landing, right after FixFigure
