#include "assets/sprites/hud/art.hpp"
#include "assets/sprites/sprites.hpp"
#include "engine/art/draw.hpp"

#include <cmath>
#include <numbers>

// The rewind's HUD button: a wooden plaque like its neighbours, with an arrow that
// curls back on itself.
namespace assets {

using namespace engine::art;

namespace {

constexpr double pi = std::numbers::pi;

constexpr int button_w = 68;
constexpr int button_h = 58;
constexpr int press_images = 7;
constexpr int button_images = 3 + press_images; // idle, nothing to undo, hover, press

const Shades wood{Rgb::hex(0xC99A62), Rgb::hex(0x9C6B3E), Rgb::hex(0x6B4426)};
// Nothing to undo: the same plank gone grey and dull.
const Shades dull_wood{Rgb::hex(0x8F8479), Rgb::hex(0x6E655C), Rgb::hex(0x4A433D)};
const Shades brass{Rgb::hex(0xFFE7A0), Rgb::hex(0xC8963E), Rgb::hex(0x7A5424)};
const Shades dull_brass{Rgb::hex(0xB5AC98), Rgb::hex(0x8A8270), Rgb::hex(0x5C5648)};
const Rgb arrow_light = Rgb::hex(0xFFD2FA);
const Rgb arrow_base = Rgb::hex(0xE062E0);
const Rgb arrow_dull = Rgb::hex(0x9E969C);
const Rgb glow_colour = Rgb::hex(0xEE30EE);

void glow(cairo_t* cr, double cx, double cy, double r, double alpha) {
    Pattern p = radial(cx, cy, 0, r);
    p.stop(0, glow_colour, alpha).stop(1, glow_colour, 0);
    cairo_set_source(cr, p.get());
    cairo_arc(cr, cx, cy, r, 0, 2 * pi);
    cairo_fill(cr);
}

// The arrow: a ring running anticlockwise from the lower right over the top, its head
// on the left pointing down, all turned by `turn`; a dark stroke under a coloured one
// keeps the outline.
void draw_arrow(cairo_t* cr, double cx, double cy, double r, double turn, Rgb fill, Rgb light) {
    const double start = turn + 0.3 * pi;
    const double end = start - 1.35 * pi;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_new_path(cr);
    cairo_arc_negative(cr, cx, cy, r, start, end + 0.3);
    const Path ring = Path::capture(cr);
    ring.add(cr);
    set_rgb(cr, tone::outline);
    cairo_set_line_width(cr, 8.5);
    cairo_stroke(cr);
    // The head points along the ring, anticlockwise.
    const double hx = cx + r * std::cos(end);
    const double hy = cy + r * std::sin(end);
    const double tx = std::sin(end); // anticlockwise tangent
    const double ty = -std::cos(end);
    const double nx = std::cos(end);
    const double ny = std::sin(end);
    cairo_move_to(cr, hx + tx * 7, hy + ty * 7);
    cairo_line_to(cr, hx - tx * 3 + nx * 8, hy - ty * 3 + ny * 8);
    cairo_line_to(cr, hx - tx * 3 - nx * 8, hy - ty * 3 - ny * 8);
    cairo_close_path(cr);
    const Path head = Path::capture(cr);
    outline_under(cr, head, 2);
    ring.add(cr);
    set_rgb(cr, fill);
    cairo_set_line_width(cr, 4.5);
    cairo_stroke(cr);
    head.add(cr);
    set_rgb(cr, fill);
    cairo_fill(cr);
    // A thin lit edge on the outer side of the ring.
    cairo_new_path(cr);
    cairo_arc_negative(cr, cx, cy, r + 1, start - 0.9, start - 1.8);
    set_rgb(cr, light, 0.9);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void light_ring(cairo_t* cr, double cx, double cy, double r, double flash) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * pi);
    set_rgb(cr, tone::white, 0.85 * (1 - flash));
    cairo_set_line_width(cr, 4 * (1 - flash) + 1);
    cairo_stroke(cr);
}

void draw_rewind_button(cairo_t* cr, int k) {
    const bool nothing = k == 1;
    const bool lit = k >= 2;
    // The press: in and out again, the arrow winding back a full turn.
    const double press = k < 3 ? 0 : (k - 2) / static_cast<double>(press_images);
    const double sink = k < 3 ? 0 : std::sin(press * pi);
    const double dy = 3 * sink;
    const Shades plank =
        nothing ? dull_wood
        : lit ? Shades{wood.light.mix(tone::white, 0.2), wood.base.mix(wood.light, 0.3), wood.dark}
              : wood;
    hud::draw_plaque(cr, 3, 3 + dy, button_w - 6, button_h - 9, plank);
    for (const double nx : {12.0, button_w - 12.0}) {
        cel_ellipse(cr, nx, 43 + dy, 3.2, 3.2, nothing ? dull_brass : brass, 1, false);
    }
    const double cx = button_w / 2.0;
    const double cy = 26 + dy;
    if (!nothing) {
        glow(cr, cx, cy, 17 + (lit ? 4 : 0) + 6 * sink, lit ? 0.75 : 0.45);
    }
    draw_arrow(cr, cx, cy, 11, -2 * pi * press, nothing ? arrow_dull : arrow_base,
               nothing ? tone::white : arrow_light);
    if (k >= 3) {
        light_ring(cr, cx, cy, 14 + 12 * press, press);
    }
}

} // namespace

void register_rewind_sprites(engine::SpriteRegistry& reg) {
    engine::SpriteDef button = hud::picture("spr_button_rewind", button_w, button_h, button_images,
                                            0, 0, draw_rewind_button);
    button.mask_kind = engine::MaskKind::frame; // the pointer counts anywhere on the plaque
    reg.add(std::move(button));
}

} // namespace assets
