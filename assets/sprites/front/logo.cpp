#include "assets/sprites/board/dragon_art.hpp"
#include "assets/sprites/front/front.hpp"
#include "assets/sprites/hud/art.hpp"
#include "engine/art/draw.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace assets::front {

using namespace engine::art;

namespace {

constexpr double pi = std::numbers::pi;
constexpr int logo_w = 800; // the strip of all frames stays within what cairo can draw into
constexpr int logo_h = 400;
constexpr int logo_frames = 40;
constexpr const char* title = "Dragon Slide";
constexpr double title_size = 86;
constexpr double baseline = 262;

const Words title_look{Rgb::hex(0xFFE89A), Rgb::hex(0xE8862A), title_size, 5, 5, true};

double clamp01(double t) {
    return std::clamp(t, 0.0, 1.0);
}

// Overshoots a little past 1 before it settles: letters that pop in.
double pop(double t) {
    t = clamp01(t);
    return 1 + 2.4 * std::pow(t - 1, 3) + 1.4 * std::pow(t - 1, 2);
}

double ease_out(double t) {
    t = clamp01(t);
    return 1 - (1 - t) * (1 - t);
}

void sparkle(cairo_t* cr, double x, double y, double r, double alpha) {
    if (alpha > 0 && r > 0) {
        hud::draw_twinkle(cr, x, y, r, alpha);
    }
}

// Frame k: the dragon slides in along the title's top, the letters pop up one by one,
// then a shine runs over them; the last image stands still.
void draw_logo(cairo_t* cr, int k) {
    const double t = k;
    // A warm glow behind everything, opening with the first letters.
    const double glow = ease_out((t - 4) / 14);
    // An oval that fades out inside the image on every side.
    cairo_save(cr);
    cairo_translate(cr, logo_w / 2.0, logo_h / 2.0);
    cairo_scale(cr, 1, 0.5);
    Pattern halo = radial(0, 0, 10, logo_h - 10);
    halo.stop(0, Rgb::hex(0xFFB050), 0.35 * glow).stop(1, Rgb::hex(0xFFB050), 0);
    cairo_set_source(cr, halo.get());
    cairo_paint(cr);
    cairo_restore(cr);

    const double width = words_width(cr, title, title_size);
    const double x0 = (logo_w - width) / 2;
    std::string prefix;
    int index = 0;
    for (const char ch : std::string_view(title)) {
        const std::string letter(1, ch);
        const double lx = x0 + words_width(cr, prefix, title_size);
        const double lw = words_width(cr, letter, title_size);
        prefix += ch;
        if (ch == ' ') {
            ++index;
            continue;
        }
        const double s = pop((t - 6 - 1.5 * index) / 6);
        ++index;
        if (s <= 0.01) {
            continue;
        }
        const double cx = lx + lw / 2;
        const double cy = baseline - title_size * 0.36;
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, s, s);
        cairo_translate(cr, -cx, -cy);
        draw_words_at(cr, letter, lx, baseline, title_look);
        cairo_restore(cr);
    }

    // The shine: a light band crossing the title once.
    const double shine = (t - 26) / 10;
    if (shine > 0 && shine < 1) {
        cairo_save(cr);
        cairo_rectangle(cr, 0, 0, logo_w, logo_h);
        cairo_clip(cr);
        const double sx = x0 - 80 + (width + 160) * shine;
        Pattern band = linear(sx - 40, 0, sx + 40, 0);
        band.stop(0, tone::white, 0).stop(0.5, tone::white, 0.55).stop(1, tone::white, 0);
        cairo_move_to(cr, sx - 30, baseline - title_size);
        cairo_line_to(cr, sx + 50, baseline - title_size);
        cairo_line_to(cr, sx + 10, baseline + 20);
        cairo_line_to(cr, sx - 70, baseline + 20);
        cairo_close_path(cr);
        cairo_set_source(cr, band.get());
        cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
        cairo_fill(cr);
        cairo_restore(cr);
    }

    // The dragon slides in from the left and lands on top of the last letters.
    const double land = ease_out(t / 12);
    const double dx = (x0 + width - 170) * land;
    const double dy = baseline - title_size * 0.74 - 118;
    if (land < 1) {
        // Speed streaks behind it.
        for (int i = 0; i < 3; ++i) {
            const double y = dy + 46 + 16 * i;
            cairo_move_to(cr, dx - 10 - 60 * (1 - land) - 20 * i, y);
            cairo_line_to(cr, dx + 6, y);
            set_rgb(cr, Rgb::hex(0xFFD8A0), 0.7 * (1 - land));
            cairo_set_line_width(cr, 5);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
    }
    board::DragonPose pose;
    pose.facing = land < 1 ? board::Facing::right : board::Facing::front;
    pose.stretch = land < 1 ? 0.8 * (1 - land) : 0;
    pose.squash = t >= 12 && t < 17 ? 0.25 * std::sin((t - 12) / 5 * pi) : 0;
    pose.mouth = board::Mouth::grin;
    pose.happy_eyes = t >= 30;
    pose.wave = t >= 17 && t < 33 ? (t - 17) / 16 : -1;
    pose.wing_lift = t >= 12 ? 0.6 : -0.2;
    pose.phase = (k % 10) / 10.0;
    cairo_save(cr);
    cairo_translate(cr, dx, dy);
    cairo_scale(cr, 1.9, 1.9);
    board::draw_dragon(cr, Hue::red, pose);
    cairo_restore(cr);

    // Sparkles around the title after the shine.
    const double spark = clamp01((t - 30) / 4);
    const double places[][3] = {{x0 - 26, baseline - 70, 14},
                                {x0 + width + 22, baseline - 30, 11},
                                {x0 + width * 0.35, baseline + 30, 9},
                                {x0 + 30, baseline + 26, 7}};
    for (const auto& p : places) {
        sparkle(cr, p[0], p[1], p[2] * spark, spark);
    }
}

} // namespace

void register_logo(engine::SpriteRegistry& reg) {
    reg.add(hud::picture("spr_logo", logo_w, logo_h, logo_frames, logo_w / 2.0, logo_h / 2.0,
                         draw_logo));
}

} // namespace assets::front
