#include "assets/sprites/sprites.hpp"
#include "engine/art/draw.hpp"

#include <cmath>
#include <numbers>

// The golem's block and the aiming pointers' lights.

namespace assets {

using namespace engine::art;

namespace {

constexpr double pi = std::numbers::pi;
constexpr int tile = 64;

const Shades mossy_stone{Rgb::hex(0xA9A89A), Rgb::hex(0x7D7C70), Rgb::hex(0x4F4E47)};
const Shades moss{Rgb::hex(0xA6D36A), Rgb::hex(0x6FA040), Rgb::hex(0x416B25)};
const Rgb rune_glow = Rgb::hex(0xF4B8FF);

// The block's silhouette: a chunky slab, slightly wider at the foot.
void block_shape(cairo_t* cr) {
    cairo_move_to(cr, 10, 6);
    cairo_curve_to(cr, 22, 3, 42, 3, 54, 6);
    cairo_curve_to(cr, 59, 7, 60, 11, 60, 16);
    cairo_line_to(cr, 61, 52);
    cairo_curve_to(cr, 61, 58, 58, 61, 52, 61);
    cairo_line_to(cr, 12, 61);
    cairo_curve_to(cr, 6, 61, 3, 58, 3, 52);
    cairo_line_to(cr, 4, 16);
    cairo_curve_to(cr, 4, 11, 5, 7, 10, 6);
    cairo_close_path(cr);
}

// The joints between the front's stones; the glow shines through them too.
void seams(cairo_t* cr) {
    cairo_move_to(cr, 6, 41);
    cairo_curve_to(cr, 20, 43, 40, 39, 59, 42);
    cairo_move_to(cr, 24, 23);
    cairo_line_to(cr, 23, 41);
    cairo_move_to(cr, 40, 42);
    cairo_line_to(cr, 41, 59);
}

void draw_golem_wall(cairo_t* cr, int) {
    block_shape(cr);
    const Path block = Path::capture(cr);
    outline_under(cr, block, 2);
    Cel cel;
    cel.shadow_dx = -3;
    cel.shadow_dy = -4;
    cel_fill(cr, block, mossy_stone, cel);

    // The top face, lit from above, over the front of the slab.
    cairo_move_to(cr, 10, 6);
    cairo_curve_to(cr, 22, 3, 42, 3, 54, 6);
    cairo_curve_to(cr, 58, 7, 60, 11, 60, 16);
    cairo_curve_to(cr, 60, 20, 56, 21, 52, 21);
    cairo_line_to(cr, 12, 21);
    cairo_curve_to(cr, 7, 21, 4, 20, 4, 16);
    cairo_curve_to(cr, 4, 11, 6, 7, 10, 6);
    cairo_close_path(cr);
    const Path top = Path::capture(cr);
    top.add(cr);
    set_rgb(cr, mossy_stone.light);
    cairo_fill(cr);
    ellipse(cr, 20, 11, 8, 3);
    set_rgb(cr, tone::white, 0.35);
    cairo_fill(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 6, 21.5);
    cairo_line_to(cr, 58, 21.5);
    set_rgb(cr, mossy_stone.dark);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);

    // The courses of the stone on the front.
    cairo_set_line_width(cr, 1.6);
    seams(cr);
    cairo_move_to(cr, 50, 48);
    cairo_line_to(cr, 54, 53);
    cairo_stroke(cr);
    set_rgb(cr, mossy_stone.light, 0.6);
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, 6, 43.5);
    cairo_curve_to(cr, 20, 45.5, 40, 41.5, 59, 44.5);
    cairo_stroke(cr);

    // The golem's mark, lit from within.
    regular_polygon(cr, 42, 31, 6.5, 4);
    set_rgb(cr, mossy_stone.dark);
    cairo_fill(cr);
    regular_polygon(cr, 42, 31, 3.5, 4);
    set_rgb(cr, rune_glow);
    cairo_fill(cr);

    // Moss on the top, spilling over the front edge, and a patch near the foot.
    cairo_new_path(cr);
    ellipse(cr, 20, 9, 11, 4.5);
    ellipse(cr, 44, 8, 7, 3.5);
    cairo_move_to(cr, 8, 19);
    cairo_curve_to(cr, 12, 16, 24, 16, 30, 19);
    cairo_curve_to(cr, 30, 24, 27, 27, 25, 23);
    cairo_curve_to(cr, 23, 29, 19, 29, 18, 23);
    cairo_curve_to(cr, 15, 26, 10, 25, 8, 19);
    cairo_close_path(cr);
    const Path tufts = Path::capture(cr);
    outline_under(cr, tufts, 1.5);
    cel_fill(cr, tufts, moss, cel_for_ellipse(20, 14, 14, 8));
    cel_ellipse(cr, 9, 53, 4, 5, moss, 1.5, false);
    cel_ellipse(cr, 55, 57, 4, 2.5, moss, 1.5, false);
}

// The block's outline as a soft band, white, tinted by the button under the wall.
void draw_wall_glow_under(cairo_t* cr, int) {
    block_shape(cr);
    cairo_set_line_width(cr, 6);
    set_rgb(cr, tone::white, 0.55);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    set_rgb(cr, tone::white, 0.9);
    cairo_stroke(cr);
}

// The light that seeps out through the seams and from under the block.
void draw_wall_glow_over(cairo_t* cr, int) {
    Pattern p = radial(32, 56, 0, 34);
    p.stop(0, tone::white, 0.8).stop(1, tone::white, 0);
    cairo_set_source(cr, p.get());
    cairo_paint(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    set_rgb(cr, tone::white, 0.7);
    cairo_set_line_width(cr, 2.5);
    seams(cr);
    cairo_stroke(cr);
}

// A free cell's light: a soft rounded square, white, drawn at a quarter of its size.
constexpr int square_w = 256;
void draw_light_square(cairo_t* cr, int) {
    constexpr double c = square_w / 2.0;
    Pattern p = radial(c, c, 0, c * 1.2);
    p.stop(0, tone::white, 0.05).stop(0.6, tone::white, 0.25).stop(1, tone::white, 0.55);
    rounded_rect(cr, 16, 16, square_w - 32, square_w - 32, 40);
    cairo_set_source(cr, p.get());
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 8);
    set_rgb(cr, tone::white, 0.8);
    cairo_stroke(cr);
}

// The ring round every chain while the minotaur aims: a bright band fading both ways.
constexpr int ring_w = 128;
void draw_lighting_ring(cairo_t* cr, int) {
    constexpr double c = ring_w / 2.0;
    Pattern p = radial(c, c, 34, 62);
    p.stop(0, tone::white, 0).stop(0.45, tone::white, 1).stop(1, tone::white, 0);
    cairo_set_source(cr, p.get());
    cairo_arc(cr, c, c, 62, 0, 2 * pi);
    cairo_fill(cr);
    for (int i = 0; i < 8; ++i) {
        const double a = 2 * pi * i / 8 + pi / 8;
        star(cr, c + std::cos(a) * 47, c + std::sin(a) * 47, i % 2 == 0 ? 5 : 3.5, 4, 0.35);
    }
    set_rgb(cr, tone::white);
    cairo_fill(cr);
}

} // namespace

void register_summon_effects_sprites(engine::SpriteRegistry& reg) {
    using engine::unmasked_sprite;
    reg.add(unmasked_sprite("spr_golem_wall", tile, tile, 1, 0, 0, draw_golem_wall));
    reg.add(unmasked_sprite("spr_golem_wall_glow1", tile, tile, 1, 0, 0, draw_wall_glow_under));
    reg.add(unmasked_sprite("spr_golem_wall_glow2", tile, tile, 1, 0, 0, draw_wall_glow_over));
    reg.add(unmasked_sprite("spr_light_square1", square_w, square_w, 1, square_w / 2.0,
                            square_w / 2.0, draw_light_square));
    reg.add(unmasked_sprite("spr_lighting_ring", ring_w, ring_w, 1, ring_w / 2.0, ring_w / 2.0,
                            draw_lighting_ring));
}

} // namespace assets
