/*
 * Holds drawing helpers for the HUD: a wrapper that builds unmasked sprites, a wooden plaque, a
 * faceted rating star in three metals and a small twinkle. The rating star is built twice from the
 * same ten points, once as a rounded outline that serves as a clip and once as flat facets painted
 * inside it. The drawing helpers work on the caller's cairo context at the position they are
 * given.
 */
#include "assets/sprites/hud/art.hpp"

#include "engine/art/draw.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace assets::hud {

using namespace engine::art;

namespace {

constexpr double pi = std::numbers::pi;
constexpr double inner_share = 0.5;

struct Pt {
    double x;
    double y;
};

// Outer tips at even indices, inner corners at odd ones, the first tip straight up.
std::array<Pt, 10> star_points(double cx, double cy, double r) {
    std::array<Pt, 10> p{};
    for (std::size_t i = 0; i < p.size(); ++i) {
        // Steps of 36 degrees from straight up. With r 20, point 0 is (cx, cy - 20) and point 1 is
        // about (cx + 5.9, cy - 8.1).
        const double a = -pi / 2 + pi * static_cast<double>(i) / 5;
        const double rr = i % 2 == 0 ? r : r * inner_share;
        p[i] = {cx + rr * std::cos(a), cy + rr * std::sin(a)};
    }
    return p;
}

// Returns a at t 0 and b at t 1.
Pt toward(Pt a, Pt b, double t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

} // namespace

// The result carries no mask; a caller that needs one sets mask_kind on it before registering.
engine::SpriteDef picture(const char* name, int w, int h, int frames, double ox, double oy,
                          engine::SpriteDrawFn draw) {
    return engine::unmasked_sprite(name, w, h, frames, ox, oy, std::move(draw));
}

// Returns the plaque's shape so that a caller can clip to it or draw along it again.
Path draw_plaque(cairo_t* cr, double x, double y, double w, double h, const Shades& wood) {
    rounded_rect(cr, x, y, w, h, 10);
    Path p = Path::capture(cr);
    outline_under(cr, p, 3);
    Cel cel;
    cel.shadow_dx = -2;
    cel.shadow_dy = -4;
    cel_fill(cr, p, wood, cel);
    return p;
}

const Shades& metal_shades(Metal m) {
    // Static storage keeps the returned reference valid after the call.
    static const Shades gold{Rgb::hex(0xFFF2A6), Rgb::hex(0xFFC530), Rgb::hex(0xD9831A)};
    static const Shades silver{Rgb::hex(0xFFFFFF), Rgb::hex(0xC8D4EE), Rgb::hex(0x8592BA)};
    static const Shades purple{Rgb::hex(0xCDB0F2), Rgb::hex(0x8F64CF), Rgb::hex(0x573A93)};
    switch (m) {
    case Metal::gold:
        return gold;
    case Metal::silver:
        return silver;
    case Metal::purple:
        break;
    }
    // Purple also serves any value outside the enumerators.
    return purple;
}

// Only leaves the path on the context; the caller captures or paints it.
void rating_star_path(cairo_t* cr, double cx, double cy, double r) {
    // Every corner is cut and bent round, the tips less than the inner corners.
    const auto p = star_points(cx, cy, r);
    cairo_new_sub_path(cr);
    for (std::size_t i = 0; i < p.size(); ++i) {
        // Adding the size before subtracting keeps the unsigned index from wrapping: point 0 gets
        // 9 as its neighbour.
        const Pt prev = p[(i + p.size() - 1) % p.size()];
        const Pt next = p[(i + 1) % p.size()];
        const double cut = i % 2 == 0 ? 0.16 : 0.22;
        const Pt in = toward(p[i], prev, cut);
        const Pt out = toward(p[i], next, cut);
        cairo_line_to(cr, in.x, in.y);
        // Both control points sit on the corner itself, so the curve is pulled close to it but
        // leaves each edge in its own direction.
        cairo_curve_to(cr, p[i].x, p[i].y, p[i].x, p[i].y, out.x, out.y);
    }
    cairo_close_path(cr);
}

// Needs r above zero, because the facets divide by a length that shrinks with it. The outline
// thins in proportion below r 20 but not under one pixel.
void draw_rating_star(cairo_t* cr, double cx, double cy, double r, Metal m) {
    const Shades& s = metal_shades(m);
    rating_star_path(cr, cx, cy, r);
    const Path shape = Path::capture(cr);
    outline_under(cr, shape, std::max(1.0, outline_px * std::min(1.0, r / 20)));
    cairo_save(cr);
    shape.add(cr);
    cairo_clip(cr);
    set_rgb(cr, s.base);
    // The rounded inner corners reach a little beyond the straight-edged facets, and this base
    // coat fills those slivers.
    cairo_paint(cr);
    // Facets: each half arm takes a tone by how it faces the light (upper left).
    const auto p = star_points(cx, cy, r);
    constexpr double lx = -0.6;
    constexpr double ly = -0.8;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Pt a = p[i];
        const Pt b = p[(i + 1) % p.size()];
        const double mx = (a.x + b.x) / 2 - cx;
        const double my = (a.y + b.y) / 2 - cy;
        const double len = std::hypot(mx, my);
        const double facing = (mx * lx + my * ly) / len; // -1 away, 1 towards
        // Tip-to-corner halves alternate a little so that the arms read as ridges.
        const double ridge = i % 2 == 0 ? 0.18 : -0.18;
        // On the top arm the right half faces the light by 0.66 and the left by 0.91; the ridge
        // turns these into 0.84 and 0.73. The clamp keeps the mix share within 1.
        const double t = std::clamp(facing + ridge, -1.0, 1.0);
        const Rgb tone = t >= 0 ? s.base.mix(s.light, t) : s.base.mix(s.dark, -t);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, a.x, a.y);
        cairo_line_to(cr, b.x, b.y);
        cairo_close_path(cr);
        set_rgb(cr, tone);
        cairo_fill(cr);
    }
    // A soft glow in the middle keeps the centre from looking pinched.
    Pattern glow = radial(cx - r * 0.08, cy - r * 0.1, 0, r * 0.42);
    glow.stop(0, s.light, 0.55).stop(1, s.light, 0);
    cairo_set_source(cr, glow.get());
    cairo_paint(cr);
    cairo_restore(cr);
    // Rim light along the upper-left edges.
    cairo_save(cr);
    shape.add(cr);
    cairo_clip(cr);
    // The star and a copy moved down and right are filled even-odd, which leaves only where they
    // differ. The clip drops the part outside the star, so a thin strip on the upper left remains.
    shape.add(cr, r * 0.05, r * 0.06);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    shape.add(cr);
    set_rgb(cr, s.light, 0.7);
    cairo_fill(cr);
    cairo_restore(cr);
}

void draw_twinkle(cairo_t* cr, double cx, double cy, double r, double alpha) {
    // A twinkle that has faded out or shrunk to nothing draws nothing and leaves the context
    // untouched.
    if (alpha <= 0 || r <= 0) {
        return;
    }
    cairo_save(cr);
    star(cr, cx, cy, r, 4, 0.22);
    set_rgb(cr, tone::white, alpha);
    cairo_fill(cr);
    Pattern glow = radial(cx, cy, 0, r * 0.7);
    glow.stop(0, tone::white, alpha * 0.8).stop(1, tone::white, 0);
    cairo_set_source(cr, glow.get());
    cairo_paint(cr);
    cairo_restore(cr);
}

} // namespace assets::hud
