// Where the form puts each component: the one table that the portable window suite holds the
// form's own numbers to and that each desktop's window suite holds its native windows to.
#pragma once

#include <ostream>
#include <vector>

#include "window/Unit1.h"

struct TLayoutRow {
    const char* Name;
    const TControl* (*Control)();
    const TControl* (*Parent)();
    int Left, Top, Width, Height;   // in the parent's client area; a negative width: sized to its text
};

inline std::ostream& operator<<(std::ostream& Out, const TLayoutRow& Row) { return Out << Row.Name; }

inline const std::vector<TLayoutRow> FormLayout = {
    {"WellFrame", [] () -> const TControl* { return Form1->Panel1.get(); }, [] () -> const TControl* { return Form1; },
     5, 5, 244, 484},
    {"Well", [] () -> const TControl* { return Form1->ImageSt.get(); },
     [] () -> const TControl* { return Form1->Panel1.get(); }, 2, 2, 240, 480},
    {"PreviewFrame", [] () -> const TControl* { return Form1->Panel2.get(); },
     [] () -> const TControl* { return Form1; }, 259, 5, 100, 100},
    {"Preview", [] () -> const TControl* { return Form1->ImageF.get(); },
     [] () -> const TControl* { return Form1->Panel2.get(); }, 2, 2, 96, 96},
    {"TextPanel", [] () -> const TControl* { return Form1->Panel3.get(); },
     [] () -> const TControl* { return Form1; }, 259, 125, 239, 331},
    {"ScoreTitle", [] () -> const TControl* { return Form1->Label1.get(); },
     [] () -> const TControl* { return Form1->Panel3.get(); }, 2, 3, -1, -1},
    {"Score", [] () -> const TControl* { return Form1->LabelScore.get(); },
     [] () -> const TControl* { return Form1->Panel3.get(); }, 43, 4, -1, -1},
    {"Keys", [] () -> const TControl* { return Form1->Label2.get(); },
     [] () -> const TControl* { return Form1->Panel3.get(); }, 2, 48, 231, 65},
    {"Rules", [] () -> const TControl* { return Form1->Label3.get(); },
     [] () -> const TControl* { return Form1->Panel3.get(); }, 0, 112, 231, 193},
};
