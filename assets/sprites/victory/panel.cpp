/*
 * Registers the victory panel and the three caption pictures that go with it. The panel is painted
 * back to front: wooden frame, grain, dark inset, then brass and gems on top, with each clip held
 * between a save and a restore so it does not cut off later parts. The captions come from a table,
 * and draw_lettering shapes their words when a picture is drawn.
 */
#include "assets/sprites/hud/art.hpp"
#include "assets/sprites/victory/lettering.hpp"
#include "assets/sprites/victory/victory.hpp"
#include "engine/art/draw.hpp"

#include <array>
#include <cmath>

namespace assets::victory {

using namespace engine::art;

namespace {

// Much of the panel is placed from these sizes, but the grain spacing, the rule at 182 and the
// gems at 220 are fixed numbers that must be moved by hand if the height changes.
constexpr int panel_w = 560;
constexpr int panel_h = 280;
constexpr int caption_w = 380;
constexpr int caption_h = 120;

const Shades wood{Rgb::hex(0xB98452), Rgb::hex(0x8C5B35), Rgb::hex(0x5B3920)};
const Shades brass{Rgb::hex(0xFFEBA6), Rgb::hex(0xD9A544), Rgb::hex(0x8A5F22)};

// A carved wooden plaque with a dark inset for the caption, brass studs at the corners
// and, at its foot, one gem for each dragon.
void draw_panel(cairo_t* cr, int) {
    rounded_rect(cr, 6, 6, panel_w - 12, panel_h - 12, 30);
    const Path frame = Path::capture(cr);
    outline_under(cr, frame);
    Cel cel;
    cel.shadow_dx = -3;
    cel.shadow_dy = -4;
    cel_fill(cr, frame, wood, cel);
    // Grain.
    cairo_save(cr);
    // The clip trims the grain, which runs the picture's full width, to the frame's rounded shape.
    frame.add(cr);
    cairo_clip(cr);
    cairo_set_line_width(cr, 1.3);
    for (int i = 0; i < 9; ++i) {
        // Nine lines from y = 14 to 262. Height, wavelength and phase of the wave vary with i, so
        // neighbouring lines do not run parallel.
        const double y = 14 + i * 31.0;
        const double wobble = 3 + (i % 3);
        cairo_move_to(cr, 0, y);
        for (double x = 0; x <= panel_w; x += 20) {
            cairo_line_to(cr, x, y + wobble * std::sin(x / (37.0 + i * 5) + i));
        }
        set_rgb(cr, wood.dark, 0.35);
        cairo_stroke(cr);
    }
    cairo_restore(cr);

    // The inset, lit from its middle, sunk under the frame's upper edge.
    constexpr double ix = 28;
    constexpr double iy = 28;
    constexpr double iw = panel_w - 56;
    constexpr double ih = panel_h - 56;
    rounded_rect(cr, ix, iy, iw, ih, 18);
    const Path inset = Path::capture(cr);
    outline_under(cr, inset, 1.5);
    Pattern deep = radial(panel_w / 2.0, panel_h * 0.42, 10, iw * 0.6);
    deep.stop(0, Rgb::hex(0x523B2D)).stop(1, Rgb::hex(0x241813), 0);
    inset.add(cr);
    set_rgb(cr, Rgb::hex(0x241813));
    // Keeps the path, so the glow can be filled over the solid colour. The glow fades to
    // transparent and needs that dark base under it.
    cairo_fill_preserve(cr);
    cairo_set_source(cr, deep.get());
    cairo_fill(cr);
    cairo_save(cr);
    inset.add(cr);
    cairo_clip(cr);
    // Two copies of the inset, one 5 pixels lower, cancel under the even-odd rule where they
    // overlap. That leaves a strip along the upper edge, the shadow, and one below the inset,
    // which the clip removes.
    inset.add(cr, 0, 5);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    inset.add(cr);
    set_rgb(cr, tone::outline, 0.6);
    cairo_fill(cr);
    cairo_restore(cr);

    // A thin brass rule with a diamond under the caption's place.
    constexpr double rule_y = 182;
    cairo_move_to(cr, panel_w / 2.0 - 150, rule_y);
    cairo_line_to(cr, panel_w / 2.0 + 150, rule_y);
    set_rgb(cr, brass.base, 0.8);
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    regular_polygon(cr, panel_w / 2.0, rule_y, 7, 4);
    fill_outlined(cr, Path::capture(cr), brass.light, 1.4);

    // One gem per dragon, in the colour-code order.
    constexpr std::array<Hue, 4> hues{Hue::red, Hue::green, Hue::blue, Hue::yellow};
    for (std::size_t i = 0; i < hues.size(); ++i) {
        // Centres the row: 1.5 is the middle index of four, giving x = 220, 260, 300 and 340.
        // Another number of gems needs another offset.
        const double gx = panel_w / 2.0 + (static_cast<double>(i) - 1.5) * 40;
        cel_ellipse(cr, gx, 220, 10, 9, shades(hues[i]));
        ellipse(cr, gx - 3.5, 216.5, 2.6, 1.8);
        set_rgb(cr, tone::white, 0.9);
        cairo_fill(cr);
    }

    // Brass studs.
    for (const double sx : {20.0, panel_w - 20.0}) {
        for (const double sy : {20.0, panel_h - 20.0}) {
            // At 20 pixels from the edges a stud ends at 25.5, still on the wood, as the inset
            // starts at 28.
            cel_ellipse(cr, sx, sy, 5.5, 5.5, brass, 1.5);
        }
    }
}

struct Caption {
    const char* name;
    // Each character needs a shape in lettering.cpp, or it is left out of the drawn word.
    const char* words;
    LetterStyle style;
};

// Excellent in gold, awesome in silver, nice in the lilac of an unrated level.
const Caption captions[] = {
    {"spr_text_excellent",
     "Excellent!",
     {Rgb::hex(0xFFF7B8), Rgb::hex(0xFFC734), Rgb::hex(0xE07814), Rgb::hex(0xFFFDE8)}},
    {"spr_text_awesome",
     "Awesome!",
     {Rgb::hex(0xFFFFFF), Rgb::hex(0xC3D5FF), Rgb::hex(0x6E84C6), Rgb::hex(0xFFFFFF)}},
    {"spr_text_nice",
     "Nice!",
     {Rgb::hex(0xF6E8FF), Rgb::hex(0xC8A0F2), Rgb::hex(0x8A5CC8), Rgb::hex(0xFFF6FF)}},
};

} // namespace

void register_panel(engine::SpriteRegistry& reg) {
    reg.add(hud::picture("spr_menu_victory", panel_w, panel_h, 1, panel_w / 2.0, panel_h / 2.0,
                         draw_panel));
    for (const Caption& c : captions) {
        // The drawing function keeps this pointer after the loop ends; it stays valid because the
        // table has static storage.
        const Caption* cap = &c;
        reg.add(hud::picture(c.name, caption_w, caption_h, 1, caption_w / 2.0, caption_h / 2.0,
                             [cap](cairo_t* cr, int) {
                                 // The scale differs by word. "Nice!" is 283 units wide and is
                                 // held by the height, 90 / 120 = 0.75; "Excellent!" is 601 and is
                                 // held by the width, 360 / 621 = 0.58.
                                 draw_lettering(cr, cap->words, caption_w / 2.0, caption_h / 2.0,
                                                caption_w, caption_h, cap->style, 10);
                             }));
    }
}

} // namespace assets::victory
