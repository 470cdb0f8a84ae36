/*
 * Paints the summoning interface with cairo and registers it: a wand button, a large rune circle,
 * round medallions and one small icon per creature. Each draw function receives an image index and
 * paints that image from scratch, so animation is a matter of turning the index into angles,
 * offsets and opacities. The helpers for glows, medallions and eyes are shared between the
 * pictures. Registration ties each painter to a name, a size and an image count, which must agree
 * with the indices the painter handles, then passes the same registry on to the creature and
 * scene-effect sprites.
 */
#include "assets/sprites/hud/art.hpp"
#include "assets/sprites/sprites.hpp"
#include "assets/sprites/summons/cutscene_art.hpp"
#include "engine/art/draw.hpp"

#include <cmath>
#include <numbers>

namespace assets {

using namespace engine::art;

namespace {

constexpr double pi = std::numbers::pi;

// The three tones run light, base, dark, the order the other palettes here and the hover plank
// rely on.
const Shades wood{Rgb::hex(0xC99A62), Rgb::hex(0x9C6B3E), Rgb::hex(0x6B4426)};
const Shades stone{Rgb::hex(0x9A8FA8), Rgb::hex(0x6C6379), Rgb::hex(0x443D4F)};
const Shades dark_stone{Rgb::hex(0x5E5666), Rgb::hex(0x423B4A), Rgb::hex(0x2A2530)};
const Shades brass{Rgb::hex(0xFFE7A0), Rgb::hex(0xC8963E), Rgb::hex(0x7A5424)};
const Rgb magic_glow = Rgb::hex(0xE9A6FF);

// Fades to the same colour at zero alpha, so the edge melts away without a change of hue. Call it
// with no path pending, as cairo_arc would join on to it, and set the colour again afterwards, as
// the gradient stays the current source.
void glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
    Pattern p = radial(cx, cy, 0, r);
    p.stop(0, c, alpha).stop(1, c, 0);
    cairo_set_source(cr, p.get());
    cairo_arc(cr, cx, cy, r, 0, 2 * pi);
    cairo_fill(cr);
}

// --- the HUD button: a wand with a shining star on a wooden plaque ---

constexpr int button_w = 68;
constexpr int button_h = 58;
// The press maths divides by a literal 6, the count of press images, so a change here needs one
// there too.
constexpr int button_images = 8; // idle, hover, then six press images

void draw_magic_button(cairo_t* cr, int k) {
    // Runs from 1/6 at image 2 to 1 at image 7, and stays 0 for idle and hover.
    const double press = k < 2 ? 0 : (k - 1) / 6.0;
    // Half a sine wave takes the button down and back: image 4 has press 0.5 and sits the full 3
    // pixels low, image 7 is back at the top.
    const double sink = k < 2 ? 0 : std::sin(press * pi);
    const double dy = 3 * sink;
    const Shades plank =
        k >= 1 ? Shades{wood.light.mix(tone::white, 0.2), wood.base.mix(wood.light, 0.3), wood.dark}
               : wood;
    hud::draw_plaque(cr, 3, 3 + dy, button_w - 6, button_h - 9, plank);
    for (const double nx : {15.0, button_w - 15.0}) {
        cel_ellipse(cr, nx, 27 + dy, 3.2, 3.2, brass, 1, false);
    }
    // The wand, from the lower left up to the star.
    const double sx = 40, sy = 19 + dy;
    cairo_move_to(cr, 24, 40 + dy);
    // Stops short of the star's centre, so the star painted later covers the wand's end.
    cairo_line_to(cr, sx - 3, sy + 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    set_rgb(cr, tone::outline);
    cairo_set_line_width(cr, 7);
    // Keeps the path for the narrower stroke on top, which leaves 1.75 pixels of outline showing
    // on each side.
    cairo_stroke_preserve(cr);
    set_rgb(cr, Rgb::hex(0x4A2E5E));
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    // Grows from radius 14 at idle to 17 on hover and 25 at the last press image, where its alpha
    // reaches 1.
    glow(cr, sx, sy, 14 + 8 * press + (k >= 1 ? 3 : 0), magic_glow, 0.7 + 0.3 * press);
    star(cr, sx, sy, 9 + 2 * press, 5, 0.45, press * 0.6);
    fill_outlined(cr, Path::capture(cr), Rgb::hex(0xFFF2A6), 1.5);
    for (int i = 0; i < 3; ++i) {
        // Spaces the twinkles 0.9 radians apart; adding press swings them round the star while
        // their distance from it widens.
        const double a = -0.6 + i * 0.9 + press;
        hud::draw_twinkle(cr, sx + std::cos(a) * (15 + 6 * press),
                          sy + std::sin(a) * (13 + 6 * press), 2.5 + 1.5 * press, k >= 1 ? 1 : 0.6);
    }
}

// --- the summon circle: a ring of runes, drawn to be added onto the dim board ---

constexpr int circle_w = 640;

void draw_summon_circle(cairo_t* cr, int) {
    const double c = circle_w / 2.0;
    glow(cr, c, c, 300, Rgb::hex(0x6A2A8A), 0.45);
    for (const double r : {296.0, 270.0, 120.0}) {
        // Starts each ring afresh; without it cairo would draw a line from the end of one ring to
        // the start of the next.
        cairo_new_sub_path(cr);
        cairo_arc(cr, c, c, r, 0, 2 * pi);
    }
    set_rgb(cr, magic_glow, 0.8);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Rune ticks between the outer rings.
    for (int i = 0; i < 48; ++i) {
        const double a = i * 2 * pi / 48;
        // Even ticks are 18 long and odd ones 12. Both ends stay clear of the 3-wide strokes of
        // the rings at 270 and 296.
        const double r0 = i % 2 == 0 ? 274.0 : 280.0;
        cairo_move_to(cr, c + std::cos(a) * r0, c + std::sin(a) * r0);
        cairo_line_to(cr, c + std::cos(a) * 292, c + std::sin(a) * 292);
    }
    set_rgb(cr, Rgb::hex(0xFFC8F0), 0.7);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // A six-pointed star through the inner ring.
    for (int t = 0; t < 2; ++t) {
        for (int v = 0; v < 3; ++v) {
            // The first triangle points up, since y grows downwards, and the second is turned by
            // pi to point down.
            const double a = -pi / 2 + t * pi + v * 2 * pi / 3;
            const double px = c + std::cos(a) * 260, py = c + std::sin(a) * 260;
            if (v == 0) {
                cairo_move_to(cr, px, py);
            } else {
                cairo_line_to(cr, px, py);
            }
        }
        cairo_close_path(cr);
    }
    set_rgb(cr, magic_glow, 0.5);
    cairo_set_line_width(cr, 2.5);
    // One stroke for both triangles keeps their crossings at the same half opacity; two strokes
    // would show brighter spots there.
    cairo_stroke(cr);
}

// --- the icons ---

constexpr int medal_w = 84;
constexpr int medal_images = 8; // still, then the hover shimmer that loops from 1
constexpr int picture_w = 64;

// The inner face of radius 29 leaves a rim 7 wide, the band the running glint has to stay within.
void medallion(cairo_t* cr, const Shades& s) {
    const double c = medal_w / 2.0;
    ellipse(cr, c, c, 36, 36);
    const Path rim = Path::capture(cr);
    outline_under(cr, rim, 2.5);
    cel_fill(cr, rim, s, cel_for_ellipse(c, c, 36, 36));
    cel_ellipse(cr, c, c, 29, 29, {s.dark, s.dark.mix(s.base, 0.5), s.dark}, 1.5, false);
}

void draw_icon_background(cairo_t* cr, int k) {
    const double c = medal_w / 2.0;
    medallion(cr, stone);
    if (k == 0) {
        return;
    }
    // A glint running round the rim.
    const double a = (k - 1) * 2 * pi / (medal_images - 1) - pi / 2;
    glow(cr, c, c, 34, magic_glow, 0.35);
    // At radius 33 and width 3 the arc covers 31.5 to 34.5, inside the rim.
    cairo_arc(cr, c, c, 33, a - 0.5, a + 0.5);
    set_rgb(cr, tone::white, 0.85);
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void draw_locked_icon(cairo_t* cr, int) {
    const double c = medal_w / 2.0;
    medallion(cr, dark_stone);
    // A padlock: shackle, then body with a keyhole.
    cairo_arc(cr, c, c - 4, 9, pi, 2 * pi);
    set_rgb(cr, tone::outline);
    cairo_set_line_width(cr, 7);
    cairo_stroke_preserve(cr);
    set_rgb(cr, Rgb::hex(0xA8A0B0));
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    rounded_rect(cr, c - 13, c - 4, 26, 20, 4);
    const Path body = Path::capture(cr);
    outline_under(cr, body, 2);
    cel_fill(cr, body, brass, cel_for_ellipse(c, c + 6, 13, 10));
    cairo_arc(cr, c, c + 4, 2.8, 0, 2 * pi);
    // Joins the circle in one fill. Both shapes wind the same way, so under cairo's default rule
    // their overlap stays filled.
    cairo_rectangle(cr, c - 1.2, c + 4, 2.4, 7);
    set_rgb(cr, tone::outline);
    cairo_fill(cr);
}

// The gap is measured from the centre to each eye, so 7 sets them 14 apart. Lit eyes turn white
// and the colour moves to a halo, painted first so that it lies behind.
void eyes(cairo_t* cr, double cx, double cy, double gap, Rgb c, bool lit) {
    for (const double ex : {cx - gap, cx + gap}) {
        if (lit) {
            glow(cr, ex, cy, 7, c, 0.8);
        }
        ellipse(cr, ex, cy, 3, 2.4);
        set_rgb(cr, lit ? tone::white : c);
        cairo_fill(cr);
    }
}

// A stone block with a brow and two glowing eyes.
void draw_golem_icon(cairo_t* cr, int k) {
    // Image 1 differs from image 0 only in its lit eyes.
    const double c = picture_w / 2.0;
    rounded_rect(cr, c - 17, c - 18, 34, 36, 6);
    const Path block = Path::capture(cr);
    outline_under(cr, block, 2);
    cel_fill(cr, block, {tone::stone_light, tone::stone_base, tone::stone_dark},
             cel_for_ellipse(c, c, 17, 18));
    cairo_move_to(cr, c - 12, c - 5);
    cairo_line_to(cr, c + 12, c - 5);
    cairo_move_to(cr, c - 6, c + 10);
    cairo_line_to(cr, c + 6, c + 10);
    set_rgb(cr, tone::stone_dark);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    eyes(cr, c, c + 1, 7, Rgb::hex(0x7FE8FF), k == 1);
}

// A bull's head with two curved horns.
void draw_minotaur_icon(cairo_t* cr, int k) {
    const double c = picture_w / 2.0;
    const Shades horn{tone::bone, tone::bone_dark, Rgb::hex(0x8C7352)};
    // Mirrors one horn outline by flipping the sign of its x offsets. The horns come before the
    // head so that it overlaps their lower ends.
    for (const double side : {-1.0, 1.0}) {
        cairo_move_to(cr, c + side * 9, c - 8);
        cairo_curve_to(cr, c + side * 24, c - 10, c + side * 26, c - 20, c + side * 20, c - 27);
        cairo_curve_to(cr, c + side * 20, c - 18, c + side * 15, c - 14, c + side * 7, c - 14);
        cairo_close_path(cr);
        const Path h = Path::capture(cr);
        outline_under(cr, h, 2);
        cel_fill(cr, h, horn, cel_for_ellipse(c + side * 16, c - 16, 9, 9));
    }
    ellipse(cr, c, c + 2, 14, 17);
    const Path head = Path::capture(cr);
    outline_under(cr, head, 2);
    cel_fill(cr, head, {Rgb::hex(0xA4673F), Rgb::hex(0x774326), Rgb::hex(0x4E2A17)},
             cel_for_ellipse(c, c + 2, 14, 17));
    cel_ellipse(cr, c, c + 12, 8, 5.5, {Rgb::hex(0xD9A28A), Rgb::hex(0xB57A62), Rgb::hex(0x7E4E3C)},
                1.5, false);
    eyes(cr, c, c - 2, 6, Rgb::hex(0xFF5A3A), k == 1);
}

// A flame with a lizard's eye in it.
void draw_salamander_icon(cairo_t* cr, int k) {
    const double c = picture_w / 2.0;
    // Here the second image lights a halo behind the whole flame, and the eye stays the same.
    if (k == 1) {
        glow(cr, c, c + 2, 28, Rgb::hex(0xFF9A3A), 0.7);
    }
    cairo_move_to(cr, c, c - 24);
    cairo_curve_to(cr, c + 6, c - 12, c + 20, c - 6, c + 16, c + 10);
    cairo_curve_to(cr, c + 13, c + 22, c - 13, c + 22, c - 16, c + 10);
    // Rises to a notch left of the tip; the next curve dips from there and climbs to close the
    // outline.
    cairo_curve_to(cr, c - 19, c - 2, c - 8, c - 6, c - 6, c - 16);
    cairo_curve_to(cr, c - 3, c - 12, c - 2, c - 16, c, c - 24);
    cairo_close_path(cr);
    const Path flame = Path::capture(cr);
    outline_under(cr, flame, 2);
    cel_fill(cr, flame, {Rgb::hex(0xFFD46A), Rgb::hex(0xF26B1F), Rgb::hex(0xB02A14)},
             cel_for_ellipse(c, c + 4, 16, 18));
    ellipse(cr, c, c + 6, 6, 5);
    set_rgb(cr, Rgb::hex(0xFFF6C8));
    cairo_fill(cr);
    ellipse(cr, c, c + 6, 1.6, 4.2);
    set_rgb(cr, tone::outline);
    cairo_fill(cr);
}

} // namespace

void register_summons_sprites(engine::SpriteRegistry& reg) {
    // The button and the medallions take the pointer over their whole frame.
    const auto pressable = [&](engine::SpriteDef def) {
        // The definition arrives by value, so setting the mask changes only this copy before it is
        // moved into the registry.
        def.mask_kind = engine::MaskKind::frame;
        reg.add(std::move(def));
    };
    pressable(hud::picture("spr_button_magic", button_w, button_h, button_images, 0, 0,
                           draw_magic_button));
    reg.add(hud::picture("spr_summon_circle", circle_w, circle_w, 1, circle_w / 2.0, circle_w / 2.0,
                         draw_summon_circle));
    const double mc = medal_w / 2.0;
    pressable(hud::picture("spr_summon_bg_icon", medal_w, medal_w, medal_images, mc, mc,
                           draw_icon_background));
    pressable(
        hud::picture("spr_summon_locked_icon", medal_w, medal_w, 1, mc, mc, draw_locked_icon));
    const double pc = picture_w / 2.0;
    // Two images, matching the k == 1 test in the creature painters. These icons keep the mask
    // they were built with.
    reg.add(hud::picture("spr_summon_g_icon", picture_w, picture_w, 2, pc, pc, draw_golem_icon));
    reg.add(hud::picture("spr_summon_m_icon", picture_w, picture_w, 2, pc, pc, draw_minotaur_icon));
    reg.add(
        hud::picture("spr_summon_sl_icon", picture_w, picture_w, 2, pc, pc, draw_salamander_icon));
    summons::register_golem(reg);
    summons::register_minotaur(reg);
    summons::register_salamander(reg);
    summons::register_scene_effects(reg);
}

} // namespace assets
