#include "assets/sprites/scenery/scenery.hpp"
#include "engine/art/draw.hpp"

#include <cmath>
#include <numbers>

namespace assets::scenery {

using namespace engine::art;

namespace {

constexpr int room_w = 1280;
constexpr int room_h = 720;
constexpr int tile = 64;

// Warm grey-brown, a little lighter than the board's shadows so the dragons and the
// coloured elements stand out on it even under the light map.
constexpr Rgb grout = Rgb::hex(0x3A2F28);
constexpr Rgb slab_light = Rgb::hex(0x8F7E6B);
constexpr Rgb slab_base = Rgb::hex(0x7A6A59);
constexpr Rgb slab_dark = Rgb::hex(0x5F5144);

// Specks of grit: tiny dots lighter and darker than what lies under them.
void grit(cairo_t* cr, engine::Rng& rng, double x, double y, double w, double h, int n, Rgb light,
          Rgb dark, double alpha) {
    for (int i = 0; i < n; ++i) {
        const double r = rng.range(0.5, 1.4);
        ellipse(cr, x + rng.real(w), y + rng.real(h), r, r * 0.8);
        set_rgb(cr, i % 2 ? light : dark, alpha * rng.range(0.5, 1));
        cairo_fill(cr);
    }
}

// Floor style 0: a dungeon floor of square flagstones on the tile grid, some of them
// long slabs over two tiles, each worn a little differently.
void draw_flagstones(cairo_t* cr, int) {
    engine::Rng rng = art_rng(100, 0);
    set_rgb(cr, grout);
    cairo_paint(cr);
    for (int row = 0; row * tile < room_h; ++row) {
        for (int col = 0; col * tile < room_w;) {
            const int span = col + 1 < room_w / tile && rng.unit() < 0.18 ? 2 : 1;
            const double x = col * tile + 2 + rng.range(-0.8, 0.8);
            const double y = row * tile + 2 + rng.range(-0.8, 0.8);
            const double w = span * tile - 4 + rng.range(-0.8, 0.8);
            const double h = tile - 4 + rng.range(-0.8, 0.8);
            const Rgb base =
                slab_base.mix(rng.unit() < 0.5 ? slab_light : slab_dark, rng.range(0, 0.45));
            // The stone's lower lip, seen from a little above.
            rounded_rect(cr, x, y + 1.5, w, h, 7);
            set_rgb(cr, base.mix(grout, 0.55));
            cairo_fill(cr);
            rounded_rect(cr, x, y, w, h - 1, 7);
            const Path stone = Path::capture(cr);
            Pattern face = linear(x, y, x + w * 0.6, y + h);
            face.stop(0, base.mix(slab_light, 0.35)).stop(1, base.mix(slab_dark, 0.25));
            stone.add(cr);
            cairo_set_source(cr, face.get());
            cairo_fill(cr);
            cairo_save(cr);
            stone.add(cr);
            cairo_clip(cr);
            // Worn hollows and a few specks.
            for (int k = 0; k < 2; ++k) {
                blob(cr, rng, x + rng.range(10, w - 10), y + rng.range(10, h - 10),
                     rng.range(6, 14), 7, 0.3, rng.range(0.6, 1));
                set_rgb(cr, rng.unit() < 0.5 ? slab_light : slab_dark, 0.18);
                cairo_fill(cr);
            }
            grit(cr, rng, x, y, w, h, 10 * span, slab_light, slab_dark, 0.5);
            // A lit top edge.
            cairo_move_to(cr, x + 5, y + 1.2);
            cairo_line_to(cr, x + w - 5, y + 1.2);
            set_rgb(cr, slab_light.mix(tone::white, 0.2), 0.45);
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
            cairo_restore(cr);
            col += span;
        }
    }
}

// Floor style 1: the uneven rock of a cave, mottled, with flat plates worn into it and
// no grid at all.
void draw_cave(cairo_t* cr, int) {
    engine::Rng rng = art_rng(101, 0);
    constexpr Rgb rock = Rgb::hex(0x6E5F50);
    constexpr Rgb rock_light = Rgb::hex(0x8A7A67);
    constexpr Rgb rock_dark = Rgb::hex(0x4E4238);
    set_rgb(cr, rock);
    cairo_paint(cr);
    for (int i = 0; i < 420; ++i) {
        blob(cr, rng, rng.real(room_w), rng.real(room_h), rng.range(12, 46), 7, 0.35,
             rng.range(0.5, 0.9));
        set_rgb(cr, i % 2 ? rock_light : rock_dark, rng.range(0.06, 0.14));
        cairo_fill(cr);
    }
    // Flat plates: a dark rim under, the lit plate over.
    for (int i = 0; i < 70; ++i) {
        const double cx = rng.real(room_w);
        const double cy = rng.real(room_h);
        const double r = rng.range(14, 30);
        engine::Rng shape = rng;
        blob(cr, shape, cx, cy + 2, r, 8, 0.22, 0.7);
        set_rgb(cr, rock_dark, 0.55);
        cairo_fill(cr);
        blob(cr, rng, cx, cy, r, 8, 0.22, 0.7);
        Pattern face = linear(cx - r, cy - r, cx + r, cy + r);
        face.stop(0, rock_light, 0.9).stop(1, rock.mix(rock_dark, 0.3), 0.9);
        cairo_set_source(cr, face.get());
        cairo_fill(cr);
    }
    // Hairline cracks wandering across the rock.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 24; ++i) {
        double x = rng.real(room_w);
        double y = rng.real(room_h);
        double a = rng.real(2 * std::numbers::pi);
        cairo_move_to(cr, x, y);
        for (int k = 0; k < 6; ++k) {
            a += rng.range(-0.7, 0.7);
            x += std::cos(a) * rng.range(8, 18);
            y += std::sin(a) * rng.range(8, 18);
            cairo_line_to(cr, x, y);
        }
        set_rgb(cr, rock_dark.mix(grout, 0.5), 0.55);
        cairo_set_line_width(cr, rng.range(1, 1.8));
        cairo_stroke(cr);
    }
    grit(cr, rng, 0, 0, room_w, room_h, 2600, rock_light, rock_dark, 0.6);
}

// Floor style 2: a tower room's wooden floor, planks half a tile wide with staggered
// ends, grain, knots and nails.
void draw_planks(cairo_t* cr, int) {
    engine::Rng rng = art_rng(102, 0);
    constexpr Rgb gap = Rgb::hex(0x2E241E);
    constexpr Rgb wood = Rgb::hex(0x7C6450);
    constexpr Rgb wood_light = Rgb::hex(0x977C64);
    constexpr Rgb wood_dark = Rgb::hex(0x5C4839);
    constexpr double plank_h = tile / 2.0;
    set_rgb(cr, gap);
    cairo_paint(cr);
    for (int row = 0; row * plank_h < room_h; ++row) {
        const double y = row * plank_h;
        double x = -rng.range(0, 4) * plank_h;
        while (x < room_w) {
            const double len = plank_h * static_cast<double>(rng.irange(3, 8));
            const Rgb base = wood.mix(rng.unit() < 0.5 ? wood_light : wood_dark, rng.range(0, 0.5));
            rounded_rect(cr, x + 1, y + 1, len - 2, plank_h - 2.5, 3);
            const Path plank = Path::capture(cr);
            Pattern face = linear(0, y, 0, y + plank_h);
            face.stop(0, base.mix(wood_light, 0.3))
                .stop(0.5, base)
                .stop(1, base.mix(wood_dark, 0.35));
            plank.add(cr);
            cairo_set_source(cr, face.get());
            cairo_fill(cr);
            cairo_save(cr);
            plank.add(cr);
            cairo_clip(cr);
            // Grain: long wavy lines along the plank.
            for (int k = 0; k < 5; ++k) {
                const double gy = y + 4 + rng.range(0, plank_h - 8);
                const double phase = rng.real(6.3);
                const double amp = rng.range(0.5, 2);
                cairo_move_to(cr, x, gy);
                for (double gx = x; gx <= x + len; gx += 8) {
                    cairo_line_to(cr, gx, gy + amp * std::sin(phase + gx / 23));
                }
                set_rgb(cr, k % 2 ? wood_dark : wood_light, 0.35);
                cairo_set_line_width(cr, rng.range(0.8, 1.5));
                cairo_stroke(cr);
            }
            if (rng.unit() < 0.35) {
                const double kx = x + rng.range(12, len - 12);
                const double ky = y + rng.range(9, plank_h - 9);
                for (int ring = 3; ring >= 1; --ring) {
                    ellipse(cr, kx, ky, 2.2 * ring, 1.4 * ring);
                    set_rgb(cr, ring % 2 ? wood_dark : base, 0.7);
                    cairo_fill(cr);
                }
            }
            cairo_restore(cr);
            // Two nails at each end.
            for (const double nx : {x + 6, x + len - 7}) {
                for (const double ny : {y + 8, y + plank_h - 9}) {
                    ellipse(cr, nx, ny, 1.6, 1.4);
                    set_rgb(cr, gap, 0.8);
                    cairo_fill(cr);
                    ellipse(cr, nx - 0.4, ny - 0.5, 0.6, 0.5);
                    set_rgb(cr, wood_light.mix(tone::white, 0.4), 0.6);
                    cairo_fill(cr);
                }
            }
            x += len;
        }
    }
}

} // namespace

void register_floors(engine::SpriteRegistry& reg) {
    reg.add(unmasked("spr_floor0_bg", room_w, room_h, 1, 0, 0, draw_flagstones));
    reg.add(unmasked("spr_floor1_bg", room_w, room_h, 1, 0, 0, draw_cave));
    reg.add(unmasked("spr_floor2_bg", room_w, room_h, 1, 0, 0, draw_planks));
}

} // namespace assets::scenery
