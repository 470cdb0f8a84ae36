#pragma once

#include "engine/art/draw.hpp"
#include "engine/gfx/sprite.hpp"

#include <cairo.h>

// The summons' cutscene art: the three creatures and their effects, each in its own file.
namespace assets::summons {

void register_golem(engine::SpriteRegistry& reg);         // golem.cpp
void register_minotaur(engine::SpriteRegistry& reg);      // minotaur.cpp
void register_salamander(engine::SpriteRegistry& reg);    // salamander.cpp
void register_scene_effects(engine::SpriteRegistry& reg); // scene_effects.cpp

// A creature strip: frames drawn with the origin at the creature's feet, (0, 0) being
// that point and y growing downwards.
engine::SpriteDef creature_strip(const char* name, int w, int h, int frames, double ox, double oy,
                                 void (*draw)(cairo_t*, int));

// A limb or tail: a capsule from (x0, y0) with radius r0 to (x1, y1) with radius r1.
void capsule(cairo_t* cr, double x0, double y0, double r0, double x1, double y1, double r1);
// A soft radial light.
void soft_glow(cairo_t* cr, double cx, double cy, double r, engine::art::Rgb c, double alpha);
// A four-pointed twinkle.
void twinkle(cairo_t* cr, double cx, double cy, double r, engine::art::Rgb c, double alpha);

// 0 to 1 over [a, b], eased at both ends.
double ease(double t, double a, double b);

} // namespace assets::summons
