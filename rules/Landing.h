// What a landing does to the well: the colour lines marked, the full rows removed and the
// rows above them moved down, the marked squares removed, the points added and shown.
#pragma once

void ResolveLanding();          // the whole landing, right after FixFigure
