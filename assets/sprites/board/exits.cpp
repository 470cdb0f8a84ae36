/*
 * Paints the glowing exit wells, the splash burst and the colour-blind symbols with cairo, and
 * hands them to the sprite registry. The drawing functions are passed over as callbacks: the wells
 * and bursts once per dragon hue through add_family, the symbols as one sprite whose frame picks
 * the hue. Layers go down back to front, so the order of the blocks decides what covers what.
 * Filling or stroking uses up cairo's current path, which is why shapes that need both an outline
 * and a fill are captured first and added again.
 */
#include "assets/sprites/board/board.hpp"
#include "engine/art/draw.hpp"
#include "engine/art/family.hpp"

#include <cmath>
#include <numbers>

namespace assets::board {

using namespace engine::art;

namespace {

constexpr double pi = std::numbers::pi;

// Seen from a little above the floor: a round stone well of coloured light, its rim a
// ring of blocks with a gem of the colour at each quarter.
void draw_exit(cairo_t* cr, Hue hue) {
    const Shades& s = shades(hue);
    constexpr double cx = 32;
    constexpr double cy = 31;
    constexpr double rx = 28.5;
    constexpr double ry = 26.0;
    // Light spilling onto the floor around it.
    Pattern glow = radial(cx, cy + 2, 18, 32);
    // The outer stop has zero alpha, so painting the whole surface leaves no visible edge where
    // the glow ends.
    glow.stop(0, s.light, 0.55).stop(1, s.base, 0);
    cairo_set_source(cr, glow.get());
    cairo_paint(cr);
    // The rim's side, showing its depth.
    ellipse(cr, cx, cy + 3, rx, ry);
    const Path side = Path::capture(cr);
    outline_under(cr, side);
    side.add(cr);
    set_rgb(cr, tone::stone_dark);
    cairo_fill(cr);
    // The rim's top.
    ellipse(cr, cx, cy, rx, ry);
    cel_part(cr, {tone::stone_light, tone::stone_base, tone::stone_dark});
    // Joints between the blocks.
    constexpr double irx = rx - 7.5;
    constexpr double iry = ry - 7.0;
    for (int i = 0; i < 10; ++i) {
        // The half step puts joints at 18, 54, 90 degrees and so on, so the gems at 45, 135, 225
        // and 315 sit between them.
        const double a = 2 * pi * (i + 0.5) / 10;
        cairo_move_to(cr, cx + std::cos(a) * irx, cy + std::sin(a) * iry);
        cairo_line_to(cr, cx + std::cos(a) * rx, cy + std::sin(a) * ry);
    }
    set_rgb(cr, tone::stone_dark.mix(tone::outline, 0.3));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // The glowing pool inside.
    ellipse(cr, cx, cy, irx, iry);
    const Path pool = Path::capture(cr);
    outline_under(cr, pool, 1.2);
    Pattern light = radial(cx, cy, 1, irx);
    light.stop(0, tone::white).stop(0.3, s.light).stop(0.75, s.base).stop(1, s.dark);
    pool.add(cr);
    cairo_set_source(cr, light.get());
    cairo_fill(cr);
    // A swirl of three arms.
    cairo_save(cr);
    // The clip trims the arms' round ends: the last point lies at radius 20.5, and half the line
    // width takes it to 21.6, past the pool's 21.
    pool.add(cr);
    cairo_clip(cr);
    for (int arm = 0; arm < 3; ++arm) {
        const double a0 = 2 * pi * arm / 3;
        cairo_new_sub_path(cr);
        for (int i = 0; i <= 16; ++i) {
            const double t = i / 16.0;
            const double a = a0 + t * 2.6;
            const double r = 2.5 + t * (irx - 3);
            // Scaling by iry / irx flattens the spiral to the pool's own proportions.
            cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r * iry / irx);
        }
        set_rgb(cr, s.light.mix(tone::white, 0.4), 0.8);
        cairo_set_line_width(cr, 2.2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    // Lifts the clip; without this the gems, which lie outside the pool, would be cut away.
    cairo_restore(cr);
    // Gems on the rim.
    for (int i = 0; i < 4; ++i) {
        const double a = pi / 2 * i + pi / 4;
        const double gx = cx + std::cos(a) * (rx - 3.6);
        const double gy = cy + std::sin(a) * (ry - 3.4);
        regular_polygon(cr, gx, gy, 3.6, 4);
        cel_part(cr, s, outline_px * 0.6);
    }
    star(cr, cx, cy, 4.5, 4, 0.3);
    set_rgb(cr, tone::white, 0.9);
    cairo_fill(cr);
}

void draw_cblind(cairo_t* cr, int frame) {
    for (const Hue h : dragon_hues) {
        // A frame that matches no hue's index stays empty.
        if (cblind_index(h) == frame) {
            draw_symbol(cr, symbol_for(h), 32, 32, 10, tone::white);
        }
    }
}

// A one-shot burst: a blob of colour pops, a ring races outwards, droplets fly off and
// end as sparkles still faintly there on the last frame. Drawn around the tile's centre
// at (64, 64) of a 128 frame.
void draw_splash(cairo_t* cr, int frame, Hue hue) {
    const Shades& s = shades(hue);
    // Runs from 0 to 1 over 16 frames, so the divisor must stay one below the frame count set in
    // register_exits.
    const double t = frame / 15.0;
    constexpr double c = 64;
    if (frame < 5) {
        // The square root makes the blob grow fast and then slow: radius 12 on frame 0, 20 on
        // frame 1, 28 on frame 4.
        const double r = 12 + 16 * std::sqrt(frame / 4.0);
        const double a = frame < 3 ? 1.0 : 1.0 - (frame - 2) * 0.35;
        ellipse(cr, c, c, r, r * 0.92);
        const Path blob = Path::capture(cr);
        // Outline and fill are drawn opaque into a group and faded together, so the outline does
        // not show through the fill at 0.65 and 0.3 alpha.
        cairo_push_group(cr);
        outline_under(cr, blob);
        Pattern fill = radial(c - r * 0.2, c - r * 0.25, 0, r * 1.1);
        fill.stop(0, tone::white).stop(0.35, s.light).stop(0.8, s.base).stop(1, s.dark);
        blob.add(cr);
        cairo_set_source(cr, fill.get());
        cairo_fill(cr);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, a);
    }
    const double ring = 16 + 44 * std::sqrt(t);
    if (frame >= 2 && frame < 13) {
        ellipse(cr, c, c, ring, ring * 0.92);
        set_rgb(cr, s.light, 0.9 * (1 - t));
        cairo_set_line_width(cr, 7 * (1 - t));
        cairo_stroke(cr);
    }
    const double fade = 1 - 0.7 * t;
    for (int i = 0; i < 10; ++i) {
        const double a = 2 * pi * i / 10 + 0.3 * (i % 2);
        // The farthest droplets end 58 pixels out, where a sparkle of size 5.3 still just fits the
        // 64 from centre to edge.
        const double dist = (6 + (i % 3) * 4) + 44 * std::sqrt(t);
        const double x = c + std::cos(a) * dist;
        // The last term lifts droplets in an arc, 0 at both ends and 16 pixels at t = 0.5.
        const double y = c + std::sin(a) * dist * 0.92 - 16 * t * (1 - t) * 4;
        const double r = (4 + (i % 2) * 1.5) * (1 - 0.6 * t);
        if (frame < 11) {
            ellipse(cr, x, y, r, r);
            const Path drop = Path::capture(cr);
            outline_under(cr, drop, 1.2);
            drop.add(cr);
            set_rgb(cr, i % 2 ? s.base : s.light);
            cairo_fill(cr);
        } else {
            star(cr, x, y, r * 2.4, 4, 0.3, t);
            set_rgb(cr, s.light.mix(tone::white, 0.5), fade);
            cairo_fill(cr);
        }
    }
}

} // namespace

void register_exits(engine::SpriteRegistry& reg) {
    engine::SpriteDef tile;
    tile.width = 64;
    tile.height = 64;
    add_family(reg, "spr_exit_{c}", dragon_hues, tile,
               [](cairo_t* cr, int, Hue hue) { draw_exit(cr, hue); });

    engine::SpriteDef splash;
    splash.width = 128;
    splash.height = 128;
    splash.frames = 16;
    // With this origin the frame's centre at 64 lands on 32, the middle of the tile.
    splash.origin_x = 32; // the tile's top-left corner
    splash.origin_y = 32;
    splash.mask_kind = engine::MaskKind::none;
    add_family(reg, "spr_{c}_splash", dragon_hues, splash, draw_splash);

    engine::SpriteDef cb;
    cb.name = "spr_cblind_exit";
    cb.width = 64;
    cb.height = 64;
    cb.frames = 4;
    // Unlike the splash, the origin here is the symbol's own centre.
    cb.origin_x = 32;
    cb.origin_y = 32;
    cb.mask_kind = engine::MaskKind::none;
    cb.draw = draw_cblind;
    reg.add(std::move(cb));
}

} // namespace assets::board
