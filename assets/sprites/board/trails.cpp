/*
 * Registers three particle strips: leaning flames, a tumbling leaf and a pulsing spark. One helper
 * gives them a square, centred, maskless definition; the callbacks keep no state and work out each
 * picture from the frame number k.
 */
#include "assets/sprites/board/board.hpp"
#include "assets/sprites/board/dragon_art.hpp"
#include "engine/art/draw.hpp"
#include "engine/gfx/sprite.hpp"

#include <cmath>
#include <numbers>

namespace assets::board {

using namespace engine::art;

namespace {

constexpr double pi = std::numbers::pi;

engine::SpriteDef particle(const char* name, int size, int frames, engine::SpriteDrawFn draw) {
    engine::SpriteDef def;
    def.name = name;
    def.width = size;
    def.height = size;
    def.frames = frames;
    def.origin_x = size / 2.0;
    def.origin_y = size / 2.0;
    def.mask_kind = engine::MaskKind::none;
    def.draw = std::move(draw);
    return def;
}

} // namespace

void register_dragon_trails(engine::SpriteRegistry& reg) {
    // Four still flames of different sizes and sway; a particle picks one at random.
    reg.add(particle("spr_red_trail", 24, 4, [](cairo_t* cr, int k) {
        // Over k = 0 to 3 the size drops from 13 to 10 and the lean goes from -0.18 to 0.18
        // radians off vertical.
        draw_flame(cr, 12, 19, 13.0 - k, -pi / 2 + (k - 1.5) * 0.12, k / 4.0);
    }));
    reg.add(particle("spr_green_leaf", 16, 4, [](cairo_t* cr, int k) {
        const Shades leaf{Rgb::hex(0xD8F79A), Rgb::hex(0x8FD957), Rgb::hex(0x3E9A3A)};
        const double a = -pi / 4 + k * pi / 2.2;
        // Starting 5.5 pixels back along the angle, half of the 11 pixel length, keeps the turning
        // leaf centred on (8, 8).
        draw_leaf(cr, 8 - std::cos(a) * 5.5, 8 - std::sin(a) * 5.5, 11.0 - (k % 2), a, leaf);
    }));
    // A spark that flares and dims over its strip.
    reg.add(particle("spr_yellow_trail", 16, 8, [](cairo_t* cr, int k) {
        const double t = k / 8.0;
        // The radius is 7 at k = 0 and 2 at k = 4; a frame 8 would be back at 7, so the strip
        // loops without a jump.
        const double r = 4.5 + 2.5 * std::cos(2 * pi * t);
        const Shades& y = shades(Hue::yellow);
        Pattern glow = radial(8, 8, 0, 8);
        glow.stop(0, y.light, 0.8).stop(1, y.base, 0);
        cairo_set_source(cr, glow.get());
        cairo_paint(cr);
        star(cr, 8, 8, r, 4, 0.3, t * pi / 2);
        set_rgb(cr, tone::white);
        cairo_fill_preserve(cr);
        set_rgb(cr, y.dark);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    }));
}

} // namespace assets::board
