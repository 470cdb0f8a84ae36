#include "assets/sprites/terrain/terrain.hpp"
#include "engine/art/draw.hpp"

#include <array>
#include <cmath>
#include <numbers>

// Single tiles that are not auto-tiled: the blocking tile, the tower's wall and the
// water gates let into a wall.

namespace assets::terrain {

using namespace engine::art;

namespace {

constexpr double pi = std::numbers::pi;

namespace stone {
constexpr Rgb top = Rgb::hex(0xC9C2B8);
constexpr Rgb light = Rgb::hex(0xE6E0D6);
constexpr Rgb front = Rgb::hex(0x8F867B);
constexpr Rgb dark = Rgb::hex(0x665E55);
constexpr Rgb slate_top = Rgb::hex(0x8A8697);
constexpr Rgb slate_light = Rgb::hex(0xAEAABA);
constexpr Rgb slate_front = Rgb::hex(0x5E5A6B);
constexpr Rgb iron = Rgb::hex(0x9D9AA8);
constexpr Rgb iron_dark = Rgb::hex(0x4E4B5A);
constexpr Rgb water = Rgb::hex(0x2F7ED0);
constexpr Rgb water_light = Rgb::hex(0xC8ECFF);
constexpr Rgb gloom = Rgb::hex(0x1C2431);
} // namespace stone

void stroke(cairo_t* cr, Rgb c, double width, double alpha = 1) {
    set_rgb(cr, c, alpha);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// A rounded block seen from a little above the front: an outlined body, its front
// face, and the top face over it.
void block(cairo_t* cr, double x, double y, double w, double h, double face, Rgb top, Rgb light,
           Rgb front) {
    rounded_rect(cr, x, y, w, h, 7);
    const Path body = Path::capture(cr);
    outline_under(cr, body);
    body.add(cr);
    set_rgb(cr, front);
    cairo_fill(cr);
    rounded_rect(cr, x, y, w, h - face, 7);
    set_rgb(cr, light);
    cairo_fill(cr);
    rounded_rect(cr, x + 1.5, y + 2, w - 1.5, h - face - 2, 6);
    set_rgb(cr, top);
    cairo_fill(cr);
}

// The blocking tile: a squat slate block barred by a cross of iron. Image 1 is the one
// the game shows; image 0 is the bare block.
void draw_deny(cairo_t* cr, int frame) {
    constexpr double face = 14;
    block(cr, 4, 4, 56, 57, face, stone::slate_top, stone::slate_light, stone::slate_front);
    // Rivets along the front.
    for (const double x : {14.0, 32.0, 50.0}) {
        ellipse(cr, x, 61 - face / 2, 2, 2);
        set_rgb(cr, stone::slate_light);
        cairo_fill(cr);
    }
    if (frame == 0) {
        return;
    }
    for (const double s : {1.0, -1.0}) {
        cairo_move_to(cr, 32 - 17 * s, 13);
        cairo_line_to(cr, 32 + 17 * s, 41);
        stroke(cr, tone::outline, 8.5);
    }
    for (const double s : {1.0, -1.0}) {
        cairo_move_to(cr, 32 - 17 * s, 13);
        cairo_line_to(cr, 32 + 17 * s, 41);
        stroke(cr, stone::iron, 5);
        cairo_move_to(cr, 32 - 16 * s, 12.5);
        cairo_line_to(cr, 32 + 15 * s, 38);
        stroke(cr, stone::slate_light.mix(tone::white, 0.5), 1.4);
    }
    for (const auto& p :
         std::array<std::array<double, 2>, 5>{{{15, 13}, {49, 13}, {15, 41}, {49, 41}, {32, 27}}}) {
        ellipse(cr, p[0], p[1], 3.2, 3.2);
        const Path bolt = Path::capture(cr);
        fill_outlined(cr, bolt, stone::iron, 1.2);
    }
}

// The tower's wall: a round stone pillar, so the tiles beside an orb read as solid.
void draw_tower_wall(cairo_t* cr, int) {
    constexpr double cx = 32;
    constexpr double rx = 26;
    constexpr double ry = 15;
    constexpr double top_y = 20;
    constexpr double foot_y = 46;
    // The body: the top ellipse swept down to the foot.
    cairo_save(cr);
    cairo_translate(cr, cx, top_y);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, pi, 2 * pi);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, foot_y);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, pi);
    cairo_restore(cr);
    cairo_close_path(cr);
    const Path body = Path::capture(cr);
    outline_under(cr, body);
    body.add(cr);
    Pattern side = linear(cx - rx, 0, cx + rx, 0);
    side.stop(0, stone::front).stop(0.35, stone::top).stop(1, stone::dark);
    cairo_set_source(cr, side.get());
    cairo_fill(cr);
    // Courses of stone round the shaft.
    cairo_save(cr);
    body.add(cr);
    cairo_clip(cr);
    for (int course = 1; course <= 3; ++course) {
        const double y = top_y + course * (foot_y - top_y) / 3.5;
        cairo_save(cr);
        cairo_translate(cr, cx, y);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, 0.05, pi - 0.05);
        cairo_restore(cr);
        stroke(cr, stone::dark, 1.3);
        for (int j = 0; j < 3; ++j) {
            const double a = pi * (0.25 + 0.25 * j) + (course % 2) * 0.35;
            const double jx = cx + std::cos(a) * rx;
            cairo_move_to(cr, jx, y + std::sin(a) * ry);
            cairo_line_to(cr, jx, y + std::sin(a) * ry - (foot_y - top_y) / 3.5);
        }
        stroke(cr, stone::dark, 1.1, 0.8);
    }
    cairo_restore(cr);
    // The top: a solid cap of four stones.
    ellipse(cr, cx, top_y, rx, ry);
    set_rgb(cr, stone::light);
    cairo_fill(cr);
    ellipse(cr, cx + 0.8, top_y + 1.2, rx - 1.4, ry - 1.4);
    set_rgb(cr, stone::top);
    cairo_fill(cr);
    for (int i = 0; i < 4; ++i) {
        const double a = pi / 2 * i + 0.5;
        cairo_move_to(cr, cx + std::cos(a) * 5, top_y + std::sin(a) * 3);
        cairo_line_to(cr, cx + std::cos(a) * (rx - 1), top_y + std::sin(a) * (ry - 1));
    }
    ellipse(cr, cx, top_y, 5, 3);
    stroke(cr, stone::front, 1.3);
}

// A gate let into the front of a wall, where water runs in. Image 0 stands alone,
// 1 is a row's left end, 2 its right end, 3 a middle piece: a row shares one opening
// whose bars and sill run on from piece to piece.
void draw_water_gate(cairo_t* cr, int frame) {
    const bool open_right = frame == 1 || frame == 3;
    const bool open_left = frame == 2 || frame == 3;
    const double x0 = open_left ? -2 : 11;
    const double x1 = open_right ? 66 : 53;
    constexpr double y0 = 24;
    constexpr double y1 = 60;
    // The opening: an arch when alone, a lintel along a row.
    if (!open_left && !open_right) {
        cairo_move_to(cr, x0, y1);
        cairo_line_to(cr, x0, y0 + 10);
        cairo_arc(cr, 32, y0 + 10, 21, pi, 2 * pi);
        cairo_line_to(cr, x1, y1);
    } else {
        cairo_move_to(cr, x0, y1);
        cairo_line_to(cr, x0, y0);
        cairo_line_to(cr, x1, y0);
        cairo_line_to(cr, x1, y1);
    }
    cairo_close_path(cr);
    const Path hole = Path::capture(cr);
    outline_under(cr, hole);
    hole.add(cr);
    Pattern dark = linear(0, y0, 0, y1);
    dark.stop(0, stone::gloom).stop(1, stone::water.mix(stone::gloom, 0.4));
    cairo_set_source(cr, dark.get());
    cairo_fill(cr);
    // A lintel of stone over a row's opening.
    if (open_left || open_right) {
        cairo_rectangle(cr, x0, y0 - 7, x1 - x0, 7);
        const Path lintel = Path::capture(cr);
        fill_outlined(cr, lintel, stone::front, 1.4);
    }
    // Bars every 11 pixels, in the same places on every piece, and a cross bar.
    cairo_save(cr);
    hole.add(cr);
    cairo_clip(cr);
    for (double bx = 5.5; bx < 64; bx += 10.66) {
        cairo_move_to(cr, bx, y0 - 12);
        cairo_line_to(cr, bx, y1);
        stroke(cr, tone::outline, 4.4);
        cairo_move_to(cr, bx, y0 - 12);
        cairo_line_to(cr, bx, y1);
        stroke(cr, stone::iron, 2.4);
    }
    cairo_move_to(cr, -4, y0 + 11);
    cairo_line_to(cr, 68, y0 + 11);
    stroke(cr, tone::outline, 4.4);
    cairo_move_to(cr, -4, y0 + 11);
    cairo_line_to(cr, 68, y0 + 11);
    stroke(cr, stone::iron, 2.4);
    cairo_restore(cr);
    // Water spilling over the sill and down onto the pool below, whose bank takes the
    // tile under the gate's upper part.
    cairo_rectangle(cr, x0, y1 - 4, x1 - x0, 4);
    set_rgb(cr, stone::water_light, 0.9);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_rectangle(cr, x0 + 1, y1, x1 - x0 - 2, 40);
    cairo_clip(cr);
    Pattern fall = linear(0, y1, 0, y1 + 22);
    fall.stop(0, stone::water_light, 0.85)
        .stop(0.7, stone::water_light, 0.5)
        .stop(1, tone::white, 0);
    cairo_rectangle(cr, x0, y1, x1 - x0, 22);
    cairo_set_source(cr, fall.get());
    cairo_fill(cr);
    for (double wx = 2; wx < 64; wx += 5.33) {
        const double len = 10 + std::fmod(wx * 7.3, 8);
        cairo_move_to(cr, wx, y1);
        cairo_line_to(cr, wx + 0.6, y1 + len);
        stroke(cr, tone::white, 1.2, 0.7);
    }
    // Foam where it lands.
    for (double fx = 3; fx < 64; fx += 6) {
        ellipse(cr, fx, y1 + 19 + std::fmod(fx * 3.7, 3), 3.2, 2);
    }
    set_rgb(cr, tone::white, 0.75);
    cairo_fill(cr);
    cairo_restore(cr);
}

engine::SpriteDef tile_def(const char* name, int frames, engine::SpriteDrawFn draw) {
    engine::SpriteDef def;
    def.name = name;
    def.width = 64;
    def.height = 64;
    def.frames = frames;
    def.draw = std::move(draw);
    return def;
}

} // namespace

void register_pieces(engine::SpriteRegistry& reg) {
    reg.add(tile_def("spr_deny", 2, draw_deny));
    reg.add(tile_def("spr_tower_wall", 1, draw_tower_wall));
    engine::SpriteDef gate = tile_def("spr_water_gate", 4, draw_water_gate);
    gate.height = 96; // its water falls onto the tile below
    gate.mask_kind = engine::MaskKind::rect;
    gate.mask = {0, 0, 63, 63};
    reg.add(std::move(gate));
}

} // namespace assets::terrain
