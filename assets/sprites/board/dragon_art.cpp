/*
 * Draws the board's dragon, and a flame and a leaf, with cairo in the fixed coordinates of a
 * 64-pixel tile. draw_dragon() first turns the pose into positions for body, head, wings and tail,
 * then defines lambdas that draw one part each from those shared values, and finally calls them
 * from back to front in an order that depends on the facing. Among the helpers, tapered() only
 * builds a path, which the caller must paint before starting another shape.
 */
#include "assets/sprites/board/dragon_art.hpp"

#include "engine/art/draw.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assets::board {

using namespace engine::art;

namespace {

constexpr double pi = std::numbers::pi;
constexpr double ground = 60.5; // where the feet stand in the 64-pixel tile

struct Vec {
    double x = 0;
    double y = 0;
};

// Unit vector of the facing, with y growing downwards as in cairo. Front gives zero, so every term
// scaled by d.x or d.y drops out and the pose stays symmetric.
Vec dir_of(Facing f) {
    switch (f) {
    case Facing::right:
        return {1, 0};
    case Facing::left:
        return {-1, 0};
    case Facing::up:
        return {0, -1};
    case Facing::down:
        return {0, 1};
    case Facing::front:
        break;
    }
    return {0, 0};
}

Shades belly_of(const Shades& s) {
    // Cream that takes on more of the skin's colour towards the shadow, so the belly suits each
    // hue.
    return {tone::cream, tone::cream.mix(s.light, 0.45), tone::cream.mix(s.base, 0.55)};
}

Shades membrane_of(const Shades& s) {
    // One step lighter than the skin: the skin's light tone becomes the base and its base the
    // shadow, which sets the wings off from the body.
    return {s.light.mix(tone::white, 0.35), s.light, s.base};
}

Shades horn_of(Hue hue) {
    // Yellow has horn tones of its own, and draw_dragon() adds sparkles for that hue alone.
    if (hue == Hue::yellow) {
        return {tone::white, Rgb::hex(0xFFF6C8), Rgb::hex(0xE9B74A)};
    }
    return {tone::white, tone::bone, tone::bone_dark};
}

// Point on a quadratic curve: a at t = 0, c at t = 1, with b pulling the middle without lying on
// it.
Vec bezier(Vec a, Vec b, Vec c, double t) {
    const double u = 1 - t;
    return {u * u * a.x + 2 * u * t * b.x + t * t * c.x,
            u * u * a.y + 2 * u * t * b.y + t * t * c.y};
}

// A tapering tube along a quadratic curve, width w0 at a and w1 at c, round at c.
void tapered(cairo_t* cr, Vec a, Vec b, Vec c, double w0, double w1) {
    // The curve is sampled at 13 points, each giving one point on either side of the tube.
    constexpr int n = 12;
    Vec left[n + 1];
    Vec right[n + 1];
    for (int i = 0; i <= n; ++i) {
        const double t = static_cast<double>(i) / n;
        const Vec p = bezier(a, b, c, t);
        // The direction comes from two points 0.01 of t apart on either side, clamped so that the
        // ends use a one-sided difference. a, b and c must not all coincide, or len is zero and
        // the division fails.
        const Vec q = bezier(a, b, c, std::min(1.0, t + 0.01));
        const Vec o = bezier(a, b, c, std::max(0.0, t - 0.01));
        double tx = q.x - o.x;
        double ty = q.y - o.y;
        const double len = std::hypot(tx, ty);
        tx /= len;
        ty /= len;
        // Half the width at this point: a tail from 7.5 to 2.5 is 5 wide midway, so each side lies
        // 2.5 from the centre line.
        const double w = (w0 + (w1 - w0) * t) / 2;
        left[i] = {p.x - ty * w, p.y + tx * w};
        right[i] = {p.x + ty * w, p.y - tx * w};
    }
    // Drops the current point, so the first line_to starts a new outline instead of joining an
    // earlier one.
    cairo_new_sub_path(cr);
    for (const Vec& v : left) {
        cairo_line_to(cr, v.x, v.y);
    }
    const Vec tip_dir{c.x - b.x, c.y - b.y};
    const double ang = std::atan2(tip_dir.y, tip_dir.x);
    // Rounds the tip by sweeping from one side to the other through the curve's end direction. The
    // positive variant would go round the back and cut into the tube.
    cairo_arc_negative(cr, c.x, c.y, w1 / 2, ang + pi / 2, ang - pi / 2);
    for (int i = n; i >= 0; --i) {
        cairo_line_to(cr, right[i].x, right[i].y);
    }
    cairo_close_path(cr);
}

// Strokes the current path with round ends and uses it up, so callers build a new one for the next
// stroke.
void stroke_line(cairo_t* cr, Rgb c, double width) {
    set_rgb(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// One small bat wing from its root, tip along `angle`.
void wing(cairo_t* cr, Vec root, double angle, double length, const Shades& s) {
    // A wing pointing left would be turned upside down by the rotation alone. Mirroring its own y
    // axis first keeps the arched edge on top: at an angle of pi the two flips cancel.
    const bool flip = std::cos(angle) < 0;
    cairo_save(cr);
    cairo_translate(cr, root.x, root.y);
    cairo_rotate(cr, angle);
    if (flip) {
        cairo_scale(cr, 1, -1);
    }
    const double l = length;
    cairo_move_to(cr, 0, -2.5);
    cairo_curve_to(cr, l * 0.35, -l * 0.45, l * 0.75, -l * 0.5, l, -l * 0.42);
    cairo_curve_to(cr, l * 0.9, -l * 0.1, l * 0.8, l * 0.05, l * 0.72, l * 0.1);
    cairo_curve_to(cr, l * 0.62, -l * 0.05, l * 0.45, l * 0.05, l * 0.4, l * 0.2);
    cairo_curve_to(cr, l * 0.3, l * 0.08, l * 0.12, l * 0.15, 0, 3.5);
    cairo_close_path(cr);
    // The path keeps its place after the restore, since cairo stores it already transformed.
    // Shading and outline are then drawn in tile coordinates, not turned or mirrored with the
    // wing.
    cairo_restore(cr);
    cel_part(cr, s, outline_px * 0.9);
    // Finger bones.
    cairo_save(cr);
    cairo_translate(cr, root.x, root.y);
    cairo_rotate(cr, angle);
    if (flip) {
        cairo_scale(cr, 1, -1);
    }
    cairo_move_to(cr, l * 0.1, -0.5);
    cairo_line_to(cr, l * 0.7, l * 0.05);
    cairo_move_to(cr, l * 0.1, 0);
    cairo_line_to(cr, l * 0.4, l * 0.16);
    cairo_restore(cr);
    stroke_line(cr, s.dark, 1.1);
}

// A curved spike from a base of the given width to a point. base and tip must differ, as their
// distance is divided by.
void horn(cairo_t* cr, Vec base, Vec tip, double width, const Shades& s) {
    const double dx = tip.x - base.x;
    const double dy = tip.y - base.y;
    const double len = std::hypot(dx, dy);
    const double nx = -dy / len * width / 2;
    const double ny = dx / len * width / 2;
    cairo_move_to(cr, base.x - nx, base.y - ny);
    cairo_curve_to(cr, base.x - nx + dx * 0.5, base.y - ny + dy * 0.4, tip.x - nx * 0.2,
                   tip.y - ny * 0.2 + 1, tip.x, tip.y);
    cairo_curve_to(cr, tip.x + nx * 0.3, tip.y + ny * 0.3 + 1, base.x + nx + dx * 0.4,
                   base.y + ny + dy * 0.5, base.x + nx, base.y + ny);
    cairo_close_path(cr);
    cel_part(cr, s, outline_px * 0.8);
}

void sparkle(cairo_t* cr, double x, double y, double r, double alpha) {
    // A sparkle that has shrunk to almost nothing is skipped, which lets callers drive the radius
    // with a sine and not care about its low end.
    if (r <= 0.3 || alpha <= 0) {
        return;
    }
    star(cr, x, y, r, 4, 0.28);
    set_rgb(cr, tone::white, alpha);
    cairo_fill(cr);
}

// base is the middle of the lower edge. The crest has three humps falling off to the right, with
// ribs that fan out from 0.6 of their spread at the bottom to the full spread near the top.
void blue_fin(cairo_t* cr, Vec base, double width, double height, const Shades& skin) {
    const Shades fin{skin.light.mix(tone::white, 0.45), skin.light.mix(Rgb::hex(0x6FF0E8), 0.35),
                     skin.base};
    const double w = width / 2;
    cairo_move_to(cr, base.x - w, base.y);
    cairo_curve_to(cr, base.x - w, base.y - height * 0.6, base.x - w * 0.5, base.y - height,
                   base.x - w * 0.25, base.y - height * 0.95);
    cairo_curve_to(cr, base.x - w * 0.1, base.y - height * 0.75, base.x, base.y - height * 1.05,
                   base.x + w * 0.2, base.y - height * 1.0);
    cairo_curve_to(cr, base.x + w * 0.4, base.y - height * 0.8, base.x + w * 0.6,
                   base.y - height * 0.9, base.x + w * 0.75, base.y - height * 0.75);
    cairo_curve_to(cr, base.x + w, base.y - height * 0.5, base.x + w, base.y - height * 0.2,
                   base.x + w, base.y);
    cairo_close_path(cr);
    cel_part(cr, fin, outline_px * 0.9);
    for (const double k : {-0.45, 0.0, 0.45}) {
        cairo_move_to(cr, base.x + w * k * 0.6, base.y);
        cairo_line_to(cr, base.x + w * k, base.y - height * 0.8);
    }
    stroke_line(cr, fin.dark, 1.0);
}

// Three little spikes in a row from (x, y0), `step` apart, sizes r0, r0 + dr, ...
void ridge(cairo_t* cr, double x, double y0, double step, double r0, double dr,
           const Shades& skin) {
    for (int i = 0; i < 3; ++i) {
        // step may be negative, which runs the row upwards, and dr may be negative, which makes it
        // shrink. The body's row has sizes 3.2, 2.7 and 2.2.
        const double y = y0 + i * step;
        const double r = r0 + i * dr;
        // Soft spines: shadow tone with a lit edge, no hard outline, so they stay a
        // detail of the back instead of marks on it.
        cairo_move_to(cr, x - r, y + r * 0.6);
        cairo_curve_to(cr, x - r * 0.4, y, x - r * 0.2, y - r * 0.6, x, y - r * 1.1);
        cairo_curve_to(cr, x + r * 0.2, y - r * 0.6, x + r * 0.4, y, x + r, y + r * 0.6);
        cairo_close_path(cr);
        set_rgb(cr, skin.dark);
        cairo_fill(cr);
        cairo_move_to(cr, x - r * 0.8, y + r * 0.4);
        cairo_curve_to(cr, x - r * 0.4, y, x - r * 0.2, y - r * 0.5, x, y - r * 0.9);
        stroke_line(cr, skin.light, 0.9);
    }
}

void mouth(cairo_t* cr, Mouth m, double x, double y) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    switch (m) {
    case Mouth::smile:
        // The smile is an open line, so it is stroked and done. The other mouths are closed shapes
        // and share the filling below.
        cairo_move_to(cr, x - 3.4, y - 0.8);
        cairo_curve_to(cr, x - 2.6, y + 1.4, x - 0.6, y + 1.4, x, y - 0.2);
        cairo_curve_to(cr, x + 0.6, y + 1.4, x + 2.6, y + 1.4, x + 3.4, y - 0.8);
        stroke_line(cr, tone::outline, 1.3);
        return;
    case Mouth::grin:
        cairo_move_to(cr, x - 4.2, y - 1);
        cairo_curve_to(cr, x - 1.5, y - 0.2, x + 1.5, y - 0.2, x + 4.2, y - 1);
        cairo_curve_to(cr, x + 3.6, y + 4.5, x - 3.6, y + 4.5, x - 4.2, y - 1);
        cairo_close_path(cr);
        break;
    case Mouth::gasp:
        ellipse(cr, x, y + 0.8, 2.4, 3.0);
        break;
    case Mouth::sleepy:
        ellipse(cr, x, y, 1.6, 1.1);
        break;
    }
    // Kept because the stroke uses up the path, and the same shape is needed again to clip the
    // tongue.
    const Path p = Path::capture(cr);
    p.add(cr);
    set_rgb(cr, tone::outline);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    // The tongue starts 1.8 below y, while the sleepy mouth ends 1.1 below it, so nothing of it
    // would show there.
    if (m != Mouth::sleepy) {
        cairo_save(cr);
        p.add(cr);
        cairo_clip(cr);
        ellipse(cr, x, y + 3.6, 3.0, 1.8);
        set_rgb(cr, tone::blush);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

// The tail tip's own look per colour.
void tail_tip(cairo_t* cr, Hue hue, Vec tip, double angle, double phase, const Shades& skin) {
    // Only red has a tip of its own. The other hues are listed rather than caught by a default,
    // which lets a compiler warn about a hue added later.
    switch (hue) {
    case Hue::red:
        draw_flame(cr, tip.x, tip.y, 9, angle, phase);
        return;
    case Hue::blue:
    case Hue::green:
    case Hue::yellow:
    case Hue::grey:
        break;
    }
    // A little spade.
    cairo_save(cr);
    cairo_translate(cr, tip.x, tip.y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, -1.5, 0);
    cairo_curve_to(cr, -1, -4.5, 3, -4, 6, 0);
    cairo_curve_to(cr, 3, 4, -1, 4.5, -1.5, 0);
    cairo_close_path(cr);
    cairo_restore(cr);
    cel_part(cr, {skin.light, skin.base, skin.dark}, outline_px * 0.8);
}

} // namespace

void draw_flame(cairo_t* cr, double x, double y, double size, double angle, double flicker) {
    // Points along `angle`; flicker (0 to 1) wobbles the tongue so strips can loop.
    const double w = std::sin(flicker * 2 * pi);
    const double s = size;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    auto tongue = [&](double scale) {
        const double l = s * scale;
        const double h = s * 0.42 * scale;
        cairo_move_to(cr, -l * 0.15, 0);
        cairo_curve_to(cr, -l * 0.15, -h * 1.1, l * 0.45, -h * 0.9, l * (1.0 + 0.08 * w),
                       -h * 0.25 * w);
        cairo_curve_to(cr, l * 0.6, h * 0.2, l * 0.75, h * 0.6, l * 0.55, h * 0.75);
        cairo_curve_to(cr, l * 0.3, h * 1.2, -l * 0.15, h * 1.0, -l * 0.15, 0);
        cairo_close_path(cr);
    };
    // Three tongues of shrinking size share one root, so each paints over the middle of the one
    // before. The largest is captured because both the outline and its fill need it.
    tongue(1.0);
    const Path outer = Path::capture(cr);
    outline_under(cr, outer, outline_px * 0.7);
    outer.add(cr);
    set_rgb(cr, Rgb::hex(0xFF6A2A));
    cairo_fill(cr);
    tongue(0.7);
    set_rgb(cr, Rgb::hex(0xFFB02E));
    cairo_fill(cr);
    tongue(0.4);
    set_rgb(cr, Rgb::hex(0xFFF3A0));
    cairo_fill(cr);
    cairo_restore(cr);
}

// The stem end is at (x, y) and the tip lies `length` away along `angle`. As in wing(), the path
// is built turned and painted after the restore, and then the midrib is placed with the same
// transform.
void draw_leaf(cairo_t* cr, double x, double y, double length, double angle, const Shades& s) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    const double l = length;
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, l * 0.25, -l * 0.42, l * 0.75, -l * 0.38, l, 0);
    cairo_curve_to(cr, l * 0.75, l * 0.38, l * 0.25, l * 0.42, 0, 0);
    cairo_close_path(cr);
    cairo_restore(cr);
    cel_part(cr, s, outline_px * 0.8);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, l * 0.1, 0);
    cairo_line_to(cr, l * 0.8, 0);
    cairo_restore(cr);
    stroke_line(cr, s.dark, 1.0);
}

void draw_dragon(cairo_t* cr, Hue hue, const DragonPose& p) {
    const Shades& skin = shades(hue);
    const Vec d = dir_of(p.facing);
    const bool back = p.facing == Facing::up;
    const bool side = d.x != 0;
    const double st = p.stretch;
    const double sq = p.squash;
    const double ax = std::abs(d.x);
    const double ay = std::abs(d.y);

    // Body: a round belly that stretches along the slide and flattens in a crouch.
    const double brx = 15.5 * (1 + 0.45 * sq) * (1 + 0.15 * st * ax) * (1 - 0.06 * st * ay) *
                       (1 + 0.02 * p.breathe);
    const double bry = 13.5 * (1 - 0.45 * sq) * (1 - 0.14 * st * ax) * (1 + 0.1 * st * ay) *
                       (1 + 0.035 * p.breathe);
    // The room left for the feet, which closes as the body stretches out; draw_feet() stops
    // drawing them once st passes 0.5.
    const double feet_h = 3.0 * (1 - st);
    const double bx = 32 - d.x * (1.5 + 2 * st) - d.x * p.lean * 0.3;
    // Works up from the ground, so the belly's lower edge stays put however flat the body gets.
    // With a neutral pose by is 60.5 - 3 - 13.5 = 44.
    const double by = ground - feet_h - bry - p.hop - d.y * 2 * st;

    // Head: big, sits on the body, leads the slide.
    const double hrx = 18 * (1 + 0.08 * sq);
    const double hry = 15.5 * (1 - 0.12 * sq);
    // The head moves ahead while the body trails. In a full slide to the right without lean, hx is
    // 37 and bx 28.5.
    const double hx = 32 + d.x * (3 + 2 * st + p.lean);
    // The head overlaps the body instead of resting on its rim. In the neutral pose hy is 44 -
    // 13.5 - 4.65 = 25.85, so the head reaches about 11 pixels below the body's top.
    const double hy = by - bry - hry * 0.3 + p.droop + d.y * (3 * st + p.lean) - 0.4 * p.breathe;
    const double fx = hx + d.x * 5; // where the face looks

    // Wings: out to the sides at rest, below the head so they show; swept back
    // against the slide.
    const double lift = p.wing_lift * 0.45;
    const double back_angle = std::atan2(-d.y, -d.x);
    struct WingSpec {
        Vec root;
        double angle;
    };
    WingSpec wings[2];
    for (int i = 0; i < 2; ++i) {
        const double s = i == 0 ? -1.0 : 1.0;
        const Vec rest_root{bx + s * (brx - 2.5), by - bry * 0.25};
        // Negative angles point up on the right side, and angles just past pi do so on the left,
        // so a positive lift raises both wings as mirror images.
        const double rest = s > 0 ? -0.4 - lift : pi + 0.4 + lift;
        double swept = rest;
        Vec root = rest_root;
        if (side) {
            // Both wings lie on the back, the far one higher and steeper.
            const bool near = s == d.x;
            root = {bx - d.x * (near ? 6 : 8), by - bry * (near ? 0.45 : 0.85)};
            swept = back_angle + d.x * (near ? 0.45 : 0.8) + d.x * lift * 0.5;
        } else if (d.y < 0) {
            swept = back_angle - s * 1.0 + s * lift * 0.3;
        } else if (d.y > 0) {
            // Sliding towards the viewer, wings raised behind would hide behind the
            // head: they spread flat like a glider's instead.
            root = {bx + s * (brx - 2), by - bry * 0.05};
            swept = s > 0 ? -0.3 - lift * 0.3 : pi + 0.3 + lift * 0.3;
        }
        // Turn the short way round.
        while (swept - rest > pi) {
            swept -= 2 * pi;
        }
        while (rest - swept > pi) {
            swept += 2 * pi;
        }
        // In side view the wing lies fully on the back whatever wing_sweep says. Otherwise the
        // sweep blends root and angle together from the spread pose to the swept one; facing front
        // both are equal and it changes nothing.
        const double t = side ? 1.0 : std::clamp(p.wing_sweep, 0.0, 1.0);
        wings[i] = {
            {rest_root.x + (root.x - rest_root.x) * t, rest_root.y + (root.y - rest_root.y) * t},
            rest + (swept - rest) * t};
    }
    // Lowered wings get shorter, 12.5 at a lift of -1, while raised ones keep their full length.
    const double wing_len = 15.5 - 3 * std::max(0.0, -p.wing_lift);

    // Tail: out to the lower right at rest; flicked up over the back in a slide.
    Vec tail_a{bx + brx * 0.5, by + bry * 0.55};
    Vec tail_b{bx + brx + 3, by + bry * 1.0};
    // tail_a is hidden in the body, tail_b bends the curve and tail_c is the tip. These values
    // serve the front view, and the branches below replace all three.
    Vec tail_c{bx + brx + 9, by + bry * 0.45 - p.tail_swing * 2};
    if (side) {
        tail_a = {bx - d.x * brx * 0.6, by + bry * 0.3};
        tail_b = {bx - d.x * (brx + 4), by + bry * 0.5};
        tail_c = {bx - d.x * (brx + 7), by - 2 + p.tail_swing * 2};
    } else if (back) {
        tail_a = {bx + 3, by + bry * 0.6};
        tail_b = {bx + 6 + p.tail_swing * 2, by + bry + 3};
        tail_c = {bx + 15 + p.tail_swing * 3, by + bry + 0.5};
    } else if (ay > 0) {
        tail_a = {bx + brx * 0.4, by - bry * 0.3};
        tail_b = {bx + brx + 5, by - bry * 0.6};
        tail_c = {bx + brx + 7 + p.tail_swing * 2, by - bry - 5};
    }
    // The curve ends in the direction from its control point to its end, so the tip's ornament
    // continues the line of the tail.
    const double tail_angle = std::atan2(tail_c.y - tail_b.y, tail_c.x - tail_b.x);
    auto draw_tail = [&] {
        tapered(cr, tail_a, tail_b, tail_c, 7.5, 2.5);
        cel_part(cr, skin);
        tail_tip(cr, hue, tail_c, tail_angle, p.phase, skin);
    };

    // which: -1 the far wing only, 1 the near wing only, 0 both.
    auto draw_wings = [&](int which) {
        for (int i = 0; i < 2; ++i) {
            const double s = i == 0 ? -1.0 : 1.0;
            const bool near = s == d.x;
            // With which at 0 neither test applies and both wings are drawn, the case for views in
            // which near has no meaning.
            if ((which < 0 && near) || (which > 0 && !near)) {
                continue;
            }
            wing(cr, wings[i].root, wings[i].angle, wing_len, membrane_of(skin));
        }
    };

    auto draw_feet = [&] {
        if (st > 0.5) {
            return;
        }
        for (const double s : {-1.0, 1.0}) {
            const double fxp = bx + s * (8.5 + 3 * sq) - d.x * 2;
            // Measured from the ground and not from the body, so a crouch leaves the feet where
            // they are and only a hop lifts them.
            const double fyp = ground - 3.2 - p.hop;
            cel_ellipse(cr, fxp, fyp, 5.6, 3.6, skin);
            if (!back) {
                for (const double t : {-2.2, 0.0, 2.2}) {
                    ellipse(cr, fxp + t + d.x * 2, fyp + 2.2, 1.0, 0.8);
                }
                set_rgb(cr, tone::bone);
                cairo_fill(cr);
            }
        }
    };

    auto draw_horns_and_crest = [&] {
        const Shades hs = horn_of(hue);
        for (const double s : {-1.0, 1.0}) {
            // The bases lie within the head, which is drawn later and covers them. From the side
            // the horns shift away from the facing.
            const Vec base{hx + s * 8.5 - d.x * 3, hy - hry * 0.7};
            const Vec tip{hx + s * 12.5 - d.x * 5, hy - hry - 5.5 + std::abs(d.x) * 1.0};
            horn(cr, base, tip, 6.0, hs);
        }
        if (hue == Hue::green) {
            const Shades leaf{Rgb::hex(0xD8F79A), Rgb::hex(0x8FD957), Rgb::hex(0x3E9A3A)};
            const Vec c{hx - d.x * 3, hy - hry + 4};
            const double sway = 0.12 * std::sin(p.phase * 2 * pi);
            draw_leaf(cr, c.x, c.y, 11, -pi / 2 - 0.7 + sway, leaf);
            draw_leaf(cr, c.x, c.y, 11, -pi / 2 + 0.7 + sway, leaf);
            // Drawn last so the longer middle leaf covers the roots of the two beside it. All
            // three sway together by up to 0.12 radians over one phase.
            draw_leaf(cr, c.x, c.y, 14, -pi / 2 + sway, leaf);
        } else if (hue == Hue::blue) {
            blue_fin(cr, {hx - d.x * 3, hy - hry + 5}, 15, 13.5, skin);
        }
    };

    auto draw_body = [&] {
        cel_ellipse(cr, bx, by, brx, bry, skin);
        if (back) {
            // A ridge of little spikes down the back.
            ridge(cr, bx, by - bry * 0.35, bry * 0.42, 3.2, -0.5, skin);
            return;
        }
        // Belly plates.
        const double cx = bx + d.x * brx * 0.35;
        const double rx = brx * (side ? 0.5 : 0.62);
        const double ry = bry * 0.68;
        const double cy = by + bry * 0.22;
        const Shades belly = belly_of(skin);
        cel_ellipse(cr, cx, cy, rx, ry, belly, 0, false);
        // Plate seams from edge to edge, sagging a little.
        for (const double k : {-0.3, 0.2}) {
            // Half the width of the belly ellipse at this height, less 0.8 so that the round line
            // ends stay inside. For rx 9.61 and k -0.3 that is about 9.17 - 0.8 = 8.37.
            const double half = rx * std::sqrt(1 - k * k) - 0.8;
            cairo_move_to(cr, cx - half, cy + ry * k);
            cairo_curve_to(cr, cx - half * 0.4, cy + ry * (k + 0.25), cx + half * 0.4,
                           cy + ry * (k + 0.25), cx + half, cy + ry * k);
        }
        stroke_line(cr, belly.dark, 1.0);
    };

    auto draw_arms = [&] {
        if (back) {
            return;
        }
        for (const double s : {-1.0, 1.0}) {
            if (side && s != d.x) {
                continue; // the far arm hides behind the belly
            }
            if (p.wave >= 0 && s > 0) {
                continue; // raised, drawn over the head
            }
            double ax0 = bx + s * (brx * 0.55);
            double ay0 = by - bry * 0.05;
            if (side) {
                ax0 = bx + d.x * brx * (0.55 + 0.3 * st);
                ay0 = by + bry * (0.05 + 0.25 * st);
            } else if (ay > 0 && st > 0) {
                ay0 = by + bry * 0.35 * st;
            }
            cel_ellipse(cr, ax0, ay0, 3.4, 4.3, skin);
        }
    };

    auto draw_waving_arm = [&] {
        if (p.wave < 0) {
            return;
        }
        const Vec sh{bx + brx * 0.8, by - 2};
        // Swings 0.4 radians to either side of a raised, outward angle as wave goes from 0 to 1. A
        // negative wave means the arm is not raised, and draw_arms() draws it at the side instead.
        const double a = -pi / 2 + 0.8 + (p.wave - 0.5) * 0.8;
        const Vec hand{sh.x + std::cos(a) * 10.5, sh.y + std::sin(a) * 10.5};
        // The control point is the midpoint, which makes the tube straight. The hand drawn after
        // it covers its round end.
        tapered(cr, sh, {(sh.x + hand.x) / 2, (sh.y + hand.y) / 2}, hand, 6.5, 6.0);
        cel_part(cr, skin, outline_px * 0.8);
        cel_ellipse(cr, hand.x, hand.y, 3.9, 3.9, skin);
    };

    auto draw_head = [&] {
        if (side) {
            ellipse(cr, hx, hy, hrx, hry);
            // Skull and snout go into one path, so cel_part() shades them as a single head.
            ellipse(cr, hx + d.x * 14, hy + 6, 7.0, 6.0);
            cel_part(cr, skin);
        } else {
            cel_ellipse(cr, hx, hy, hrx, hry, skin);
        }
        if (back) {
            // The ridge goes on up the back of the head.
            ridge(cr, hx, hy + hry * 0.6, -hry * 0.45, 2.6, 0.3, skin);
            return;
        }
        // Cheeks.
        for (const double s : {-1.0, 1.0}) {
            if (side && s != d.x) {
                continue;
            }
            ellipse(cr, fx + s * 12 + d.x * 2, hy + 7.5 + d.y * 2, 3.4, 2.1);
            set_rgb(cr, tone::blush, 0.55);
            cairo_fill(cr);
        }
        // Eyes: big and glossy; the far one narrower when seen from the side.
        const double ey = hy + 0.5 + d.y * 2.5;
        const double spacing = side ? 6.2 : 7.3;
        for (const double s : {-1.0, 1.0}) {
            Eye e;
            e.cx = fx + s * spacing;
            e.cy = ey;
            e.rx = (side && s != d.x) ? 4.4 : 5.7;
            e.ry = 6.8;
            e.open = p.eye_open;
            e.happy = p.happy_eyes;
            // The gaze already leans towards the facing, and the pose's own look is added on top.
            e.look_x = p.look_x + d.x * 0.5;
            e.look_y = p.look_y + d.y * 0.4;
            e.iris = skin.dark.mix(tone::outline, 0.35);
            e.lid = skin.base;
            draw_eye(cr, e);
        }
        // Nostrils and mouth.
        const double nx = side ? hx + d.x * 17 : fx;
        const double ny = hy + (side ? 6 : 9) + d.y * 2;
        for (const double s : {-1.0, 1.0}) {
            if (!side || s == d.x) {
                ellipse(cr, nx + s * (side ? 0.5 : 2.6), ny, 1.0, 0.75);
            }
        }
        set_rgb(cr, tone::outline);
        cairo_fill(cr);
        mouth(cr, p.mouth, nx - d.x * 3.5, ny + (side ? 4.5 : 3.2));
        // bubble is the radius. The centre drifts outwards as it grows, so the bubble swells away
        // from the nose: at 5 it is centred 6.5 to the right of nx.
        if (p.bubble > 0.3) {
            const double bxp = nx + 3.5 + p.bubble * 0.6;
            const double byp = ny + 1.5 - p.bubble * 0.3;
            ellipse(cr, bxp, byp, p.bubble, p.bubble);
            set_rgb(cr, Rgb::hex(0xDDF3FF), 0.55);
            cairo_fill_preserve(cr);
            set_rgb(cr, Rgb::hex(0x6FA9D6));
            cairo_set_line_width(cr, 1.0);
            cairo_stroke(cr);
            ellipse(cr, bxp - p.bubble * 0.35, byp - p.bubble * 0.35, p.bubble * 0.25,
                    p.bubble * 0.2);
            set_rgb(cr, tone::white);
            cairo_fill(cr);
        }
    };

    auto draw_horn_sparkles = [&] {
        if (hue != Hue::yellow) {
            return;
        }
        // Sparkles twinkle in turn on the golden horns.
        for (int i = 0; i < 2; ++i) {
            const double s = i == 0 ? -1.0 : 1.0;
            // Half a phase apart, the two horns twinkle in opposition: one sparkle has radius 4.0
            // when the other has 0.4.
            const double t = std::sin((p.phase + i * 0.5) * 2 * pi);
            const Vec tip{hx + s * 12.5 - d.x * 5, hy - hry - 5.5};
            sparkle(cr, tip.x + s * 1.5, tip.y + 2, 2.2 + 1.8 * t, 0.95);
        }
        const double t2 = std::sin((p.phase + 0.25) * 2 * pi);
        // At its smallest this one has a radius of 0.3, which sparkle() leaves out.
        sparkle(cr, hx + 1 - d.x * 3, hy - hry + 0.5, 1.5 + 1.2 * t2, 0.9);
    };

    // Back to front. From the side the wings lie on the back; seen from behind, the tail
    // and wings face the viewer.
    if (!back) {
        draw_wings(side ? -1 : 0);
        draw_tail();
    }
    // Horns and crest come before the head, and the feet before the body, so that their inner ends
    // are covered.
    draw_horns_and_crest();
    draw_feet();
    draw_body();
    if (back) {
        draw_tail();
    }
    draw_arms();
    draw_head();
    if (side) {
        draw_wings(1); // on the shoulder, over the back of the head
    }
    // Has to follow the head, which would otherwise hide the raised hand.
    draw_waving_arm();
    if (back) {
        draw_wings(0);
    }
    draw_horn_sparkles();
}

} // namespace assets::board
