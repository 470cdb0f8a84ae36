#pragma once

#include "engine/art/palette.hpp"

#include <cairo.h>
#include <string_view>

namespace assets::victory {

// The game's hand-lettered words: chunky rounded strokes with a dark outline, a drop
// shadow, a vertical gradient and a glossy streak. Knows the letters of the words it
// is used for.
struct LetterStyle {
    engine::art::Rgb top;
    engine::art::Rgb middle;
    engine::art::Rgb bottom;
    engine::art::Rgb gloss;
};

// Draws `text` centred on (cx, cy) as large as fits in w × h, its baseline bent up in
// the middle by `arch` pixels.
void draw_lettering(cairo_t* cr, std::string_view text, double cx, double cy, double w, double h,
                    const LetterStyle& style, double arch = 0);

// True when every character of `text` has a letter shape.
bool can_letter(std::string_view text);

} // namespace assets::victory
