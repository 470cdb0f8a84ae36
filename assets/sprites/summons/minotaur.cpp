#include "assets/sprites/summons/cutscene_art.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assets::summons {

using namespace engine::art;

namespace {

constexpr double pi = std::numbers::pi;

// Stomping 0-23, the snort 24-34 (held on 34), the hammer raised 35-43 (held on 43), the
// blow 44-48.
constexpr int minotaur_images = 49;

const Shades fur{Rgb::hex(0xC08450), Rgb::hex(0x8E5833), Rgb::hex(0x5C3420)};
const Shades muzzle{Rgb::hex(0xF6D2AE), Rgb::hex(0xD9A07A), Rgb::hex(0xA06A4A)};
const Shades horn{tone::white, tone::bone, tone::bone_dark};
const Shades hoof{Rgb::hex(0x8A7A80), Rgb::hex(0x5E5058), Rgb::hex(0x3A3038)};
const Shades wood{Rgb::hex(0xD9A66A), Rgb::hex(0xA8733F), Rgb::hex(0x6E4626)};
const Shades iron{Rgb::hex(0xD2D8E2), Rgb::hex(0x8E98A8), Rgb::hex(0x535B6A)};
const Shades gold{Rgb::hex(0xFFF0A8), Rgb::hex(0xF2C14A), Rgb::hex(0xA87A22)};
const Shades leather{Rgb::hex(0x9A6A8A), Rgb::hex(0x6E4664), Rgb::hex(0x462A40)};

struct Pose {
    double bob = 0;    // body lift
    double lean = 0;   // the whole upper body shifted along x (negative: forward, left)
    double lift_n = 0; // near and far hoof lifted
    double lift_f = 0;
    double step = 0;     // near hoof ahead (negative) or behind
    double grip_x = 200; // where the hands hold the hammer
    double grip_y = -165;
    double angle = -60;  // the handle's direction from the grip to the head, degrees
    double head_dy = 0;  // the head lowered
    double snort = 0;    // nostrils flared, brows down
    bool fierce = false; // eyes narrowed for the blow
};

double mix(double a, double b, double t) {
    return a + (b - a) * t;
}

Pose pose_of(int k) {
    Pose p;
    if (k < 24) {
        const double a = 2 * pi * k / 24;
        p.lift_n = std::max(0.0, std::sin(a)) * 12;
        p.lift_f = std::max(0.0, -std::sin(a)) * 12;
        p.step = -8 * std::cos(a);
        p.bob = 4 * std::abs(std::sin(a));
        p.grip_y -= p.bob;
        p.angle = -60 + 4 * std::sin(a);
        p.head_dy = -2 * std::abs(std::sin(a + 0.5));
        return p;
    }
    if (k <= 34) {
        const double u = ease((k - 24) / 10.0, 0, 1);
        p.bob = -10 * u;
        p.lean = -6 * u;
        p.grip_x = mix(200, 158, u);
        p.grip_y = mix(-165, -160, u);
        p.angle = mix(-60, -120, u);
        p.head_dy = 10 * u;
        p.snort = u;
        return p;
    }
    if (k <= 43) {
        const double u = ease((k - 35) / 8.0, 0, 1);
        p.bob = mix(-10, 6, u);
        p.lean = mix(-6, 8, u);
        p.grip_x = mix(158, 176, u);
        p.grip_y = mix(-160, -262, u);
        p.angle = mix(-120, -138, u);
        p.head_dy = mix(10, -4, u);
        p.snort = 1 - u;
        p.fierce = u > 0.5;
        return p;
    }
    const double u = std::min(1.0, (k - 44) / 4.0);
    p.bob = mix(6, -16, u);
    p.lean = mix(8, -34, u);
    p.grip_x = mix(176, 120, u);
    p.grip_y = mix(-262, -110, u);
    p.angle = mix(-138, -208, u); // swung down through the front
    p.head_dy = mix(-4, 14, u);
    p.fierce = true;
    return p;
}

void hammer(cairo_t* cr, const Pose& p) {
    const double a = p.angle * pi / 180;
    const double ca = std::cos(a), sa = std::sin(a);
    const double butt_x = p.grip_x - ca * 40, butt_y = p.grip_y - sa * 40;
    const double head_x = p.grip_x + ca * 118, head_y = p.grip_y + sa * 118;
    capsule(cr, butt_x, butt_y, 7, head_x, head_y, 7);
    cel_part(cr, wood);
    cairo_save(cr);
    cairo_translate(cr, head_x, head_y);
    cairo_rotate(cr, a);
    rounded_rect(cr, -22, -40, 46, 80, 10);
    cel_part(cr, iron);
    for (const double bx : {-22.0, 14.0}) {
        rounded_rect(cr, bx, -42, 9, 84, 3);
        cel_part(cr, gold, 1.5);
    }
    cairo_restore(cr);
}

void leg(cairo_t* cr, double x, double lift, const Shades& s) {
    capsule(cr, x + 6, -80, 30, x, -34 - lift, 22);
    cel_part(cr, s);
    rounded_rect(cr, x - 24, -30 - lift, 48, 30, 9);
    cel_part(cr, hoof);
}

void draw_minotaur(cairo_t* cr, int k) {
    const Pose p = pose_of(k);
    const double bx = 222 + p.lean, by = -150 - p.bob;
    const double hx = 186 + p.lean * 1.2, hy = -254 - p.bob + p.head_dy;
    const Shades far_fur{fur.base, fur.dark, fur.dark.mix(tone::outline, 0.3)};
    // Far leg and arm, the tufted tail.
    leg(cr, 262 + p.lean * 0.3, p.lift_f, far_fur);
    capsule(cr, 296 + p.lean, by + 20, 6, 320 + p.lean, by - 30, 5);
    cel_part(cr, fur);
    cel_ellipse(cr, 322 + p.lean, by - 36, 11, 14, {fur.dark, fur.dark, tone::outline});
    capsule(cr, bx + 34, by - 52, 22, p.grip_x + 12, p.grip_y + 4, 17);
    cel_part(cr, far_fur);
    const bool hammer_behind = p.angle > -100 && p.angle < 0;
    // Body: a round barrel of a chest over a lighter belly, a belt with a gold buckle.
    cel_ellipse(cr, bx, by, 88, 92, fur);
    cel_ellipse(cr, bx - 16, by + 14, 52, 58, muzzle, 0);
    rounded_rect(cr, bx - 86, by + 40, 172, 24, 8);
    cel_part(cr, leather);
    rounded_rect(cr, bx - 32, by + 36, 30, 32, 6);
    cel_part(cr, gold);
    if (hammer_behind) { // on the shoulder, behind the head
        hammer(cr, p);
    }
    leg(cr, 186 + p.step + p.lean * 0.3, p.lift_n, fur);
    // Near arm, shoulder to the grip.
    capsule(cr, bx - 44, by - 56, 26, p.grip_x - 8, p.grip_y + 8, 19);
    cel_part(cr, fur);
    if (!hammer_behind) {
        hammer(cr, p);
    }
    for (const double d : {-8.0, 12.0}) {
        cel_ellipse(cr, p.grip_x + d * 0.6, p.grip_y + d * 0.4, 18, 16, muzzle);
    }
    // Horns: thick, curving out and up.
    for (const double s : {-1.0, 1.0}) {
        cairo_move_to(cr, hx + s * 16, hy - 36);
        cairo_curve_to(cr, hx + s * 40, hy - 50, hx + s * 56, hy - 60, hx + s * 66, hy - 84);
        cairo_curve_to(cr, hx + s * 84, hy - 56, hx + s * 70, hy - 30, hx + s * 44, hy - 18);
        cairo_close_path(cr);
        cel_part(cr, horn);
        cairo_move_to(cr, hx + s * 30, hy - 40);
        cairo_line_to(cr, hx + s * 46, hy - 24);
        set_rgb(cr, horn.dark);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    // Ears.
    for (const double s : {-1.0, 1.0}) {
        ellipse(cr, hx + s * 52, hy - 4, 16, 9);
        cel_part(cr, fur);
    }
    // The head, a forelock, the broad muzzle with a gold ring.
    cel_ellipse(cr, hx, hy, 50, 46, fur);
    for (int i = 0; i < 3; ++i) {
        ellipse(cr, hx - 12 + i * 12, hy - 42 + std::abs(i - 1) * 4, 10, 12);
    }
    cel_part(cr, {fur.base, fur.dark, fur.dark.mix(tone::outline, 0.3)});
    const double mx = hx - 44, my = hy + 26;
    cel_ellipse(cr, mx + 8, my, 34, 24, muzzle);
    for (const double d : {-11.0, 9.0}) {
        ellipse(cr, mx + d - 4, my - 2, 4 + 2 * p.snort, 6 + 2 * p.snort);
        set_rgb(cr, tone::outline);
        cairo_fill(cr);
    }
    // A wide grin under the muzzle, and the gold ring hanging between the nostrils.
    cairo_move_to(cr, mx - 22, my + 13);
    cairo_curve_to(cr, mx - 12, my + 20, mx + 8, my + 20, mx + 18, my + 12);
    set_rgb(cr, muzzle.dark.mix(tone::outline, 0.5));
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, mx - 5, my + 3, 8, 0.1 * pi, 0.9 * pi);
    set_rgb(cr, tone::outline);
    cairo_set_line_width(cr, 5.5);
    cairo_stroke_preserve(cr);
    set_rgb(cr, gold.base);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Big eyes looking ahead; the brows come down as it gets ready.
    for (const double s : {-1.0, 1.0}) {
        Eye e;
        e.cx = hx - 10 + s * 18;
        e.cy = hy - 8;
        e.rx = 11;
        e.ry = 13;
        e.open = p.fierce ? 0.7 : 1;
        e.look_x = -0.7;
        e.iris = Rgb::hex(0x7A3A1A);
        e.lid = fur.base;
        draw_eye(cr, e);
        const double drop = 6 * (p.fierce ? 1 : p.snort);
        cairo_move_to(cr, e.cx - 12, e.cy - 20 + (s < 0 ? drop : 0));
        cairo_line_to(cr, e.cx + 12, e.cy - 20 + (s > 0 ? drop : 0));
        set_rgb(cr, fur.dark.mix(tone::outline, 0.5));
        cairo_set_line_width(cr, 5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
}

} // namespace

void register_minotaur(engine::SpriteRegistry& reg) {
    reg.add(
        creature_strip("spr_summon_minotaur", 375, 400, minotaur_images, 30, 395, draw_minotaur));
}

} // namespace assets::summons
