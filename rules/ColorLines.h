// The search for lines of five or more squares of one colour, across, down and along both
// diagonals, and the removal of the squares it marks.
#pragma once

#include <cstdint>

void MarkColorLines();          // Marks, all 24 rows afresh: 1 on every line of five or more
std::int32_t CountMarked();     // marked squares of rows 1 … 20
void RemoveMarked();            // empties and erases them, top to bottom, left to right
