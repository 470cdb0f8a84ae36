#pragma once

#include "engine/art/palette.hpp"
#include "engine/gfx/sprite.hpp"

#include <cairo.h>
#include <string_view>

// The front end's pictures: logo, main menu, welcome window, butterfly and credits.
namespace assets::front {

// How a line of lettering looks: a top-to-bottom fill over a dark outline and a soft
// drop shadow.
struct Words {
    engine::art::Rgb top;
    engine::art::Rgb bottom;
    double size = 24;   // font size in pixels
    double outline = 3; // outline width outside the letters, 0 for none
    double shadow = 3;  // drop shadow offset, 0 for none
    bool gloss = true;  // a light streak over the upper half
};

// Draws `text` from x along the baseline; answers its width.
double draw_words_at(cairo_t* cr, std::string_view text, double x, double baseline, const Words& w);
// Draws `text` centred on cx, a capital's middle on cy; answers its width.
double draw_words(cairo_t* cr, std::string_view text, double cx, double cy, const Words& w);
// The width `text` takes in that style.
double words_width(cairo_t* cr, std::string_view text, double size);

// A framed board for the windows: a dark wooden frame around warm parchment.
void draw_panel(cairo_t* cr, double x, double y, double w, double h);

void register_logo(engine::SpriteRegistry& reg);    // logo.cpp
void register_menu(engine::SpriteRegistry& reg);    // menu.cpp: background and buttons
void register_windows(engine::SpriteRegistry& reg); // windows.cpp: welcome, credits, butterfly

} // namespace assets::front
