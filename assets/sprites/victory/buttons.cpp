#include "assets/sprites/hud/art.hpp"
#include "assets/sprites/victory/lettering.hpp"
#include "assets/sprites/victory/victory.hpp"
#include "engine/art/draw.hpp"

#include <cmath>
#include <numbers>

namespace assets::victory {

using namespace engine::art;

namespace {

constexpr double pi = std::numbers::pi;
constexpr int size = 110;
constexpr double c = size / 2.0;
constexpr int press_images = 8;

const Shades rim{Rgb::hex(0xB98452), Rgb::hex(0x8C5B35), Rgb::hex(0x5B3920)};

using Icon = void (*)(cairo_t*, double cx, double cy);

// Icons are white signs with the dark outline, so they read on any face colour.
void white_sign(cairo_t* cr, const Path& p) {
    outline_under(cr, p, 2.5);
    p.add(cr);
    set_rgb(cr, tone::white);
    cairo_fill(cr);
}

void replay_icon(cairo_t* cr, double cx, double cy) {
    // Most of a circle, ending in an arrowhead that points on round.
    constexpr double r = 18;
    constexpr double a0 = -0.35 * pi;
    constexpr double a1 = 1.25 * pi;
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, a0, a1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    set_rgb(cr, tone::outline);
    cairo_set_line_width(cr, 9 + 5);
    cairo_stroke_preserve(cr);
    const Path arc = Path::capture(cr);
    const double ex = cx + r * std::cos(a0);
    const double ey = cy + r * std::sin(a0);
    // The head sits at the arc's start and points against the arc's direction.
    const double tx = std::sin(a0);
    const double ty = -std::cos(a0);
    cairo_move_to(cr, ex + tx * 12, ey + ty * 12);
    cairo_line_to(cr, ex - ty * 11 - tx * 2, ey + tx * 11 - ty * 2);
    cairo_line_to(cr, ex + ty * 11 - tx * 2, ey - tx * 11 - ty * 2);
    cairo_close_path(cr);
    const Path head = Path::capture(cr);
    outline_under(cr, head, 2.5);
    arc.add(cr);
    set_rgb(cr, tone::white);
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    head.add(cr);
    cairo_fill(cr);
}

void next_icon(cairo_t* cr, double cx, double cy) {
    const double pts[][2] = {{-19, -6}, {1, -6}, {1, -17}, {21, 0}, {1, 17}, {1, 6}, {-19, 6}};
    for (const auto& p : pts) {
        cairo_line_to(cr, cx + p[0], cy + p[1]);
    }
    cairo_close_path(cr);
    white_sign(cr, Path::capture(cr));
}

void ok_icon(cairo_t* cr, double cx, double cy) {
    draw_lettering(cr, "OK", cx, cy, 70, 52,
                   {tone::white, Rgb::hex(0xF7F3EA), Rgb::hex(0xD3CBBE), tone::white});
}

// A round wooden button with a domed face. Pressing sinks the face (`sink` 0 to 1) and
// sends a ring of light out from it (`flash` 0 to 1, 0 for none).
void draw_button(cairo_t* cr, const Shades& face, Icon icon, double sink, double flash) {
    cel_ellipse(cr, c, c + 2, 48, 47, rim);
    ellipse(cr, c, c + 5, 39, 37);
    set_rgb(cr, rim.dark.mix(tone::outline, 0.5));
    cairo_fill(cr);
    const double fy = c - 1 + 4 * sink;
    const Shades pressed{face.light, face.base.mix(face.dark, 0.25 * sink), face.dark};
    cel_ellipse(cr, c, fy, 38, 36, pressed);
    icon(cr, c, fy);
    if (flash > 0) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, c, c, 40 + 13 * flash, 0, 2 * pi);
        set_rgb(cr, tone::white, 0.85 * (1 - flash));
        cairo_set_line_width(cr, 4 * (1 - flash) + 1);
        cairo_stroke(cr);
    }
}

struct Button {
    const char* idle;
    const char* press;
    Shades face;
    Icon icon;
};

const Button buttons[] = {
    {"spr_button_replay1",
     "spr_button_replay3",
     {Rgb::hex(0x9BE3FF), Rgb::hex(0x3D9FD6), Rgb::hex(0x22609E)},
     replay_icon},
    {"spr_button_next1",
     "spr_button_next3",
     {Rgb::hex(0xB8F08A), Rgb::hex(0x5DBE46), Rgb::hex(0x2E7A35)},
     next_icon},
    {"spr_button_ok1",
     "spr_button_ok3",
     {Rgb::hex(0xFFE89A), Rgb::hex(0xF2B233), Rgb::hex(0xB5701C)},
     ok_icon},
};

// The press: the face sinks within 3 images, the ring spreads, and the last image (which
// the button holds until the room changes) stays half sunk.
double press_sink(int k) {
    return k <= 2 ? k / 2.0 : 1 - 0.5 * (k - 2) / (press_images - 3.0);
}

} // namespace

void register_buttons(engine::SpriteRegistry& reg) {
    for (const Button& b : buttons) {
        const Button* btn = &b;
        // The whole square answers the pointer.
        engine::SpriteDef idle = hud::picture(b.idle, size, size, 1, c, c, [btn](cairo_t* cr, int) {
            draw_button(cr, btn->face, btn->icon, 0, 0);
        });
        idle.mask_kind = engine::MaskKind::frame;
        reg.add(std::move(idle));
        engine::SpriteDef press =
            hud::picture(b.press, size, size, press_images, c, c, [btn](cairo_t* cr, int k) {
                draw_button(cr, btn->face, btn->icon, press_sink(k),
                            k / static_cast<double>(press_images - 1));
            });
        press.mask_kind = engine::MaskKind::frame;
        reg.add(std::move(press));
    }
}

} // namespace assets::victory
