#include "assets/sprites/sprites.hpp"
#include "engine/art/draw.hpp"
#include "engine/art/family.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace assets {

using namespace engine::art;

namespace {

constexpr double pi = std::numbers::pi;
constexpr int break_frames = 16;
constexpr int links = 5;
constexpr double pitch = 12.5; // link centres, across the tile
constexpr double first_link = 32 - pitch * (links - 1) / 2;

// Painted iron: the element's colour, dulled towards the metal so the chains read as
// heavy, with a bright rim where the light catches them.
Shades iron(Hue hue) {
    const Shades& s = shades(hue);
    const Rgb metal = Rgb::hex(0x4A4652);
    return {s.light.mix(tone::white, 0.25), s.base.mix(metal, 0.18), s.dark.mix(metal, 0.35)};
}

// One link centred on (0, 0) along the x axis: an open oval seen face-on, or the next
// one turned edge-on through it.
void draw_link(cairo_t* cr, bool face_on, const Shades& s, double alpha) {
    cairo_new_path(cr);
    if (face_on) {
        ellipse(cr, 0, 0, 9.5, 8.5);
        cairo_set_line_width(cr, 8.8);
        set_rgb(cr, tone::outline, alpha);
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 5.6);
        set_rgb(cr, s.base, alpha);
        cairo_stroke(cr);
        // The light on its upper rim, the shade under it.
        cairo_arc(cr, 0, 0, 8.5, pi * 1.1, pi * 1.75);
        cairo_set_line_width(cr, 1.6);
        set_rgb(cr, s.light, alpha);
        cairo_stroke(cr);
        cairo_arc(cr, 0, 0, 8.5, pi * 0.15, pi * 0.85);
        set_rgb(cr, s.dark, alpha);
        cairo_stroke(cr);
    } else {
        rounded_rect(cr, -10.5, -4, 21, 8, 4);
        set_rgb(cr, tone::outline, alpha);
        cairo_set_line_width(cr, 2.6);
        cairo_stroke_preserve(cr);
        set_rgb(cr, s.base, alpha);
        cairo_fill(cr);
        cairo_move_to(cr, -7.5, -1.5);
        cairo_line_to(cr, 7.5, -1.5);
        cairo_set_line_width(cr, 1.2);
        set_rgb(cr, s.light, alpha);
        cairo_stroke(cr);
    }
}

// A bolted ring plate where the chain is anchored to the wall.
void draw_anchor(cairo_t* cr, double cx, const Shades& s) {
    cairo_new_path(cr);
    rounded_rect(cr, cx - 3.5, 32 - 12, 7, 24, 2.5);
    const Path plate = Path::capture(cr);
    outline_under(cr, plate);
    cel_fill(cr, plate, iron(Hue::grey), cel_for_path(cr));
    ellipse(cr, cx, 32, 1.6, 1.6);
    set_rgb(cr, s.dark);
    cairo_fill(cr);
}

// Frame 0: the whole chain across the tile, between its two anchors. Later frames: the middle link
// bursts and the links fly apart, spinning, falling and fading.
void draw_chains(cairo_t* cr, int frame, Hue hue, bool vertical) {
    const Shades s = iron(hue);
    cairo_save(cr);
    if (vertical) {
        cairo_translate(cr, 32, 32);
        cairo_rotate(cr, pi / 2);
        cairo_translate(cr, -32, -32);
    }
    const double t = frame / static_cast<double>(break_frames - 1);
    // The plates stay bolted to the walls when the chain gives way.
    draw_anchor(cr, 3.5, s);
    draw_anchor(cr, 60.5, s);
    for (int i = 0; i < links; ++i) {
        const double cx = first_link + pitch * i;
        const double side = cx < 32 ? -1 : cx > 32 ? 1 : 0;
        // Each link takes its own arc; the middle one splits in two halves.
        const std::array<double, links> lift{7, 11, 14, 12, 8};
        const std::array<double, links> spin{-2.4, -3.6, 1.8, 3.4, 2.2};
        const std::array<double, links> scatter{9, -12, 6, 13, -8};
        // The fall is along the screen's down, whichever way the chain hangs; links of a
        // hanging chain also scatter sideways.
        const auto k = static_cast<std::size_t>(i);
        const double spread = side * (16 + 12 * std::abs(cx - 32) / pitch) * t;
        const double fall = -lift[k] * t + 40 * t * t;
        const double dx = spread + (vertical ? fall : 0);
        const double dy = vertical ? scatter[k] * t : fall;
        const double alpha = frame == 0 ? 1 : std::clamp(1.25 - t * 1.1, 0.0, 1.0);
        const bool face_on = i % 2 == 0;
        if (side == 0 && frame > 0) {
            for (const double half : {-1.0, 1.0}) {
                cairo_save(cr);
                cairo_translate(cr, cx + half * 14 * t, 32 + dy);
                cairo_rotate(cr, half * spin[2] * t);
                cairo_rectangle(cr, half < 0 ? -12 : 0, -10, 12, 20);
                cairo_clip(cr);
                draw_link(cr, face_on, s, alpha);
                cairo_restore(cr);
            }
            continue;
        }
        cairo_save(cr);
        cairo_translate(cr, cx + dx, 32 + dy);
        cairo_rotate(cr, spin[k] * t);
        draw_link(cr, face_on, s, alpha);
        cairo_restore(cr);
    }
    // A flash where the chain gave way, over in the first few frames.
    if (frame > 0 && frame < 5) {
        const double f = 1 - frame / 5.0;
        star(cr, 32, 32, 6 + 14 * (1 - f), 6, 0.35, frame * 0.3);
        set_rgb(cr, tone::white, 0.85 * f);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void draw_cblind(cairo_t* cr, int frame) {
    for (const Hue h : all_hues) {
        if (cblind_index(h) == frame) {
            ellipse(cr, 10, 10, 9, 9);
            set_rgb(cr, tone::outline, 0.6);
            cairo_fill(cr);
            draw_symbol(cr, symbol_for(h), 10, 10, 6, tone::white);
        }
    }
}

} // namespace

void register_chains_sprites(engine::SpriteRegistry& reg) {
    engine::SpriteDef strip;
    strip.width = 64;
    strip.height = 64;
    strip.frames = break_frames;
    strip.mask_kind = engine::MaskKind::none; // the types give the masks
    add_family(reg, "spr_chains_{c}_break_v", all_hues, strip,
               [](cairo_t* cr, int frame, Hue hue) { draw_chains(cr, frame, hue, true); });
    add_family(reg, "spr_chains_{c}_break_h", all_hues, strip,
               [](cairo_t* cr, int frame, Hue hue) { draw_chains(cr, frame, hue, false); });

    // Centred on the point the chains draw it at.
    engine::SpriteDef cb;
    cb.name = "spr_cblind_chains";
    cb.width = 20;
    cb.height = 20;
    cb.frames = 5;
    cb.origin_x = 10;
    cb.origin_y = 10;
    cb.mask_kind = engine::MaskKind::none;
    cb.draw = draw_cblind;
    reg.add(std::move(cb));
}

} // namespace assets
