// Bumpers: springy dungeon mushrooms bolted to a wall's face. One design grows from a
// mount line in the direction it pushes: up from the line (top kind), down from it
// (bottom kind) or to the right of it (side kind; the game mirrors it for the left).
#include "assets/sprites/sprites.hpp"
#include "engine/art/draw.hpp"
#include "engine/art/family.hpp"

#include <cmath>
#include <numbers>

namespace assets {

using namespace engine::art;

namespace {

constexpr double pi = std::numbers::pi;

// Frame counts the bump cycle times by: the idle strip runs 19 frames forward at half
// speed and back again (images 0 to 9.5); the bump strip is shown from image 1 for the
// 22 frames up to the reset, so it never wraps.
constexpr int idle_frames = 10;
constexpr int bump_frames = 24;

enum class Grow { up, down, right };

// Everything a frame changes: positive squash flattens the mushroom against its mount,
// negative stretches it out; `ring` is the impact flash of the first bump images.
struct Pose {
    double squash = 0;
    double ring = 0;
};

Pose idle_pose(int frame) {
    // Breathing: the strip plays forward and back, so one half cosine is a smooth loop.
    return {0.06 * std::cos(pi * frame / (idle_frames - 1)), 0};
}

Pose bump_pose(int frame) {
    if (frame == 0) {
        return {};
    }
    if (frame == 1) {
        return {0.75, 1};
    }
    const double t = frame - 2;
    const double ring = frame <= 4 ? 1 - (frame - 1) / 4.0 : 0;
    return {std::exp(-0.17 * t) * std::cos(pi * t / 3.2), ring};
}

// Builds paths in the mushroom's own frame (growing towards -y from the line y = 0,
// centred on x = 0) while keeping the shading lit from the upper left of the sprite.
class Frame {
public:
    Frame(cairo_t* cr, Grow g, double cx, double cy) : cr_(cr), grow_(g), cx_(cx), cy_(cy) {}

    // Runs `build` with the mushroom's frame in force; the path stays in sprite space.
    template <typename F> void path(F&& build) const {
        cairo_save(cr_);
        cairo_translate(cr_, cx_, cy_);
        if (grow_ == Grow::down) {
            cairo_scale(cr_, 1, -1);
        } else if (grow_ == Grow::right) {
            cairo_rotate(cr_, pi / 2);
        }
        build();
        cairo_restore(cr_);
    }

private:
    cairo_t* cr_;
    Grow grow_;
    double cx_;
    double cy_;
};

// A dome: a tall arc over the top, a flatter one underneath.
void dome(cairo_t* cr, double cy, double rx, double ry_top, double ry_under) {
    cairo_new_sub_path(cr);
    cairo_save(cr);
    cairo_translate(cr, 0, cy);
    cairo_scale(cr, rx, ry_top);
    cairo_arc(cr, 0, 0, 1, pi, 2 * pi);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 0, cy);
    cairo_scale(cr, rx, ry_under);
    cairo_arc(cr, 0, 0, 1, 0, pi);
    cairo_restore(cr);
    cairo_close_path(cr);
}

void draw_mushroom(cairo_t* cr, const Frame& f, Hue hue, const Pose& pose) {
    const Shades& cap_tone = shades(hue);
    const Shades stem_tone{tone::cream, tone::bone, tone::bone_dark};
    const Shades plate_tone{tone::stone_light, tone::stone_base, tone::stone_dark};
    const double q = pose.squash;
    const double stem_h = 10 * (1 - 0.6 * q);
    const double rx = 25 * (1 + 0.2 * q);
    const double ry = 13 * (1 - 0.4 * q);
    const double cap_y = -(stem_h + 6 * (1 - 0.3 * q));

    // The plate it is bolted on with, half in the wall.
    f.path([&] { rounded_rect(cr, -16, -3, 32, 7, 2.5); });
    cel_part(cr, plate_tone, outline_px * 0.8);
    for (const double bx : {-11.5, 11.5}) {
        f.path([&] { ellipse(cr, bx, 0.5, 1.6, 1.6); });
        set_rgb(cr, tone::stone_dark.mix(tone::outline, 0.4));
        cairo_fill(cr);
    }
    // The stem, a little narrower where it meets the cap.
    f.path([&] {
        const double w0 = 7 * (1 + 0.25 * q);
        const double w1 = 6 * (1 + 0.25 * q);
        cairo_move_to(cr, -w0, -1.5);
        cairo_curve_to(cr, -w0 - 1, -stem_h * 0.5, -w1, -stem_h, -w1, cap_y + 2);
        cairo_line_to(cr, w1, cap_y + 2);
        cairo_curve_to(cr, w1, -stem_h, w0 + 1, -stem_h * 0.5, w0, -1.5);
        cairo_close_path(cr);
    });
    cel_part(cr, stem_tone);
    // The cap: shaded dome, a darker gill line underneath, and soft spots.
    f.path([&] { dome(cr, cap_y, rx, ry, ry * 0.32); });
    const Cel cel = cel_for_path(cr);
    const Path cap = Path::capture(cr);
    outline_under(cr, cap);
    cel_fill(cr, cap, cap_tone, cel);
    cairo_save(cr);
    cap.add(cr);
    cairo_clip(cr);
    f.path([&] {
        cairo_move_to(cr, -rx * 0.8, cap_y + ry * 0.12);
        cairo_curve_to(cr, -rx * 0.3, cap_y + ry * 0.4, rx * 0.3, cap_y + ry * 0.4, rx * 0.8,
                       cap_y + ry * 0.12);
    });
    set_rgb(cr, cap_tone.dark.mix(tone::outline, 0.35));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    struct Spot {
        double x, y, r;
    };
    for (const Spot s : {Spot{-0.55, -0.45, 0.16}, Spot{0.12, -0.75, 0.13}, Spot{0.6, -0.3, 0.12},
                         Spot{-0.08, -0.2, 0.09}}) {
        f.path([&] {
            ellipse(cr, s.x * rx, cap_y + s.y * ry, s.r * 25 * (1 + 0.2 * q),
                    s.r * 25 * (1 - 0.25 * q));
        });
        set_rgb(cr, tone::cream, 0.85);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // The impact: a bright arc just off the cap's face, fading over the first images.
    if (pose.ring > 0) {
        f.path([&] {
            cairo_save(cr);
            cairo_translate(cr, 0, cap_y - ry * 0.2);
            cairo_scale(cr, rx + 6, ry + 5);
            cairo_arc(cr, 0, 0, 1, pi * 1.2, pi * 1.8);
            cairo_restore(cr);
        });
        set_rgb(cr, tone::white, 0.85 * pose.ring);
        cairo_set_line_width(cr, 2.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
}

struct Kind {
    const char* idle;
    const char* bump;
    Grow grow;
};

// Bottom and top strips put the mount line across their middle row, the side strip
// down its middle column: the sprite's origin lies on it, so mirroring keeps it there.
engine::SpriteDef strip(Grow g, int frames) {
    engine::SpriteDef def;
    const bool side = g == Grow::right;
    def.width = side ? 80 : 64;
    def.height = side ? 64 : 80;
    def.origin_x = side ? 40 : 0;
    def.origin_y = side ? 0 : 40;
    def.frames = frames;
    def.mask_kind = engine::MaskKind::none; // the game gives bumpers their zones' mask
    return def;
}

void register_mushrooms(engine::SpriteRegistry& reg) {
    for (const Kind k : {Kind{"spr_bumper_{c}_ib", "spr_bumper_{c}_bb", Grow::down},
                         Kind{"spr_bumper_{c}_it", "spr_bumper_{c}_bt", Grow::up},
                         Kind{"spr_bumper_{c}_is", "spr_bumper_{c}_bs", Grow::right}}) {
        const engine::SpriteDef shape = strip(k.grow, 1);
        const double cx = shape.origin_x + (k.grow == Grow::right ? 0 : 32);
        const double cy = shape.origin_y + (k.grow == Grow::right ? 32 : 0);
        const Grow g = k.grow;
        engine::SpriteDef idle = strip(g, idle_frames);
        add_family(reg, k.idle, all_hues, idle, [g, cx, cy](cairo_t* cr, int frame, Hue hue) {
            draw_mushroom(cr, Frame(cr, g, cx, cy), hue, idle_pose(frame));
        });
        engine::SpriteDef bump = strip(g, bump_frames);
        add_family(reg, k.bump, all_hues, bump, [g, cx, cy](cairo_t* cr, int frame, Hue hue) {
            draw_mushroom(cr, Frame(cr, g, cx, cy), hue, bump_pose(frame));
        });
    }
}

// The colour-blind symbols, one frame per colour. The bottom and top bumpers show the
// upright one above their mount line; the side bumpers show theirs on the plate, 4
// pixels to the wall's side of the line for either facing.
void register_symbols(engine::SpriteRegistry& reg) {
    struct Strip {
        const char* name;
        int width, height;
        double origin_x;
        double cx, cy, r; // where the symbol sits in the frame
    };
    for (const Strip s : {Strip{"spr_cblind_bumper_v", 64, 24, 0, 32, 11, 7},
                          Strip{"spr_cblind_bumper_h", 18, 28, 13, 9, 13, 6}}) {
        engine::SpriteDef def;
        def.name = s.name;
        def.width = s.width;
        def.height = s.height;
        def.frames = 5;
        def.origin_x = s.origin_x;
        def.mask_kind = engine::MaskKind::none;
        def.draw = [s](cairo_t* cr, int frame) {
            for (const Hue h : all_hues) {
                if (cblind_index(h) == frame) {
                    draw_symbol(cr, symbol_for(h), s.cx, s.cy, s.r, tone::white);
                }
            }
        };
        reg.add(std::move(def));
    }
}

} // namespace

void register_bumpers_sprites(engine::SpriteRegistry& reg) {
    register_mushrooms(reg);
    register_symbols(reg);
}

} // namespace assets
