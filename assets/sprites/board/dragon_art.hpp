#pragma once

#include "engine/art/palette.hpp"

#include <cairo.h>
#include <cstdint>

namespace assets::board {

enum class Facing : std::uint8_t { front, right, left, up, down };
enum class Mouth : std::uint8_t { smile, grin, gasp, sleepy };

// Everything an animation frame can change about a dragon. Zero is a dragon standing
// at rest, facing the viewer.
struct DragonPose {
    Facing facing = Facing::front;
    double squash = 0;  // > 0 crouches (wider and lower), < 0 stretches upwards
    double stretch = 0; // 0 to 1: slide, the body drawn out along the facing
    double lean = 0;    // pixels the head moves along the facing (negative: pulls back)
    double breathe = 0; // -1 to 1: belly in and out
    double hop = 0;     // pixels the whole dragon is lifted
    double eye_open = 1;
    bool happy_eyes = false;
    double look_x = 0;
    double look_y = 0;
    double wing_lift = 0;  // -1 folded, 1 raised
    double wing_sweep = 0; // 0 out to the sides, 1 swept back against the slide
    double tail_swing = 0; // -1 to 1
    Mouth mouth = Mouth::smile;
    double wave = -1;  // 0 to 1: the raised arm's swing; below 0 the arm rests
    double droop = 0;  // pixels the head sinks while dozing
    double bubble = 0; // radius of the sleeper's nose bubble
    double phase = 0;  // 0 to 1 within the strip: flicker of flames and sparkles
};

// The one dragon design of the game; colour words only change the tones and one trait
// (red flame tail, green leafy crest, blue fin, yellow sparkly horns).
void draw_dragon(cairo_t* cr, engine::art::Hue hue, const DragonPose& pose);

// The flame at the red dragon's tail, also the red trail's particle picture.
void draw_flame(cairo_t* cr, double x, double y, double size, double angle, double flicker);
// One leaf of the green dragon's crest, also its trail leaf; points along `angle`.
void draw_leaf(cairo_t* cr, double x, double y, double length, double angle,
               const engine::art::Shades& s);

} // namespace assets::board
