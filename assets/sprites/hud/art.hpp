#pragma once

#include "engine/art/draw.hpp"
#include "engine/art/palette.hpp"
#include "engine/gfx/sprite.hpp"

#include <cairo.h>
#include <cstdint>

// Art shared by the HUD and the victory and results screens.
namespace assets::hud {

// A sprite that only shows: no collision box unless its type is given one.
engine::SpriteDef picture(const char* name, int w, int h, int frames, double ox, double oy,
                          engine::SpriteDrawFn draw);

// The wooden plaque of the HUD buttons, a w x h board at (x, y): thick outline, soft
// cel shading lit from the upper left. Answers its outline, for what is drawn inside it.
engine::art::Path draw_plaque(cairo_t* cr, double x, double y, double w, double h,
                              const engine::art::Shades& wood);

// The metals a rating star comes in: gold and silver for the ratings, purple for a
// level without one.
enum class Metal : std::uint8_t { gold, silver, purple };

const engine::art::Shades& metal_shades(Metal m);

// The five-pointed star of the ratings, centred on (cx, cy) with outer radius r: soft
// tips, one facet per half arm lit from the upper left, a dark outline.
void draw_rating_star(cairo_t* cr, double cx, double cy, double r, Metal m);
// The star's outline path alone (for clipping a shine to it).
void rating_star_path(cairo_t* cr, double cx, double cy, double r);

// The small four-pointed twinkle used on the big stars and the panel.
void draw_twinkle(cairo_t* cr, double cx, double cy, double r, double alpha);

} // namespace assets::hud
