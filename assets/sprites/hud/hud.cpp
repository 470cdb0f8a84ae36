#include "assets/sprites/hud/art.hpp"
#include "assets/sprites/sprites.hpp"
#include "engine/art/draw.hpp"

#include <algorithm>
#include <cmath>

namespace assets {

using namespace engine::art;

namespace {

// The HUD column: 168 pixels wide, repeated every 64 pixels down the room.
constexpr int column_width = 168;
constexpr int tile_height = 64;
constexpr double trim_width = 12;

// A small fixed scatter so that neighbouring stones differ a little.
double stone_shade(int row, int col) {
    const unsigned h = static_cast<unsigned>(row * 7919 + col * 104729) % 97u;
    return static_cast<double>(h) / 96.0;
}

// Dark dungeon stone in two courses a tile, with a wooden trim along the board side.
// The courses repeat every 32 pixels, so the tiles join without a seam.
void draw_column_tile(cairo_t* cr, int) {
    const Rgb mortar = Rgb::hex(0x120D0B);
    const Shades stone{Rgb::hex(0x3D332D), Rgb::hex(0x2C2420), Rgb::hex(0x211A17)};
    set_rgb(cr, mortar);
    cairo_paint(cr);
    const double stones_right = column_width - trim_width;
    constexpr double stone_w = 52;
    for (int row = 0; row < 2; ++row) {
        const double y = row * 32.0;
        const double shift = row == 0 ? 0 : -stone_w / 2;
        for (int col = 0; shift + col * stone_w < stones_right; ++col) {
            const double x0 = std::max(0.0, shift + col * stone_w) + 1.5;
            const double x1 = std::min(stones_right, shift + (col + 1) * stone_w) - 1.5;
            if (x1 - x0 < 4) {
                continue;
            }
            const double t = stone_shade(row, col);
            const Shades s{stone.light.mix(stone.base, t * 0.4),
                           stone.base.mix(stone.dark, t * 0.5), stone.dark};
            rounded_rect(cr, x0, y + 1.5, x1 - x0, 29, 4);
            const Path p = Path::capture(cr);
            Cel cel;
            cel.shadow_dx = -1.5;
            cel.shadow_dy = -2;
            cel_fill(cr, p, s, cel);
            // Worn top edge catching a little light.
            cairo_move_to(cr, x0 + 3, y + 3.5);
            cairo_line_to(cr, x1 - 3, y + 3.5);
            set_rgb(cr, s.light.mix(tone::white, 0.08), 0.6);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
    }
    // The trim: a dark beam with a brass stud in every tile, outlined towards the board.
    const double tx = stones_right;
    cairo_rectangle(cr, tx, 0, trim_width - outline_px, tile_height);
    Pattern wood = linear(tx, 0, tx + trim_width, 0);
    wood.stop(0, Rgb::hex(0x2A1A12)).stop(0.35, Rgb::hex(0x6B4329)).stop(1, Rgb::hex(0x3E2617));
    cairo_set_source(cr, wood.get());
    cairo_fill(cr);
    cairo_rectangle(cr, column_width - outline_px, 0, outline_px, tile_height);
    set_rgb(cr, tone::outline);
    cairo_fill(cr);
    cel_ellipse(cr, tx + (trim_width - outline_px) / 2, 32, 2.6, 2.6,
                {Rgb::hex(0xFFE7A0), Rgb::hex(0xC8963E), Rgb::hex(0x7A5424)}, 1, false);
}

// A dragon's three-toed print: gold, silver, then plain stone once both are lost.
void draw_footprint(cairo_t* cr, int frame) {
    static const Shades none{Rgb::hex(0x8E847C), Rgb::hex(0x6A625C), Rgb::hex(0x4A4440)};
    const Shades& s = frame == 0   ? hud::metal_shades(hud::Metal::gold)
                      : frame == 1 ? hud::metal_shades(hud::Metal::silver)
                                   : none;
    constexpr double cx = 24;
    // The heel pad, wider at the front.
    cairo_move_to(cr, cx, 41);
    cairo_curve_to(cr, cx - 14, 41, cx - 15, 27, cx - 9, 23);
    cairo_curve_to(cr, cx - 4, 20, cx + 4, 20, cx + 9, 23);
    cairo_curve_to(cr, cx + 15, 27, cx + 14, 41, cx, 41);
    cairo_close_path(cr);
    const Path heel = Path::capture(cr);
    // Three toes fanned out, each with a claw.
    struct Toe {
        double x, y, angle;
    };
    static constexpr Toe toes[] = {{cx - 13, 13, -0.45}, {cx, 8, 0}, {cx + 13, 13, 0.45}};
    for (const Toe& t : toes) {
        const double dx = std::sin(t.angle);
        const double dy = -std::cos(t.angle);
        cairo_move_to(cr, t.x + dx * 6.5 - dy * 1.6, t.y + dy * 6.5 + dx * 1.6);
        cairo_line_to(cr, t.x + dx * 11, t.y + dy * 11);
        cairo_line_to(cr, t.x + dx * 6.5 + dy * 1.6, t.y + dy * 6.5 - dx * 1.6);
        cairo_close_path(cr);
        fill_outlined(cr, Path::capture(cr), s.light.mix(tone::white, 0.4), 1.2);
    }
    for (const Toe& t : toes) {
        ellipse(cr, t.x, t.y, 4.6, 6.2);
        const Path toe = Path::capture(cr);
        outline_under(cr, toe);
        cel_fill(cr, toe, s, cel_for_ellipse(t.x, t.y, 4.6, 6.2));
    }
    outline_under(cr, heel);
    cel_fill(cr, heel, s, cel_for_ellipse(cx, 31, 13, 10));
}

// The two limit stars beside the counter: 0 gold, 1 silver. The game darkens them by
// tinting when their limit is lost.
void draw_moves_star(cairo_t* cr, int frame) {
    hud::draw_rating_star(cr, 16, 16, 13.5, frame == 0 ? hud::Metal::gold : hud::Metal::silver);
}

} // namespace

void register_hud_sprites(engine::SpriteRegistry& reg) {
    reg.add(hud::picture("spr_menu_black", column_width, tile_height, 1, 0, 0, draw_column_tile));
    // Both hang from the point the counter gives them, centred across.
    reg.add(hud::picture("spr_menu_moves_footprint", 48, 44, 3, 24, 0, draw_footprint));
    reg.add(hud::picture("spr_menu_moves_star", 32, 32, 2, 16, 0, draw_moves_star));
}

} // namespace assets
