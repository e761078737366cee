// What a back end defines, and all of it: it makes each control's native object, applies the
// changes it is told of, paints, and runs the event loop. The state is the controls' own; a back
// end reads it through their getters and keeps its object behind Handle().
#pragma once

#include <string>

#include "platform/Forms.h"

namespace Backend {

// What of a control's state has changed.
enum class TChange { Caption, Font, Color, Look };

// -- Every control. Make builds the native object inside Parent()'s, shown with it, not yet placed.
void Destroy(TControl& Control);            // frees Handle(); the rest of the control is gone already
void Place(TControl& Control);              // moves the object to Left, Top, Width and Height
bool Showing(const TControl& Control);      // false while hidden: it is painted whole when shown

// -- TPanel
void* Make(TPanel& Panel);
void Changed(TPanel& Panel, TChange What);  // Color (or ParentBackground): it and its children; Look: bevels

// -- TImage: the image keeps the canvas and its changes; the back end calls FlushChanges before it paints.
void* Make(TImage& Image);
void CanvasMade(TImage& Image);             // HasCanvas() became true
void Changed(TImage& Image, TChange What);  // Look: the transparent flag
void Invalidate(TImage& Image, const TRect& Rect);   // the first change since a paint: ask for one

// -- TLabel
void* Make(TLabel& Label);
void Changed(TLabel& Label, TChange What);  // Caption (or WordWrap), Font or Color
TRect TextRect(const TLabel& Label);        // the caption's extent in Font(), in the game's pixels

// -- TStatusBar
void* Make(TStatusBar& Bar);
void Place(TStatusBar& Bar);                // along the parent's bottom edge; tells the bar by Moved
void Changed(TStatusBar& Bar, TChange What);    // Caption: SimplePanel or SimpleText

// -- TForm: a top-level window; Width and Height are its outer size.
void* Make(TForm& Form);
void Place(TForm& Form);                    // the outer size; the place too while not yet shown
void Changed(TForm& Form, TChange What);    // Caption, Color, or Font (also for the controls that take it)
TRect ClientRect(const TForm& Form);        // the client area, in the game's pixels, at 0, 0

// -- TTimer: calls Timer.Tick() every Interval() milliseconds on the user-interface thread.
void* Make(TTimer& Timer);                  // a stopped timer
void Destroy(TTimer& Timer);
void Start(TTimer& Timer);
void Stop(TTimer& Timer);
bool Running(const TTimer& Timer);

// -- TApplication
void* Open();                               // meets the desktop; the object that Close frees
void Close(void* Handle);
// Shows MainForm() and handles events until it closes: true. False where the events go on after
// it returns, the browser's own loop running them: the forms then stay.
bool Run(TApplication& Application);
int MessageBox(const TForm* Owner, const std::string& Text, const std::string& Caption, int Flags);

} // namespace Backend
