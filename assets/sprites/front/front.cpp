/*
 * Gathers the front end's sprite registration and supplies the lettering and framed panel its
 * pictures share. Text becomes a cairo path once, and that path is reused for shadow, outline,
 * gradient fill and gloss, painted back to front. Measuring and drawing use the same font setup,
 * so widths agree with what is drawn.
 */
#include "assets/sprites/front/front.hpp"

#include "assets/sprites/sprites.hpp"
#include "engine/art/draw.hpp"

#include <algorithm>
#include <cstdlib>
#include <fontconfig/fontconfig.h>
#include <string>

namespace assets {

void register_front_sprites(engine::SpriteRegistry& reg) {
    front::register_logo(reg);
    front::register_menu(reg);
    front::register_windows(reg);
}

namespace front {

using namespace engine::art;

namespace {

// The lettering's font caches go at exit, so leak checkers see a clean one.
void release_font_caches() {
    // Cairo's caches hold fontconfig objects, so they must be dropped before FcFini tears the
    // library down.
    cairo_debug_reset_static_data();
    FcFini();
}

void set_font(cairo_t* cr, double size) {
    // A static initialiser runs once, so the exit handler is registered a single time however
    // often the font is set.
    static const bool cleanup = std::atexit(release_font_caches) == 0;
    (void)cleanup;
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
}

} // namespace

double words_width(cairo_t* cr, std::string_view text, double size) {
    const std::string s(text);
    set_font(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, s.c_str(), &ext);
    // The advance, unlike the ink width, counts trailing spaces, so a prefix's width gives the
    // place of the next letter.
    return ext.x_advance;
}

double draw_words_at(cairo_t* cr, std::string_view text, double x, double baseline,
                     const Words& w) {
    const std::string s(text);
    cairo_save(cr);
    set_font(cr, w.size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, s.c_str(), &ext);
    // cairo_save does not cover the current path, so a leftover one must be cleared or it would be
    // captured with the letters.
    cairo_new_path(cr);
    cairo_move_to(cr, x, baseline);
    cairo_text_path(cr, s.c_str());
    const Path letters = Path::capture(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (w.shadow > 0) {
        letters.add(cr, 0, w.shadow);
        set_rgb(cr, tone::outline, 0.45);
        cairo_set_line_width(cr, 2 * w.outline);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
    }
    if (w.outline > 0) {
        outline_under(cr, letters, w.outline);
    }
    // The fill runs over the height of a capital, so every letter of a line matches.
    const double top = baseline - w.size * 0.73;
    const double bottom = baseline;
    Pattern fill = linear(0, top, 0, bottom);
    fill.stop(0, w.top).stop(1, w.bottom);
    letters.add(cr);
    cairo_set_source(cr, fill.get());
    cairo_fill(cr);
    if (w.gloss) {
        letters.add(cr);
        cairo_clip(cr);
        // At size 86 and baseline 262 the streak runs from y 173.4 to 225.6: the top 42% of a
        // capital plus room for taller marks. The letter clip trims the rest.
        cairo_rectangle(cr, x - 4, top - w.size * 0.3, ext.x_advance + 8,
                        (bottom - top) * 0.42 + w.size * 0.3);
        set_rgb(cr, tone::white, 0.28);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    return ext.x_advance;
}

double draw_words(cairo_t* cr, std::string_view text, double cx, double cy, const Words& w) {
    // 0.365 is half the 0.73 capital height used for the fill, so at size 24 a capital spans 8.76
    // pixels either side of cy.
    const double width = words_width(cr, text, w.size);
    // Centred on the height of a capital.
    return draw_words_at(cr, text, cx - width / 2, cy + w.size * 0.365, w);
}

void draw_panel(cairo_t* cr, double x, double y, double w, double h) {
    // Frame: dark wood with a lighter bevel.
    rounded_rect(cr, x, y, w, h, 26);
    const Path frame = Path::capture(cr);
    outline_under(cr, frame, 3);
    cel_fill(cr, frame, {Rgb::hex(0xB98452), Rgb::hex(0x8C5B35), Rgb::hex(0x5B3920)}, {});
    // Rivets in the corners.
    for (const double rx : {x + 18, x + w - 18}) {
        for (const double ry : {y + 18, y + h - 18}) {
            cel_ellipse(cr, rx, ry, 6, 6,
                        {Rgb::hex(0xF2E2C2), Rgb::hex(0xC9AF88), Rgb::hex(0x7A6446)}, 1.5);
        }
    }
    // Parchment.
    rounded_rect(cr, x + 30, y + 30, w - 60, h - 60, 16);
    // The sheet is inset 30 pixels on each side, so w and h must both exceed 60 for it to have any
    // area.
    const Path sheet = Path::capture(cr);
    outline_under(cr, sheet, 2);
    Pattern paper = radial(x + w / 2, y + h / 2, 10, std::max(w, h) * 0.6);
    paper.stop(0, Rgb::hex(0xFFF4DA)).stop(0.7, Rgb::hex(0xF6E2BC)).stop(1, Rgb::hex(0xE2C596));
    sheet.add(cr);
    cairo_set_source(cr, paper.get());
    cairo_fill(cr);
}

} // namespace front

} // namespace assets
