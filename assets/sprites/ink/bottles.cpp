#include "assets/sprites/ink/ink.hpp"
#include "engine/art/draw.hpp"
#include "engine/art/family.hpp"

#include <cmath>
#include <numbers>

namespace assets::ink {

using namespace engine::art;

namespace {

constexpr double pi = std::numbers::pi;

// One chubby flask, drawn in a 64-pixel tile: a round belly, a short neck with a lip and
// a cork. The belly's centre, where the colour-blind badge sits too.
constexpr double belly_x = 32;
constexpr double belly_y = 40;
constexpr double belly_rx = 19;
constexpr double belly_ry = 17;

const Shades glass{Rgb::hex(0xF4FBFC), Rgb::hex(0xC9E0E6), Rgb::hex(0x8DADB9)};
const Shades dusty_glass{Rgb::hex(0xB9BDC2), Rgb::hex(0x8E949B), Rgb::hex(0x5E646D)};
const Shades cork{Rgb::hex(0xE3B27A), Rgb::hex(0xB57F4C), Rgb::hex(0x7A4F2C)};

struct Look {
    Hue hue = Hue::red;
    double level = 0;    // ink surface height as a share of the belly, 0 empty
    double tilt = 0;     // slosh: the surface's lean, in pixels at the belly's edge
    double ripple = 0;   // the ripple's phase
    double twinkle = -1; // where the glint's sparkle is along its arc, 0 to 1; < 0 none
    bool dusty = false;  // the empty HUD icon: dull glass
};

Path belly_path(cairo_t* cr) {
    ellipse(cr, belly_x, belly_y, belly_rx, belly_ry);
    return Path::capture(cr);
}

Path neck_path(cairo_t* cr) {
    // Shoulders flare into the belly so the outline reads as one piece of glass.
    cairo_move_to(cr, 25.5, 16);
    cairo_line_to(cr, 38.5, 16);
    cairo_line_to(cr, 38.5, 24);
    cairo_curve_to(cr, 39, 27, 42, 27.5, 44, 28.5);
    cairo_line_to(cr, 20, 28.5);
    cairo_curve_to(cr, 22, 27.5, 25, 27, 25.5, 24);
    cairo_close_path(cr);
    return Path::capture(cr);
}

Path lip_path(cairo_t* cr) {
    rounded_rect(cr, 23, 13.5, 18, 5, 2.4);
    return Path::capture(cr);
}

Path cork_path(cairo_t* cr) {
    cairo_move_to(cr, 26.5, 14.5);
    cairo_line_to(cr, 25.5, 7.5);
    cairo_curve_to(cr, 25.5, 4.5, 38.5, 4.5, 38.5, 7.5);
    cairo_line_to(cr, 37.5, 14.5);
    cairo_close_path(cr);
    return Path::capture(cr);
}

void draw_ink(cairo_t* cr, const Look& look, const Path& belly) {
    const Shades& s = shades(look.hue);
    const double top = belly_y + belly_ry - 2 * belly_ry * look.level;
    cairo_save(cr);
    belly.add(cr);
    cairo_clip(cr);
    // The surface: leaning with the slosh, with a small ripple running over it.
    auto surface = [&](double x) {
        return top + look.tilt * (x - belly_x) / belly_rx + 1.1 * std::sin(x / 4.5 + look.ripple);
    };
    cairo_move_to(cr, belly_x - belly_rx - 2, surface(belly_x - belly_rx - 2));
    for (double x = belly_x - belly_rx; x <= belly_x + belly_rx + 2; x += 2) {
        cairo_line_to(cr, x, surface(x));
    }
    cairo_line_to(cr, belly_x + belly_rx + 2, belly_y + belly_ry + 2);
    cairo_line_to(cr, belly_x - belly_rx - 2, belly_y + belly_ry + 2);
    cairo_close_path(cr);
    Pattern ink = linear(0, top - 2, 0, belly_y + belly_ry);
    ink.stop(0, s.light).stop(0.3, s.base).stop(1, s.dark);
    cairo_set_source(cr, ink.get());
    cairo_fill(cr);
    // A lit line where the ink meets the glass.
    cairo_move_to(cr, belly_x - belly_rx, surface(belly_x - belly_rx));
    for (double x = belly_x - belly_rx + 2; x <= belly_x + belly_rx; x += 2) {
        cairo_line_to(cr, x, surface(x));
    }
    set_rgb(cr, s.light.mix(tone::white, 0.45), 0.9);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    // Bubbles rising in the ink.
    for (int i = 0; i < 3; ++i) {
        const double bx = belly_x - 8 + i * 7.5;
        const double by = belly_y + belly_ry - 5 - std::fmod(look.ripple * 2.2 + i * 5, 14);
        if (by > surface(bx) + 2.5) {
            ellipse(cr, bx, by, 1.3, 1.3);
            set_rgb(cr, s.light.mix(tone::white, 0.6), 0.7);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

void draw_glint(cairo_t* cr, const Look& look) {
    // A curved window reflection on the upper left of the belly.
    cairo_new_path(cr);
    cairo_arc(cr, belly_x, belly_y, belly_rx - 5, pi * 1.05, pi * 1.42);
    set_rgb(cr, tone::white, look.dusty ? 0.35 : 0.9);
    cairo_set_line_width(cr, 3.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    ellipse(cr, belly_x - 12.5, belly_y + 4.5, 1.5, 1.5);
    cairo_fill(cr);
    if (look.twinkle >= 0) {
        const double a = pi * (1.05 + 0.37 * look.twinkle);
        const double r = 2.5 + 3 * std::sin(look.twinkle * pi);
        star(cr, belly_x + std::cos(a) * (belly_rx - 5), belly_y + std::sin(a) * (belly_rx - 5), r,
             4, 0.3, look.twinkle * 0.5);
        set_rgb(cr, tone::white);
        cairo_fill(cr);
    }
}

void draw_bottle(cairo_t* cr, const Look& look) {
    const Path belly = belly_path(cr);
    const Path neck = neck_path(cr);
    const Path lip = lip_path(cr);
    const Path plug = cork_path(cr);
    for (const Path* p : {&belly, &neck, &lip, &plug}) {
        outline_under(cr, *p);
    }
    const Shades& g = look.dusty ? dusty_glass : glass;
    cel_fill(cr, neck, g, cel_for_ellipse(32, 22, 8, 7));
    Cel round = cel_for_ellipse(belly_x, belly_y, belly_rx, belly_ry);
    round.light_rx = 0; // the glint is the light here
    cel_fill(cr, belly, g, round);
    if (look.level > 0) {
        draw_ink(cr, look, belly);
    }
    // The lip and the cork sit in front of the neck.
    cel_fill(cr, lip, g, cel_for_ellipse(32, 16, 9, 2.5));
    cel_fill(cr, plug, cork, cel_for_ellipse(32, 9.5, 6.5, 5));
    for (const double y : {8.5, 11.5}) {
        cairo_move_to(cr, 28, y);
        cairo_line_to(cr, 36, y);
    }
    set_rgb(cr, cork.dark, 0.7);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    draw_glint(cr, look);
}

constexpr int board_frames = 12;

// On the board the ink sways gently and a sparkle runs along the glint now and then.
void draw_board_bottle(cairo_t* cr, int frame, Hue hue) {
    const double t = frame / static_cast<double>(board_frames);
    Look look;
    look.hue = hue;
    look.level = 0.62;
    look.tilt = 2.2 * std::sin(2 * pi * t);
    look.ripple = 2 * pi * t;
    look.twinkle = frame < 5 ? frame / 4.0 : -1;
    draw_bottle(cr, look);
}

void draw_icon_full(cairo_t* cr, int, Hue hue) {
    const Shades& s = shades(hue);
    Pattern glow = radial(32, 36, 6, 31);
    glow.stop(0, s.light, 0.75).stop(0.6, s.base, 0.3).stop(1, s.base, 0);
    cairo_set_source(cr, glow.get());
    cairo_paint(cr);
    Look look;
    look.hue = hue;
    look.level = 0.82;
    look.twinkle = 0.5;
    draw_bottle(cr, look);
}

// Empty: dull glass with a dried ring of its colour at the bottom, so the slot says
// which ink it waits for.
void draw_icon_empty(cairo_t* cr, int, Hue hue) {
    Look look;
    look.hue = hue;
    look.dusty = true;
    draw_bottle(cr, look);
    const Shades& s = shades(hue);
    cairo_save(cr);
    ellipse(cr, belly_x, belly_y, belly_rx, belly_ry);
    cairo_clip(cr);
    ellipse(cr, belly_x, belly_y + belly_ry - 1, belly_rx * 0.75, 4);
    set_rgb(cr, s.base.mix(dusty_glass.dark, 0.35), 0.9);
    cairo_fill(cr);
    cairo_restore(cr);
}

// A badge on the belly: the symbol differs by shape for each colour.
void draw_cblind(cairo_t* cr, int frame) {
    for (const Hue h : dragon_hues) {
        if (cblind_index(h) == frame) {
            ellipse(cr, belly_x, belly_y + 3, 9.5, 9.5);
            set_rgb(cr, tone::outline, 0.55);
            cairo_fill(cr);
            draw_symbol(cr, symbol_for(h), belly_x, belly_y + 3, 6.5, tone::white);
        }
    }
}

} // namespace

void register_bottles(engine::SpriteRegistry& reg) {
    engine::SpriteDef tile;
    tile.width = 64;
    tile.height = 64;
    tile.mask_kind = engine::MaskKind::none; // the types give the masks
    engine::SpriteDef board = tile;
    board.frames = board_frames;
    add_family(reg, "spr_ink_bottle_{c}", dragon_hues, board, draw_board_bottle);
    add_family(reg, "spr_bottle_{c}", dragon_hues, tile, draw_icon_full);
    add_family(reg, "spr_bottle_{c}_menu_gray", dragon_hues, tile, draw_icon_empty);

    engine::SpriteDef cb = tile;
    cb.name = "spr_cblind_ink";
    cb.frames = 4;
    cb.draw = draw_cblind;
    reg.add(std::move(cb));
}

} // namespace assets::ink
