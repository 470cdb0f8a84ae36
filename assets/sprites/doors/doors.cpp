// Doors: a pair of wooden leaves with iron bands that slide apart into the walls on
// either side, splitting the coloured crest painted across them. The across form (h)
// parts left and right; the upright form (v), standing between walls above and below,
// parts up and down.
#include "assets/sprites/sprites.hpp"
#include "engine/art/draw.hpp"
#include "engine/art/family.hpp"

#include <cmath>
#include <numbers>

namespace assets {

using namespace engine::art;

namespace {

// The strip's length is how long a door takes to open or close: one image per frame.
constexpr int door_frames = 8;

const Shades wood{Rgb::hex(0xB07A4A), Rgb::hex(0x8A5A34), Rgb::hex(0x5E3A22)};
const Shades iron{Rgb::hex(0x8C8C94), Rgb::hex(0x5E5E68), Rgb::hex(0x3A3A42)};

// How far each leaf has slid, eased so it starts and stops softly.
double slide(int frame) {
    const double t = static_cast<double>(frame) / (door_frames - 1);
    return 24 * (0.5 - 0.5 * std::cos(std::numbers::pi * t));
}

void shield(cairo_t* cr, double cx, double cy, double r) {
    cairo_move_to(cr, cx - r, cy - r * 0.9);
    cairo_line_to(cr, cx + r, cy - r * 0.9);
    cairo_curve_to(cr, cx + r, cy + r * 0.2, cx + r * 0.5, cy + r * 0.8, cx, cy + r * 1.2);
    cairo_curve_to(cr, cx - r * 0.5, cy + r * 0.8, cx - r, cy + r * 0.2, cx - r, cy - r * 0.9);
    cairo_close_path(cr);
}

// Swaps x and y: the upright form is the across form mirrored over the diagonal, which
// keeps the light coming from the upper left.
void transpose(cairo_t* cr) {
    cairo_matrix_t m;
    cairo_matrix_init(&m, 0, 1, 1, 0, 0, 0);
    cairo_transform(cr, &m);
}

// One leaf in the across form: `side` -1 is the left leaf, +1 the right one.
void leaf(cairo_t* cr, bool upright, int side, double off, Hue hue) {
    cairo_save(cr);
    if (upright) {
        transpose(cr);
    }
    // The leaves slide into the walls: nothing shows past the tile's edge.
    cairo_rectangle(cr, 1, 1, 62, 62);
    cairo_clip(cr);
    const double x0 = side < 0 ? 3 - off : 32 + off;
    const double w = 29;
    rounded_rect(cr, x0, 4, w, 56, 2);
    cel_part(cr, wood, outline_px * 0.8);
    cairo_save(cr);
    rounded_rect(cr, x0, 4, w, 56, 2);
    cairo_clip(cr);
    // Plank seams run the height of the leaf.
    set_rgb(cr, wood.dark.mix(tone::outline, 0.3), 0.8);
    cairo_set_line_width(cr, 1.2);
    for (const double u : {9.5, 19.5}) {
        cairo_move_to(cr, x0 + u, 4);
        cairo_line_to(cr, x0 + u, 60);
    }
    cairo_stroke(cr);
    // Iron bands, each with its rivets.
    for (const double by : {11.0, 47.0}) {
        cairo_rectangle(cr, x0 - 1, by, w + 2, 6);
        cel_part(cr, iron, outline_px * 0.6);
        for (const double u : {4.5, 14.5, 24.5}) {
            ellipse(cr, x0 + u, by + 3, 1.5, 1.5);
            set_rgb(cr, iron.light);
            cairo_fill(cr);
        }
    }
    // The crest straddles the seam between the leaves; each leaf carries its half, so
    // it is drawn upright whatever the form.
    const double cx = 32 + side * off;
    if (upright) {
        transpose(cr);
    }
    shield(cr, upright ? 32 : cx, upright ? cx - 2 : 30, 10);
    cel_part(cr, shades(hue), outline_px * 0.7);
    shield(cr, upright ? 32 : cx, upright ? cx - 3 : 29, 5);
    set_rgb(cr, shades(hue).light, 0.6);
    cairo_fill(cr);
    cairo_restore(cr);
    // The ring pull on the leaf's inner edge.
    const double px = side < 0 ? x0 + w - 5 : x0 + 5;
    ellipse(cr, px, 38, 2.6, 2.6);
    set_rgb(cr, iron.dark);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The iron rails the leaves run in, at the two ends of their travel.
void rails(cairo_t* cr, bool upright) {
    cairo_save(cr);
    if (upright) {
        transpose(cr);
    }
    for (const double ry : {1.0, 60.0}) {
        rounded_rect(cr, 1, ry, 62, 3, 1);
        cel_part(cr, iron, outline_px * 0.5);
    }
    cairo_restore(cr);
}

void draw_door(cairo_t* cr, bool upright, int frame, Hue hue) {
    const double off = slide(frame);
    rails(cr, upright);
    leaf(cr, upright, -1, off, hue);
    leaf(cr, upright, 1, off, hue);
}

void register_leaves(engine::SpriteRegistry& reg) {
    for (const bool upright : {true, false}) {
        engine::SpriteDef def;
        def.width = 64;
        def.height = 64;
        def.frames = door_frames;
        def.mask_kind = engine::MaskKind::none; // the game gives doors their tile's mask
        add_family(
            reg, upright ? "spr_door_{c}_open_v" : "spr_door_{c}_open_h", all_hues, def,
            [upright](cairo_t* cr, int frame, Hue hue) { draw_door(cr, upright, frame, hue); });
    }
}

void register_symbols(engine::SpriteRegistry& reg) {
    engine::SpriteDef def;
    def.name = "spr_cblind_doors";
    def.width = 24;
    def.height = 24;
    def.origin_x = 12;
    def.origin_y = 12;
    def.frames = 5;
    def.mask_kind = engine::MaskKind::none;
    def.draw = [](cairo_t* cr, int frame) {
        for (const Hue h : all_hues) {
            if (cblind_index(h) == frame) {
                ellipse(cr, 12, 12, 10, 10);
                set_rgb(cr, tone::outline, 0.55);
                cairo_fill(cr);
                draw_symbol(cr, symbol_for(h), 12, 12, 6, tone::white);
            }
        }
    };
    reg.add(std::move(def));
}

} // namespace

void register_doors_sprites(engine::SpriteRegistry& reg) {
    register_leaves(reg);
    register_symbols(reg);
}

} // namespace assets
