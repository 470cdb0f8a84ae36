#include "assets/sprites/board/dragon_art.hpp"
#include "assets/sprites/terrain/autotile.hpp"
#include "assets/sprites/terrain/terrain.hpp"
#include "engine/art/draw.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>

// The four auto-tiled strips. Every picture is cut from one solid shape: each quarter
// of the tile is a rounded outer corner, a straight side, an inner notch or full,
// depending on the two edges and the corner beside it, and a joined side runs on past
// the tile's border. Neighbouring pictures therefore agree along their shared border,
// and anything derived from the shape (faces, bands, outlines) joins without a seam.
// Textures repeat every 64 pixels and are drawn with their wrapped copies, so they
// line up across tiles as well.

namespace assets::terrain {

using namespace engine::art;

namespace {

constexpr double pi = std::numbers::pi;
constexpr double tile = 64;
constexpr double half = 32;
// How far a joined side runs on past the border; more than any shift applied below.
constexpr double reach = 24;

struct Geometry {
    double side = 3;   // inset of an open left or right edge
    double top = 3;    // inset of an open upper edge
    double bottom = 3; // inset of an open lower edge
    double round = 8;  // radius of an outer corner
    double notch = 4;  // radius of an inner corner
};

// Appends the solid of `shape`, moved by (dx, dy), to the current path.
void add_solid(cairo_t* cr, AutotileShape shape, const Geometry& g, double dx = 0, double dy = 0) {
    struct Quarter {
        double sx, sy;
        int edge_h, edge_v, corner;
    };
    static constexpr std::array<Quarter, 4> quarters{{
        {-1, -1, edge_left, edge_up, corner_up_left},
        {1, -1, edge_right, edge_up, corner_up_right},
        {-1, 1, edge_left, edge_down, corner_down_left},
        {1, 1, edge_right, edge_down, corner_down_right},
    }};
    for (const Quarter& q : quarters) {
        const bool h = (shape.edges & q.edge_h) != 0;
        const bool v = (shape.edges & q.edge_v) != 0;
        const bool c = (shape.corners & q.corner) != 0;
        // Drawn as the lower right quarter, seen from the tile's centre, then mirrored.
        const double xin = half - g.side;
        const double yin = half - (q.sy < 0 ? g.top : g.bottom);
        const double out = half + reach;
        cairo_save(cr);
        cairo_translate(cr, half + dx, half + dy);
        cairo_scale(cr, q.sx, q.sy);
        if (h && v && c) {
            cairo_rectangle(cr, 0, 0, out, out);
        } else if (h && v) {
            cairo_rectangle(cr, 0, 0, out, yin);
            cairo_rectangle(cr, 0, 0, xin, out);
            // Kept within the notch: rounder, it would spill into the neighbours.
            const double r = std::min({g.notch, g.side, q.sy < 0 ? g.top : g.bottom});
            cairo_move_to(cr, xin, yin);
            cairo_line_to(cr, xin + r, yin);
            cairo_arc_negative(cr, xin + r, yin + r, r, -pi / 2, pi);
            cairo_close_path(cr);
        } else if (h) {
            cairo_rectangle(cr, 0, 0, out, yin);
        } else if (v) {
            cairo_rectangle(cr, 0, 0, xin, out);
        } else {
            const double r = g.round;
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, xin, 0);
            cairo_line_to(cr, xin, yin - r);
            cairo_arc(cr, xin - r, yin - r, r, 0, pi / 2);
            cairo_line_to(cr, 0, yin);
            cairo_close_path(cr);
        }
        cairo_restore(cr);
    }
}

// The drawing context of one picture: its shape and geometry, with helpers to clip to
// the solid moved by some offset. Clips intersect, so clipping to the solid and to the
// solid moved up by f leaves the points with solid f pixels below them.
struct Block {
    cairo_t* cr;
    AutotileShape shape;
    Geometry g;

    void clip(double dx = 0, double dy = 0) const {
        add_solid(cr, shape, g, dx, dy);
        cairo_clip(cr);
    }
    void fill(Rgb c, double alpha = 1, double dx = 0, double dy = 0) const {
        add_solid(cr, shape, g, dx, dy);
        set_rgb(cr, c, alpha);
        cairo_fill(cr);
    }
    void outline(double width = outline_px) const {
        add_solid(cr, shape, g);
        const Path p = Path::capture(cr);
        outline_under(cr, p, width);
    }
    bool has(int edge) const { return (shape.edges & edge) != 0; }
};

// Calls `draw(ox, oy)` for every copy of a 64-periodic pattern that can reach the tile.
void wrapped(const std::function<void(double, double)>& draw) {
    for (const double oy : {-tile, 0.0, tile}) {
        for (const double ox : {-tile, 0.0, tile}) {
            draw(ox, oy);
        }
    }
}

// --- walls: pale dungeon stone, so the levels' tints colour it ---

namespace wall_tone {
constexpr Rgb top = Rgb::hex(0xD9D3C9);
constexpr Rgb top_light = Rgb::hex(0xF1ECE3);
constexpr Rgb top_shade = Rgb::hex(0xB9B1A5);
constexpr Rgb joint = Rgb::hex(0x8F867B);
constexpr Rgb front = Rgb::hex(0x978D81);
constexpr Rgb front_dark = Rgb::hex(0x72695F);
constexpr Rgb front_joint = Rgb::hex(0x574F46);
} // namespace wall_tone

constexpr double wall_face = 16; // height of the front face under an open lower edge

struct Slab {
    double x, y, w, h; // the slab's cell in the pattern
    double jx, jy;     // how its corners are pushed about, so no two look alike
    double shade;      // -1 darker .. 1 lighter
};
// Three courses of flagstones, each course 64 wide, together 64 high.
constexpr std::array<Slab, 9> slabs{{
    {-4, 0, 26, 20, 1.0, -0.8, 0.25},
    {22, 0, 20, 20, -0.7, 0.9, -0.35},
    {42, 0, 18, 20, 0.6, 0.5, 0.5},
    {8, 20, 18, 24, -0.9, -0.6, -0.1},
    {26, 20, 28, 24, 0.8, 0.7, 0.35},
    {54, 20, 18, 24, 0.5, -1.0, -0.5},
    {-12, 44, 22, 20, -0.6, 0.4, 0.45},
    {10, 44, 24, 20, 0.9, -0.5, -0.25},
    {34, 44, 18, 20, -0.4, 0.8, 0.1},
}};

// A slab's outline: a rounded quadrilateral, its corners pushed by (jx, jy) and
// shrunk by `in`.
void slab_path(cairo_t* cr, const Slab& s, double ox, double oy, double in) {
    const double x0 = s.x + ox + 1.2 + in;
    const double y0 = s.y + oy + 1.2 + in;
    const double x1 = s.x + ox + s.w - 1.2 - in;
    const double y1 = s.y + oy + s.h - 1.2 - in;
    const double pts[4][2] = {{x0 + s.jx, y0 + s.jy},
                              {x1 - s.jy, y0 - s.jx * 0.5},
                              {x1 + s.jx * 0.5, y1 - s.jy},
                              {x0 - s.jy * 0.5, y1 + s.jx * 0.5}};
    const double r = std::max(1.0, 4.0 - in);
    cairo_new_sub_path(cr);
    for (int i = 0; i < 4; ++i) {
        const double* a = pts[(i + 3) % 4];
        const double* b = pts[i];
        const double* c = pts[(i + 1) % 4];
        const double lab = std::hypot(b[0] - a[0], b[1] - a[1]);
        const double lbc = std::hypot(c[0] - b[0], c[1] - b[1]);
        const double p0x = b[0] + (a[0] - b[0]) * r / lab;
        const double p0y = b[1] + (a[1] - b[1]) * r / lab;
        const double p1x = b[0] + (c[0] - b[0]) * r / lbc;
        const double p1y = b[1] + (c[1] - b[1]) * r / lbc;
        cairo_line_to(cr, p0x, p0y);
        cairo_curve_to(cr, b[0], b[1], b[0], b[1], p1x, p1y);
    }
    cairo_close_path(cr);
}

void wall_slab(cairo_t* cr, const Slab& s, double ox, double oy) {
    const Rgb base = s.shade >= 0 ? wall_tone::top.mix(wall_tone::top_light, s.shade * 0.5)
                                  : wall_tone::top.mix(wall_tone::top_shade, -s.shade * 0.6);
    // Lit from the upper left: a bright rim there, a shaded one opposite.
    slab_path(cr, s, ox, oy, 0);
    set_rgb(cr, wall_tone::top_shade);
    cairo_fill(cr);
    slab_path(cr, s, ox - 0.8, oy - 0.8, 0.8);
    set_rgb(cr, wall_tone::top_light);
    cairo_fill(cr);
    slab_path(cr, s, ox, oy, 1.3);
    set_rgb(cr, base);
    cairo_fill(cr);
}

void draw_wall(const Block& b) {
    cairo_t* cr = b.cr;
    b.outline();
    // The front face under every open lower edge, then the top face over the rest.
    cairo_save(cr);
    b.clip();
    set_rgb(cr, wall_tone::front);
    cairo_paint(cr);
    constexpr double y0 = tile - 3 - wall_face; // the face's top, as the lower inset is 3
    // Two courses of bricks, staggered, a darker foot.
    set_rgb(cr, wall_tone::front_joint);
    cairo_set_line_width(cr, 1.4);
    for (int course = 0; course < 2; ++course) {
        const double cy = y0 + course * wall_face / 2;
        cairo_move_to(cr, -reach, cy + wall_face / 2);
        cairo_line_to(cr, tile + reach, cy + wall_face / 2);
        for (double jx = course == 0 ? 10 : 26; jx < tile + reach; jx += 32) {
            for (const double k : {-tile, 0.0}) {
                cairo_move_to(cr, jx + k, cy);
                cairo_line_to(cr, jx + k, cy + wall_face / 2);
            }
        }
    }
    cairo_stroke(cr);
    cairo_rectangle(cr, -reach, tile - 6, tile + 2 * reach, 6);
    set_rgb(cr, wall_tone::front_dark, 0.8);
    cairo_fill(cr);
    cairo_restore(cr);

    cairo_save(cr);
    b.clip();
    b.clip(0, -wall_face);
    set_rgb(cr, wall_tone::joint);
    cairo_paint(cr);
    wrapped([&](double ox, double oy) {
        for (const Slab& s : slabs) {
            wall_slab(cr, s, ox, oy);
        }
    });
    cairo_restore(cr);

    // Light catches the top face's open upper and left edges, a shadow the right ones.
    cairo_save(cr);
    b.clip();
    b.clip(0, -wall_face);
    cairo_push_group(cr);
    b.fill(wall_tone::top_light);
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    b.fill(tone::white, 1, 1.5, 2.5);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.9);
    cairo_push_group(cr);
    b.fill(wall_tone::front_dark);
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    b.fill(tone::white, 1, -2, 0);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.6);
    cairo_restore(cr);
    // The top face's lower rim, where it turns into the front face.
    cairo_save(cr);
    b.clip();
    cairo_push_group(cr);
    b.fill(wall_tone::front_joint, 1, 0, -wall_face + 1.2);
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    b.fill(tone::white, 1, 0, -wall_face);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    cairo_restore(cr);
}

// A band along the shape's edges facing (dx, dy): the points of the solid whose
// neighbour at (dx, dy) lies outside it. Painted in `c` within the current clip.
void edge_band(const Block& b, Rgb c, double alpha, double dx, double dy) {
    cairo_t* cr = b.cr;
    cairo_push_group(cr);
    b.fill(c);
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    b.fill(tone::white, 1, -dx, -dy);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

// A small pseudo-random sequence, the same on every run, for scattering details.
struct Scatter {
    unsigned state;
    double next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / 16777216.0;
    }
};

// --- thorns: a low tangle of brambles, leafy on top, dark stems at the front ---

namespace thorn_tone {
constexpr Rgb body = Rgb::hex(0x264527);
constexpr Rgb top = Rgb::hex(0x356B32);
constexpr Rgb stem = Rgb::hex(0x6E4B2E);
constexpr Rgb stem_dark = Rgb::hex(0x3D2A1C);
constexpr Rgb spike = Rgb::hex(0xF0E0BC);
// Leaves in three shades of green, each with its own light, base and shadow tone.
constexpr std::array<Shades, 3> leaves{{
    {Rgb::hex(0xB5EC72), Rgb::hex(0x8FD25F), Rgb::hex(0x5AAA43)},
    {Rgb::hex(0x8FD25F), Rgb::hex(0x5AAA43), Rgb::hex(0x367A35)},
    {Rgb::hex(0x6DAA45), Rgb::hex(0x42893A), Rgb::hex(0x2C6A2E)},
}};
} // namespace thorn_tone

constexpr double thorn_face = 8;

// One stem crossing the tile from (x0, y0), ending where the next tile's copy begins:
// pass 0 its dark rim, pass 1 the stem itself and its thorns.
void thorn_stem(cairo_t* cr, double x0, double y0, double bend, bool vertical, int pass) {
    auto at = [&](double u, double v) {
        return vertical ? std::array<double, 2>{x0 + v, y0 + u}
                        : std::array<double, 2>{x0 + u, y0 + v};
    };
    const auto a = at(0, 0);
    const auto c1 = at(21, bend);
    const auto c2 = at(43, -bend);
    const auto e = at(tile, 0);
    cairo_move_to(cr, a[0], a[1]);
    cairo_curve_to(cr, c1[0], c1[1], c2[0], c2[1], e[0], e[1]);
    set_rgb(cr, pass == 0 ? thorn_tone::stem_dark : thorn_tone::stem);
    cairo_set_line_width(cr, pass == 0 ? 3.6 : 2.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    if (pass == 0) {
        return;
    }
    // Thorns along it, alternating sides.
    for (int i = 0; i < 4; ++i) {
        const double t = (i + 0.5) / 4;
        const double mt = 1 - t;
        auto bez = [&](int k) {
            return mt * mt * mt * a[k] + 3 * mt * mt * t * c1[k] + 3 * mt * t * t * c2[k] +
                   t * t * t * e[k];
        };
        auto dbez = [&](int k) {
            return 3 * mt * mt * (c1[k] - a[k]) + 6 * mt * t * (c2[k] - c1[k]) +
                   3 * t * t * (e[k] - c2[k]);
        };
        const double px = bez(0);
        const double py = bez(1);
        const double dl = std::hypot(dbez(0), dbez(1));
        const double tx = dbez(0) / dl;
        const double ty = dbez(1) / dl;
        const double side = i % 2 == 0 ? 1 : -1;
        const double nx = -ty * side;
        const double ny = tx * side;
        cairo_move_to(cr, px - tx * 2.2, py - ty * 2.2);
        cairo_line_to(cr, px + nx * 6 + tx * 2, py + ny * 6 + ty * 2);
        cairo_line_to(cr, px + tx * 2.2, py + ty * 2.2);
        cairo_close_path(cr);
        set_rgb(cr, thorn_tone::spike);
        cairo_fill_preserve(cr);
        set_rgb(cr, thorn_tone::stem_dark);
        cairo_set_line_width(cr, 0.7);
        cairo_stroke(cr);
    }
}

void draw_thorns(const Block& b) {
    cairo_t* cr = b.cr;
    b.outline();
    cairo_save(cr);
    b.clip();
    set_rgb(cr, thorn_tone::body);
    cairo_paint(cr);
    // The front: stems going down into the ground.
    set_rgb(cr, thorn_tone::stem_dark, 0.8);
    cairo_set_line_width(cr, 1.6);
    for (double x = 4; x < tile; x += 9) {
        cairo_move_to(cr, x, tile - 3 - thorn_face);
        cairo_line_to(cr, x + 2, tile);
    }
    cairo_stroke(cr);
    b.clip(0, -thorn_face);
    set_rgb(cr, thorn_tone::top);
    cairo_paint(cr);
    Scatter s{7};
    std::array<std::array<double, 4>, 20> leaves{};
    for (auto& l : leaves) {
        l = {s.next() * tile, s.next() * tile, s.next() * 2 * pi, s.next()};
    }
    // Each detail with all its copies before the next, so where details overlap across
    // a border both tiles stack them alike.
    for (const auto& l : leaves) {
        const auto tone = static_cast<std::size_t>(l[3] * 2.999);
        wrapped([&](double ox, double oy) {
            board::draw_leaf(cr, l[0] + ox, l[1] + oy, 9 + 4 * l[3], l[2],
                             thorn_tone::leaves[tone]);
        });
    }
    // The thorny stems over the leaves.
    struct Stem {
        double x0, y0, bend;
        bool vertical;
    };
    for (const Stem& st :
         {Stem{-6, 15, 14, false}, Stem{10, 44, -12, false}, Stem{34, 4, 16, true}}) {
        for (const int pass : {0, 1}) {
            wrapped([&](double ox, double oy) {
                thorn_stem(cr, st.x0 + ox, st.y0 + oy, st.bend, st.vertical, pass);
            });
        }
    }
    // Shade where the top turns into the front, light along the far edge.
    edge_band(b, thorn_tone::body, 0.7, 0, thorn_face + 3);
    edge_band(b, thorn_tone::leaves[0].base, 0.5, 0, -2);
    cairo_restore(cr);
}

// --- crystal: translucent blocks of pale yellow glass with facets ---

namespace crystal_tone {
constexpr Rgb light = Rgb::hex(0xFFFBE0);
constexpr Rgb upper = Rgb::hex(0xFFEB93);
constexpr Rgb lower = Rgb::hex(0xF7CD52);
constexpr Rgb dark = Rgb::hex(0xDDA030);
constexpr Rgb front = Rgb::hex(0xEDB240);
constexpr Rgb front_dark = Rgb::hex(0xC7862A);
constexpr Rgb foot = Rgb::hex(0x94581C);
} // namespace crystal_tone

constexpr double crystal_face = 18;

// The top is a field of low pyramids, 32 pixels across, lit from the upper left.
void crystal_pyramids(cairo_t* cr) {
    const std::array<Rgb, 4> faces{crystal_tone::light, crystal_tone::upper, crystal_tone::lower,
                                   crystal_tone::dark}; // up, left, right, down
    wrapped([&](double ox, double oy) {
        for (int i = 0; i < 2; ++i) {
            for (int j = 0; j < 2; ++j) {
                // Off the tile's border by half a pyramid, so no ridge runs along it.
                const double x0 = ox + 16 + 32 * i;
                const double y0 = oy + 16 + 32 * j;
                const double cx = x0 + 13;
                const double cy = y0 + 14; // the apex, a little towards the light
                const double corners[4][2] = {
                    {x0, y0}, {x0 + 32, y0}, {x0 + 32, y0 + 32}, {x0, y0 + 32}};
                // up: corners 0-1, right: 1-2, down: 2-3, left: 3-0
                const int tone_of[4] = {0, 2, 3, 1};
                for (int f = 0; f < 4; ++f) {
                    cairo_move_to(cr, cx, cy);
                    cairo_line_to(cr, corners[f][0], corners[f][1]);
                    cairo_line_to(cr, corners[(f + 1) % 4][0], corners[(f + 1) % 4][1]);
                    cairo_close_path(cr);
                    set_rgb(cr, faces[static_cast<std::size_t>(tone_of[f])]);
                    cairo_fill(cr);
                }
                cairo_move_to(cr, x0 + 3, y0 + 3);
                cairo_line_to(cr, cx - 1, cy - 1);
                set_rgb(cr, tone::white, 0.9);
                cairo_set_line_width(cr, 1.2);
                cairo_stroke(cr);
            }
        }
    });
}

void draw_crystall(const Block& b) {
    cairo_t* cr = b.cr;
    b.outline();
    cairo_save(cr);
    b.clip();
    cairo_push_group(cr);
    set_rgb(cr, crystal_tone::front);
    cairo_paint(cr);
    // Prisms down the front, and a solid foot they stand on.
    for (double x = 0; x < tile; x += 16) {
        cairo_rectangle(cr, x + 5, 0, 7, tile);
    }
    set_rgb(cr, crystal_tone::front_dark, 0.7);
    cairo_fill(cr);
    for (double x = 0; x < tile; x += 16) {
        cairo_rectangle(cr, x + 13, 0, 2, tile);
    }
    set_rgb(cr, crystal_tone::light, 0.7);
    cairo_fill(cr);
    cairo_rectangle(cr, -reach, tile - 7, tile + 2 * reach, 7);
    set_rgb(cr, crystal_tone::foot);
    cairo_fill(cr);
    cairo_save(cr);
    b.clip(0, -crystal_face);
    crystal_pyramids(cr);
    edge_band(b, tone::white, 0.8, -2, -2.5);
    edge_band(b, crystal_tone::front_dark, 0.5, 2, 0);
    cairo_restore(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.8);
    // Glints that stay bright through the glass.
    wrapped([&](double ox, double oy) {
        star(cr, ox + 12, oy + 8, 4.5, 4, 0.3);
        star(cr, ox + 45, oy + 41, 3.5, 4, 0.3);
    });
    set_rgb(cr, tone::white, 0.95);
    cairo_fill(cr);
    cairo_restore(cr);
}

// --- water: flat and translucent, a wet bank showing along its far edges ---

namespace water_tone {
constexpr Rgb bank = Rgb::hex(0x5C6670);
constexpr Rgb bank_dark = Rgb::hex(0x3E464F);
constexpr Rgb foam = Rgb::hex(0xC8ECFF);
constexpr Rgb deep = Rgb::hex(0x2F7ED0);
constexpr Rgb shadow = Rgb::hex(0x2462B0);
constexpr Rgb ripple = Rgb::hex(0xE8F7FF);
} // namespace water_tone

constexpr double water_bank = 9;

void draw_water(const Block& b) {
    cairo_t* cr = b.cr;
    b.outline();
    cairo_save(cr);
    b.clip();
    set_rgb(cr, water_tone::bank);
    cairo_paint(cr);
    edge_band(b, water_tone::bank_dark, 1, 0, -3);
    b.clip(0, water_bank);
    cairo_push_group(cr);
    set_rgb(cr, water_tone::foam);
    cairo_paint(cr);
    // The surface, a little in from the foam on every side.
    cairo_push_group(cr);
    set_rgb(cr, water_tone::deep);
    cairo_paint(cr);
    edge_band(b, water_tone::shadow, 1, 0, -water_bank - 7);
    wrapped([&](double ox, double oy) {
        constexpr std::array<std::array<double, 3>, 5> ripples{
            {{14, 14, 7}, {44, 22, 9}, {24, 40, 8}, {54, 52, 6}, {6, 58, 7}}};
        for (const auto& r : ripples) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, ox + r[0], oy + r[1] + r[2], r[2], -pi * 0.8, -pi * 0.2);
        }
    });
    set_rgb(cr, water_tone::ripple, 0.45);
    cairo_set_line_width(cr, 1.6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    for (const auto& d : std::array<std::array<double, 2>, 4>{{{2, 0}, {-2, 0}, {0, -2}, {0, 2}}}) {
        cairo_push_group(cr);
        b.fill(tone::white, 1, d[0], d[1] + water_bank);
        cairo_pop_group_to_source(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.86);
    cairo_restore(cr);
}

} // namespace

void register_blocks(engine::SpriteRegistry& reg) {
    struct Kind {
        const char* name;
        Geometry g;
        void (*draw)(const Block&);
    };
    const std::array<Kind, 4> kinds{{
        {"spr_wall", {3, 3, 3, 9, 5}, draw_wall},
        {"spr_thorns", {4, 5, 3, 14, 7}, draw_thorns},
        {"spr_crystall", {4, 4, 3, 5, 3}, draw_crystall},
        {"spr_water", {3, 3, 3, 12, 6}, draw_water},
    }};
    for (const Kind& k : kinds) {
        engine::SpriteDef def;
        def.name = k.name;
        def.width = static_cast<int>(tile); // the auto-tiling probes by this width
        def.height = static_cast<int>(tile);
        def.frames = autotile_pictures;
        def.draw = [k](cairo_t* cr, int frame) {
            cairo_rectangle(cr, 0, 0, tile, tile);
            cairo_clip(cr);
            k.draw(Block{cr, autotile_shape(frame), k.g});
        };
        reg.add(std::move(def));
    }
}

} // namespace assets::terrain
