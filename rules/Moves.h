// The player's moves of the falling figure: a column left or right, the next rotation, and
// the hard drop. Each test changes nothing; each move assumes its test has just passed.
#pragma once

bool CanMoveLeft();
void MoveLeft();
bool CanMoveRight();
void MoveRight();
bool CanRotate();           // the next rotation in the same box: no kick, no turn the other way
void RotateFigure();
void DropFigure();          // falls as far as it can and lands at once, also when it rests already
