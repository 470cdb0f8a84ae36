// The built-in particle shapes: white on transparent, so a particle's colour tints them,
// 64 px across (scale 0.1 to 1 covers the effects' sizes), origin at the centre.

#include "engine/particles/particles.hpp"

#include <array>
#include <cairo.h>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine {

namespace {

// Canvas side in pixels for all shapes but the 3 px dot; the hand-picked radii below assume it.
constexpr int side = 64;
constexpr double mid = side / 2.0;
constexpr double tau = 2 * std::numbers::pi;

// One gradient stop: at runs from 0 at the centre to 1 at the rim, and alpha is the opacity there.
struct Stop {
    double at;
    double alpha;
};

// A white radial glow with the given opacity stops, from the centre outwards.
template <std::size_t N>
void glow(cairo_t* cr, double x, double y, double radius, const std::array<Stop, N>& stops) {
    // Both circles share a centre and the inner one has radius 0, so a stop's offset is simply its
    // fraction of the radius.
    cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, radius);
    for (const Stop& s : stops) {
        cairo_pattern_add_color_stop_rgba(g, s.at, 1, 1, 1, s.alpha);
    }
    cairo_set_source(cr, g);
    cairo_arc(cr, x, y, radius, 0, tau);
    cairo_fill(cr);
    // Cairo's context holds its own reference to the source pattern, so this releases only the one
    // taken at creation.
    cairo_pattern_destroy(g);
}

// A star outline of `points` tips alternating between the two radii, first tip up.
void star_path(cairo_t* cr, int points, double outer, double inner) {
    // Tips and notches take turns, so five points make ten vertices 36 degrees apart. With outer
    // 29, k = 0 lands at (32, 3), straight up because y grows downward, and k = 1 is the first
    // notch.
    for (int k = 0; k < 2 * points; ++k) {
        const double r = k % 2 == 0 ? outer : inner;
        const double a = -std::numbers::pi / 2 + k * std::numbers::pi / points;
        // With no current point, the first cairo_line_to acts as a move, so the path must be empty
        // on entry or the star would be joined to what was there.
        cairo_line_to(cr, mid + r * std::cos(a), mid + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void draw_pixel(cairo_t* cr) {
    // A 3 x 3 dot: a full centre with faint neighbours reads as one soft pixel.
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            // Counts the axes on which the cell is off centre: 0 is the middle, 1 a side neighbour
            // at 0.4, 2 a corner at 0.15.
            const int ring = (x != 1) + (y != 1);
            cairo_set_source_rgba(cr, 1, 1, 1, ring == 0 ? 1.0 : ring == 1 ? 0.4 : 0.15);
            cairo_rectangle(cr, x, y, 1, 1);
            cairo_fill(cr);
        }
    }
}

void draw_disk(cairo_t* cr) {
    // Radius 30 leaves a 2 px margin. The disk is solid out to 0.55 * 30 = 16.5 px and then fades
    // to nothing at the rim.
    glow(cr, mid, mid, 30, std::array<Stop, 4>{{{0, 1}, {0.55, 1}, {0.82, 0.65}, {1, 0}}});
}

void draw_star(cairo_t* cr) {
    // The glow goes first so the solid star covers it; its fill also clears the path, which
    // star_path relies on.
    glow(cr, mid, mid, 31, std::array<Stop, 3>{{{0, 0.45}, {0.5, 0.15}, {1, 0}}});
    star_path(cr, 5, 29, 11.5);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_fill(cr);
}

void draw_ring(cairo_t* cr) {
    cairo_arc(cr, mid, mid, 26, 0, tau);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
    cairo_set_line_width(cr, 8);
    // Keeps the circle for the second stroke. The faint band spans radii 22 to 30, and the solid
    // line over it 24.5 to 27.5.
    cairo_stroke_preserve(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void draw_sphere(cairo_t* cr) {
    // Light from the upper left; the greys become shades of the particle's colour.
    cairo_pattern_t* g = cairo_pattern_create_radial(mid - 9, mid - 10, 1, mid, mid, 29);
    // The highlight circle at (23, 22) lies wholly inside the outer one, so the gradient covers
    // the whole ball. Alpha stays 1 throughout: only the grey changes, and the edge is not faded.
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.45, 0.78, 0.78, 0.78, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.9, 0.42, 0.42, 0.42, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.3, 0.3, 0.3, 1);
    cairo_set_source(cr, g);
    cairo_arc(cr, mid, mid, 29, 0, tau);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void draw_flare(cairo_t* cr) {
    glow(cr, mid, mid, 31,
         std::array<Stop, 6>{{{0, 1}, {0.08, 0.95}, {0.2, 0.6}, {0.4, 0.26}, {0.7, 0.08}, {1, 0}}});
    // Two faint rays through the core give the glint.
    for (const bool horizontal : {true, false}) {
        // A linear gradient is constant across its axis, so the other coordinate of the end points
        // can stay 0.
        cairo_pattern_t* g = horizontal ? cairo_pattern_create_linear(1, 0, side - 1, 0)
                                        : cairo_pattern_create_linear(0, 1, 0, side - 1);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 1, 0.6);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
        cairo_set_source(cr, g);
        if (horizontal) {
            // A strip 2 px thick, centred on the middle line and as long as its gradient, which
            // fades out at both ends.
            cairo_rectangle(cr, 1, mid - 1, side - 2, 2);
        } else {
            cairo_rectangle(cr, mid - 1, 1, 2, side - 2);
        }
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
}

void draw_spark(cairo_t* cr) {
    glow(cr, mid, mid, 12, std::array<Stop, 3>{{{0, 0.7}, {0.5, 0.25}, {1, 0}}});
    // Four tips, the level pair longer, joined by curves pinched in to the centre.
    constexpr double waist = 3;
    const auto tip = [](int k) {
        // Even k gives the level tips, (62, 32) and (2, 32); odd k gives the upright ones, 22 px
        // from the centre.
        const double a = k * tau / 4;
        const double r = k % 2 == 0 ? 30.0 : 22.0;
        return std::pair{mid + r * std::cos(a), mid + r * std::sin(a)};
    };
    cairo_move_to(cr, tip(0).first, tip(0).second);
    for (int k = 0; k < 4; ++k) {
        // The angle halfway between two tips, 45 degrees for k = 0. Both control points sit there,
        // 3 px from the centre, which pulls each side inwards.
        const double m = (k + 0.5) * tau / 4;
        const double cx = mid + waist * std::cos(m);
        const double cy = mid + waist * std::sin(m);
        // The last round asks for tip(4), a full turn on from tip(0), so the outline ends where it
        // began.
        const auto [x, y] = tip(k + 1);
        cairo_curve_to(cr, cx, cy, cx, cy, x, y);
    }
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_fill(cr);
}

void draw_cloud(cairo_t* cr) {
    // Overlapping soft puffs; fixed placement keeps the texture the same on every run.
    struct Puff {
        double x;
        double y;
        double r;
    };
    constexpr std::array<Puff, 8> puffs{{{32, 34, 15},
                                         {21, 30, 11},
                                         {43, 29, 12},
                                         {31, 21, 11},
                                         {16, 38, 9},
                                         {47, 39, 10},
                                         {25, 43, 10},
                                         {39, 45, 10}}};
    for (const Puff& p : puffs) {
        // The glow is fully transparent at its rim, so it is drawn wider than the nominal radius:
        // 15 becomes 20.25. Opacity builds up where puffs overlap; two centres at 0.55 would give
        // about 0.8.
        glow(cr, p.x, p.y, p.r * 1.35, std::array<Stop, 3>{{{0, 0.55}, {0.6, 0.35}, {1, 0}}});
    }
}

struct ShapeArt {
    const char* name;
    int size;
    void (*draw)(cairo_t*);
};

// Indexed by the value of ParticleShape, so the rows must keep the order of its enumerators.
constexpr std::array<ShapeArt, particle_shape_count> shapes{{
    {"spr_pt_pixel", 3, draw_pixel},
    {"spr_pt_disk", side, draw_disk},
    {"spr_pt_star", side, draw_star},
    {"spr_pt_ring", side, draw_ring},
    {"spr_pt_sphere", side, draw_sphere},
    {"spr_pt_flare", side, draw_flare},
    {"spr_pt_spark", side, draw_spark},
    {"spr_pt_cloud", side, draw_cloud},
}};

} // namespace

void register_particle_shapes() {
    for (const ShapeArt& art : shapes) {
        SpriteDef def;
        def.name = art.name;
        def.width = art.size;
        def.height = art.size;
        // Half the size puts the origin in the middle: 32 for the large shapes, 1.5 for the dot.
        def.origin_x = art.size / 2.0;
        def.origin_y = art.size / 2.0;
        def.mask_kind = MaskKind::none;
        // The function pointer is captured by value, and the int argument is ignored, so the
        // picture doesn't depend on it.
        def.draw = [draw = art.draw](cairo_t* cr, int) { draw(cr); };
        SpriteRegistry::global().add(std::move(def));
    }
}

SpriteId particle_shape_sprite(ParticleShape shape) {
    // Filled on the first call and kept for the life of the process; later calls only index the
    // array.
    static const std::array<SpriteId, particle_shape_count> ids = [] {
        SpriteRegistry& registry = SpriteRegistry::global();
        // The first name stands for the whole table, since register_particle_shapes adds every row
        // together. This keeps an earlier explicit registration from being repeated.
        if (registry.find(shapes[0].name) == no_sprite) {
            register_particle_shapes();
        }
        std::array<SpriteId, particle_shape_count> out{};
        for (std::size_t k = 0; k < shapes.size(); ++k) {
            out[k] = registry.require(shapes[k].name);
        }
        return out;
    }();
    return ids[static_cast<std::size_t>(shape)];
}

} // namespace engine
