#pragma once

#include "engine/gfx/sprite.hpp"

#include <cairo.h>

// The parts of the victory and results sprite group, each in its own file.
namespace assets::victory {

void register_panel(engine::SpriteRegistry& reg);   // panel.cpp: panel and captions
void register_stars(engine::SpriteRegistry& reg);   // stars.cpp: big and small stars
void register_buttons(engine::SpriteRegistry& reg); // buttons.cpp: Replay, Next, OK
void register_results(engine::SpriteRegistry& reg); // results.cpp: the results picture

// The results room's brick wall and flagstone floor (from y = 560 down), room-sized;
// the main menu stands in the same hall.
void draw_dungeon_hall(cairo_t* cr);
// A wall torch with its glow, its bracket at (x, y).
void draw_wall_torch(cairo_t* cr, double x, double y);

} // namespace assets::victory
