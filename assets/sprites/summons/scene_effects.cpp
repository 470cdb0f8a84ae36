/*
 * Paints the cutscene's separate effects (a sparkle, a breaking chain, steam, a gleam, fire and a
 * bottle) and defines the helpers that the creature drawings use as well. Each draw function gets
 * a cairo context and a frame number and works out its picture from that number alone.
 * register_scene_effects ties these functions to a sprite name, size, frame count and origin,
 * mostly through the same constants the drawing uses, so the two stay in step.
 */
#include "assets/sprites/summons/cutscene_art.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assets::summons {

using namespace engine::art;

namespace {

constexpr double pi = std::numbers::pi;

const Shades iron{Rgb::hex(0xD2D8E2), Rgb::hex(0x8E98A8), Rgb::hex(0x535B6A)};
const Rgb fire_core = Rgb::hex(0xFFF6C8);
const Rgb fire_mid = Rgb::hex(0xFFC040);
const Rgb fire_outer = Rgb::hex(0xF05A18);

// --- the golem's glint: a white four-pointed star, tinted when drawn ---

constexpr int sparkle_w = 96;

void draw_sparkle(cairo_t* cr, int) {
    const double c = sparkle_w / 2.0;
    soft_glow(cr, c, c, 30, tone::white, 0.7);
    twinkle(cr, c, c, 44, tone::white, 1);
}

// --- the struck chain: heavy iron links hanging from a ring to a stake ---

constexpr int chain_w = 200;
constexpr int chain_h = 340;
constexpr double chain_ox = 40;
constexpr double chain_oy = 330;
constexpr double chain_cx = 60; // from the origin
constexpr int chain_links = 6;
// Less than a link's height of 56, so neighbours overlap by 10 and seem to hook into each other.
constexpr double link_step = 46;

// One link: an iron ring seen face on, or edge on as a thick bar.
void link(cairo_t* cr, double x, double y, double angle, bool face, double crack) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    const double rx = face ? 17 : 6, ry = 28;
    ellipse(cr, 0, 0, rx, ry);
    const Path ring = Path::capture(cr);
    cairo_set_line_width(cr, face ? 16 : 12);
    ring.add(cr);
    set_rgb(cr, tone::outline);
    cairo_stroke(cr);
    ring.add(cr);
    set_rgb(cr, iron.dark);
    cairo_set_line_width(cr, face ? 11 : 8);
    cairo_stroke(cr);
    cairo_new_path(cr);
    // The arc is built under the scale but stroked after the restore. Cairo shapes its pen by the
    // transform in force at the stroke, so stroking earlier would give a line of uneven, far too
    // large width.
    cairo_save(cr);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, pi * 0.95, pi * 1.7);
    cairo_restore(cr);
    set_rgb(cr, iron.base);
    cairo_set_line_width(cr, face ? 8 : 5);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, pi * 1.1, pi * 1.45);
    cairo_restore(cr);
    set_rgb(cr, iron.light);
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    if (crack > 0) {
        soft_glow(cr, rx * 0.8, 0, 26 * crack, Rgb::hex(0xFFE8A0), 0.9);
        cairo_move_to(cr, rx - 6, -10 * crack);
        cairo_line_to(cr, rx + 2, -2);
        cairo_line_to(cr, rx - 4, 4);
        cairo_line_to(cr, rx + 4, 12 * crack);
        set_rgb(cr, tone::white);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// Frame 0 hangs still, 1 takes the blow with link 2 cracking, 2 swings back while links 2 and 3
// part, and 3 has burst, its wall ring gone.
void draw_chain(cairo_t* cr, int k) {
    cairo_translate(cr, chain_ox, chain_oy);
    const double top = -300;
    // The wall ring it hangs from and the stake it is locked to.
    const double sway = k == 1 ? 4 : k == 2 ? -3 : 0;
    if (k < 3) {
        cel_ellipse(cr, chain_cx, top, 16, 10, iron);
    }
    rounded_rect(cr, chain_cx - 22, -34, 44, 34, 6);
    cel_part(cr, {Rgb::hex(0x9A7A5A), Rgb::hex(0x6E5238), Rgb::hex(0x46321F)});
    for (int i = 0; i < chain_links; ++i) {
        const double t = (i + 0.5) / chain_links;
        double lx = chain_cx + sway * std::sin(t * pi);
        double ly = top + 20 + i * link_step;
        double angle = 0;
        if (k == 3) {
            // Burst apart: the links fly free, the upper ones up and left.
            const double spread = i - 2.5;
            // spread runs from -2.5 to 2.5, so the links part around the chain's middle. The first
            // link moves by (-45, -1), the last by (9, 29).
            lx += spread * 14 - 20 + (i % 2 == 0 ? 10 : -6);
            ly += spread * 6 + 14;
            angle = spread * 0.35 + (i % 2 == 0 ? 0.4 : -0.3);
        } else if (k == 2 && (i == 2 || i == 3)) {
            lx += i == 2 ? -8 : 8;
            angle = i == 2 ? -0.25 : 0.3;
        }
        link(cr, lx, ly, angle, i % 2 == 0, k == 1 && i == 2 ? 1 : k == 2 && i == 2 ? 0.6 : 0);
    }
    if (k >= 2) {
        // Chips of iron and sparks where the blow landed.
        for (int i = 0; i < 7; ++i) {
            // Seven angles from -162 degrees in steps of about 26, ending near -7, fan the sparks
            // over the upper half; the radius then grows from 30 to 58.
            const double a = -pi * 0.9 + i * 0.45;
            const double r = k == 2 ? 30 : 58;
            const double sx = chain_cx + std::cos(a) * r, sy = top + 132 + std::sin(a) * r * 0.8;
            soft_glow(cr, sx, sy, 14, Rgb::hex(0xFFE8A0), 0.8);
            twinkle(cr, sx, sy, 13, tone::white, 1);
        }
    }
}

// --- the minotaur's snort: puffs of steam blown out to the left ---

constexpr int steam_w = 200;
constexpr int steam_h = 100;
constexpr int steam_frames = 6;

void draw_steam(cairo_t* cr, int k) {
    // Starts at 1/6, so the first frame already shows steam. By the last, the puffs are 40, 66, 92
    // and 118 left of the origin.
    const double t = (k + 1.0) / steam_frames;
    const Shades puff{tone::white, Rgb::hex(0xE6ECF2), Rgb::hex(0xB8C4D0)};
    for (int i = 0; i < 4; ++i) {
        const double along = t * (40 + i * 26);
        const double r = 6 + t * (10 + i * 3);
        const double px = steam_w - 20 - along;
        const double py = steam_h / 2.0 + (i % 2 == 0 ? -1 : 1) * (4 + t * 10) * (i > 0 ? 1 : 0);
        ellipse(cr, px, py, r, r * 0.85);
        const Path p = Path::capture(cr);
        cairo_save(cr);
        set_rgb(cr, puff.dark, 0.8);
        p.add(cr);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        cairo_restore(cr);
        cel_fill(cr, p, puff, cel_for_ellipse(px, py, r, r * 0.85));
    }
}

// --- the gleam on the raised hammer ---

constexpr int gleam_w = 160;
constexpr int gleam_frames = 10;

void draw_gleam(cairo_t* cr, int k) {
    const double c = gleam_w / 2.0;
    if (k == gleam_frames - 2) { // the last twinkle
        twinkle(cr, c, c, 34, tone::white, 1);
        return;
    }
    const double t = static_cast<double>(k) / (gleam_frames - 1);
    // Reaches 1 at t = 0.625, so from frame 6 on the stars stop growing and their (1 - ... * t)
    // factors shrink them, while the ring widens and fades out.
    const double grow = std::sin(std::min(1.0, t * 1.6) * pi / 2);
    soft_glow(cr, c, c, 30 + 40 * grow, Rgb::hex(0xFFF2B0), 0.8 - 0.3 * t);
    cairo_arc(cr, c, c, 20 + 50 * t, 0, 2 * pi);
    set_rgb(cr, tone::white, 0.8 * (1 - t));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, c, c);
    cairo_rotate(cr, t * 0.6);
    twinkle(cr, 0, 0, 20 + 52 * grow * (1 - 0.35 * t), tone::white, 1);
    cairo_rotate(cr, pi / 4);
    twinkle(cr, 0, 0, 10 + 24 * grow * (1 - 0.4 * t), Rgb::hex(0xFFF2B0), 0.9);
    cairo_restore(cr);
}

// --- fire: drawn additively, so dark is nothing and bright is light ---

// A flame shape around (x, y): round at the back, a licking tip towards angle 0.
void flame_blob(cairo_t* cr, double x, double y, double len, double r, double flick) {
    cairo_move_to(cr, x + len, y + flick);
    cairo_curve_to(cr, x + len * 0.4, y - r * 0.3 + flick, x + r * 0.3, y - r, x - r * 0.4, y - r);
    cairo_curve_to(cr, x - r * 1.3, y - r, x - r * 1.3, y + r, x - r * 0.4, y + r);
    cairo_curve_to(cr, x + r * 0.3, y + r, x + len * 0.4, y + r * 0.3 + flick, x + len, y + flick);
    cairo_close_path(cr);
}

// Smaller, brighter flames go over larger ones, each set back towards the round end, so the
// hottest part sits there and the tip stays orange. For len 26 and r 13 the core has len 11.7 and
// r 5.2.
void layered_flame(cairo_t* cr, double x, double y, double len, double r, double flick) {
    flame_blob(cr, x, y, len, r, flick);
    set_rgb(cr, fire_outer, 0.85);
    cairo_fill(cr);
    flame_blob(cr, x - r * 0.15, y, len * 0.75, r * 0.7, flick * 0.7);
    set_rgb(cr, fire_mid, 0.95);
    cairo_fill(cr);
    flame_blob(cr, x - r * 0.3, y, len * 0.45, r * 0.4, flick * 0.4);
    set_rgb(cr, fire_core);
    cairo_fill(cr);
}

constexpr int kindle_w = 96;
constexpr int kindle_frames = 7;

// A flame growing in the mouth: five flickers, a flare, then a wide burst.
void draw_kindle(cairo_t* cr, int k) {
    const double c = kindle_w / 2.0;
    const double big = k == 5 ? 1.3 : k == 6 ? 1.6 : 1.0;
    soft_glow(cr, c, c, 26 * big, fire_mid, 0.6);
    cairo_save(cr);
    cairo_translate(cr, c, c);
    cairo_rotate(cr, -pi / 2 + 0.25 * std::sin(k * 1.9)); // tips licking upwards
    layered_flame(cr, 0, 0, 26 * big, 13 * big, 3 * std::sin(k * 2.3));
    cairo_restore(cr);
}

constexpr int breath_w = 280;
constexpr int breath_h = 120;
// Kept off the right edge because the flame's round back reaches some 41 pixels behind the mouth
// at its fattest (r = 38); there is room for 54.
constexpr double breath_ox = 226; // the mouth, on the right
constexpr int breath_frames = 4;

void draw_breath(cairo_t* cr, int k) {
    const double y = breath_h / 2.0;
    const bool dying = k == breath_frames - 1;
    const double len = dying ? 90 : 190 + 12 * std::sin(k * 2.1);
    const double r = dying ? 20 : 34 + 4 * std::cos(k * 1.7);
    cairo_save(cr);
    cairo_translate(cr, breath_ox - len * 0.5, y);
    cairo_scale(cr, 1, 0.45);
    soft_glow(cr, 0, 0, len * 0.5, fire_mid, 0.45);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, breath_ox, y);
    cairo_scale(cr, -1, 1); // licking to the left
    layered_flame(cr, 0, 0, len, r, (k - 1) * 5.0);
    for (int i = 0; i < 3 && !dying; ++i) {
        // With x mirrored, a larger value lies further left, so the loose flames fly 10 pixels
        // further from the mouth per frame.
        const double at = 50 + i * 42 + 10 * k;
        layered_flame(cr, at, (i - 1) * 16 + 5 * std::sin(k + i), 34, 9, 2);
    }
    cairo_restore(cr);
}

constexpr int tongue_w = 72;
constexpr int tongue_h = 48;

void draw_tongue(cairo_t* cr, int) {
    // Its round head towards angle 0, the way it flies, the tip licking behind.
    cairo_translate(cr, tongue_w / 2.0 + 12, tongue_h / 2.0);
    cairo_scale(cr, -1, 1);
    layered_flame(cr, 0, 0, 44, 13, 0);
}

// --- the bottle the salamander brings ---

constexpr int bottle_w = 200;
constexpr int bottle_h = 240;
constexpr int bottle_frames = 8;
constexpr double bottle_cx = bottle_w / 2.0;
constexpr double bottle_cy = 140; // middle of the belly

// Scales about the belly's middle, so the flash and the bottle line up. Cairo's save and restore
// do not touch the current path, so it survives the restore and is captured under the canvas's own
// transform.
Path flask(cairo_t* cr, double scale) {
    cairo_save(cr);
    cairo_translate(cr, bottle_cx, bottle_cy);
    cairo_scale(cr, scale, scale);
    cairo_move_to(cr, -18, -78);
    cairo_line_to(cr, -18, -52);
    cairo_curve_to(cr, -18, -44, -62, -36, -62, 6);
    cairo_curve_to(cr, -62, 50, -34, 62, 0, 62);
    cairo_curve_to(cr, 34, 62, 62, 50, 62, 6);
    cairo_curve_to(cr, 62, -36, 18, -44, 18, -52);
    cairo_line_to(cr, 18, -78);
    cairo_close_path(cr);
    cairo_restore(cr);
    return Path::capture(cr);
}

// The flash: the bottle's shape as pure light, with rays.
void draw_bottle_flash(cairo_t* cr, int) {
    soft_glow(cr, bottle_cx, bottle_cy - 10, 110, tone::white, 0.8);
    for (int i = 0; i < 12; ++i) {
        const double a = i * pi / 6 + 0.13;
        cairo_move_to(cr, bottle_cx + std::cos(a - 0.05) * 60,
                      bottle_cy - 10 + std::sin(a - 0.05) * 60);
        cairo_line_to(cr, bottle_cx + std::cos(a) * 112, bottle_cy - 10 + std::sin(a) * 112);
        cairo_line_to(cr, bottle_cx + std::cos(a + 0.05) * 60,
                      bottle_cy - 10 + std::sin(a + 0.05) * 60);
        cairo_close_path(cr);
    }
    set_rgb(cr, tone::white, 0.7);
    cairo_fill(cr);
    const Path p = flask(cr, 1.12);
    p.add(cr);
    set_rgb(cr, tone::white);
    cairo_fill(cr);
}

void draw_big_bottle(cairo_t* cr, int k) {
    // Divided by the frame count so that the loop closes: frame 8 would be t = 1, where the slosh
    // is back at frame 0.
    const double t = static_cast<double>(k) / bottle_frames;
    const Shades glass{Rgb::hex(0xF4FBFC), Rgb::hex(0xC9E0E6), Rgb::hex(0x8DADB9)};
    const Shades cork{Rgb::hex(0xE3B27A), Rgb::hex(0xB57F4C), Rgb::hex(0x7A4F2C)};
    const Shades& ink = shades(Hue::red);
    const Path body = flask(cr, 1);
    rounded_rect(cr, bottle_cx - 26, bottle_cy - 92, 52, 16, 6);
    const Path lip = Path::capture(cr);
    cairo_move_to(cr, bottle_cx - 16, bottle_cy - 90);
    cairo_line_to(cr, bottle_cx - 19, bottle_cy - 116);
    cairo_curve_to(cr, bottle_cx - 18, bottle_cy - 126, bottle_cx + 18, bottle_cy - 126,
                   bottle_cx + 19, bottle_cy - 116);
    cairo_line_to(cr, bottle_cx + 16, bottle_cy - 90);
    cairo_close_path(cr);
    const Path plug = Path::capture(cr);
    for (const Path* p : {&body, &lip, &plug}) {
        outline_under(cr, *p);
    }
    Cel round = cel_for_ellipse(bottle_cx, bottle_cy, 62, 62);
    round.light_rx = 0;
    cel_fill(cr, body, glass, round);
    // The ink, sloshing gently.
    cairo_save(cr);
    body.add(cr);
    cairo_clip(cr);
    const double tilt = 6 * std::sin(2 * pi * t);
    const double level = bottle_cy - 18;
    cairo_move_to(cr, bottle_cx - 70, level - tilt);
    // The surface tips by up to 6 at the sides, with a ripple of 2 on top. It runs to 70 each way,
    // past the belly's 62, and the clip trims it.
    for (double x = -70; x <= 70; x += 5) {
        cairo_line_to(cr, bottle_cx + x, level + tilt * x / 70 + 2 * std::sin(x / 9 + 2 * pi * t));
    }
    cairo_line_to(cr, bottle_cx + 70, bottle_cy + 70);
    cairo_line_to(cr, bottle_cx - 70, bottle_cy + 70);
    cairo_close_path(cr);
    Pattern fill = linear(0, level - 6, 0, bottle_cy + 62);
    fill.stop(0, ink.light).stop(0.3, ink.base).stop(1, ink.dark);
    cairo_set_source(cr, fill.get());
    cairo_fill(cr);
    cairo_restore(cr);
    cel_fill(cr, lip, glass, cel_for_ellipse(bottle_cx, bottle_cy - 84, 26, 8));
    cel_fill(cr, plug, cork, cel_for_ellipse(bottle_cx, bottle_cy - 106, 18, 16));
    // A window glint, and a sparkle running along it.
    cairo_new_path(cr);
    cairo_arc(cr, bottle_cx, bottle_cy + 4, 46, pi * 1.05, pi * 1.42);
    set_rgb(cr, tone::white, 0.9);
    cairo_set_line_width(cr, 7);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // Follows the glint's arc from its lower end. The star is smallest, 6, at frame 0 and largest,
    // 14, at frame 4, which softens the jump back to the start.
    const double a = pi * (1.05 + 0.37 * t);
    twinkle(cr, bottle_cx + std::cos(a) * 46, bottle_cy + 4 + std::sin(a) * 46,
            6 + 8 * std::sin(t * pi), tone::white, 1);
}

} // namespace

// draw sees (ox, oy) as its (0, 0), the same point the sprite gets as its origin. The lambda
// copies its captures, so it does not depend on this call's arguments.
engine::SpriteDef creature_strip(const char* name, int w, int h, int frames, double ox, double oy,
                                 void (*draw)(cairo_t*, int)) {
    return engine::unmasked_sprite(name, w, h, frames, ox, oy, [draw, ox, oy](cairo_t* cr, int k) {
        cairo_translate(cr, ox, oy);
        draw(cr, k);
    });
}

// Outlines two circles joined by their common tangents. b is the angle from the axis to the
// tangent points: a right angle for equal radii, acos(0.1) or about 84 degrees for radii 19 and 14
// set 50 apart. If one circle holds the other, the clamp makes b 0 or pi and the larger circle
// alone remains. The floor on d avoids dividing by zero when the centres coincide.
void capsule(cairo_t* cr, double x0, double y0, double r0, double x1, double y1, double r1) {
    const double dx = x1 - x0, dy = y1 - y0;
    const double d = std::max(1e-6, std::hypot(dx, dy));
    const double a = std::atan2(dy, dx);
    const double b = std::acos(std::clamp((r0 - r1) / d, -1.0, 1.0));
    // Without this, cairo_arc would draw a line from the end of an earlier shape. That shape stays
    // in the path, so capsules can be added to others.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x1, y1, r1, a - b, a + b);
    cairo_arc(cr, x0, y0, r0, a + b, a - b + 2 * pi);
    cairo_close_path(cr);
}

// Drops any path under construction and leaves the gradient as the source, so set the colour again
// afterwards. The alpha falls to 0 at r, so the disc shows no edge.
void soft_glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
    Pattern p = radial(cx, cy, 0, r);
    p.stop(0, c, alpha).stop(1, c, 0);
    cairo_set_source(cr, p.get());
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * pi);
    cairo_fill(cr);
}

// Each curve runs from one tip to the next with its control points just 0.16 * r from the centre,
// which pulls the sides in and leaves thin points. Like soft_glow, it replaces the current path.
void twinkle(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - r);
    for (int i = 0; i < 4; ++i) {
        const double a = -pi / 2 + i * pi / 2;
        const double n = a + pi / 2;
        const double w = r * 0.16;
        cairo_curve_to(cr, cx + std::cos(a) * w, cy + std::sin(a) * w, cx + std::cos(n) * w,
                       cy + std::sin(n) * w, cx + std::cos(n) * r, cy + std::sin(n) * r);
    }
    cairo_close_path(cr);
    set_rgb(cr, c, alpha);
    cairo_fill(cr);
}

// A smoothstep from 0 at a to 1 at b, level at both ends and clamped outside them: ease(0.25, 0,
// 1) is 0.15625. a and b must differ, or it divides by zero.
double ease(double t, double a, double b) {
    const double u = std::clamp((t - a) / (b - a), 0.0, 1.0);
    return u * u * (3 - 2 * u);
}

void register_scene_effects(engine::SpriteRegistry& reg) {
    using engine::unmasked_sprite;
    const double sc = sparkle_w / 2.0;
    reg.add(unmasked_sprite("spr_summon_golem_se", sparkle_w, sparkle_w, 1, sc, sc, draw_sparkle));
    // The 4 has no constant: it must match the frames 0 to 3 that draw_chain tells apart.
    reg.add(unmasked_sprite("spr_summon_m_chains", chain_w, chain_h, 4, chain_ox, chain_oy,
                            draw_chain));
    reg.add(unmasked_sprite("spr_summon_m_steam", steam_w, steam_h, steam_frames, steam_w - 20.0,
                            steam_h / 2.0, draw_steam));
    const double gc = gleam_w / 2.0;
    reg.add(unmasked_sprite("spr_summon_m_se", gleam_w, gleam_w, gleam_frames, gc, gc, draw_gleam));
    const double kc = kindle_w / 2.0;
    reg.add(unmasked_sprite("spr_summon_sl_fire1", kindle_w, kindle_w, kindle_frames, kc, kc,
                            draw_kindle));
    reg.add(unmasked_sprite("spr_summon_sl_fire2", breath_w, breath_h, breath_frames, breath_ox,
                            breath_h / 2.0, draw_breath));
    reg.add(unmasked_sprite("spr_summon_sl_fire3", tongue_w, tongue_h, 1, tongue_w / 2.0,
                            tongue_h / 2.0, draw_tongue));
    reg.add(unmasked_sprite("spr_summon_sl_se1", bottle_w, bottle_h, 1, bottle_cx, bottle_cy,
                            draw_bottle_flash));
    reg.add(unmasked_sprite("spr_summon_sl_bottle", bottle_w, bottle_h, bottle_frames, bottle_cx,
                            bottle_cy, draw_big_bottle));
}

} // namespace assets::summons
