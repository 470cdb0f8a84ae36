#include "assets/sprites/ink/ink.hpp"
#include "assets/sprites/sprites.hpp"
#include "engine/art/draw.hpp"
#include "engine/art/family.hpp"

#include <cmath>
#include <numbers>

namespace assets {

namespace ink {

using namespace engine::art;

namespace {

constexpr double pi = std::numbers::pi;

constexpr int sparkle_frames = 6;

// A glowing four-pointed star that breathes and turns, with two small twinkles circling
// it; centred in its tile, since the sparkle flies by its tile's corner.
void draw_sparkle(cairo_t* cr, int frame, Hue hue) {
    const Shades& s = shades(hue);
    const double t = frame / static_cast<double>(sparkle_frames);
    constexpr double c = 32;
    const double pulse = 0.5 + 0.5 * std::cos(2 * pi * t);
    Pattern glow = radial(c, c, 2, 22 + 3 * pulse);
    glow.stop(0, tone::white, 0.95).stop(0.3, s.light, 0.75).stop(1, s.base, 0);
    cairo_set_source(cr, glow.get());
    cairo_paint(cr);
    star(cr, c, c, 14 + 3 * pulse, 4, 0.28, t * 0.25);
    const Path big = Path::capture(cr);
    outline_under(cr, big, 1.0);
    big.add(cr);
    Pattern fill = radial(c, c, 0, 16);
    fill.stop(0, tone::white).stop(0.45, s.light.mix(tone::white, 0.5)).stop(1, s.light);
    cairo_set_source(cr, fill.get());
    cairo_fill(cr);
    for (int i = 0; i < 2; ++i) {
        const double a = 2 * pi * (t + i * 0.5);
        const double r = 3 + 1.5 * std::sin(2 * pi * (t + i * 0.25));
        star(cr, c + std::cos(a) * 17, c + std::sin(a) * 13, r, 4, 0.3);
        set_rgb(cr, tone::white, 0.9);
        cairo_fill(cr);
    }
}

constexpr int blob_frames = 6;
constexpr double blob_half = 24;

// A fat drop of ink that wobbles as it is carried; the pointer is at its middle.
void draw_blob(cairo_t* cr, int frame, Hue hue) {
    const Shades& s = shades(hue);
    const double t = frame / static_cast<double>(blob_frames);
    const double squash = 1 + 0.07 * std::sin(2 * pi * t);
    constexpr double c = blob_half;
    const double rx = 12.5 * squash;
    const double ry = 12.5 / squash;
    const double cy = c + 2;
    // The drop: round below, drawn up into a soft tip.
    cairo_move_to(cr, c, cy - ry - 8);
    cairo_curve_to(cr, c + 4, cy - ry - 2, c + rx, cy - ry * 0.6, c + rx, cy);
    cairo_curve_to(cr, c + rx, cy + ry * 0.75, c + rx * 0.55, cy + ry, c, cy + ry);
    cairo_curve_to(cr, c - rx * 0.55, cy + ry, c - rx, cy + ry * 0.75, c - rx, cy);
    cairo_curve_to(cr, c - rx, cy - ry * 0.6, c - 4, cy - ry - 2, c, cy - ry - 8);
    cairo_close_path(cr);
    const Path drop = Path::capture(cr);
    outline_under(cr, drop);
    Cel cel = cel_for_ellipse(c, cy, rx, ry);
    cel_fill(cr, drop, s, cel);
    ellipse(cr, c - rx * 0.42, cy - ry * 0.35, 2.6, 3.6);
    set_rgb(cr, tone::white, 0.9);
    cairo_fill(cr);
    ellipse(cr, c + rx * 0.35, cy + ry * 0.45, 1.4, 1.4);
    cairo_fill(cr);
}

constexpr int splash_frames = 10;
constexpr double splash_half = 48;

// A splat: a flat puddle spreads and thins while drops fly out and shrink away.
void draw_splash(cairo_t* cr, int frame, Hue hue) {
    const Shades& s = shades(hue);
    const double t = frame / static_cast<double>(splash_frames - 1);
    constexpr double c = splash_half;
    const double fade = 1 - t * t;
    // The puddle, lobed like spilt ink.
    const double r = 10 + 14 * std::sqrt(t);
    cairo_new_path(cr);
    for (int i = 0; i <= 48; ++i) {
        const double a = 2 * pi * i / 48;
        const double lobe = 1 + 0.16 * std::sin(a * 7 + 1.3) + 0.08 * std::sin(a * 3);
        cairo_line_to(cr, c + std::cos(a) * r * lobe, c + std::sin(a) * r * lobe * 0.9);
    }
    cairo_close_path(cr);
    const Path puddle = Path::capture(cr);
    cairo_push_group(cr);
    outline_under(cr, puddle, 1.4);
    cel_fill(cr, puddle, s, cel_for_ellipse(c, c, r, r * 0.9));
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, fade);
    // Drops fly out on arcs and shrink.
    for (int i = 0; i < 8; ++i) {
        const double a = 2 * pi * i / 8 + 0.35 * (i % 2);
        const double dist = r + 6 + 26 * t * (0.8 + 0.1 * (i % 3));
        const double dr = (3.8 - (i % 2)) * (1 - 0.75 * t);
        const double x = c + std::cos(a) * dist;
        const double y = c + std::sin(a) * dist * 0.9 - 10 * t * (1 - t);
        ellipse(cr, x, y, dr, dr);
        const Path d = Path::capture(cr);
        outline_under(cr, d, 1.0);
        d.add(cr);
        set_rgb(cr, i % 2 ? s.base : s.light, 0.4 + 0.6 * fade);
        cairo_fill(cr);
    }
}

// A strip of `frames` square images of `size` pixels, drawn around (origin, origin);
// masks come from the types.
engine::SpriteDef strip(int size, int frames, double origin) {
    engine::SpriteDef def;
    def.width = size;
    def.height = size;
    def.frames = frames;
    def.origin_x = origin;
    def.origin_y = origin;
    def.mask_kind = engine::MaskKind::none;
    return def;
}

} // namespace

void register_effects(engine::SpriteRegistry& reg) {
    add_family(reg, "spr_sparkle_{c}", dragon_hues, strip(64, sparkle_frames, 0), draw_sparkle);
    add_family(reg, "spr_blob_{c}", dragon_hues,
               strip(2 * static_cast<int>(blob_half), blob_frames, blob_half), draw_blob);
    add_family(reg, "spr_ink_splash_{c}", dragon_hues,
               strip(2 * static_cast<int>(splash_half), splash_frames, splash_half), draw_splash);
}

} // namespace ink

void register_ink_sprites(engine::SpriteRegistry& reg) {
    ink::register_bottles(reg);
    ink::register_effects(reg);
}

} // namespace assets
