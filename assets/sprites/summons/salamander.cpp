/*
 * Draws a chubby fire lizard, facing left, as a 54-frame strip. For each frame number, pose_of
 * picks a set of animation values, frame_of turns them into hip, chest and head positions, and
 * draw_salamander paints the parts from back to front, ending with the head. Nothing is kept
 * between frames, so one can be drawn without the others. Coordinates count from the strip's
 * origin at ground level: up is negative y, forward is smaller x.
 */
#include "assets/sprites/summons/cutscene_art.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assets::summons {

using namespace engine::art;

namespace {

constexpr double pi = std::numbers::pi;

// Crawling in 0, waking up 1-14, idling 15-27, rearing up for a deep breath 28-42, the
// fire 45-47, settling down pleased 48-53.
constexpr int salamander_images = 54;

const Shades skin{Rgb::hex(0xFF8C4A), Rgb::hex(0xE23A1E), Rgb::hex(0x8E1C16)};
const Shades belly{Rgb::hex(0xFFF0B0), Rgb::hex(0xFFCB62), Rgb::hex(0xD68B36)};
const Shades far_skin{Rgb::hex(0xE23A1E), Rgb::hex(0xA82818), Rgb::hex(0x641210)};
const Rgb spot = Rgb::hex(0xFFB040);
const Rgb flame_core = Rgb::hex(0xFFF6C8);
const Rgb flame_mid = Rgb::hex(0xFFC440);
const Rgb flame_out = Rgb::hex(0xFF7A22);

struct Pose {
    double rear = 0;    // 0 on all fours, 1 reared up on its hind legs
    double low = 0;     // crouched flat while it crawls in
    double tilt = 0;    // extra head turn, radians (positive lifts the snout)
    double mouth = 0;   // 0 shut, 1 wide open
    double breathe = 0; // -1 to 1
    double tail = 0;    // -1 to 1
    double phase = 0;   // flicker of the flames on its back
    double blink = 1;
    bool happy = false;
    double shake = 0; // a tremble while it breathes fire
};

Pose pose_of(int k) {
    Pose p;
    if (k == 0) {
        p.low = 1;
        return p;
    }
    if (k < 15) {
        const double u = k / 14.0;
        // The rise is over by frame 7 (u = 0.5), so the rest of the stretch shows it looking about
        // at full height.
        p.low = 1 - ease(u, 0, 0.5);
        p.tilt = 0.22 * std::sin(u * 2 * pi);
        p.tail = std::sin(u * 3 * pi);
        p.phase = u;
        p.blink = k == 10 || k == 11 ? 0 : 1;
        return p;
    }
    if (k < 28) {
        // Dividing by 13, the number of idle frames, closes the loop: frame 28 would give v = 1,
        // where the sines are back at frame 15's values.
        const double v = (k - 15) / 13.0;
        p.breathe = std::sin(2 * pi * v);
        p.tail = std::sin(2 * pi * v);
        p.phase = v;
        p.blink = k == 22 ? 0 : 1;
        return p;
    }
    p.phase = (k % 6) / 6.0;
    if (k < 35) {
        p.rear = ease((k - 28) / 6.0, 0, 1);
        p.tilt = 0.3 * p.rear;
        // The jaw waits for half of the rise: still shut at frame 31, half open at 34, where the
        // next stretch picks it up.
        p.mouth = 0.5 * ease((k - 28) / 6.0, 0.5, 1);
        p.tail = -p.rear;
        return p;
    }
    if (k < 45) {
        const double u = (k - 35) / 9.0;
        p.rear = 1;
        p.tilt = 0.3;
        // Full by frame 42 (7 / 9 * 1.3 is just over 1) and then held by the cap, while the mouth
        // opens on until 44.
        p.breathe = std::min(1.0, u * 1.3); // the deep breath in
        p.mouth = 0.5 + 0.5 * ease(u, 0.6, 1);
        p.tail = -1;
        return p;
    }
    if (k < 48) {
        p.rear = 1;
        p.tilt = 0.3;
        p.mouth = 1;
        p.breathe = -0.6;
        p.tail = -0.8;
        p.shake = (k - 46) * 2.0;
        return p;
    }
    const double u = (k - 48) / 5.0;
    // Ends at 0.15, so it stays slightly raised, yet below the 0.3 at which draw_salamander lifts
    // the front paws.
    p.rear = 1 - 0.85 * ease(u, 0, 1);
    p.tilt = 0.3 * (1 - ease(u, 0, 1));
    p.mouth = 1 - ease(u, 0, 0.6);
    p.happy = u > 0.3;
    p.tail = std::sin(u * 2 * pi);
    return p;
}

// Three nested teardrops on one base line at 1, 0.7 and 0.4 of the size: with h = 30 they stand
// 30, 21 and 12 high. sway shifts the tips sideways but not the base, so the flame stays rooted.
void little_flame(cairo_t* cr, double x, double y, double h, double sway) {
    for (int layer = 0; layer < 3; ++layer) {
        const double s = 1 - layer * 0.3;
        const double w = h * 0.42 * s;
        const double top = y - h * s;
        cairo_move_to(cr, x - w, y);
        cairo_curve_to(cr, x - w * 1.1, y - h * 0.45 * s, x + sway * 0.5, top + h * 0.25 * s,
                       x + sway, top);
        cairo_curve_to(cr, x + w * 0.6 + sway * 0.3, top + h * 0.35 * s, x + w * 1.1,
                       y - h * 0.4 * s, x + w, y);
        cairo_close_path(cr);
        if (layer == 0) {
            const Path p = Path::capture(cr);
            outline_under(cr, p);
            p.add(cr);
            set_rgb(cr, flame_out);
        } else {
            set_rgb(cr, layer == 1 ? flame_mid : flame_core);
        }
        cairo_fill(cr);
    }
}

struct Frame {
    double hip_x, hip_y, chest_x, chest_y, head_x, head_y, head_angle;
};

Frame frame_of(const Pose& p) {
    Frame f{};
    // The body pivots about the hip by up to 50 degrees, the chest 108 away. At rest the chest is
    // at (104, -72); fully reared it is near (143, -155), so it moves back as well as up.
    const double lift = 50 * pi / 180 * p.rear;
    f.hip_x = 212;
    f.hip_y = -72 + 8 * p.low - 3 * p.breathe;
    f.chest_x = f.hip_x - 108 * std::cos(lift);
    f.chest_y = f.hip_y - 108 * std::sin(lift) + 6 * p.low;
    f.head_x = f.chest_x - 45 - 4 * p.rear + p.shake - 10 * p.low;
    f.head_y = f.chest_y - 62 - 8 * p.rear + 34 * p.low - 2 * p.breathe;
    f.head_angle = p.tilt;
    return f;
}

void leg(cairo_t* cr, double x0, double y0, double x1, double y1, const Shades& s) {
    capsule(cr, x0, y0, 19, x1, y1, 14);
    cel_part(cr, s);
    cel_ellipse(cr, x1 - 6, y1 + 4, 20, 11, s);
    for (int i = 0; i < 3; ++i) {
        ellipse(cr, x1 - 20 + i * 9, y1 + 10, 3.2, 2.4);
    }
    set_rgb(cr, tone::bone);
    cairo_fill(cr);
}

// Works in the head's own space: skull at (0, 0), snout at negative x. That is why a positive
// angle, clockwise on the canvas, lifts the snout.
void head(cairo_t* cr, const Pose& p, const Frame& f) {
    cairo_save(cr);
    cairo_translate(cr, f.head_x, f.head_y);
    cairo_rotate(cr, f.head_angle);
    // Two little horn nubs and a frill of flame at the back of the head.
    little_flame(cr, 30, -34, 30, 6 * std::sin(p.phase * 2 * pi));
    little_flame(cr, 44, -16, 24, 5 * std::sin(p.phase * 2 * pi + 1));
    ellipse(cr, 0, 0, 54, 42);
    const Path skull = Path::capture(cr);
    ellipse(cr, -30, 6 - 4 * p.mouth, 30, 22);
    const Path snout = Path::capture(cr);
    // Both outlines go down before either fill, so the fills hide the line where skull and snout
    // overlap and the two read as one shape.
    for (const Path* part : {&skull, &snout}) {
        outline_under(cr, *part);
    }
    cel_fill(cr, skull, skin, cel_for_ellipse(0, 0, 54, 42));
    cel_fill(cr, snout, skin, cel_for_ellipse(-30, 6, 30, 22));
    if (p.mouth > 0) {
        // The open mouth at the front of the snout, a pink tongue inside.
        ellipse(cr, -38, 14, 20, 3 + 13 * p.mouth);
        const Path inside = Path::capture(cr);
        fill_outlined(cr, inside, Rgb::hex(0x5A1020), outline_px);
        // The clip trims the tongue: wide open, it reaches down to y = 34 while the mouth ends at
        // 30.
        cairo_save(cr);
        inside.add(cr);
        cairo_clip(cr);
        ellipse(cr, -34, 16 + 10 * p.mouth, 14, 8);
        set_rgb(cr, Rgb::hex(0xFF6A8A));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // Nostrils, the mouth line and freckle spots.
    for (const double dx : {-52.0, -44.0}) {
        ellipse(cr, dx, -2 - 4 * p.mouth, 2.2, 3);
    }
    set_rgb(cr, tone::outline);
    cairo_fill(cr);
    if (p.mouth <= 0) {
        cairo_move_to(cr, -54, 12);
        cairo_curve_to(cr, -40, 20, -18, 20, -2, 14);
        set_rgb(cr, tone::outline);
        cairo_set_line_width(cr, 2.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    for (const auto& s : {std::pair{26.0, 18.0}, std::pair{36.0, 4.0}, std::pair{16.0, -28.0}}) {
        ellipse(cr, s.first, s.second, 4, 3);
    }
    set_rgb(cr, spot);
    cairo_fill(cr);
    ellipse(cr, 12, 22, 9, 5);
    set_rgb(cr, tone::blush, 0.6);
    cairo_fill(cr);
    // Big eyes, looking ahead; narrowed as it breathes fire, smiling shut when pleased.
    for (const double dx : {-14.0, 12.0}) {
        Eye e;
        e.cx = dx;
        e.cy = -14;
        e.rx = dx < 0 ? 11 : 12;
        e.ry = 14;
        // The order matters: the pleased smile wins over the rest, and the narrowing, on frames 44
        // to 48 where mouth is exactly 1, wins over the blink.
        e.open = p.happy ? 0 : p.mouth >= 1 ? 0.55 : p.blink;
        e.happy = p.happy;
        e.look_x = -0.6;
        e.look_y = -0.2 * p.rear;
        e.iris = Rgb::hex(0x3A8A2A);
        e.lid = skin.base;
        draw_eye(cr, e);
    }
    cairo_restore(cr);
}

void draw_salamander(cairo_t* cr, int k) {
    const Pose p = pose_of(k);
    const Frame f = frame_of(p);
    // Height of the near ankles. leg puts the sole 15 lower, at y = 1, level with the origin; the
    // far feet stand 8 higher, which sets them further back.
    const double ground = -14;
    // Far legs.
    leg(cr, f.hip_x + 14, f.hip_y + 20, f.hip_x + 26, ground - 8, far_skin);
    // A switch, not a blend: when rear passes 0.3, at frame 31, the paw leaves the ground and
    // hangs from the chest. It is down again at frame 52.
    const double fpaw_y = p.rear > 0.3 ? f.chest_y + 40 : ground - 8;
    leg(cr, f.chest_x + 22, f.chest_y + 20, f.chest_x + 26 - 10 * p.rear, fpaw_y, far_skin);
    // The tail curls up behind, its tip alight.
    const double sw = 10 * p.tail;
    capsule(cr, f.hip_x + 30, f.hip_y + 8, 38, f.hip_x + 82, f.hip_y - 6, 24);
    const Path tail_a = Path::capture(cr);
    capsule(cr, f.hip_x + 82, f.hip_y - 6, 24, f.hip_x + 96 + sw, f.hip_y - 64, 12);
    const Path tail_b = Path::capture(cr);
    outline_under(cr, tail_a);
    outline_under(cr, tail_b);
    cel_fill(cr, tail_a, skin, cel_for_ellipse(f.hip_x + 56, f.hip_y, 50, 30));
    cel_fill(cr, tail_b, skin, cel_for_ellipse(f.hip_x + 90, f.hip_y - 36, 20, 34));
    little_flame(cr, f.hip_x + 96 + sw, f.hip_y - 66, 44, 8 * std::sin(p.phase * 2 * pi + 2));
    // Body: a long chubby lizard with a pale belly, spots, flames along its back.
    capsule(cr, f.hip_x, f.hip_y, 62 + 3 * p.breathe, f.chest_x, f.chest_y, 58 + 4 * p.breathe);
    const Path body = Path::capture(cr);
    outline_under(cr, body);
    cel_fill(cr, body, skin,
             cel_for_ellipse((f.hip_x + f.chest_x) / 2, (f.hip_y + f.chest_y) / 2, 100, 60));
    // The belly capsules hang past the body's lower edge and need the clip. It must end before the
    // back flames, which stick out of the silhouette.
    cairo_save(cr);
    body.add(cr);
    cairo_clip(cr);
    capsule(cr, f.hip_x - 6, f.hip_y + 44, 34, f.chest_x + 4, f.chest_y + 40, 38);
    set_rgb(cr, belly.base);
    cairo_fill(cr);
    capsule(cr, f.hip_x - 10, f.hip_y + 40, 22, f.chest_x, f.chest_y + 34, 26);
    set_rgb(cr, belly.light);
    cairo_fill(cr);
    for (int i = 0; i < 4; ++i) {
        const double t = (i + 0.5) / 4;
        ellipse(cr, f.hip_x + (f.chest_x - f.hip_x) * t + 6,
                f.hip_y + (f.chest_y - f.hip_y) * t - 30, 8, 6);
    }
    set_rgb(cr, spot);
    cairo_fill(cr);
    cairo_restore(cr);
    for (int i = 0; i < 4; ++i) {
        const double t = 0.15 + i * 0.25;
        const double fx = f.hip_x + (f.chest_x - f.hip_x) * t;
        const double fy = f.hip_y + (f.chest_y - f.hip_y) * t - 56;
        // The foot of the flame is 48 above the spine, inside the body's radius of about 60, so no
        // gap shows. The i terms keep the four out of step.
        little_flame(cr, fx, fy + 8, 30 + 6 * std::sin(p.phase * 2 * pi + i * 1.7),
                     6 * std::sin(p.phase * 2 * pi + i));
    }
    // Near legs: the front ones come up to the chest as it rears.
    leg(cr, f.hip_x - 16, f.hip_y + 24, f.hip_x - 10, ground, skin);
    leg(cr, f.chest_x - 4, f.chest_y + 24, f.chest_x - 8 - 20 * p.rear,
        p.rear > 0.3 ? f.chest_y + 44 : ground, skin);
    head(cr, p, f);
}

} // namespace

void register_salamander(engine::SpriteRegistry& reg) {
    reg.add(creature_strip("spr_summon_salamander", 360, 334, salamander_images, 24, 324,
                           draw_salamander));
}

} // namespace assets::summons
