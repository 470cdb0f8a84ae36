/*
 * Draws the options window's controls with cairo and registers them as sprites. Registration binds
 * a draw function to each sprite, with the tile size, image count and a centred origin; the image
 * index passed to that function then picks the state, such as lit, ticked or pressed. The Back
 * button's two sprites share one painter, steered by a sink and a flash amount instead of an
 * index. Shapes are laid down back to front, so the order of the calls decides what covers what.
 */
#include "assets/sprites/hud/art.hpp"
#include "assets/sprites/menus/menus.hpp"
#include "assets/sprites/victory/lettering.hpp"
#include "engine/art/draw.hpp"

#include <numbers>

namespace assets::menus {

using namespace engine::art;

namespace {

constexpr double pi = std::numbers::pi;

const Shades lit_brass{Rgb::hex(0xFFFBE6), Rgb::hex(0xFFD76A), Rgb::hex(0xC98A2A)};
// White and greys only: the game tints each dot by its place in the row.
const Shades white_dot{Rgb::hex(0xFFFFFF), Rgb::hex(0xDCDCDC), Rgb::hex(0x9A9A9A)};
const Shades back_face{Rgb::hex(0xFFA08C), Rgb::hex(0xD9564A), Rgb::hex(0x93302C)};

// --- volume arrow: points left, the up arrows are drawn mirrored ---
constexpr int arrow_w = 40;
constexpr int arrow_h = 44;

void draw_arrow(cairo_t* cr, int frame) {
    constexpr double cy = arrow_h / 2.0;
    if (frame == 1) {
        // The glow goes down before the arrow, which then covers its bright middle.
        Pattern glow = radial(arrow_w / 2.0, cy, 2, 21);
        glow.stop(0, Rgb::hex(0xFFE48A), 0.8).stop(1, Rgb::hex(0xFFB030), 0);
        cairo_set_source(cr, glow.get());
        cairo_paint(cr);
    }
    cairo_move_to(cr, 8, cy);
    cairo_line_to(cr, 30, cy - 14);
    cairo_line_to(cr, 30, cy + 14);
    cairo_close_path(cr);
    // Rounded corners: the stroke of the outline pass is round-joined.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cel_part(cr, frame == 1 ? lit_brass : brass, 2.5);
}

// --- volume dot: frame k is the (k + 1)-th dot of a row, a little bigger each step ---
constexpr int dot_size = 18;
// Equals options_layout::dots, a separate constant, so a change to the row's length has to be made
// in both.
constexpr int dot_frames = 10;

void draw_dot(cairo_t* cr, int k) {
    constexpr double c = dot_size / 2.0;
    // Radii run from 4.6 for k = 0 to 7.3 for k = 9, which leaves 1.7 pixels between the largest
    // dot and the edge of its 18-pixel tile.
    const double r = 4.6 + 0.3 * k;
    cel_ellipse(cr, c, c, r, r, white_dot, 1.5);
    ellipse(cr, c - r * 0.35, c - r * 0.4, r * 0.28, r * 0.2);
    set_rgb(cr, tone::white);
    cairo_fill(cr);
}

// --- colour-blind checkbox: 0 empty, 1 ticked ---
constexpr int box_size = 48;

void draw_checkbox(cairo_t* cr, int frame) {
    rounded_rect(cr, 5, 5, 38, 38, 9);
    cel_part(cr, wood);
    rounded_rect(cr, 11, 11, 26, 26, 5);
    // Kept as a Path because cairo_fill clears the current path, and the same inset is needed
    // again for the shade and the rim.
    const Path inset = Path::capture(cr);
    inset.add(cr);
    set_rgb(cr, tone::bone);
    cairo_fill(cr);
    top_shade(cr, inset, 11, 9, tone::bone_dark, 1);
    inset.add(cr);
    set_rgb(cr, tone::outline);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    if (frame == 1) {
        // The long arm ends at x = 38, past the inset's right edge at 37, so the tick deliberately
        // overlaps the wooden frame.
        cairo_move_to(cr, 13, 24);
        cairo_line_to(cr, 21, 33);
        cairo_line_to(cr, 38, 10);
        const Path tick = Path::capture(cr);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        tick.add(cr);
        set_rgb(cr, tone::outline);
        // Width 10 under the green stroke of width 6 leaves a 2-pixel outline on both sides.
        cairo_set_line_width(cr, 10);
        cairo_stroke(cr);
        tick.add(cr);
        set_rgb(cr, Rgb::hex(0x5DBE46));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        cairo_move_to(cr, 14, 23);
        cairo_line_to(cr, 20, 29.5);
        set_rgb(cr, Rgb::hex(0xB8F08A));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

// --- Back: a pill-shaped wooden button with a red face, a return arrow and its word ---
constexpr int back_w = 150;
constexpr int back_h = 66;
constexpr int back_press_images = 6;

// Both outlines are drawn before either white part; otherwise the head's outline would cut a dark
// line across the place where the shaft joins it.
void return_arrow(cairo_t* cr, double cx, double cy) {
    cairo_move_to(cr, cx - 5, cy - 7);
    cairo_line_to(cr, cx + 3, cy - 7);
    // The arc starts at cy + 1.5 - 8.5 = cy - 7 and ends at cy + 10, the heights of the two
    // straight runs, so the bend joins them without a step.
    cairo_arc(cr, cx + 3, cy + 1.5, 8.5, -pi / 2, pi / 2);
    cairo_line_to(cr, cx - 7, cy + 10);
    const Path shaft = Path::capture(cr);
    cairo_move_to(cr, cx - 16, cy - 7);
    cairo_line_to(cr, cx - 5, cy - 16);
    cairo_line_to(cr, cx - 5, cy + 2);
    cairo_close_path(cr);
    const Path head = Path::capture(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    shaft.add(cr);
    set_rgb(cr, tone::outline);
    cairo_set_line_width(cr, 5 + 2 * outline_px);
    cairo_stroke(cr);
    outline_under(cr, head);
    shaft.add(cr);
    set_rgb(cr, tone::white);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    head.add(cr);
    cairo_fill(cr);
}

// `sink` 0 to 1 lowers and darkens the face; `flash` 0 to 1 spreads a light rim (0 none).
void draw_back(cairo_t* cr, double sink, double flash) {
    rounded_rect(cr, 4, 5, back_w - 8, back_h - 9, (back_h - 9) / 2.0);
    cel_part(cr, wood);
    // The dark well behind the face spans y 12 to 58. The face is 44 high: at rest it covers 9 to
    // 53 and shows 5 pixels of well below, fully sunk it covers 12 to 56 and shows 2.
    rounded_rect(cr, 11, 12, back_w - 22, back_h - 20, (back_h - 20) / 2.0);
    set_rgb(cr, wood.dark.mix(tone::outline, 0.5));
    cairo_fill(cr);
    const double fy = 9 + 3 * sink;
    const Shades face{back_face.light, back_face.base.mix(back_face.dark, 0.3 * sink),
                      back_face.dark};
    rounded_rect(cr, 11, fy, back_w - 22, back_h - 22, (back_h - 22) / 2.0);
    cel_part(cr, face, 1.5);
    // The arrow and the word take their height from the face, so they sink with it.
    const double cy = fy + (back_h - 22) / 2.0;
    return_arrow(cr, 40, cy);
    victory::draw_lettering(cr, "Back", 92, cy, 86, 46,
                            {tone::white, Rgb::hex(0xF7F3EA), Rgb::hex(0xD3CBBE), tone::white});
    if (flash > 0) {
        // The rim grows outwards by up to 5 pixels while it thins and fades; at flash 1 its alpha
        // is 0, so the last image shows none.
        const double grow = 5 * flash;
        rounded_rect(cr, 4 - grow, 5 - grow, back_w - 8 + 2 * grow, back_h - 9 + 2 * grow,
                     (back_h - 9) / 2.0 + grow);
        set_rgb(cr, tone::white, 0.85 * (1 - flash));
        cairo_set_line_width(cr, 1 + 3 * (1 - flash));
        cairo_stroke(cr);
    }
}

// The face goes down within two images and comes half way back on the last, which the
// button holds until the window closes.
double back_sink(int k) {
    // For six images the sinks are 0, 0.5, 1, 0.83, 0.67 and 0.5. The divisor is the last index,
    // 5, minus the 2 where the face is lowest, so the last image lands on 0.5 whatever the count
    // above three.
    return k <= 2 ? k / 2.0 : 1 - 0.5 * (k - 2) / (back_press_images - 3.0);
}

engine::SpriteDef button_sprite(const char* name, int frames, engine::SpriteDrawFn draw) {
    engine::SpriteDef d =
        hud::picture(name, back_w, back_h, frames, back_w / 2.0, back_h / 2.0, std::move(draw));
    // Set after hud::picture, whose sprites have no collision box of their own; the arrow and the
    // checkbox get theirs the same way, while the dots stay without.
    d.mask_kind = engine::MaskKind::frame;
    return d;
}

} // namespace

void register_options_controls(engine::SpriteRegistry& reg) {
    engine::SpriteDef arrow = hud::picture("spr_vol_arrow", arrow_w, arrow_h, 2, arrow_w / 2.0,
                                           arrow_h / 2.0, draw_arrow);
    arrow.mask_kind = engine::MaskKind::frame;
    reg.add(std::move(arrow));
    reg.add(hud::picture("spr_volume_dot", dot_size, dot_size, dot_frames, dot_size / 2.0,
                         dot_size / 2.0, draw_dot));
    engine::SpriteDef box = hud::picture("spr_colorblind_checkbox", box_size, box_size, 2,
                                         box_size / 2.0, box_size / 2.0, draw_checkbox);
    box.mask_kind = engine::MaskKind::frame;
    reg.add(std::move(box));
    reg.add(button_sprite("spr_button_back1", 1, [](cairo_t* cr, int) { draw_back(cr, 0, 0); }));
    // Image 0 has sink 0 and flash 0, the same drawing as spr_button_back1, so going from one
    // sprite to the other shows no jump.
    reg.add(button_sprite("spr_button_back3", back_press_images, [](cairo_t* cr, int k) {
        draw_back(cr, back_sink(k), k / static_cast<double>(back_press_images - 1));
    }));
}

} // namespace assets::menus
