#pragma once

#include "engine/art/palette.hpp"
#include "engine/gfx/sprite.hpp"
#include "engine/runtime/rng.hpp"

#include <cairo.h>
#include <cstdint>

// The parts of the scenery sprite group, each in its own file.
namespace assets::scenery {

void register_floors(engine::SpriteRegistry& reg);      // floors.cpp: the three backgrounds
void register_decorations(engine::SpriteRegistry& reg); // decorations.cpp: floor dressing
void register_lights(engine::SpriteRegistry& reg);      // lights.cpp: torches, crystals, ...

// A sprite without a collision mask.
engine::SpriteDef unmasked(const char* name, int w, int h, int frames, double ox, double oy,
                           engine::SpriteDrawFn draw);

// The same random numbers for the same picture every time it is drawn.
inline engine::Rng art_rng(std::uint64_t picture, int frame) {
    return engine::Rng(picture * 1000003u + static_cast<std::uint64_t>(frame));
}

// A closed blob around (cx, cy): n points at radii r × (1 ± jag), squashed by `squash`
// vertically, joined by smooth curves. Adds to the current path.
void blob(cairo_t* cr, engine::Rng& rng, double cx, double cy, double r, int n, double jag,
          double squash = 1.0);

} // namespace assets::scenery
