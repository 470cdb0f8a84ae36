/*
 * Draws a stone creature's cutscene strip, working out each image from its number alone, so no
 * state carries over from one image to the next. The number goes through pose_of, which turns it
 * into offsets and amounts from 0 to 1, and draw_golem places the body parts from that pose. Parts
 * are painted back to front, so the order of the calls decides what covers what. Heights are
 * negative because y grows downwards from the feet at 0.
 */
#include "assets/sprites/summons/cutscene_art.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assets::summons {

using namespace engine::art;

namespace {

constexpr double pi = std::numbers::pi;

// Walk 0-35, settle 36-38, stand 39, then it lights up to the last image.
constexpr int walk_images = 36;
constexpr int stand_image = 39;
constexpr int golem_images = 56;

const Shades stone{Rgb::hex(0xC6BFCF), Rgb::hex(0x918AA0), Rgb::hex(0x5F5870)};
const Shades moss{Rgb::hex(0xCDEE80), Rgb::hex(0x86C04A), Rgb::hex(0x4A8A34)};
const Shades crystal{Rgb::hex(0xFFE0FA), Rgb::hex(0xF07AE0), Rgb::hex(0xA53AA0)};
const Rgb rune_glow = Rgb::hex(0xFF8CF2);

// The defaults are the resting pose, so pose_of sets only the fields its current phase moves.
struct GolemPose {
    double bob = 0;    // the body's lift (negative: lower, a squash)
    double lean = 0;   // sideways sway of body and head
    double lift_l = 0; // feet lifted
    double lift_r = 0;
    double step_l = 0; // feet moved along the walk
    double step_r = 0;
    double swing_l = 0; // fists swung along the walk
    double swing_r = 0;
    double raise = 0; // 0 arms down, 1 both fists up in triumph
    double glow = 0;  // 0 dull stone, 1 every rune alight
    double blink = 1; // eye opening
    bool happy = false;
};

GolemPose pose_of(int k) {
    GolemPose p;
    if (k < walk_images) {
        // Image 36 would give the same angle as image 0, so the walk loops without a doubled
        // image. At image 9, a quarter turn, the left foot is 16 up, the right one is down, both
        // steps are 0 and the body is 5 higher, leaning 4 to the left.
        const double a = 2 * pi * k / walk_images;
        p.lift_l = std::max(0.0, std::sin(a)) * 16;
        p.lift_r = std::max(0.0, -std::sin(a)) * 16;
        // A foot moves right while it is lifted and back left while it is on the ground. The fist
        // on the same side swings against it.
        p.step_l = -10 * std::cos(a);
        p.step_r = 10 * std::cos(a);
        p.swing_l = 12 * std::cos(a);
        p.swing_r = -12 * std::cos(a);
        // The absolute value gives two rises in a cycle, one for each foot's step.
        p.bob = 5 * std::abs(std::sin(a));
        p.lean = -4 * std::sin(a);
    } else if (k < stand_image) {
        // The 3.0 is stand_image - walk_images and must change with them. The bob is about -5.2 at
        // images 36 and 37 and returns to 0 at 38, which meets the standing pose.
        const double s = (k - walk_images + 1) / 3.0;
        p.bob = -6 * std::sin(s * pi);
    } else {
        // q runs from 0 at image 39 to 1 at image 55, in sixteenths. The phases overlap: the glow
        // is full from image 48, the fists start up at 47, and the happy face appears at 52. The
        // body rises by nearly 8, then sinks back to 4.
        const double q = (k - stand_image) / static_cast<double>(golem_images - 1 - stand_image);
        p.glow = ease(q, 0.0, 0.55);
        p.raise = ease(q, 0.45, 0.85);
        p.bob = 8 * ease(q, 0.5, 0.85) - 4 * ease(q, 0.85, 1.0);
        p.happy = q > 0.8;
    }
    return p;
}

// Green moss over the top of a part: a cap with a scalloped lower edge.
void moss_cap(cairo_t* cr, double cx, double cy, double rx, double ry, double depth) {
    // A leftover current point would be joined to the arc by a straight line, so the path is
    // cleared first.
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx + 2, ry + 2);
    cairo_arc(cr, 0, 0, 1, pi * 1.12, pi * 1.88);
    // Restoring here keeps the arc's points but drops the scale, so the scallops and the outline
    // are in plain pixels.
    cairo_restore(cr);
    // A larger depth puts the lower edge higher and leaves less moss: with ry 94, 0.55 puts it
    // about 52 above the centre.
    const double y_edge = cy - ry * depth;
    const int n = 7;
    // The arc ends on the right, so the scallops run from right to left and the closing line meets
    // the arc's start.
    const double x0 = cx + (rx + 2) * std::cos(pi * 1.88);
    const double x1 = cx + (rx + 2) * std::cos(pi * 1.12);
    for (int i = 1; i <= n; ++i) {
        const double xa = x0 + (x1 - x0) * (i - 0.5) / n;
        const double xb = x0 + (x1 - x0) * i / n;
        cairo_curve_to(cr, xa + 4, y_edge + 12, xa - 4, y_edge + 12, xb, y_edge + (i % 2) * 3);
    }
    cairo_close_path(cr);
    cel_part(cr, moss);
}

// A little cluster of pink crystal shards, pointing along `angle`.
void crystals(cairo_t* cr, double x, double y, double angle, double size, double glow) {
    if (glow > 0) {
        soft_glow(cr, x, y, size * 2.2, rune_glow, 0.7 * glow);
    }
    // Three shards fan out 0.55 radians apart, the middle one longest. For size 18 it is 22.5 long
    // and its neighbours 15.3. Their feet are shifted sideways along the perpendicular, a + pi /
    // 2.
    for (int i = -1; i <= 1; ++i) {
        const double a = angle + i * 0.55;
        const double len = size * (i == 0 ? 1.25 : 0.85);
        const double w = size * 0.32;
        const double bx = x + std::cos(a + pi / 2) * i * w * 0.9;
        const double by = y + std::sin(a + pi / 2) * i * w * 0.9;
        cairo_move_to(cr, bx + std::cos(a + pi / 2) * w, by + std::sin(a + pi / 2) * w);
        cairo_line_to(cr, bx + std::cos(a) * len, by + std::sin(a) * len);
        cairo_line_to(cr, bx - std::cos(a + pi / 2) * w, by - std::sin(a + pi / 2) * w);
        cairo_close_path(cr);
        const Shades lit{crystal.light.mix(tone::white, glow * 0.6),
                         crystal.base.mix(crystal.light, glow * 0.6), crystal.dark};
        cel_part(cr, lit);
    }
}

// The rune carved into its belly: a ring, a diamond and strokes out to the shoulders.
// Dull grooves at rest; alight, it traces outwards from the middle.
void runes(cairo_t* cr, double cx, double cy, double glow) {
    const auto strokes = [&](double width, Rgb c, double alpha, double reach) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, width);
        set_rgb(cr, c, alpha);
        cairo_new_path(cr);
        // The ring uses up the first half of reach and the outer strokes the second. At 0.25 half
        // the ring is drawn; at 0.75 it is closed and the strokes are halfway out.
        cairo_arc(cr, cx, cy, 30, -pi / 2, -pi / 2 + 2 * pi * std::min(1.0, reach * 2));
        cairo_stroke(cr);
        regular_polygon(cr, cx, cy, 16, 4);
        cairo_stroke(cr);
        const double r = std::clamp(reach * 2 - 1, 0.0, 1.0);
        for (const double s : {-1.0, 1.0}) {
            cairo_move_to(cr, cx + s * 30, cy - 6);
            cairo_line_to(cr, cx + s * (30 + 34 * r), cy - 6 - 36 * r);
            cairo_move_to(cr, cx + s * 24, cy + 20);
            cairo_line_to(cr, cx + s * (24 + 22 * r), cy + 20 + 18 * r);
        }
        cairo_stroke(cr);
    };
    // The groove is cut at full reach whatever the glow, so the light traces over lines that are
    // already there.
    strokes(5, stone.dark, 0.9, 1);
    if (glow > 0) {
        soft_glow(cr, cx, cy, 70 * glow, rune_glow, 0.5 * glow);
        strokes(7, rune_glow, 0.6 * glow, glow);
        strokes(3, tone::white, glow, glow);
    }
}

void arm(cairo_t* cr, double side, const GolemPose& p) {
    const double sx = 135 + side * 98 + p.lean;
    const double sy = -205 - p.bob;
    const double swing = side < 0 ? p.swing_l : p.swing_r;
    // Down at the side, or raised up beside the head.
    const double hx = sx + side * (8 + 18 * p.raise) + swing * (1 - p.raise);
    const double hy = sy + 100 - 190 * p.raise;
    capsule(cr, sx, sy, 30, hx, hy, 24);
    cel_part(cr, stone);
    const double fy = hy + 18 * (1 - p.raise) - 10 * p.raise;
    cel_ellipse(cr, hx + side * 4, fy, 33, 30, stone);
    // Knuckles.
    for (int i = 0; i < 3; ++i) {
        const double kx = hx + side * 4 - 14 + i * 14;
        // The knuckles sit on the fist's far end, so they switch from its lower to its upper side
        // once the arm is past halfway.
        cairo_move_to(cr, kx, fy + (p.raise > 0.5 ? -22 : 12));
        cairo_line_to(cr, kx, fy + (p.raise > 0.5 ? -10 : 24));
    }
    set_rgb(cr, stone.dark);
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void draw_golem(cairo_t* cr, int k) {
    const GolemPose p = pose_of(k);
    const double body_y = -150 - p.bob;
    // The head takes 1.4 times the lean and 1.15 times the bob, so it moves a little more than the
    // body: a lean of -4 shifts it by -5.6.
    const double head_x = 117 + p.lean * 1.4;
    const double head_y = -262 - p.bob * 1.15;

    // Feet and stubby legs.
    for (const double side : {-1.0, 1.0}) {
        const double fx = (side < 0 ? 95 + p.step_l : 158 + p.step_r);
        const double lift = side < 0 ? p.lift_l : p.lift_r;
        // The leg's top follows the body and its lower end follows the foot. The feet ignore bob,
        // so they stay on the ground while the leg stretches or squashes.
        capsule(cr, fx + side * 6, body_y + 70, 30, fx, -30 - lift, 28);
        cel_part(cr, stone);
        cel_ellipse(cr, fx, -20 - lift, 38, 22, stone);
        moss_cap(cr, fx, -20 - lift, 38, 22, 0.2);
    }
    // The boulder of a body.
    cel_ellipse(cr, 135 + p.lean, body_y, 102, 94, stone);
    // Cracks and pebbles in the stone.
    cairo_move_to(cr, 70 + p.lean, body_y + 40);
    cairo_line_to(cr, 82 + p.lean, body_y + 52);
    cairo_line_to(cr, 78 + p.lean, body_y + 66);
    cairo_move_to(cr, 196 + p.lean, body_y - 34);
    cairo_line_to(cr, 206 + p.lean, body_y - 20);
    set_rgb(cr, stone.dark);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    runes(cr, 135 + p.lean, body_y + 10, p.glow);
    moss_cap(cr, 135 + p.lean, body_y, 102, 94, 0.55);
    crystals(cr, 159 + p.lean, -200 - p.bob, -pi / 2 + 0.5, 18, p.glow);
    crystals(cr, 85 + p.lean, -216 - p.bob, -pi / 2 - 0.4, 16, p.glow);
    // Arms; the shoulders are boulders of their own, crowned with crystals.
    for (const double side : {-1.0, 1.0}) {
        // The arm comes before the shoulder boulder, which then hides the joint.
        arm(cr, side, p);
        const double sx = 135 + side * 98 + p.lean;
        cel_ellipse(cr, sx, -212 - p.bob, 40, 34, stone);
        moss_cap(cr, sx, -212 - p.bob, 40, 34, 0.1);
        crystals(cr, side < 0 ? 26 + p.lean : 243 + p.lean, -240 - p.bob, -pi / 2 + side * 0.6, 17,
                 p.glow);
    }
    // The head: a round stone with a mossy crown, a brow and big friendly eyes.
    cel_ellipse(cr, head_x, head_y, 56, 46, stone);
    moss_cap(cr, head_x, head_y, 56, 46, 0.5);
    // A small pink flower in the moss.
    for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * pi / 5;
        ellipse(cr, head_x + 26 + std::cos(a) * 5, head_y - 40 + std::sin(a) * 5, 4, 4);
    }
    set_rgb(cr, Rgb::hex(0xFFB8E8));
    cairo_fill(cr);
    cel_ellipse(cr, head_x + 26, head_y - 40, 3, 3,
                {tone::white, Rgb::hex(0xFFE070), Rgb::hex(0xD0A030)}, 1, false);
    if (p.glow > 0) {
        soft_glow(cr, head_x - 13, head_y - 8, 26 * p.glow + 6, rune_glow, 0.8 * p.glow);
        soft_glow(cr, head_x + 13, head_y - 8, 26 * p.glow + 6, rune_glow, 0.8 * p.glow);
    }
    for (const double s : {-1.0, 1.0}) {
        ellipse(cr, head_x + s * 13, head_y - 7, 15, 16);
        set_rgb(cr, stone.dark);
        cairo_fill(cr);
        Eye e;
        e.cx = head_x + s * 13;
        e.cy = head_y - 8;
        e.rx = 11;
        e.ry = 13;
        e.open = p.happy ? 0 : p.blink;
        e.happy = p.happy;
        e.look_x = -0.6;
        e.iris = Rgb::hex(0x3FB8D0).mix(rune_glow, p.glow);
        e.lid = stone.base;
        draw_eye(cr, e);
    }
    // The brow, and a small smile that grows with the light.
    cairo_move_to(cr, head_x - 32, head_y - 26);
    cairo_curve_to(cr, head_x - 18, head_y - 32, head_x - 6, head_y - 30, head_x, head_y - 27);
    cairo_curve_to(cr, head_x + 6, head_y - 30, head_x + 18, head_y - 32, head_x + 32, head_y - 26);
    set_rgb(cr, stone.dark);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // The curve's middle drops by three quarters of this value, so the smile deepens from 3 to 7.5
    // pixels.
    const double smile = 4 + 6 * p.glow;
    cairo_move_to(cr, head_x - 12, head_y + 18);
    cairo_curve_to(cr, head_x - 6, head_y + 18 + smile, head_x + 6, head_y + 18 + smile,
                   head_x + 12, head_y + 18);
    set_rgb(cr, tone::outline);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

} // namespace

void register_golem(engine::SpriteRegistry& reg) {
    // The origin at 346 leaves 6 pixels below the feet. Above, raised fists reach to about -343 at
    // the highest bob, so a higher raise needs a taller frame.
    reg.add(creature_strip("spr_summon_golem", 340, 352, golem_images, 32, 346, draw_golem));
}

} // namespace assets::summons
