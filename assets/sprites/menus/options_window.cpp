/*
 * Paints the options window with cairo and registers it as three sprites: the still window, its
 * opening and its closing. All three go through draw_window, which layers wood, stone, rows and
 * title from back to front, so a change there shows in each of them. The animated pictures first
 * draw the window into a group, then scale and light it as a whole. Row positions come from
 * options_layout as offsets from (ox, oy), which is also the origin given to each sprite.
 */
#include "assets/sprites/hud/art.hpp"
#include "assets/sprites/menus/menus.hpp"
#include "assets/sprites/menus/options_layout.hpp"
#include "assets/sprites/victory/lettering.hpp"
#include "engine/art/draw.hpp"

#include <array>
#include <cmath>

namespace assets::menus {

using namespace engine::art;
namespace layout = options_layout;

namespace {

constexpr int win_w = 580;
constexpr int win_h = 470;
// The window's centre in its picture: the title plaque rises above the rows.
constexpr double ox = win_w / 2.0;
constexpr double oy = 250;
constexpr int appear_images = 10;

constexpr double frame_top = 44;
// Width of wood left showing round the stone, so streaks, knots and brass have to fit within 22
// pixels of the board's edge.
constexpr double frame_inset = 22;

const Shades stone{Rgb::hex(0x4D423A), Rgb::hex(0x3B312B), Rgb::hex(0x2A221E)};
const Rgb mortar = Rgb::hex(0x160F0C);
const Rgb groove = Rgb::hex(0x1B1310);

const victory::LetterStyle label_style{Rgb::hex(0xFFF7E4), Rgb::hex(0xF0D8A6), Rgb::hex(0xC39858),
                                       Rgb::hex(0xFFFFFF)};
const victory::LetterStyle title_style{Rgb::hex(0xFFF7B8), Rgb::hex(0xFFC734), Rgb::hex(0xE07814),
                                       Rgb::hex(0xFFFDE8)};

// A fixed scatter of tones, so that no two neighbouring blocks look alike.
double scatter(int a, int b) {
    // The remainder is 0 to 10, so the tone runs from 0 to 1 in tenths: scatter(2, 1) sums to 262
    // + 71 + 34 = 367, leaves 4 and gives 0.4. It depends on row and column alone, so every redraw
    // has the same stones.
    const unsigned h = static_cast<unsigned>(a * 131 + b * 71 + a * b * 17) % 11u;
    return static_cast<double>(h) / 10.0;
}

// Dark dungeon blocks in staggered courses behind the rows.
void stone_field(cairo_t* cr, double x, double y, double w, double h) {
    rounded_rect(cr, x, y, w, h, 14);
    const Path field = Path::capture(cr);
    cairo_save(cr);
    field.add(cr);
    cairo_clip(cr);
    set_rgb(cr, mortar);
    cairo_paint(cr);
    constexpr double course = 36;
    constexpr double block = 74;
    for (int row = 0; row * course < h; ++row) {
        const double by = y + row * course;
        // Both shifts are negative, so a course begins with a block cut by the left edge and
        // leaves no gap there. The clip trims what overhangs on the right and at the bottom.
        const double shift = row % 2 == 0 ? -block / 3 : -block * 0.8;
        for (int col = 0; shift + col * block < w; ++col) {
            const double bx = x + shift + col * block;
            const double t = scatter(row, col);
            const Shades s{stone.light.mix(stone.base, 0.5 * t),
                           stone.base.mix(stone.dark, 0.4 * t), stone.dark};
            // Insetting each block by 2 pixels on every side leaves 4 pixels of the mortar painted
            // above showing between neighbours.
            rounded_rect(cr, bx + 2, by + 2, block - 4, course - 4, 5);
            Cel cel;
            cel.shadow_dx = -1.5;
            cel.shadow_dy = -2;
            cel_fill(cr, Path::capture(cr), s, cel);
        }
    }
    // The clip has to go before the border is stroked, or it would cut off the outer half of the
    // line.
    cairo_restore(cr);
    // The frame throws a soft shadow over the top of the field.
    top_shade(cr, field, y, 26, tone::outline, 0.75);
    field.add(cr);
    set_rgb(cr, tone::outline);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// The wooden frame: a thick board with knots and streaks, brass at the corners.
void wooden_frame(cairo_t* cr) {
    rounded_rect(cr, 8, frame_top, win_w - 16, win_h - frame_top - 8, 30);
    const Path board = Path::capture(cr);
    board.add(cr);
    cel_part(cr, wood);
    cairo_save(cr);
    board.add(cr);
    cairo_clip(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 1.4);
    set_rgb(cr, wood.dark, 0.45);
    // Streaks along each side, a few knots between them.
    for (int i = 0; i < 14; ++i) {
        const double along = 40 + i * 37.0;
        // Offsets of 6, 11 and 16 keep the streaks inside the 22 pixels of wood that stone_field
        // leaves uncovered.
        const double off = 6 + (i % 3) * 5.0;
        cairo_move_to(cr, along, frame_top + off);
        cairo_rel_line_to(cr, 22 + (i % 4) * 6.0, 0);
        cairo_move_to(cr, along + 12, win_h - 8 - off);
        cairo_rel_line_to(cr, 18 + (i % 3) * 7.0, 0);
    }
    for (int i = 0; i < 10; ++i) {
        const double down = frame_top + 30 + i * 39.0;
        const double off = 6 + (i % 3) * 5.0;
        cairo_move_to(cr, 8 + off, down);
        cairo_rel_line_to(cr, 0, 20 + (i % 2) * 8.0);
        cairo_move_to(cr, win_w - 8 - off, down + 10);
        cairo_rel_line_to(cr, 0, 16 + (i % 3) * 6.0);
    }
    // One stroke draws all the streaks gathered in the path, so the translucent colour does not
    // build up where any cross.
    cairo_stroke(cr);
    for (const auto& [kx, ky] : std::array<std::array<double, 2>, 3>{
             {{120, frame_top + 12}, {win_w - 19, 300}, {410, win_h - 19}}}) {
        ellipse(cr, kx, ky, 6, 3.2);
        set_rgb(cr, wood.dark, 0.7);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    for (const double sx : {24.0, win_w - 24.0}) {
        for (const double sy : {frame_top + 16, win_h - 24.0}) {
            cel_ellipse(cr, sx, sy, 5.5, 5.5, brass, 1.5);
        }
    }
}

// A sunken channel the controls of a row sit in.
void channel(cairo_t* cr, double x, double y, double w, double h, double r) {
    rounded_rect(cr, x, y, w, h, r);
    const Path p = Path::capture(cr);
    outline_under(cr, p, 1.5);
    p.add(cr);
    set_rgb(cr, groove);
    cairo_fill(cr);
    top_shade(cr, p, y, h * 0.35, tone::outline, 0.8);
}

void volume_row(cairo_t* cr, const char* label, double row) {
    const double cy = oy + row;
    victory::draw_lettering(cr, label, ox - 130, cy, 236, 58, label_style);
    const double left = ox + layout::arrow_down_x - 24;
    // The 24 pixels beyond each arrow equal the channel's corner radius, so its round ends are
    // centred on the arrows.
    const double right = ox + layout::arrow_up_x + 24;
    channel(cr, left, cy - 24, right - left, 48, 24);
    // One empty socket per tenth, where the dots will stand.
    for (int k = 1; k <= layout::dots; ++k) {
        ellipse(cr, ox + layout::dot_x0 + layout::dot_dx * k, cy, 3.5, 3.5);
        set_rgb(cr, stone.base);
        cairo_fill(cr);
    }
}

void colour_blind_row(cairo_t* cr) {
    const double cx = ox + layout::checkbox.x;
    const double cy = oy + layout::checkbox.y;
    victory::draw_lettering(cr, "Colour-blind", ox - 95, cy, 310, 58, label_style);
    channel(cr, cx - 30, cy - 30, 60, 60, 14);
    // What the option shows: each dragon colour with its own shape.
    for (std::size_t i = 0; i < dragon_hues.size(); ++i) {
        // Subtracting 1.5 centres a set of four: offsets of -87, -29, 29 and 87 pixels from ox.
        // Another number of hues needs half of one less than that number.
        const double gx = ox + (static_cast<double>(i) - 1.5) * 58;
        const double gy = oy + 120;
        cel_ellipse(cr, gx, gy, 17, 16, shades(dragon_hues[i]));
        draw_symbol(cr, symbol_for(dragon_hues[i]), gx, gy + 1, 7.5, tone::white);
    }
}

void title_plaque(cairo_t* cr) {
    rounded_rect(cr, ox - 132, 6, 264, 72, 24);
    cel_part(cr, wood);
    rounded_rect(cr, ox - 118, 16, 236, 52, 16);
    const Path inset = Path::capture(cr);
    inset.add(cr);
    set_rgb(cr, Rgb::hex(0x2E1F18));
    cairo_fill(cr);
    for (const double sx : {ox - 124, ox + 124}) {
        cel_ellipse(cr, sx, 42, 4, 4, brass, 1.2);
    }
    victory::draw_lettering(cr, "Options", ox, 38, 224, 56, title_style);
}

void draw_window(cairo_t* cr) {
    wooden_frame(cr);
    stone_field(cr, 8 + frame_inset, frame_top + frame_inset, win_w - 16 - 2 * frame_inset,
                win_h - frame_top - 8 - 2 * frame_inset);
    volume_row(cr, "Music", layout::music_row);
    volume_row(cr, "Sound", layout::sound_row);
    colour_blind_row(cr);
    // Comes last because the plaque reaches down to y 78, over the frame's top edge at 44.
    title_plaque(cr);
}

// The window at a scale about its centre, washed with warm light (0 none, 1 a glowing
// silhouette): the opening grows out of the light, the closing flares into it.
void draw_lit_window(cairo_t* cr, double scale, double light) {
    cairo_push_group(cr);
    // Scaling about (ox, oy) keeps the centre still: at 0.3 the frame's left edge moves from x 8
    // to 290 - 0.3 * 282 = 205.4. Popping the group undoes these transforms.
    cairo_translate(cr, ox, oy);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -ox, -oy);
    draw_window(cr);
    cairo_pattern_t* picture = cairo_pop_group(cr);
    cairo_set_source(cr, picture);
    cairo_paint(cr);
    if (light > 0) {
        set_rgb(cr, tone::cream, light);
        // The picture's own alpha is the mask, so the light falls on the window and not on the
        // empty canvas around it.
        cairo_mask(cr, picture);
    }
    // The popped group belongs to this function, and is released only after its last use as a
    // mask.
    cairo_pattern_destroy(picture);
}

void draw_appear(cairo_t* cr, int k) {
    const double t = k / (appear_images - 1.0);
    // Fast at first, then slowing: image 3 has t = 1/3 and ease = 5/9, so scale is about 0.69 and
    // light 0.6. Image 9 ends at scale 1 with no light, matching the still window.
    const double ease = 1 - (1 - t) * (1 - t);
    draw_lit_window(cr, 0.3 + 0.7 * ease, 0.9 * (1 - t));
}

} // namespace

// Darkens a shape from its upper edge down, fading out at top + depth; `top` should be the shape's
// own top. The clip keeps the shade inside the outline, and the caller's state is restored
// afterwards.
void top_shade(cairo_t* cr, const Path& shape, double top, double depth, Rgb colour, double alpha) {
    cairo_save(cr);
    shape.add(cr);
    cairo_clip(cr);
    Pattern shade = linear(0, top, 0, top + depth);
    shade.stop(0, colour, alpha).stop(1, colour, 0);
    cairo_set_source(cr, shade.get());
    cairo_paint(cr);
    cairo_restore(cr);
}

void register_options_window(engine::SpriteRegistry& reg) {
    // The three sprites share size and origin, so one can replace another without the window
    // shifting.
    reg.add(hud::picture("spr_options_menu", win_w, win_h, 1, ox, oy,
                         [](cairo_t* cr, int) { draw_window(cr); }));
    reg.add(hud::picture("spr_opt_win_appear", win_w, win_h, appear_images, ox, oy, draw_appear));
    reg.add(hud::picture("spr_opt_win_disappear", win_w, win_h, 1, ox, oy,
                         [](cairo_t* cr, int) { draw_lit_window(cr, 1, 0.8); }));
}

} // namespace assets::menus
