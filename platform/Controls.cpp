// What every back end's controls share: the bounds a control keeps for itself.
#include "platform/Controls.h"

void TControl::SetLeft(int Value)   { FLeft = Value;   BoundsChanged(); }
void TControl::SetTop(int Value)    { FTop = Value;    BoundsChanged(); }
void TControl::SetWidth(int Value)  { FWidth = Value;  BoundsChanged(); }
void TControl::SetHeight(int Value) { FHeight = Value; BoundsChanged(); }

void TControl::StoreBounds(int Left, int Top, int Width, int Height)
{
    FLeft = Left;
    FTop = Top;
    FWidth = Width;
    FHeight = Height;
}
