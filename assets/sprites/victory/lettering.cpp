/*
 * Draws short words as thick rounded strokes from a small built-in alphabet. Each letter is a
 * function that adds centre lines to the cairo path in its own units; draw_lettering looks the
 * letters up, finds one scale that fits the word into its box and sets them along an arch. The
 * gathered path is captured once, then stroked with pens of different widths and offsets for
 * shadow, outline, body and gloss. Stroking comes after the letter scaling is undone, so pen
 * widths are in pixels.
 */
#include "assets/sprites/victory/lettering.hpp"

#include "engine/art/draw.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace assets::victory {

using namespace engine::art;

namespace {

constexpr double pi = std::numbers::pi;
constexpr double deg = pi / 180;

// Letters are centre lines in units where capitals stand from 0 to 100, the baseline
// at 100 and small letters from 38. The stroke gives them their body.
constexpr double stroke_units = 20;
// Clear space between the bodies of two letters. Their centre lines stand 13 + 20 = 33 units
// apart, because half a pen reaches out from each.
constexpr double gap_units = 13;

using Trace = void (*)(cairo_t*);

struct Glyph {
    char c;
    // Measured on the centre lines, so a lone stem such as l or i has 0 and gets its thickness
    // from the pen alone.
    double width;
    Trace trace;
};

void seg(cairo_t* cr, double x0, double y0, double x1, double y1) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
}

// A line this short strokes as a disc as wide as the pen, which relies on the round caps set in
// draw_lettering.
void dot(cairo_t* cr, double x, double y) {
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x, y + 0.01);
}

// An elliptical arc; negative runs against the clock on screen.
void oval_arc(cairo_t* cr, double cx, double cy, double rx, double ry, double a0, double a1,
              bool negative) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    // Angles are in degrees, 0 at the right and 90 at the bottom, since y grows downward.
    if (negative) {
        cairo_arc_negative(cr, 0, 0, 1, a0 * deg, a1 * deg);
    } else {
        cairo_arc(cr, 0, 0, 1, a0 * deg, a1 * deg);
    }
    // Points already in the path stay put when the transform is restored, so the curve is squashed
    // but the pen that strokes it later is not.
    cairo_restore(cr);
}

// One hump of n or m: up from the left stem, over, and down to the baseline.
void hump(cairo_t* cr, double x, double width) {
    const double r = width / 2;
    cairo_move_to(cr, x, 100);
    cairo_line_to(cr, x, 60);
    // With a current point set, cairo joins it to the arc's start, so stem and curve are one
    // stroke. The peak is at 60 - 21 = 39, about level with the top of the small letters.
    oval_arc(cr, x + r, 60, r, 21, 180, 360, false);
    cairo_line_to(cr, x + width, 100);
}

// Lookup is by exact character, so capitals and small letters need their own entries. Entries
// leave stroking to the caller; a new one must also keep its strokes between 0 and its width, as
// spacing and centring rely on that number.
const Glyph glyphs[] = {
    {'A', 64,
     [](cairo_t* cr) {
         cairo_move_to(cr, 0, 100);
         cairo_line_to(cr, 32, 0);
         cairo_line_to(cr, 64, 100);
         seg(cr, 15, 64, 49, 64);
     }},
    {'B', 52,
     [](cairo_t* cr) {
         cairo_move_to(cr, 0, 48);
         cairo_line_to(cr, 0, 0);
         cairo_line_to(cr, 22, 0);
         cairo_curve_to(cr, 48, 0, 48, 48, 22, 48);
         cairo_line_to(cr, 0, 48);
         cairo_line_to(cr, 0, 100);
         cairo_line_to(cr, 26, 100);
         cairo_curve_to(cr, 56, 100, 56, 48, 26, 48);
     }},
    {'C', 72,
     [](cairo_t* cr) {
         // Without a new sub-path the arc would be joined by a line to the end of the letter
         // traced before.
         cairo_new_sub_path(cr);
         // Runs from the upper right round the left side to the lower right, 270 degrees, leaving
         // the mouth open. The tips end at 42 + 42 × 0.71, about 72, which is the letter's width.
         oval_arc(cr, 42, 50, 42, 50, -45, 45, true);
     }},
    {'E', 50,
     [](cairo_t* cr) {
         cairo_move_to(cr, 50, 0);
         cairo_line_to(cr, 0, 0);
         cairo_line_to(cr, 0, 100);
         cairo_line_to(cr, 50, 100);
         seg(cr, 0, 50, 40, 50);
     }},
    {'K', 54,
     [](cairo_t* cr) {
         seg(cr, 0, 0, 0, 100);
         seg(cr, 52, 0, 4, 56);
         seg(cr, 20, 40, 54, 100);
     }},
    {'M', 76,
     [](cairo_t* cr) {
         cairo_move_to(cr, 0, 100);
         cairo_line_to(cr, 0, 0);
         cairo_line_to(cr, 38, 62);
         cairo_line_to(cr, 76, 0);
         cairo_line_to(cr, 76, 100);
     }},
    {'N', 60,
     [](cairo_t* cr) {
         cairo_move_to(cr, 0, 100);
         cairo_line_to(cr, 0, 0);
         cairo_line_to(cr, 60, 100);
         cairo_line_to(cr, 60, 0);
     }},
    {'O', 78, [](cairo_t* cr) { ellipse(cr, 39, 50, 39, 50); }},
    {'S', 54,
     [](cairo_t* cr) {
         cairo_move_to(cr, 50, 16);
         cairo_curve_to(cr, 42, 0, 4, -2, 4, 26);
         cairo_curve_to(cr, 4, 50, 50, 46, 50, 74);
         cairo_curve_to(cr, 50, 104, 8, 104, 0, 84);
     }},
    {'a', 44,
     [](cairo_t* cr) {
         ellipse(cr, 22, 69, 22, 31);
         seg(cr, 44, 38, 44, 100);
     }},
    {'b', 48,
     [](cairo_t* cr) {
         seg(cr, 0, 0, 0, 100);
         ellipse(cr, 24, 69, 24, 31);
     }},
    {'c', 44,
     [](cairo_t* cr) {
         cairo_new_sub_path(cr);
         oval_arc(cr, 24, 69, 24, 31, -42, 42, true);
     }},
    {'d', 48,
     [](cairo_t* cr) {
         ellipse(cr, 24, 69, 24, 31);
         seg(cr, 48, 0, 48, 100);
     }},
    {'e', 47,
     [](cairo_t* cr) {
         cairo_move_to(cr, 2, 68);
         cairo_line_to(cr, 47, 68);
         // Starts where the bar ends, so bar and bowl are one continuous stroke.
         oval_arc(cr, 24, 69, 23, 31, -2, 44, true);
     }},
    {'i', 0,
     [](cairo_t* cr) {
         seg(cr, 0, 44, 0, 100);
         dot(cr, 0, 12);
     }},
    {'k', 40,
     [](cairo_t* cr) {
         seg(cr, 0, 0, 0, 100);
         seg(cr, 38, 38, 4, 74);
         seg(cr, 16, 64, 40, 100);
     }},
    {'l', 0, [](cairo_t* cr) { seg(cr, 0, 0, 0, 100); }},
    {'m', 68,
     [](cairo_t* cr) {
         seg(cr, 0, 38, 0, 100);
         hump(cr, 0, 34);
         // Begins on the right leg of the first hump, which doubles as the middle stem.
         hump(cr, 34, 34);
     }},
    {'n', 42,
     [](cairo_t* cr) {
         seg(cr, 0, 38, 0, 100);
         hump(cr, 0, 42);
     }},
    {'o', 48, [](cairo_t* cr) { ellipse(cr, 24, 69, 24, 31); }},
    {'p', 48,
     [](cairo_t* cr) {
         // The stem goes 28 units below the baseline.
         seg(cr, 0, 38, 0, 128);
         ellipse(cr, 24, 69, 24, 31);
     }},
    {'r', 30,
     [](cairo_t* cr) {
         seg(cr, 0, 38, 0, 100);
         cairo_move_to(cr, 0, 64);
         cairo_curve_to(cr, 0, 44, 14, 36, 30, 40);
     }},
    {'s', 40,
     [](cairo_t* cr) {
         cairo_move_to(cr, 38, 47);
         cairo_curve_to(cr, 32, 35, 4, 34, 4, 52);
         cairo_curve_to(cr, 4, 68, 38, 65, 38, 83);
         cairo_curve_to(cr, 38, 102, 6, 104, 0, 91);
     }},
    {'t', 30,
     [](cairo_t* cr) {
         cairo_move_to(cr, 10, 8);
         cairo_line_to(cr, 10, 84);
         cairo_curve_to(cr, 10, 97, 19, 101, 30, 97);
         seg(cr, 0, 40, 28, 40);
     }},
    {'u', 42,
     [](cairo_t* cr) {
         cairo_move_to(cr, 0, 38);
         cairo_line_to(cr, 0, 76);
         oval_arc(cr, 21, 76, 21, 24, 180, 0, true);
         seg(cr, 42, 38, 42, 100);
     }},
    {'w', 62,
     [](cairo_t* cr) {
         cairo_move_to(cr, 0, 38);
         cairo_line_to(cr, 14, 100);
         cairo_line_to(cr, 31, 52);
         cairo_line_to(cr, 48, 100);
         cairo_line_to(cr, 62, 38);
     }},
    {'x', 44,
     [](cairo_t* cr) {
         seg(cr, 0, 38, 44, 100);
         seg(cr, 44, 38, 0, 100);
     }},
    {'-', 30, [](cairo_t* cr) { seg(cr, 0, 62, 30, 62); }},
    {'!', 0,
     [](cairo_t* cr) {
         seg(cr, 0, 0, 0, 64);
         dot(cr, 0, 97);
     }},
};

const Glyph* glyph(char c) {
    for (const Glyph& g : glyphs) {
        if (g.c == c) {
            return &g;
        }
    }
    // Null marks a character without a shape: can_letter answers false for it and draw_lettering
    // skips it.
    return nullptr;
}

// Stroking uses up the current path, so each pass adds the captured one afresh. The colour or
// pattern must be set before the call.
void stroke_with(cairo_t* cr, const Path& p, double width, double dx = 0, double dy = 0) {
    p.add(cr, dx, dy);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

} // namespace

// Empty text gives true.
bool can_letter(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return glyph(c) != nullptr; });
}

void draw_lettering(cairo_t* cr, std::string_view text, double cx, double cy, double w, double h,
                    const LetterStyle& style, double arch) {
    std::vector<const Glyph*> letters;
    double units = 0;
    for (const char c : text) {
        // A character without a shape is dropped and leaves no space behind; the gap is added only
        // between letters that are kept.
        if (const Glyph* g = glyph(c)) {
            units += (letters.empty() ? 0 : gap_units + stroke_units) + g->width;
            letters.push_back(g);
        }
    }
    if (letters.empty()) {
        return;
    }
    // Room for the stroke, the outline and the shadow around the centre lines.
    constexpr double border = 10;
    // The tighter of width and height decides. "OK" is 78 + 33 + 54 = 165 units, so in a 70 by 52
    // box without an arch the scale is the smaller of 50 / 185 = 0.270 and 32 / 120 = 0.267. The
    // extra stroke_units allow for half a pen at either end.
    const double s = std::min((w - 2 * border) / (units + stroke_units),
                              (h - 2 * border - arch) / (100 + stroke_units));
    const double body = stroke_units * s;
    const double left = cx - units * s / 2;
    // The arch lifts the middle of the word by `arch`, so the span from top - arch to the baseline
    // at top + 100 * s is what gets centred on cy.
    const double top = cy - (100 * s - arch) / 2;

    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Trace every letter along the arch; each leans with the curve under it.
    double x = 0;
    for (const Glyph* g : letters) {
        const double mid = (x + g->width / 2) / units; // 0 to 1 across the word
        // A parabola: 0 at the word's ends and the full `arch` at its middle, where 4 × 0.5 × 0.5
        // = 1.
        const double lift = arch * 4 * mid * (1 - mid);
        // The lift's rate of change per pixel across the word, positive on the left half. As y
        // points down, the rotation takes the opposite sign to lean letters up the rise.
        const double slope = arch * 4 * (1 - 2 * mid) / (units * s);
        cairo_save(cr);
        cairo_translate(cr, left + (x + g->width / 2) * s, top + 50 * s - lift);
        cairo_rotate(cr, -std::atan(slope));
        cairo_scale(cr, s, s);
        // Puts the glyph's own middle on the pivot, so it turns about its centre and not its top
        // left corner.
        cairo_translate(cr, -g->width / 2, -50);
        g->trace(cr);
        cairo_restore(cr);
        x += g->width + gap_units + stroke_units;
    }
    const Path word = Path::capture(cr);

    const double outline = std::max(outline_px, body * 0.16);
    set_rgb(cr, tone::outline, 0.45);
    // The shadow goes down first, as wide as the outline and shifted down, so that the later
    // passes cover all but its lower edge.
    stroke_with(cr, word, body + 2 * outline, 0, body * 0.3);
    set_rgb(cr, tone::outline);
    stroke_with(cr, word, body + 2 * outline);
    // The body with its gloss, kept inside the letters.
    cairo_push_group(cr);
    Pattern fill = linear(0, top - arch, 0, top + 100 * s);
    fill.stop(0, style.top).stop(0.5, style.middle).stop(1, style.bottom);
    cairo_set_source(cr, fill.get());
    stroke_with(cr, word, body);
    // Within the group only the body has been painted, so ATOP trims the shifted gloss to the
    // letters. Without the group it would also land on whatever was drawn beneath.
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    set_rgb(cr, style.gloss, 0.85);
    stroke_with(cr, word, body * 0.34, -body * 0.14, -body * 0.2);
    // Popping the group also brings back the operator from before it, so the paint is an ordinary
    // one.
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    cairo_restore(cr);
}

} // namespace assets::victory
