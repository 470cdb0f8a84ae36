#include "assets/sprites/sprites.hpp"
#include "engine/art/draw.hpp"
#include "engine/art/family.hpp"

#include <array>
#include <cmath>
#include <numbers>

namespace assets {

namespace {

using namespace engine::art;

constexpr double pi = std::numbers::pi;

// An emitter: a crystal orb on a stone plinth, drawn facing right in a 40-pixel cell
// centred on its origin and turned for the other facings (0 right, 1 left, 2 up, 3 down).
constexpr int end_size = 40;
constexpr double end_half = end_size / 2.0;
constexpr std::array<double, 4> facing_turn{0, pi, -pi / 2, pi / 2};

void draw_emitter(cairo_t* cr, int frame, Hue hue, bool lit) {
    const Shades& s = shades(hue);
    cairo_translate(cr, end_half, end_half);
    cairo_rotate(cr, facing_turn[static_cast<std::size_t>(frame)]);
    // The plinth behind the orb, its back in the wall.
    rounded_rect(cr, -17, -11, 14, 22, 3);
    const Path plinth = Path::capture(cr);
    rounded_rect(cr, -7, -7, 8, 14, 2);
    const Path collar = Path::capture(cr);
    outline_under(cr, plinth);
    outline_under(cr, collar);
    cel_fill(cr, plinth, {tone::stone_light, tone::stone_base, tone::stone_dark},
             cel_for_ellipse(-10, 0, 7, 11));
    cel_fill(cr, collar, {tone::stone_base, tone::stone_dark, tone::floor_dark},
             cel_for_ellipse(-3, 0, 4, 7));
    if (lit) {
        Pattern glow = radial(5, 0, 2, 15);
        glow.stop(0, s.light, 0.9).stop(0.5, s.base, 0.45).stop(1, s.base, 0);
        cairo_set_source(cr, glow.get());
        cairo_paint(cr);
    }
    // The crystal: a faceted gem, bright and clear when lit, smoky when dark.
    const Shades dark{s.base.mix(tone::stone_dark, 0.55), s.dark.mix(tone::outline, 0.45),
                      s.dark.mix(tone::outline, 0.7)};
    const Shades& gem = lit ? s : dark;
    regular_polygon(cr, 5, 0, 8.5, 6, pi / 6);
    const Path crystal = Path::capture(cr);
    outline_under(cr, crystal);
    cel_fill(cr, crystal, gem, cel_for_ellipse(5, 0, 8, 8));
    // Facet lines and a glint.
    cairo_move_to(cr, 5, -8.5);
    cairo_line_to(cr, 5, 8.5);
    cairo_move_to(cr, -2.4, -4.2);
    cairo_line_to(cr, 12.4, 4.2);
    set_rgb(cr, gem.light.mix(tone::white, 0.4), lit ? 0.7 : 0.3);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    ellipse(cr, 2.5, -3.5, 1.8, 1.3);
    set_rgb(cr, tone::white, lit ? 0.95 : 0.35);
    cairo_fill(cr);
}

void draw_lit_end(cairo_t* cr, int frame, Hue hue) {
    draw_emitter(cr, frame, hue, true);
}

void draw_dark_end(cairo_t* cr, int frame, Hue hue) {
    draw_emitter(cr, frame, hue, false);
}

// The beam: 80 pixels from emitter to emitter, a white-hot core in a glow of its colour
// that shimmers along its length, one step of the shimmer per frame.
constexpr int beam_length = 80;
constexpr int beam_width = 18;
constexpr int beam_frames = 8;

void draw_beam(cairo_t* cr, int frame, Hue hue) {
    const Shades& s = shades(hue);
    const double mid = beam_width / 2.0;
    const double phase = 2 * pi * frame / beam_frames;
    Pattern glow = linear(0, 0, 0, beam_width);
    glow.stop(0, s.base, 0).stop(0.5, s.light, 0.55).stop(1, s.base, 0);
    cairo_rectangle(cr, 0, 0, beam_length, beam_width);
    cairo_set_source(cr, glow.get());
    cairo_fill(cr);
    // Two threads winding round the core, out of step with each other.
    for (int k = 0; k < 2; ++k) {
        cairo_move_to(cr, 0, mid);
        for (double x = 0; x <= beam_length; x += 2) {
            cairo_line_to(cr, x, mid + 3.2 * std::sin(x / 6.5 - phase + k * pi));
        }
        set_rgb(cr, s.light, 0.75);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    }
    cairo_rectangle(cr, 0, mid - 1.6, beam_length, 3.2);
    set_rgb(cr, s.light.mix(tone::white, 0.75), 0.95);
    cairo_fill(cr);
    // Sparks running along it.
    for (int i = 0; i < 3; ++i) {
        const double x = std::fmod(frame * 10.0 + i * 27.0, beam_length);
        ellipse(cr, x, mid + 2.5 * std::sin(x / 5 + i), 1.5, 1.5);
        set_rgb(cr, tone::white, 0.9);
        cairo_fill(cr);
    }
}

// A round floor button in a stone ring; pressed, its cap sinks and dims.
void draw_button(cairo_t* cr, int frame, Hue hue) {
    const Shades& s = shades(hue);
    const bool down = frame == 1;
    ellipse(cr, 32, 36, 24, 17);
    const Path ring = Path::capture(cr);
    outline_under(cr, ring);
    cel_fill(cr, ring, {tone::stone_light, tone::stone_base, tone::stone_dark},
             cel_for_ellipse(32, 36, 24, 17));
    ellipse(cr, 32, 37, 17, 11.5);
    set_rgb(cr, tone::floor_dark);
    cairo_fill(cr);
    const double lift = down ? 0 : 5;
    const double top = 37 - lift;
    if (!down) {
        // The cap's side, showing how far it stands out.
        cairo_rectangle(cr, 17, top, 30, lift);
        ellipse(cr, 32, 37, 15, 10);
        set_rgb(cr, s.dark);
        cairo_fill(cr);
    }
    ellipse(cr, 32, top, 15, 10);
    const Path cap = Path::capture(cr);
    const Shades dim{s.base.mix(tone::floor_dark, 0.35), s.dark.mix(tone::floor_dark, 0.3),
                     s.dark.mix(tone::outline, 0.5)};
    outline_under(cr, cap, outline_px * 0.75);
    cel_fill(cr, cap, down ? dim : s, cel_for_ellipse(32, top, 15, 10));
    ellipse(cr, 26, top - 3.5, 4.5, 2.2);
    set_rgb(cr, tone::white, down ? 0.25 : 0.7);
    cairo_fill(cr);
}

// spr_cblind_orb: a small rune badge; image 1, for the dark blue orb, a hollow ring.
void draw_cblind_orb(cairo_t* cr, int frame) {
    ellipse(cr, 8, 8, 6.5, 6.5);
    set_rgb(cr, tone::outline, 0.6);
    cairo_fill(cr);
    if (frame == 0) {
        draw_symbol(cr, Symbol::diamond, 8, 8, 4, tone::white);
    } else {
        ellipse(cr, 8, 8, 4, 4);
        set_rgb(cr, tone::white);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
}

void draw_cblind_button(cairo_t* cr, int frame) {
    for (const Hue h : all_hues) {
        if (cblind_index(h) == frame) {
            ellipse(cr, 32, 34, 8, 8);
            set_rgb(cr, tone::outline, 0.55);
            cairo_fill(cr);
            draw_symbol(cr, symbol_for(h), 32, 34, 5.5, tone::white);
        }
    }
}

} // namespace

void register_orbs_sprites(engine::SpriteRegistry& reg) {
    const engine::SpriteDef end =
        engine::unmasked_sprite("", end_size, end_size, 4, end_half, end_half, {});
    add_family(reg, "spr_orb_{c}_on", all_hues, end, draw_lit_end);
    add_family(reg, "spr_orb_{c}_off", all_hues, end, draw_dark_end);
    add_family(reg, "spr_orb_{c}_laser", all_hues,
               engine::unmasked_sprite("", beam_length, beam_width, beam_frames, beam_length / 2.0,
                                       beam_width / 2.0, {}),
               draw_beam);
    add_family(reg, "spr_orb_{c}_button", all_hues,
               engine::unmasked_sprite("", 64, 64, 2, 0, 0, {}), draw_button);
    reg.add(engine::unmasked_sprite("spr_cblind_orb", 16, 16, 2, 8, 8, draw_cblind_orb));
    reg.add(engine::unmasked_sprite("spr_cblind_orb_button", 64, 64, 5, 0, 0, draw_cblind_button));
}

} // namespace assets
