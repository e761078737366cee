// What the page's script (Page.js) offers the web back end.
#pragma once

#include <cstdint>

class TForm;
class TTimer;

// A key struck within this time of the game-over box appearing was meant for the game: it
// does not close the box.
constexpr int BoxGuardMs = 250;

extern "C" {
int kv_node(int Kind, int Parent);
void kv_free(int Id);
void kv_place(int Id, int Left, int Top, int Width, int Height);
void kv_panel(int Id, int Color, int Outer, int Inner);     // Color −1: the parent shows
void kv_text(int Id, const char* Text, int Pixels, int LineHeight, bool Bold, int Color, int Background, bool Wrap);
void kv_title(const char* Text);
void kv_form_color(int Id, int Color);
void kv_put(int Id, const std::uint32_t* Pixels, int Width, int Height, int Left, int Top);   // RGBA bytes
int kv_scale();     // device pixels to a pixel of the game, a whole number
void kv_request_frame();
void kv_timer_start(TTimer* Timer, int Interval);
void kv_timer_stop(TTimer* Timer);
void kv_show(TForm* Form);
void kv_box(const char* Text, const char* Caption, bool Information, int Guard);
}
