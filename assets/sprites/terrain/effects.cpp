#include "assets/sprites/board/dragon_art.hpp"
#include "assets/sprites/terrain/terrain.hpp"
#include "engine/art/draw.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

// The terrain's small effects: leaves torn from the brambles, glints and splashes on
// the water, grass tufts and flowers round the thorns, and the crystal's flicker.

namespace assets::terrain {

using namespace engine::art;

namespace {

constexpr double pi = std::numbers::pi;

double ease_out(double t) {
    return 1 - (1 - t) * (1 - t);
}

engine::SpriteDef effect_def(const char* name, int size, int frames, double ox, double oy,
                             engine::SpriteDrawFn draw) {
    return engine::unmasked_sprite(name, size, size, frames, ox, oy, std::move(draw));
}

// Draws `body` into a group and paints it at `alpha`.
template <typename F> void faded(cairo_t* cr, double alpha, F&& body) {
    cairo_push_group(cr);
    body();
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

// Six leaves burst outwards from the centre, spinning, and fade; they keep clear of
// the middle, where the dragon is.
void draw_leaves(cairo_t* cr, int frame) {
    const double t = frame / 9.0;
    const Shades& green = shades(Hue::green);
    faded(cr, frame < 5 ? 1.0 : 1.0 - (frame - 4) * 0.13, [&] {
        for (int i = 0; i < 6; ++i) {
            const double a = 2 * pi * i / 6 + 0.4 * (i % 2);
            const double d = 14 + (22 + 6 * (i % 3)) * ease_out(t);
            const double x = 48 + std::cos(a) * d;
            const double y = 48 + std::sin(a) * d + 6 * t * t;
            const double len = 10 - 3 * t + (i % 2);
            board::draw_leaf(cr, x, y, len, a + t * (i % 2 == 0 ? 4 : -4), green);
        }
    });
}

// A four-pointed glint that flares and dies away.
void draw_blick(cairo_t* cr, int frame) {
    const double t = frame / 7.0;
    const double size = 11 * std::sin(pi * (t * 0.86 + 0.07));
    if (size <= 0.3) {
        return;
    }
    Pattern glow = radial(12, 12, 0, size);
    glow.stop(0, tone::white, 0.6).stop(1, tone::white, 0);
    cairo_set_source(cr, glow.get());
    cairo_paint(cr);
    star(cr, 12, 12, size, 4, 0.22, t * 0.6);
    set_rgb(cr, Rgb::hex(0xF2FBFF));
    cairo_fill(cr);
}

// A ring of droplets thrown up round the swimming dragon. One is made every frame, so
// they are faint and short.
void draw_splash(cairo_t* cr, int frame) {
    const double t = frame / 5.0;
    const Rgb foam = Rgb::hex(0xD6F1FF);
    const double r = 18 + 20 * ease_out(t);
    const double fade = 0.6 * (1 - t) + 0.35;
    ellipse(cr, 48, 50, r, r * 0.8);
    set_rgb(cr, foam, fade * 0.5);
    cairo_set_line_width(cr, 2.5 * (1 - t) + 0.8);
    cairo_stroke(cr);
    for (int i = 0; i < 9; ++i) {
        const double a = 2 * pi * (i + 0.3 * (frame % 2)) / 9;
        const double d = r + 3 + 2 * (i % 3);
        const double lift = 10 * t * (1 - t) * 4 * (i % 2 == 0 ? 1 : 0.6);
        ellipse(cr, 48 + std::cos(a) * d, 50 + std::sin(a) * d * 0.8 - lift, 2.6 - t, 2.6 - t);
        set_rgb(cr, foam, fade);
        cairo_fill(cr);
    }
}

// Seven tufts of cave grass, the base of each at the picture's centre.
void draw_grass(cairo_t* cr, int frame) {
    const std::array<Rgb, 3> greens{Rgb::hex(0x4E8A3A), Rgb::hex(0x6DAA45), Rgb::hex(0x3A6B31)};
    const int blades = 3 + frame % 4;
    for (int i = 0; i < blades; ++i) {
        const double u = blades == 1 ? 0.5 : static_cast<double>(i) / (blades - 1);
        const double lean = (u - 0.5) * (1.4 + 0.15 * frame) + 0.2 * std::sin(frame * 1.7);
        const double len = 8 + 4 * std::sin(pi * u) + (frame * 3 + i * 5) % 4;
        const double bx = 12 + (u - 0.5) * 6;
        const double by = 14;
        const double tx = bx + std::sin(lean) * len;
        const double ty = by - std::cos(lean) * len;
        cairo_move_to(cr, bx - 1.6, by);
        cairo_curve_to(cr, bx - 1, by - len * 0.5, tx - 0.5, ty + len * 0.25, tx, ty);
        cairo_curve_to(cr, tx + 0.5, ty + len * 0.25, bx + 1, by - len * 0.5, bx + 1.6, by);
        cairo_close_path(cr);
        set_rgb(cr, greens[static_cast<std::size_t>((i + frame) % 3)]);
        cairo_fill_preserve(cr);
        set_rgb(cr, tone::outline, 0.5);
        cairo_set_line_width(cr, 0.7);
        cairo_stroke(cr);
    }
}

// A small wild rose, drawn round its centre so it can turn.
void draw_flower(cairo_t* cr, int) {
    const Rgb petal = Rgb::hex(0xFFA9C9);
    const Rgb petal_light = Rgb::hex(0xFFE3EE);
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < 5; ++i) {
            const double a = 2 * pi * i / 5 - pi / 2;
            ellipse(cr, 10 + std::cos(a) * 4.4, 10 + std::sin(a) * 4.4, 3.8, 3.8);
        }
        if (pass == 0) {
            const Path petals = Path::capture(cr);
            outline_under(cr, petals, 1.0);
        } else {
            set_rgb(cr, petal);
            cairo_fill(cr);
        }
    }
    for (int i = 0; i < 5; ++i) {
        const double a = 2 * pi * i / 5 - pi / 2 - 0.3;
        ellipse(cr, 10 + std::cos(a) * 4.6, 10 + std::sin(a) * 4.6, 1.6, 1.3);
    }
    set_rgb(cr, petal_light);
    cairo_fill(cr);
    ellipse(cr, 10, 10, 2.4, 2.4);
    const Path heart = Path::capture(cr);
    fill_outlined(cr, heart, Rgb::hex(0xFFD24A), 0.8);
}

// --- the crystal's flicker: seven clips of little bolts inside the tile ---

struct Bolt {
    int first;  // the clip's first image
    int images; // how many images it has
    double x0, y0, x1, y1;
    bool branch;
};
constexpr std::array<Bolt, 7> bolts{{
    {0, 7, 10, 22, 54, 36, true},
    {7, 8, 16, 52, 46, 10, false},
    {15, 8, 8, 42, 56, 18, true},
    {23, 1, 20, 18, 30, 28, false},
    {24, 1, 40, 40, 50, 48, false},
    {25, 3, 18, 46, 40, 30, false},
    {28, 3, 34, 12, 50, 50, true},
}};
constexpr int flicker_images = 31;

// A jagged line from a to b, its kinks set by `seed`.
std::vector<std::array<double, 2>> jagged(double ax, double ay, double bx, double by, int seed,
                                          int steps) {
    std::vector<std::array<double, 2>> pts;
    const double dx = bx - ax;
    const double dy = by - ay;
    const double len = std::hypot(dx, dy);
    unsigned s = static_cast<unsigned>(seed) * 2654435761u + 12345u;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        s = s * 1664525u + 1013904223u;
        const double off = (i == 0 || i == steps)
                               ? 0
                               : (static_cast<double>(s >> 8) / 16777216.0 - 0.5) * len * 0.28;
        pts.push_back({ax + dx * t - dy / len * off, ay + dy * t + dx / len * off});
    }
    return pts;
}

void stroke_bolt(cairo_t* cr, const std::vector<std::array<double, 2>>& pts, double strength) {
    for (const auto& p : pts) {
        cairo_line_to(cr, p[0], p[1]);
    }
    const Path line = Path::capture(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    line.add(cr);
    set_rgb(cr, tone::white, 0.25 * strength);
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    line.add(cr);
    set_rgb(cr, tone::white, 0.5 * strength);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    line.add(cr);
    set_rgb(cr, tone::white, strength);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
}

// White, as the game tints it and adds it over the crystal.
void draw_flicker(cairo_t* cr, int frame) {
    const Bolt* bolt = &bolts[0];
    for (const Bolt& b : bolts) {
        if (frame >= b.first) {
            bolt = &b;
        }
    }
    const int k = frame - bolt->first;
    if (bolt->images == 1) {
        // A lone spark: a small star where two facets meet.
        const double cx = (bolt->x0 + bolt->x1) / 2;
        const double cy = (bolt->y0 + bolt->y1) / 2;
        Pattern glow = radial(cx, cy, 0, 12);
        glow.stop(0, tone::white, 0.7).stop(1, tone::white, 0);
        cairo_set_source(cr, glow.get());
        cairo_paint(cr);
        star(cr, cx, cy, 9, 4, 0.2, 0.4);
        set_rgb(cr, tone::white);
        cairo_fill(cr);
        return;
    }
    // The bolt reaches across in its first images, then crackles and fades.
    const double grow = std::min(1.0, (k + 1) / 2.5);
    const double strength = k < bolt->images - 2 ? 1.0 : 0.55;
    const double x1 = bolt->x0 + (bolt->x1 - bolt->x0) * grow;
    const double y1 = bolt->y0 + (bolt->y1 - bolt->y0) * grow;
    const auto main = jagged(bolt->x0, bolt->y0, x1, y1, frame, 6);
    stroke_bolt(cr, main, strength);
    if (bolt->branch && grow >= 1) {
        const auto& from = main[3];
        const auto twig = jagged(from[0], from[1], from[0] + (bolt->y1 - bolt->y0) * 0.3,
                                 from[1] - (bolt->x1 - bolt->x0) * 0.3, frame + 50, 3);
        stroke_bolt(cr, twig, strength * 0.8);
    }
    for (const auto& end : {main.front(), main.back()}) {
        Pattern glow = radial(end[0], end[1], 0, 6);
        glow.stop(0, tone::white, 0.8 * strength).stop(1, tone::white, 0);
        cairo_set_source(cr, glow.get());
        cairo_paint(cr);
    }
}

} // namespace

void register_effects(engine::SpriteRegistry& reg) {
    reg.add(effect_def("spr_thorns_leaves", 96, 10, 48, 48, draw_leaves));
    reg.add(effect_def("spr_water_blick", 24, 8, 12, 12, draw_blick));
    reg.add(effect_def("spr_water_splash", 96, 6, 48, 48, draw_splash));
    reg.add(effect_def("spr_bg_cave_grass1", 24, 7, 12, 12, draw_grass));
    reg.add(effect_def("spr_thorns_flower", 20, 1, 10, 10, draw_flower));
    reg.add(effect_def("spr_crystall_electricity", 64, flicker_images, 0, 0, draw_flicker));
}

} // namespace assets::terrain
