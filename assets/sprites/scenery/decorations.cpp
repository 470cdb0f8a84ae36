/*
 * Draws the small things scattered on the three floor styles and registers them as ten strips of
 * 48 × 48 frames. The shape helpers work on plain cairo calls: they trace a path, often capture
 * it, and lay it down again for shadow, outline and fill, so the order of painting decides what
 * covers what. Above them sits one function per strip, which takes a generator from art_rng and
 * uses the frame index to choose what to draw and how much of it. register_decorations ties each
 * function to a sprite name and a frame count, and that count has to fit the frame tests inside
 * the function.
 */
#include "assets/sprites/scenery/scenery.hpp"
#include "engine/art/draw.hpp"

#include <cmath>
#include <numbers>

namespace assets::scenery {

using namespace engine::art;

namespace {

constexpr double pi = std::numbers::pi;
// Every decoration is drawn around the middle of a 48 × 48 frame: it marks the floor
// without hiding what stands on it, so outlines are thin and faint.
constexpr int size = 48;
// The middle of the frame on both axes, 24, since the frame is square.
constexpr double c = size / 2.0;
constexpr double thin = 1.0;
constexpr double faint = 0.55;

// Shades are written light, base, dark, here and in the sets local to the strip functions.
constexpr Shades stone{Rgb::hex(0xA39480), Rgb::hex(0x857664), Rgb::hex(0x5E5246)};
constexpr Shades moss_tones{Rgb::hex(0x96A05A), Rgb::hex(0x717C40), Rgb::hex(0x4C5530)};
constexpr Shades sand_tones{Rgb::hex(0xBBA37E), Rgb::hex(0xA08A68), Rgb::hex(0x7D6A50)};
constexpr Shades bone_tones{tone::bone, Rgb::hex(0xD9C7A3), tone::bone_dark};

// The stroke is centred on the path, so half a pixel falls outside the shape and half lies over
// its fill; call it after filling.
void outline(cairo_t* cr, const Path& p, double alpha = faint) {
    p.add(cr);
    set_rgb(cr, tone::outline, alpha);
    cairo_set_line_width(cr, thin);
    cairo_stroke(cr);
}

// A small stone with its shadow, lit from the upper left.
void pebble(cairo_t* cr, engine::Rng& rng, double x, double y, double r, const Shades& s) {
    // The shadow is traced with a copy of the generator, so it makes the same random draws as the
    // stone below and gets the same shape, only shifted. Using rng itself for both would give the
    // shadow a different outline.
    engine::Rng shape = rng;
    blob(cr, shape, x + 0.8, y + 1.6, r, 7, 0.2, 0.72);
    set_rgb(cr, tone::outline, 0.35);
    cairo_fill(cr);
    // This call advances the caller's generator, so the next pebble gets another shape.
    blob(cr, rng, x, y, r, 7, 0.2, 0.72);
    const Path p = Path::capture(cr);
    Pattern face = linear(x - r, y - r, x + r * 0.6, y + r);
    face.stop(0, s.light).stop(0.55, s.base).stop(1, s.dark);
    p.add(cr);
    cairo_set_source(cr, face.get());
    cairo_fill(cr);
    outline(cr, p);
    ellipse(cr, x - r * 0.3, y - r * 0.3, r * 0.3, r * 0.18);
    set_rgb(cr, s.light.mix(tone::white, 0.5), 0.5);
    cairo_fill(cr);
}

// A crack: a dark line with a lit lip beside it, and a branch or two.
void crack(cairo_t* cr, engine::Rng& rng, double x, double y, double len, Rgb dark, Rgb lip) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The main line's first heading. It stays unchanged through the loop, because the branches
    // turn off from it and their starting point is measured along it.
    double a = rng.real(2 * pi);
    const int branches = rng.irange(1, 2);
    // Pass 0 is the main line and the later passes are branches, so one or two branches mean two
    // or three lines in all.
    for (int b = 0; b <= branches; ++b) {
        double px = x;
        double py = y;
        double pa = b == 0 ? a : a + rng.range(-1.6, 1.6);
        // Each line has five segments. With len 20 a main segment is 4 long and a branch segment
        // 20 * 0.45 / 5 = 1.8.
        const double seg = (b == 0 ? len : len * 0.45) / 5;
        cairo_move_to(cr, px, py);
        for (int k = 0; k < 5; ++k) {
            // The turns add up from segment to segment, which makes the line wander instead of
            // trembling around one direction.
            pa += rng.range(-0.6, 0.6);
            px += std::cos(pa) * seg;
            py += std::sin(pa) * seg;
            cairo_line_to(cr, px, py);
        }
        const Path line = Path::capture(cr);
        // The lip goes down first, shifted to the lower right, so the dark line painted next
        // covers all but its edge.
        line.add(cr, 0.8, 0.9);
        set_rgb(cr, lip, 0.45);
        cairo_set_line_width(cr, b == 0 ? 1.6 : 1.1);
        cairo_stroke(cr);
        line.add(cr);
        set_rgb(cr, dark, 0.8);
        cairo_set_line_width(cr, b == 0 ? 1.6 : 1.0);
        cairo_stroke(cr);
        // x and y move only once the main line is drawn, and only in this pass, so all branches
        // share one start. It lies 0.4 * len along the first heading, 8 pixels for len 20.
        if (b == 0) {
            // Branches leave from the middle of the main line.
            x += std::cos(a) * len * 0.4;
            y += std::sin(a) * len * 0.4;
        }
    }
}

// A cushion of moss: overlapping round clumps with light tips.
void moss(cairo_t* cr, engine::Rng& rng, double x, double y, double r, const Shades& s) {
    const int n = rng.irange(4, 7);
    for (int i = 0; i < n; ++i) {
        const double a = rng.real(2 * pi);
        const double d = rng.range(0, r * 0.7);
        // A clump's radius; the trailing underscore keeps it apart from the cairo context cr. With
        // r = 10 a clump's centre lies up to 7 from the middle and its radius is 3 to 5.5.
        const double cr_ = rng.range(r * 0.3, r * 0.55);
        const double px = x + std::cos(a) * d;
        const double py = y + std::sin(a) * d * 0.7;
        // Each clump is finished before the next begins, so later ones overlap earlier ones with
        // their dark edge intact. The dark blob is larger and one pixel lower than the base blob,
        // and both draw from rng, so the edge between them is uneven.
        blob(cr, rng, px, py + 1, cr_, 6, 0.25, 0.8);
        set_rgb(cr, s.dark, 0.8);
        cairo_fill(cr);
        blob(cr, rng, px, py, cr_ * 0.85, 6, 0.25, 0.8);
        set_rgb(cr, s.base);
        cairo_fill(cr);
        ellipse(cr, px - cr_ * 0.25, py - cr_ * 0.25, cr_ * 0.35, cr_ * 0.25);
        set_rgb(cr, s.light, 0.8);
        cairo_fill(cr);
    }
}

// A tuft of blades fanning out of one spot.
void tuft(cairo_t* cr, engine::Rng& rng, double x, double y, double h, const Shades& s) {
    const int n = rng.irange(4, 7);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < n; ++i) {
        // Spreads the blades evenly over -0.5 to 0.5 without touching the ends: four blades give
        // -0.375, -0.125, 0.125 and 0.375.
        const double t = (i + 0.5) / n - 0.5;
        // -pi / 2 points up, as y grows downwards. The outer two of four blades lean 0.375 * 1.8 =
        // 0.675 radians to either side before the random part.
        const double a = -pi / 2 + t * 1.8 + rng.range(-0.15, 0.15);
        const double len = h * rng.range(0.6, 1.0);
        const double tx = x + std::cos(a) * len;
        const double ty = y + std::sin(a) * len;
        // The roots are spread too, over less than 4 pixels, so y is the ground line of the tuft
        // and not its middle.
        cairo_move_to(cr, x + t * 4, y);
        cairo_curve_to(cr, x + t * 6, y - len * 0.5, tx - t * 3, ty + len * 0.2, tx, ty);
        const Path blade = Path::capture(cr);
        blade.add(cr);
        set_rgb(cr, tone::outline, 0.45);
        // 3.2 under the 1.8 of the coloured stroke leaves 0.7 of dark on each side.
        cairo_set_line_width(cr, 3.2);
        cairo_stroke(cr);
        blade.add(cr);
        set_rgb(cr, i % 2 ? s.base : s.light);
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
    }
}

// A soft patch of sand or dust with grains on it.
void sand(cairo_t* cr, engine::Rng& rng, double x, double y, double r, const Shades& s) {
    blob(cr, rng, x, y, r, 9, 0.3, 0.65);
    // The gradient runs a little past the blob so that the patch thins out without vanishing
    // before its edge: at distance r it stands at 1 / 1.2 = 0.83, where the alpha is about 0.19.
    Pattern p = radial(x, y, 0, r * 1.2);
    p.stop(0, s.base, 0.75).stop(0.6, s.base, 0.45).stop(1, s.base, 0);
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
    for (int i = 0; i < 14; ++i) {
        const double a = rng.real(2 * pi);
        // The distance is drawn evenly, not the area, so the grains gather towards the middle.
        const double d = rng.range(0, r * 0.9);
        ellipse(cr, x + std::cos(a) * d, y + std::sin(a) * d * 0.65, 0.9, 0.7);
        set_rgb(cr, i % 2 ? s.light : s.dark, 0.8);
        cairo_fill(cr);
    }
}

// A bone: a shaft with a double knob at each end.
void bone(cairo_t* cr, double x, double y, double len, double angle) {
    // From here to the restore the bone lies along x with its middle at 0, 0. Without the restore,
    // the shift and turn would carry over to whatever is drawn next.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    const double h = len / 2;
    // For len 20 the shaft runs from -7 to 7 and the knobs, centred at ±7.5 with radius 2.8,
    // overlap its ends and reach 10.3.
    rounded_rect(cr, -h + 3, -2, len - 6, 4, 2);
    for (const double ex : {-h + 2.5, h - 2.5}) {
        ellipse(cr, ex, -2.2, 2.8, 2.8);
        ellipse(cr, ex, 2.2, 2.8, 2.8);
    }
    const Path p = Path::capture(cr);
    p.add(cr, 0.5, 1.5);
    set_rgb(cr, tone::outline, 0.3);
    cairo_fill(cr);
    p.add(cr);
    // The outline is stroked before the fill because shaft and knobs are separate shapes in one
    // path: the fill then hides the edges where they overlap and leaves the outer half of the
    // stroke.
    set_rgb(cr, tone::outline, 0.7);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    p.add(cr);
    set_rgb(cr, bone_tones.base);
    cairo_fill(cr);
    cairo_move_to(cr, -h + 4, -1);
    cairo_line_to(cr, h - 4, -1);
    set_rgb(cr, bone_tones.light, 0.9);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// A little skull lying on the floor.
void skull(cairo_t* cr, double x, double y) {
    ellipse(cr, x, y, 7.5, 6.5);
    // The jaw starts at y + 2, inside the cranium that reaches down to y + 6.5, so the two join
    // into one silhouette.
    rounded_rect(cr, x - 4.5, y + 2, 9, 6, 2);
    const Path p = Path::capture(cr);
    p.add(cr, 0.5, 1.5);
    set_rgb(cr, tone::outline, 0.3);
    cairo_fill(cr);
    outline_under(cr, p, 1.6);
    p.add(cr);
    set_rgb(cr, bone_tones.base);
    cairo_fill(cr);
    for (const double ex : {x - 3, x + 3}) {
        ellipse(cr, ex, y + 0.5, 2, 2.2);
        set_rgb(cr, tone::outline, 0.85);
        cairo_fill(cr);
    }
    ellipse(cr, x - 2, y - 3.5, 2.5, 1.5);
    set_rgb(cr, bone_tones.light);
    cairo_fill(cr);
}

// A small toadstool of the cave, brown and not glowing.
void toadstool(cairo_t* cr, double x, double y, double s) {
    // The stem ends half a unit below y, so y is roughly the foot. Sizes and positions scale with
    // s, while the 1.4 given for the outlines does not.
    rounded_rect(cr, x - 1.6 * s, y - 4 * s, 3.2 * s, 4.5 * s, 1.2 * s);
    const Path stem = Path::capture(cr);
    outline_under(cr, stem, 1.4);
    stem.add(cr);
    set_rgb(cr, Rgb::hex(0xE3D3B5));
    cairo_fill(cr);
    // The cap's flat underside is at y - 3.5 * s, half a unit below the stem's top at y - 4 * s,
    // and being painted later it covers the join.
    cairo_move_to(cr, x - 5 * s, y - 3.5 * s);
    cairo_curve_to(cr, x - 5 * s, y - 10 * s, x + 5 * s, y - 10 * s, x + 5 * s, y - 3.5 * s);
    cairo_close_path(cr);
    const Path cap = Path::capture(cr);
    outline_under(cr, cap, 1.4);
    Pattern p = linear(x, y - 9 * s, x, y - 3 * s);
    p.stop(0, Rgb::hex(0xB07A4E)).stop(1, Rgb::hex(0x7C5236));
    cap.add(cr);
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
    ellipse(cr, x - 1.6 * s, y - 7 * s, 1.4 * s, 0.9 * s);
    set_rgb(cr, Rgb::hex(0xE8C9A2), 0.8);
    cairo_fill(cr);
}

// A still dark puddle with a glint.
void puddle(cairo_t* cr, engine::Rng& rng, double x, double y, double r) {
    blob(cr, rng, x, y, r, 8, 0.25, 0.55);
    const Path p = Path::capture(cr);
    p.add(cr);
    set_rgb(cr, Rgb::hex(0x3C4450), 0.75);
    cairo_fill(cr);
    outline(cr, p, 0.35);
    ellipse(cr, x - r * 0.35, y - r * 0.15, r * 0.35, r * 0.1);
    set_rgb(cr, Rgb::hex(0xB8C8D8), 0.55);
    cairo_fill(cr);
}

// A fallen leaf with its midrib.
void leaf(cairo_t* cr, double x, double y, double len, double angle, Rgb base) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    const double h = len / 2;
    // The leaf is built along x, from the stalk end at -h to the tip at h, and the transform above
    // places and turns it.
    cairo_move_to(cr, -h, 0);
    cairo_curve_to(cr, -h * 0.4, -len * 0.38, h * 0.5, -len * 0.3, h, 0);
    cairo_curve_to(cr, h * 0.5, len * 0.3, -h * 0.4, len * 0.38, -h, 0);
    cairo_close_path(cr);
    const Path p = Path::capture(cr);
    p.add(cr, 0.6, 1.4);
    set_rgb(cr, tone::outline, 0.3);
    cairo_fill(cr);
    outline_under(cr, p, 1.4);
    Pattern f = linear(0, -len * 0.3, 0, len * 0.3);
    f.stop(0, base.mix(tone::white, 0.25)).stop(1, base.mix(tone::outline, 0.25));
    p.add(cr);
    cairo_set_source(cr, f.get());
    cairo_fill(cr);
    // The midrib starts outside the blade to make a stalk and stops short of the tip: for len 14
    // it runs from -9.5 to 5.6.
    cairo_move_to(cr, -h - 2.5, 0.5);
    cairo_line_to(cr, h * 0.8, 0);
    set_rgb(cr, base.mix(tone::outline, 0.45), 0.8);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// A few stalks of straw lying across each other.
void straw(cairo_t* cr, engine::Rng& rng, double x, double y, int n) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Half a turn covers every direction, since a stalk looks the same either way round. The
    // stalks share this angle and stray from it by at most 0.5 radians.
    const double base_a = rng.real(pi);
    for (int i = 0; i < n; ++i) {
        const double a = base_a + rng.range(-0.5, 0.5);
        // The longest stalk reaches 13 from its own middle, which lies at most 5 off on each axis,
        // so with x and y at the frame's middle it stays within 18 of the possible 24.
        const double len = rng.range(14, 26);
        const double ox = x + rng.range(-5, 5);
        const double oy = y + rng.range(-5, 5);
        const double dx = std::cos(a) * len / 2;
        const double dy = std::sin(a) * len / 2;
        cairo_move_to(cr, ox - dx, oy - dy);
        cairo_line_to(cr, ox + dx, oy + dy);
        const Path s = Path::capture(cr);
        s.add(cr);
        set_rgb(cr, tone::outline, 0.45);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        s.add(cr);
        set_rgb(cr, i % 2 ? Rgb::hex(0xD9B865) : Rgb::hex(0xC09A4A));
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    }
}

// A feather: a curved quill with soft vanes either side.
void feather(cairo_t* cr, double x, double y, double len, double angle, Rgb vane) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    const double h = len / 2;
    // The vanes begin at -0.55 * h while the quill begins at -h, which leaves a bare stem of 4.5
    // pixels for len 20.
    cairo_move_to(cr, -h * 0.55, 0);
    cairo_curve_to(cr, -h * 0.2, -5.5, h * 0.5, -5, h, -0.5);
    cairo_curve_to(cr, h * 0.5, 4, -h * 0.2, 5, -h * 0.55, 0);
    cairo_close_path(cr);
    const Path p = Path::capture(cr);
    outline_under(cr, p, 1.3);
    p.add(cr);
    set_rgb(cr, vane);
    cairo_fill(cr);
    for (int k = 1; k < 5; ++k) {
        const double fx = -h * 0.4 + k * len * 0.18;
        cairo_move_to(cr, fx, 0);
        cairo_line_to(cr, fx + 3, k % 2 ? -3.5 : 3.5);
    }
    set_rgb(cr, vane.mix(tone::outline, 0.3), 0.7);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    // The quill is stroked last so that it lies over the vanes and their barbs.
    cairo_move_to(cr, -h, 0.8);
    cairo_curve_to(cr, -h * 0.3, 0.2, h * 0.3, -0.4, h, -0.5);
    set_rgb(cr, Rgb::hex(0xF4EEE2));
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// A drop of candle wax gone hard on the boards.
void wax(cairo_t* cr, engine::Rng& rng, double x, double y, double r) {
    blob(cr, rng, x, y, r, 7, 0.3, 0.7);
    const Path p = Path::capture(cr);
    outline_under(cr, p, 1.2);
    p.add(cr);
    set_rgb(cr, Rgb::hex(0xEDE3C8));
    cairo_fill(cr);
    ellipse(cr, x - r * 0.25, y - r * 0.2, r * 0.35, r * 0.2);
    set_rgb(cr, tone::white, 0.8);
    cairo_fill(cr);
}

// Serves for x and y alike; the result lies within spread of the middle.
double jitter(engine::Rng& rng, double spread) {
    return c + rng.range(-spread, spread);
}

// --- the strips, one function each: frame k of a strip is its k-th look ---

// Floor style 0.
void draw_f0_pebbles(cairo_t* cr, int frame) {
    // Each strip function passes its own number to art_rng together with the frame, so strips and
    // frames do not share one running generator.
    engine::Rng rng = art_rng(200, frame);
    // One to four stones in turn, so frames 0, 4 and 8 hold a single one. A lone stone is larger
    // and kept near the middle; several are smaller and spread wider.
    const int n = 1 + frame % 4;
    for (int i = 0; i < n; ++i) {
        const double r = n == 1 ? rng.range(5, 8) : rng.range(2.5, 5.5);
        pebble(cr, rng, jitter(rng, n == 1 ? 2 : 9), jitter(rng, n == 1 ? 2 : 7), r, stone);
    }
}

void draw_f0_cracks_moss(cairo_t* cr, int frame) {
    engine::Rng rng = art_rng(201, frame);
    // Frames 0 to 3 are cracks, the rest of the strip moss.
    if (frame < 4) {
        crack(cr, rng, jitter(rng, 4), jitter(rng, 4), rng.range(16, 24), Rgb::hex(0x2F2620),
              Rgb::hex(0x9C8B77));
    } else {
        moss(cr, rng, c, c, rng.range(7, 10), moss_tones);
    }
}

// Floor style 1: the cave.
void draw_f1_rocks(cairo_t* cr, int frame) {
    engine::Rng rng = art_rng(210, frame);
    const Shades cave_stone{Rgb::hex(0x9A8A76), Rgb::hex(0x7A6B5A), Rgb::hex(0x54483D)};
    pebble(cr, rng, jitter(rng, 3), jitter(rng, 3), rng.range(6, 10), cave_stone);
    // Adds none, one or two small stones around the large one as the frame goes up, then starts
    // over.
    for (int i = 0; i < frame % 3; ++i) {
        pebble(cr, rng, jitter(rng, 12), jitter(rng, 10), rng.range(2.5, 4), cave_stone);
    }
}

void draw_f1_growth(cairo_t* cr, int frame) {
    engine::Rng rng = art_rng(211, frame);
    // Three looks of four frames each: moss in 0 to 3, grass in 4 to 7, sand from 8 on.
    if (frame < 4) {
        moss(cr, rng, c, c, rng.range(7, 11), moss_tones);
    } else if (frame < 8) {
        const Shades grass{Rgb::hex(0xA6B266), Rgb::hex(0x7E8A47), Rgb::hex(0x555E31)};
        // The root is put below the middle because blades grow upwards: at the full 15 a straight
        // one ends 9 above the middle.
        tuft(cr, rng, c, c + 6, rng.range(10, 15), grass);
        if (frame % 2) {
            // Frames 5 and 7 get a second, shorter tuft. Its root is lower in the frame and it is
            // drawn later, so it stands in front.
            tuft(cr, rng, c + rng.range(-9, 9), c + 9, rng.range(7, 10), grass);
        }
    } else {
        sand(cr, rng, c, c, rng.range(10, 14), sand_tones);
    }
}

void draw_f1_oddments(cairo_t* cr, int frame) {
    engine::Rng rng = art_rng(212, frame);
    if (frame == 0) {
        // Drawn from back to front: each next toadstool stands lower in the frame and may cover
        // the one before.
        toadstool(cr, c - 4, c + 5, 1.0);
        toadstool(cr, c + 5, c + 7, 0.75);
        toadstool(cr, c + 1, c + 10, 0.55);
    } else if (frame == 1) {
        bone(cr, c, c, 20, rng.range(-0.6, 0.6));
    } else {
        puddle(cr, rng, c, c, 12);
    }
}

// Floor style 2: the tower's boards.
void draw_f2_leaves(cairo_t* cr, int frame) {
    engine::Rng rng = art_rng(220, frame);
    static constexpr Rgb autumn[] = {Rgb::hex(0xB0773E), Rgb::hex(0x8E8A3E), Rgb::hex(0xA8553A),
                                     Rgb::hex(0xC29A48)};
    const int n = 1 + frame % 3;
    for (int i = 0; i < n; ++i) {
        // The range 0 to 3 has to follow the length of autumn; a colour added there is never
        // picked until the upper bound grows too.
        leaf(cr, jitter(rng, n == 1 ? 1 : 8), jitter(rng, n == 1 ? 1 : 7), rng.range(11, 16),
             rng.real(2 * pi), autumn[static_cast<std::size_t>(rng.irange(0, 3))]);
    }
}

void draw_f2_straw(cairo_t* cr, int frame) {
    engine::Rng rng = art_rng(221, frame);
    // Three, four and five stalks for frames 0, 1 and 2.
    straw(cr, rng, c, c, 3 + frame);
}

void draw_f2_bones(cairo_t* cr, int frame) {
    engine::Rng rng = art_rng(222, frame);
    if (frame == 0) {
        skull(cr, c, c);
    } else {
        bone(cr, c, c - 2, 18, rng.range(-0.8, 0.8));
        // Frame 2 crosses a second bone over the first. The angle ranges, up to 0.8 and from 1.0,
        // do not meet, so the two are never parallel.
        if (frame == 2) {
            bone(cr, c + 2, c + 5, 14, rng.range(1.0, 2.0));
        }
    }
}

void draw_f2_dust(cairo_t* cr, int frame) {
    engine::Rng rng = art_rng(223, frame);
    const Shades dust{Rgb::hex(0xB6A68E), Rgb::hex(0x9C8B74), Rgb::hex(0x74655A)};
    sand(cr, rng, c, c, rng.range(9, 15), frame % 2 ? dust : sand_tones);
}

void draw_f2_feathers_wax(cairo_t* cr, int frame) {
    engine::Rng rng = art_rng(224, frame);
    if (frame < 2) {
        feather(cr, c, c, rng.range(18, 22), rng.real(2 * pi),
                frame == 0 ? Rgb::hex(0xE8E0D0) : Rgb::hex(0x9C8F84));
    } else {
        wax(cr, rng, c, c, rng.range(3.5, 5));
        // Frames 2 and 3 both have the large drop; only 3 adds a small one to its right.
        if (frame == 3) {
            wax(cr, rng, c + rng.range(5, 8), c + rng.range(-5, 5), 2.5);
        }
    }
}

} // namespace

void register_decorations(engine::SpriteRegistry& reg) {
    struct Strip {
        const char* name;
        int frames;
        engine::SpriteDrawFn draw;
    };
    // The frame counts belong with the tests in the draw functions: 12 for draw_f1_growth is its
    // three groups of four. A higher count adds no new kind of picture by itself; a fifth frame of
    // draw_f2_feathers_wax would be one more single drop.
    const Strip strips[] = {
        {"spr_floor0_deco1", 9, draw_f0_pebbles},  {"spr_floor0_deco2", 7, draw_f0_cracks_moss},
        {"spr_floor1_deco1", 7, draw_f1_rocks},    {"spr_floor1_deco2", 12, draw_f1_growth},
        {"spr_floor1_deco3", 3, draw_f1_oddments}, {"spr_floor2_deco1", 7, draw_f2_leaves},
        {"spr_floor2_deco2", 3, draw_f2_straw},    {"spr_floor2_deco3", 3, draw_f2_bones},
        {"spr_floor2_deco4", 5, draw_f2_dust},     {"spr_floor2_deco5", 4, draw_f2_feathers_wax},
    };
    for (const Strip& s : strips) {
        // c, c hands over the same middle that the draw functions build their pictures around, so
        // the two must change together.
        reg.add(unmasked(s.name, size, size, s.frames, c, c, s.draw));
    }
}

} // namespace assets::scenery
