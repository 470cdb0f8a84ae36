#include "assets/sprites/scenery/scenery.hpp"
#include "engine/art/draw.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assets::scenery {

using namespace engine::art;

namespace {

constexpr double pi = std::numbers::pi;
constexpr double tau = 2 * pi;

// Light sources are 64 × 64 and stand on their tile; the light is at its middle.
constexpr int tile = 64;

// Crystals and mushrooms are drawn in near-white greys so that the tint the game
// gives them becomes their colour, shading and all.
constexpr Shades pale{Rgb::hex(0xFFFFFF), Rgb::hex(0xDCDCE4), Rgb::hex(0xA4A4B4)};
constexpr Shades iron{Rgb::hex(0x7A7482), Rgb::hex(0x56505E), Rgb::hex(0x39343F)};
constexpr Shades wood{Rgb::hex(0xA87448), Rgb::hex(0x83552F), Rgb::hex(0x5C3A20)};

// ---------------------------------------------------------------- torches

// A flame standing on (x, y), flickering through the eight frames of a strip.
void flame(cairo_t* cr, double x, double y, int frame) {
    const double ph = tau * frame / 8;
    const double sway = 2.6 * std::sin(ph);
    const double h = 21 + 2.2 * std::sin(2 * ph + 1.2);
    const double w = 7.5 + 0.8 * std::cos(3 * ph);
    auto tongue = [&](double scale, double lean) {
        const double tip_x = x + (sway + lean) * scale;
        const double tip_y = y - h * scale;
        cairo_move_to(cr, x - w * scale, y - 2 * scale);
        cairo_curve_to(cr, x - w * scale, y - h * 0.45 * scale, tip_x - 2 * scale,
                       tip_y + h * 0.35 * scale, tip_x, tip_y);
        cairo_curve_to(cr, tip_x + 2 * scale, tip_y + h * 0.35 * scale, x + w * scale,
                       y - h * 0.45 * scale, x + w * scale, y - 2 * scale);
        cairo_curve_to(cr, x + w * scale, y + 3 * scale, x - w * scale, y + 3 * scale,
                       x - w * scale, y - 2 * scale);
        cairo_close_path(cr);
    };
    // A small side tongue that comes and goes.
    const double side = std::sin(ph * 2 + 0.5);
    if (side > 0) {
        cairo_save(cr);
        cairo_translate(cr, x + (frame % 2 ? 4 : -4), y - 3);
        cairo_scale(cr, 0.45 * side + 0.2, 0.45 * side + 0.2);
        cairo_translate(cr, -x, -y);
        tongue(1, frame % 2 ? 3 : -3);
        cairo_restore(cr);
        set_rgb(cr, Rgb::hex(0xF26A22), 0.9);
        cairo_fill(cr);
    }
    tongue(1, 0);
    const Path outer = Path::capture(cr);
    outer.add(cr);
    set_rgb(cr, Rgb::hex(0x8E2A12), 0.7);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    outer.add(cr);
    set_rgb(cr, Rgb::hex(0xF47A26));
    cairo_fill(cr);
    tongue(0.72, -0.4 * sway);
    set_rgb(cr, Rgb::hex(0xFFC23E));
    cairo_fill(cr);
    tongue(0.42, -0.6 * sway);
    set_rgb(cr, Rgb::hex(0xFFF6CF));
    cairo_fill(cr);
    // Sparks rising from the tip.
    for (int i = 0; i < 2; ++i) {
        const double t = std::fmod(frame / 8.0 + i * 0.5, 1.0);
        const double sx = x + sway + std::sin(ph * 3 + i * 2) * 4 + (i ? 3 : -3);
        const double sy = y - h - 2 - t * 10;
        ellipse(cr, sx, sy, 1.2 * (1 - t) + 0.4, 1.2 * (1 - t) + 0.4);
        set_rgb(cr, Rgb::hex(0xFFD867), 1 - t * 0.7);
        cairo_fill(cr);
    }
}

// The torch's wrapped head and its stick from (x0, y0) down to (x1, y1).
void torch_stick(cairo_t* cr, double x0, double y0, double x1, double y1) {
    const double a = std::atan2(y1 - y0, x1 - x0);
    const double nx = -std::sin(a);
    const double ny = std::cos(a);
    cairo_move_to(cr, x0 + nx * 3.4, y0 + ny * 3.4);
    cairo_line_to(cr, x1 + nx * 2.4, y1 + ny * 2.4);
    cairo_line_to(cr, x1 - nx * 2.4, y1 - ny * 2.4);
    cairo_line_to(cr, x0 - nx * 3.4, y0 - ny * 3.4);
    cairo_close_path(cr);
    cel_part(cr, wood, 1.6);
    // The wrapping, soaked dark, with two bands.
    cairo_save(cr);
    cairo_translate(cr, x0, y0);
    cairo_rotate(cr, a - pi / 2);
    rounded_rect(cr, -5.5, -2, 11, 9, 3);
    cel_part(cr, {Rgb::hex(0x7C5A3E), Rgb::hex(0x5A3E2A), Rgb::hex(0x3C2818)}, 1.6);
    for (const double by : {1.0, 4.5}) {
        cairo_move_to(cr, -5, by);
        cairo_line_to(cr, 5, by + 1);
    }
    set_rgb(cr, Rgb::hex(0x2A1C12), 0.8);
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void rivet(cairo_t* cr, double x, double y) {
    ellipse(cr, x, y, 1.4, 1.4);
    set_rgb(cr, iron.light);
    cairo_fill(cr);
}

// On a wall facing us: an iron plate with a ring holding the torch upright.
void draw_torch_front(cairo_t* cr, int frame) {
    rounded_rect(cr, 25, 38, 14, 18, 3);
    cel_part(cr, iron, 1.6);
    rivet(cr, 28, 41);
    rivet(cr, 36, 41);
    rivet(cr, 28, 53);
    rivet(cr, 36, 53);
    torch_stick(cr, 32, 33, 32, 58);
    rounded_rect(cr, 26.5, 43, 11, 4, 1.5);
    cel_part(cr, iron, 1.4);
    flame(cr, 32, 32, frame);
}

// On a wall to the left: an arm reaching out of it holds the torch leaning away.
void draw_torch_side(cairo_t* cr, int frame) {
    rounded_rect(cr, 0, 36, 6, 22, 2);
    cel_part(cr, iron, 1.6);
    cairo_move_to(cr, 4, 47);
    cairo_line_to(cr, 22, 46);
    cairo_line_to(cr, 22, 50);
    cairo_line_to(cr, 4, 51);
    cairo_close_path(cr);
    cel_part(cr, iron, 1.4);
    torch_stick(cr, 31, 33, 20, 58);
    ellipse(cr, 24.5, 47.5, 4.2, 3);
    cel_part(cr, iron, 1.4);
    flame(cr, 32, 32, frame);
}

// ---------------------------------------------------------------- crystals

// One hexagonal crystal from its foot (x, y), `len` long and `w` wide, pointing along
// `angle` (radians, 0 to the right, y downward).
void prism(cairo_t* cr, double x, double y, double len, double w, double angle) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle + pi / 2); // draw pointing up
    const double h = w / 2;
    const double shoulder = -len + w * 0.9;
    cairo_move_to(cr, -h, 2);
    cairo_line_to(cr, -h, shoulder);
    cairo_line_to(cr, 0, -len);
    cairo_line_to(cr, h, shoulder);
    cairo_line_to(cr, h, 2);
    cairo_close_path(cr);
    const Path shape = Path::capture(cr);
    outline_under(cr, shape, 1.8);
    shape.add(cr);
    set_rgb(cr, pale.base);
    cairo_fill(cr);
    // The lit face on the left, the shaded one on the right, a ridge between.
    const double ridge = -h * 0.15;
    cairo_move_to(cr, -h, 2);
    cairo_line_to(cr, -h, shoulder);
    cairo_line_to(cr, 0, -len);
    cairo_line_to(cr, ridge, shoulder + 1);
    cairo_line_to(cr, ridge, 2);
    cairo_close_path(cr);
    set_rgb(cr, pale.light);
    cairo_fill(cr);
    cairo_move_to(cr, h * 0.55, 2);
    cairo_line_to(cr, h * 0.55, shoulder + 2);
    cairo_line_to(cr, 0, -len);
    cairo_line_to(cr, h, shoulder);
    cairo_line_to(cr, h, 2);
    cairo_close_path(cr);
    set_rgb(cr, pale.dark);
    cairo_fill(cr);
    // A glint along the lit face.
    cairo_move_to(cr, -h * 0.6, -len * 0.2);
    cairo_line_to(cr, -h * 0.6, shoulder + 2);
    set_rgb(cr, tone::white, 0.9);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The twinkle: a four-pointed star that swells and fades over frames 1 to 7.
void sparkle(cairo_t* cr, double x, double y, int frame) {
    if (frame == 0) {
        return;
    }
    const double t = (frame - 0.5) / 7.0;
    const double r = 9 * std::sin(pi * t);
    star(cr, x, y, r, 4, 0.22, pi / 4 * t);
    set_rgb(cr, tone::white);
    cairo_fill(cr);
    ellipse(cr, x, y, r * 0.25, r * 0.25);
    set_rgb(cr, tone::white);
    cairo_fill(cr);
}

void rock_foot(cairo_t* cr, double x, double y, double rx, double ry) {
    ellipse(cr, x, y, rx, ry);
    cel_part(cr, {Rgb::hex(0xC8C8D0), Rgb::hex(0x9A9AA6), Rgb::hex(0x6C6C7A)}, 1.6);
}

// Three crystals growing out of a stone, seen from the front.
void draw_crystal_front(cairo_t* cr, int frame) {
    rock_foot(cr, 32, 52, 15, 5.5);
    prism(cr, 24, 52, 20, 9, -pi / 2 - 0.45);
    prism(cr, 41, 52, 17, 8, -pi / 2 + 0.4);
    prism(cr, 32, 53, 34, 12, -pi / 2);
    const double along = frame / 8.0;
    sparkle(cr, 28 + along * 4, 40 - along * 18, frame);
}

// Crystals growing sideways out of a wall on the left.
void draw_crystal_side(cairo_t* cr, int frame) {
    rock_foot(cr, 5, 36, 5.5, 14);
    prism(cr, 5, 26, 20, 8, -0.55);
    prism(cr, 6, 46, 18, 8, 0.25);
    prism(cr, 4, 36, 32, 11, -0.18);
    const double along = frame / 8.0;
    sparkle(cr, 14 + along * 16, 35 - along * 4, frame);
}

// ---------------------------------------------------------------- mushrooms

// A mushroom on (x, y): stem `stem` high, cap `cw` wide and `ch` tall, leaning.
void shroom(cairo_t* cr, double x, double y, double stem, double cw, double ch, double lean,
            int spots) {
    const double top_x = x + lean;
    const double top_y = y - stem;
    cairo_move_to(cr, x - cw * 0.14, y);
    cairo_curve_to(cr, x - cw * 0.12, y - stem * 0.5, top_x - cw * 0.1, top_y + 3, top_x - cw * 0.1,
                   top_y);
    cairo_line_to(cr, top_x + cw * 0.1, top_y);
    cairo_curve_to(cr, top_x + cw * 0.1, top_y + 3, x + cw * 0.12, y - stem * 0.5, x + cw * 0.14,
                   y);
    cairo_close_path(cr);
    cel_part(cr, {Rgb::hex(0xF4F4F4), Rgb::hex(0xCCCCD2), Rgb::hex(0x9C9CA8)}, 1.6);
    // The cap: a dome with a rim underneath.
    const double cx = top_x;
    const double cy = top_y + 1;
    cairo_move_to(cr, cx - cw / 2, cy);
    cairo_curve_to(cr, cx - cw / 2, cy - ch * 1.3, cx + cw / 2, cy - ch * 1.3, cx + cw / 2, cy);
    cairo_curve_to(cr, cx + cw * 0.3, cy + ch * 0.28, cx - cw * 0.3, cy + ch * 0.28, cx - cw / 2,
                   cy);
    cairo_close_path(cr);
    const Path cap = Path::capture(cr);
    outline_under(cr, cap, 1.8);
    Pattern face = linear(cx - cw / 2, cy - ch, cx + cw / 3, cy);
    face.stop(0, pale.light).stop(0.6, pale.base).stop(1, pale.dark);
    cap.add(cr);
    cairo_set_source(cr, face.get());
    cairo_fill(cr);
    // Glowing spots: the brightest white of the picture.
    for (int i = 0; i < spots; ++i) {
        const double t = (i + 0.5) / spots - 0.5;
        const double sx = cx + t * cw * 0.7;
        const double sy = cy - ch * (0.55 + 0.25 * std::cos(t * pi));
        ellipse(cr, sx, sy, cw * 0.07 + 0.6, ch * 0.1 + 0.5);
        set_rgb(cr, tone::white);
        cairo_fill(cr);
    }
    ellipse(cr, cx - cw * 0.2, cy - ch * 0.75, cw * 0.12, ch * 0.12);
    set_rgb(cr, tone::white, 0.9);
    cairo_fill(cr);
}

// Four growths, one a frame.
void draw_shroom_front(cairo_t* cr, int frame) {
    switch (frame) {
    case 0:
        shroom(cr, 32, 54, 14, 30, 14, 0, 3);
        break;
    case 1:
        shroom(cr, 22, 55, 10, 16, 8, -2, 2);
        shroom(cr, 42, 55, 12, 18, 9, 2, 2);
        shroom(cr, 32, 58, 16, 20, 10, 0, 3);
        break;
    case 2:
        shroom(cr, 30, 56, 26, 16, 12, 2, 2);
        shroom(cr, 41, 57, 9, 11, 6, 2, 1);
        break;
    default:
        shroom(cr, 24, 54, 12, 26, 9, -3, 3);
        shroom(cr, 42, 57, 10, 20, 7, 3, 2);
        break;
    }
}

// A bracket fungus: a shelf growing out of the wall on the left at height y.
void shelf(cairo_t* cr, double y, double reach, double thick) {
    cairo_move_to(cr, 2, y - thick);
    cairo_curve_to(cr, reach * 0.5, y - thick * 1.6, reach, y - thick * 0.6, reach, y);
    cairo_curve_to(cr, reach, y + thick * 0.6, reach * 0.4, y + thick * 0.5, 2, y + thick * 0.4);
    cairo_close_path(cr);
    const Path p = Path::capture(cr);
    outline_under(cr, p, 1.8);
    Pattern face = linear(0, y - thick, 0, y + thick * 0.5);
    face.stop(0, pale.light).stop(0.6, pale.base).stop(1, pale.dark);
    p.add(cr);
    cairo_set_source(cr, face.get());
    cairo_fill(cr);
    // Growth rings along the edge.
    for (int k = 1; k <= 2; ++k) {
        const double r = reach * (1 - 0.28 * k);
        cairo_move_to(cr, 3, y - thick * (1 - 0.25 * k));
        cairo_curve_to(cr, r * 0.5, y - thick * (1.4 - 0.3 * k), r, y - thick * (0.4), r,
                       y + thick * 0.1);
    }
    set_rgb(cr, tone::white, 0.9);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

void draw_shroom_side(cairo_t* cr, int frame) {
    switch (frame) {
    case 0:
        shelf(cr, 34, 28, 7);
        break;
    case 1:
        shelf(cr, 26, 22, 6);
        shelf(cr, 42, 30, 7);
        break;
    case 2:
        shelf(cr, 22, 18, 5);
        shelf(cr, 34, 26, 6);
        shelf(cr, 46, 20, 5);
        break;
    default:
        shelf(cr, 38, 26, 7);
        shroom(cr, 12, 30, 8, 12, 7, 3, 1);
        break;
    }
}

// ---------------------------------------------------------------- light map and splash

// How much of the darkness a floor tile lets through. The light map erases this over
// every floor tile at a strength of 0.95, and an erase multiplies what is left of the
// darkness, so neighbouring squares overlap by a band on each side whose share of the
// light (in the exponent) adds up to one: open floor is lit evenly across its tiles and
// the light fades out over `soft` pixels on either side of a wall's edge.
constexpr int light_soft = 8;

void draw_light_square(cairo_t* cr, int) {
    constexpr double middle = 0.64;   // the floor's light, as the erasing picture's opacity
    constexpr double strength = 0.95; // the light map's erase strength
    constexpr int size = tile + 2 * light_soft;
    const double kept = 1 - strength * middle; // the darkness one tile leaves on its floor
    // The tile's share of a pixel along one axis: 1 inside, easing to 0 over the band,
    // so that the shares of two neighbours sum to 1 everywhere in it.
    auto share = [](double u) {
        const double t =
            std::clamp((std::min(u, tile - u) + light_soft) / (2.0 * light_soft), 0.0, 1.0);
        return t * t * (3 - 2 * t);
    };
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int py = 0; py < size; ++py) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + py * stride);
        for (int px = 0; px < size; ++px) {
            const double w = share(px + 0.5 - light_soft) * share(py + 0.5 - light_soft);
            const double a = (1 - std::pow(kept, w)) / strength;
            const auto byte = static_cast<std::uint32_t>(std::lround(a * 255));
            row[px] = byte << 24 | byte << 16 | byte << 8 | byte; // white, premultiplied
        }
    }
    cairo_surface_mark_dirty(s);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_paint(cr);
    cairo_surface_destroy(s);
}

// Where a summon acts: a purple flash, a ring racing out and stars flying off, drawn
// around (64, 64) of a 128 frame so that the tile's corner is the origin.
void draw_purple_splash(cairo_t* cr, int frame) {
    constexpr Rgb violet = Rgb::hex(0x9B3FD6);
    constexpr Rgb lilac = Rgb::hex(0xD9A6FF);
    constexpr double cc = 64;
    const double t = frame / 11.0;
    if (frame < 6) {
        const double r = 10 + 22 * std::sqrt(frame / 5.0);
        Pattern p = radial(cc, cc, 0, r);
        p.stop(0, tone::white, 1 - t).stop(0.45, lilac, 0.9 * (1 - t)).stop(1, violet, 0);
        cairo_set_source(cr, p.get());
        cairo_paint(cr);
    }
    if (frame >= 1 && frame < 11) {
        const double ring = 14 + 46 * std::sqrt(t);
        ellipse(cr, cc, cc, ring, ring * 0.9);
        set_rgb(cr, violet, 0.9 * (1 - t));
        cairo_set_line_width(cr, 8 * (1 - t) + 1);
        cairo_stroke(cr);
        ellipse(cr, cc, cc, ring - 3, (ring - 3) * 0.9);
        set_rgb(cr, lilac, 0.8 * (1 - t));
        cairo_set_line_width(cr, 3 * (1 - t) + 0.5);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 8; ++i) {
        const double a = tau * i / 8 + 0.4 * t + (i % 2) * 0.2;
        const double d = 8 + 48 * std::sqrt(t) * (i % 2 ? 0.8 : 1.0);
        const double r = (i % 2 ? 4.5 : 6.0) * (1 - 0.75 * t) + 1;
        star(cr, cc + std::cos(a) * d, cc + std::sin(a) * d * 0.9 - 10 * t, r, 4, 0.3, t);
        set_rgb(cr, i % 3 ? lilac : tone::white, 1 - 0.65 * t);
        cairo_fill(cr);
    }
}

} // namespace

void register_lights(engine::SpriteRegistry& reg) {
    reg.add(unmasked("spr_torch_front", tile, tile, 8, 0, 0, draw_torch_front));
    reg.add(unmasked("spr_torch_side", tile, tile, 8, 0, 0, draw_torch_side));
    reg.add(unmasked("spr_crystal_front", tile, tile, 8, 0, 0, draw_crystal_front));
    reg.add(unmasked("spr_crystal_side", tile, tile, 8, 0, 0, draw_crystal_side));
    reg.add(unmasked("spr_glowing_shroom_front", tile, tile, 4, 0, 0, draw_shroom_front));
    reg.add(unmasked("spr_glowing_shroom_side", tile, tile, 4, 0, 0, draw_shroom_side));
    reg.add(unmasked("spr_light_square", tile + 2 * light_soft, tile + 2 * light_soft, 1,
                     light_soft, light_soft, draw_light_square));
    reg.add(unmasked("spr_purple_splash", 128, 128, 12, 32, 32, draw_purple_splash));
}

} // namespace assets::scenery
