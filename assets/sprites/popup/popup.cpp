#include "assets/sprites/hud/art.hpp"
#include "assets/sprites/sprites.hpp"
#include "engine/art/draw.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

// The in-level popup: its HUD button, the five wooden signs of the menu, the puffs
// they come and go in, and the confirm dialog with Yes and No.
namespace assets {

using namespace engine::art;

namespace {

constexpr double pi = std::numbers::pi;

const Shades wood{Rgb::hex(0xC99A62), Rgb::hex(0x9C6B3E), Rgb::hex(0x6B4426)};
const Shades dark_wood{Rgb::hex(0x8C5B35), Rgb::hex(0x5B3920), Rgb::hex(0x3A2414)};
const Shades brass{Rgb::hex(0xFFE7A0), Rgb::hex(0xC8963E), Rgb::hex(0x7A5424)};
const Shades parchment{Rgb::hex(0xFFF6E0), Rgb::hex(0xF1DDB4), Rgb::hex(0xD2B486)};
const Rgb sign_ink = Rgb::hex(0xFFF1D6);

// A plank with its grain and two nails; `sink` (0 to 1) pushes it in and darkens it.
void draw_plank(cairo_t* cr, double x, double y, double w, double h, const Shades& s, double sink) {
    const double dy = 3 * sink;
    const Shades pressed{s.light.mix(s.base, 0.4 * sink), s.base.mix(s.dark, 0.3 * sink), s.dark};
    const Path p = hud::draw_plaque(cr, x, y + dy, w, h, pressed);
    // Grain: a few long, gently waving lines.
    cairo_save(cr);
    p.add(cr);
    cairo_clip(cr);
    set_rgb(cr, pressed.dark, 0.45);
    cairo_set_line_width(cr, 1.4);
    for (int i = 1; i <= 3; ++i) {
        const double gy = y + dy + h * i / 4.0;
        cairo_move_to(cr, x + 6, gy);
        cairo_curve_to(cr, x + w * 0.35, gy - 3, x + w * 0.6, gy + 3, x + w - 6, gy - 1);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    for (const double nx : {x + 12, x + w - 12}) {
        cel_ellipse(cr, nx, y + dy + h / 2, 3.2, 3.2, brass, 1, false);
    }
}

// --- icons: white signs with the dark outline, centred on (cx, cy) ---

void white_stroke(cairo_t* cr, const Path& p, double width) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    p.add(cr);
    set_rgb(cr, tone::outline);
    cairo_set_line_width(cr, width + 5);
    cairo_stroke(cr);
    p.add(cr);
    set_rgb(cr, sign_ink);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void white_fill(cairo_t* cr, const Path& p) {
    outline_under(cr, p, 2.5);
    p.add(cr);
    set_rgb(cr, sign_ink);
    cairo_fill(cr);
}

void restart_icon(cairo_t* cr, double cx, double cy) {
    constexpr double r = 15;
    constexpr double a0 = -0.4 * pi;
    constexpr double a1 = 1.2 * pi;
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, a0, a1);
    white_stroke(cr, Path::capture(cr), 6);
    const double ex = cx + r * std::cos(a0);
    const double ey = cy + r * std::sin(a0);
    cairo_move_to(cr, ex + 9, ey);
    cairo_line_to(cr, ex - 5, ey - 8);
    cairo_line_to(cr, ex - 5, ey + 8);
    cairo_close_path(cr);
    white_fill(cr, Path::capture(cr));
}

void options_icon(cairo_t* cr, double cx, double cy) {
    // A cog: eight teeth around a ring.
    constexpr int teeth = 8;
    for (int i = 0; i < teeth * 2; ++i) {
        const double a = pi * i / teeth;
        const double r = i % 2 == 0 ? 19 : 14;
        const double spread = i % 2 == 0 ? 0.17 : 0.22;
        cairo_line_to(cr, cx + r * std::cos(a - spread), cy + r * std::sin(a - spread));
        cairo_line_to(cr, cx + r * std::cos(a + spread), cy + r * std::sin(a + spread));
    }
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, cx, cy, 6, 0, -2 * pi);
    white_fill(cr, Path::capture(cr));
}

void levels_icon(cairo_t* cr, double cx, double cy) {
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 3; ++col) {
            rounded_rect(cr, cx - 19 + col * 13.5, cy - 12 + row * 13.5, 10, 10, 2.5);
        }
    }
    white_fill(cr, Path::capture(cr));
}

void home_icon(cairo_t* cr, double cx, double cy) {
    cairo_move_to(cr, cx, cy - 19);
    cairo_line_to(cr, cx + 20, cy - 1);
    cairo_line_to(cr, cx + 14, cy - 1);
    cairo_line_to(cr, cx + 14, cy + 17);
    cairo_line_to(cr, cx + 4, cy + 17);
    cairo_line_to(cr, cx + 4, cy + 6);
    cairo_line_to(cr, cx - 4, cy + 6);
    cairo_line_to(cr, cx - 4, cy + 17);
    cairo_line_to(cr, cx - 14, cy + 17);
    cairo_line_to(cr, cx - 14, cy - 1);
    cairo_line_to(cr, cx - 20, cy - 1);
    cairo_close_path(cr);
    white_fill(cr, Path::capture(cr));
}

void quit_icon(cairo_t* cr, double cx, double cy) {
    // An open doorway with an arrow leaving it.
    cairo_move_to(cr, cx - 2, cy - 17);
    cairo_line_to(cr, cx - 18, cy - 17);
    cairo_line_to(cr, cx - 18, cy + 17);
    cairo_line_to(cr, cx - 2, cy + 17);
    white_stroke(cr, Path::capture(cr), 5);
    cairo_move_to(cr, cx - 8, cy);
    cairo_line_to(cr, cx + 10, cy);
    white_stroke(cr, Path::capture(cr), 6);
    cairo_move_to(cr, cx + 21, cy);
    cairo_line_to(cr, cx + 9, cy - 11);
    cairo_line_to(cr, cx + 9, cy + 11);
    cairo_close_path(cr);
    white_fill(cr, Path::capture(cr));
}

void yes_icon(cairo_t* cr, double cx, double cy) {
    cairo_move_to(cr, cx - 15, cy + 1);
    cairo_line_to(cr, cx - 4, cy + 12);
    cairo_line_to(cr, cx + 16, cy - 11);
    white_stroke(cr, Path::capture(cr), 7);
}

void no_icon(cairo_t* cr, double cx, double cy) {
    cairo_move_to(cr, cx - 12, cy - 12);
    cairo_line_to(cr, cx + 12, cy + 12);
    cairo_move_to(cr, cx + 12, cy - 12);
    cairo_line_to(cr, cx - 12, cy + 12);
    white_stroke(cr, Path::capture(cr), 7);
}

using Icon = void (*)(cairo_t*, double cx, double cy);

// A coloured round badge with the icon on it.
void badge(cairo_t* cr, double cx, double cy, double r, const Shades& face, Icon icon) {
    cel_ellipse(cr, cx, cy, r, r, face, 2);
    icon(cr, cx, cy);
}

// The press strips: the sign sinks in two images and stays in, and a ring of light
// spreads from the badge and fades.
constexpr int press_images = 6;
double press_sink(int k) {
    return std::min(1.0, k / 2.0);
}
double press_flash(int k) {
    return k == 0 ? 0 : k / static_cast<double>(press_images - 1);
}

void light_ring(cairo_t* cr, double cx, double cy, double r, double flash) {
    if (flash <= 0) {
        return;
    }
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * pi);
    set_rgb(cr, tone::white, 0.85 * (1 - flash));
    cairo_set_line_width(cr, 4 * (1 - flash) + 1);
    cairo_stroke(cr);
}

// --- the menu's signs ---

constexpr int sign_w = 220;
constexpr int sign_h = 84;

// Every pressable picture of the popup: its idle image, its press strip (none for a
// sign that is never pressed), its badge's colour and icon.
struct Look {
    const char* idle;
    const char* press;
    Shades face;
    Icon icon;
};

using LookDraw = void (*)(cairo_t*, const Look&, double sink, double flash);

// Registers a look's idle image and press strip, the whole picture answering the pointer.
void add_look(engine::SpriteRegistry& reg, const Look& look, int w, int h, LookDraw draw) {
    const Look* l = &look;
    engine::SpriteDef idle =
        hud::picture(look.idle, w, h, 1, 0, 0, [l, draw](cairo_t* cr, int) { draw(cr, *l, 0, 0); });
    idle.mask_kind = engine::MaskKind::frame;
    reg.add(std::move(idle));
    if (look.press == nullptr) {
        return;
    }
    engine::SpriteDef press =
        hud::picture(look.press, w, h, press_images, 0, 0, [l, draw](cairo_t* cr, int k) {
            draw(cr, *l, press_sink(k), press_flash(k));
        });
    press.mask_kind = engine::MaskKind::frame;
    reg.add(std::move(press));
}

const Look signs[] = {
    {"spr_popup_reset1",
     "spr_popup_reset3",
     {Rgb::hex(0x9BE3FF), Rgb::hex(0x3D9FD6), Rgb::hex(0x22609E)},
     restart_icon},
    {"spr_popup_options1",
     "spr_popup_options3",
     {Rgb::hex(0xFFE89A), Rgb::hex(0xF2B233), Rgb::hex(0xB5701C)},
     options_icon},
    // Level select is shown disabled: the game tints it grey, so no press strip.
    {"spr_popup_lvlselect1",
     nullptr,
     {tone::stone_light, tone::stone_base, tone::stone_dark},
     levels_icon},
    {"spr_popup_mainmenu1",
     "spr_popup_mainmenu3",
     {Rgb::hex(0xB8F08A), Rgb::hex(0x5DBE46), Rgb::hex(0x2E7A35)},
     home_icon},
    {"spr_popup_quit1",
     "spr_popup_quit3",
     {Rgb::hex(0xFFB3A0), Rgb::hex(0xE0563C), Rgb::hex(0x9E2E22)},
     quit_icon},
};

// A hanging sign: two ropes from the top edge, the plank, a badge at its middle and a
// row of painted dots on either side so each sign reads as a whole at a glance.
void draw_sign(cairo_t* cr, const Look& s, double sink, double flash) {
    const double dy = 3 * sink;
    for (const double rx : {40.0, sign_w - 40.0}) {
        cairo_move_to(cr, rx, 0);
        cairo_line_to(cr, rx, 14 + dy);
        set_rgb(cr, tone::outline);
        cairo_set_line_width(cr, 4.5);
        cairo_stroke(cr);
        cairo_move_to(cr, rx, 0);
        cairo_line_to(cr, rx, 14 + dy);
        set_rgb(cr, Rgb::hex(0xD9C08A));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    draw_plank(cr, 6, 12, sign_w - 12, sign_h - 18, wood, sink);
    const double cy = 45 + dy;
    for (int i = 0; i < 3; ++i) {
        for (const int side : {-1, 1}) {
            cel_ellipse(cr, sign_w / 2.0 + side * (44 + 18 * i), cy, 4.5 - i, 4.5 - i, s.face, 1.5,
                        false);
        }
    }
    badge(cr, sign_w / 2.0, cy, 27, s.face, s.icon);
    light_ring(cr, sign_w / 2.0, cy, 30 + 16 * flash, flash);
}

// --- the puffs the signs come and go in ---

constexpr int puff_w = 240;
constexpr int puff_h = 104;
constexpr int puff_images = 10;

// A soft cloud over the sign's place; `grow` scales it, `spread` pulls its balls apart
// and thins them, sparkles ride on it.
void draw_puff(cairo_t* cr, double grow, double spread, double alpha) {
    struct Ball {
        double x, y, r;
    };
    static constexpr Ball balls[] = {{-78, 4, 20}, {-48, -12, 26}, {-12, 8, 30},  {22, -10, 28},
                                     {56, 6, 24},  {84, -4, 17},   {-30, 18, 18}, {36, 20, 19}};
    const double cx = puff_w / 2.0;
    const double cy = puff_h / 2.0;
    const Rgb rim = Rgb::hex(0xE8D6B8);
    for (const Ball& b : balls) {
        const double bx = cx + b.x * grow * (1 + spread);
        const double by = cy + b.y * grow * (1 + spread);
        const double r = b.r * grow * (1 - 0.75 * spread);
        if (r < 1) {
            continue;
        }
        ellipse(cr, bx, by, r, r * 0.9);
        set_rgb(cr, rim, alpha);
        cairo_fill(cr);
        ellipse(cr, bx - r * 0.2, by - r * 0.25, r * 0.75, r * 0.65);
        set_rgb(cr, tone::white, alpha);
        cairo_fill(cr);
    }
    // Sparkles: they stay bright while the cloud thins, so the last image still shows.
    static constexpr Ball sparks[] = {{-96, -22, 7}, {-20, -34, 6}, {70, -30, 7},
                                      {100, 18, 6},  {-60, 30, 5},  {12, 34, 6}};
    for (const Ball& s : sparks) {
        hud::draw_twinkle(cr, cx + s.x * (0.4 + 0.6 * grow) * (1 + 0.3 * spread),
                          cy + s.y * (0.4 + 0.6 * grow) * (1 + 0.3 * spread),
                          s.r * (0.6 + 0.4 * grow), 1);
    }
}

void draw_puff_appear(cairo_t* cr, int k) {
    const double t = k / static_cast<double>(puff_images - 1);
    draw_puff(cr, 0.25 + 0.75 * std::sin(t * pi / 2), 0, 0.55 + 0.45 * t);
}

void draw_puff_disappear(cairo_t* cr, int k) {
    const double t = k / static_cast<double>(puff_images - 1);
    draw_puff(cr, 1, t, 1 - 0.7 * t);
}

// --- the HUD button: a scroll on a wooden plaque ---

constexpr int hud_w = 68;
constexpr int hud_h = 58;
constexpr int hud_images = 6; // idle, hover, then four press images

void draw_hud_button(cairo_t* cr, int k) {
    const double sink = k < 2 ? 0 : (k <= 3 ? (k - 1) / 2.0 : 1 - (k - 3) / 3.0);
    const bool lit = k >= 1;
    draw_plank(
        cr, 3, 3, hud_w - 6, hud_h - 9,
        lit ? Shades{wood.light.mix(tone::white, 0.2), wood.base.mix(wood.light, 0.3), wood.dark}
            : wood,
        sink);
    const double dy = 3 * sink;
    // The scroll: a sheet between two rolls, with three lines of writing.
    rounded_rect(cr, 20, 13 + dy, 28, 26, 2);
    const Path sheet = Path::capture(cr);
    outline_under(cr, sheet, 2);
    cel_fill(cr, sheet, parchment, cel_for_ellipse(34, 26 + dy, 14, 13));
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 25, 20 + 6 * i + dy);
        cairo_line_to(cr, i == 2 ? 36 : 43, 20 + 6 * i + dy);
    }
    set_rgb(cr, dark_wood.base);
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    for (const double ry : {12.0, 40.0}) {
        rounded_rect(cr, 16, ry - 3.5 + dy, 36, 7, 3.5);
        cel_part(cr, parchment, 2);
        cel_ellipse(cr, 16, ry + dy, 3, 4.5, dark_wood, 1.5, false);
        cel_ellipse(cr, 52, ry + dy, 3, 4.5, dark_wood, 1.5, false);
    }
    if (k >= 2) {
        light_ring(cr, 34, 26 + dy, 16 + 10 * (k - 2) / 3.0, (k - 1) / 4.0);
    }
}

// --- the confirm dialog ---

constexpr int win_canvas_w = 600;
constexpr int win_canvas_h = 340;
constexpr double win_cx = win_canvas_w / 2.0;
constexpr double win_cy = win_canvas_h / 2.0;
constexpr double win_w = 560;
constexpr double win_h = 300;
// The dialog's animations stand 16 pixels below the window's centre.
constexpr double dialog_drop = 16;
constexpr int confirm_appear_images = 10;

constexpr int answer_w = 140;
constexpr int answer_h = 72;

// A parchment sheet in a wooden frame with brass corners, drawn about (cx, cy) at
// `scale`.
void draw_window(cairo_t* cr, double cx, double cy, double scale) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scale, scale);
    rounded_rect(cr, -win_w / 2, -win_h / 2, win_w, win_h, 22);
    const Path frame = Path::capture(cr);
    outline_under(cr, frame, 3);
    Cel cel;
    cel.shadow_dx = -3;
    cel.shadow_dy = -5;
    cel_fill(cr, frame, dark_wood, cel);
    rounded_rect(cr, -win_w / 2 + 16, -win_h / 2 + 16, win_w - 32, win_h - 32, 12);
    const Path sheet = Path::capture(cr);
    outline_under(cr, sheet, 2);
    Pattern paper = radial(-60, -60, 20, win_w * 0.6);
    paper.stop(0, parchment.light).stop(0.7, parchment.base).stop(1, parchment.dark);
    sheet.add(cr);
    cairo_set_source(cr, paper.get());
    cairo_fill(cr);
    for (const int sx : {-1, 1}) {
        for (const int sy : {-1, 1}) {
            cel_ellipse(cr, sx * (win_w / 2 - 9), sy * (win_h / 2 - 9), 6, 6, brass, 1.5, true);
        }
    }
    cairo_restore(cr);
}

const Look answers[] = {
    {"spr_button_yes1",
     "spr_button_yes3",
     {Rgb::hex(0xB8F08A), Rgb::hex(0x5DBE46), Rgb::hex(0x2E7A35)},
     yes_icon},
    {"spr_button_no1",
     "spr_button_no3",
     {Rgb::hex(0xFFB3A0), Rgb::hex(0xE0563C), Rgb::hex(0x9E2E22)},
     no_icon},
};

// A wooden button with a coloured badge, its top-left corner at (x, y).
void draw_answer_at(cairo_t* cr, double x, double y, const Look& a, double sink, double flash) {
    draw_plank(cr, x + 3, y + 3, answer_w - 6, answer_h - 10, wood, sink);
    const double cy = y + 33 + 3 * sink;
    badge(cr, x + answer_w / 2.0, cy, 22, a.face, a.icon);
    light_ring(cr, x + answer_w / 2.0, cy, 25 + 14 * flash, flash);
}

void draw_confirm_appear(cairo_t* cr, int k) {
    // Grows out of the middle with a small overshoot, settling on the window itself.
    const double t = k / static_cast<double>(confirm_appear_images - 1);
    const double scale = k == confirm_appear_images - 1 ? 1 : 0.25 + 0.85 * std::sin(t * pi / 2);
    draw_window(cr, win_cx, win_cy, std::min(scale, 1.04));
}

void draw_confirm_disappear(cairo_t* cr, int) {
    // The window as it stands, with both buttons, so it can cover them as they go.
    draw_window(cr, win_cx, win_cy, 1);
    const double left = win_cx - 175;
    const double top = win_cy + dialog_drop + 44;
    draw_answer_at(cr, left, top, answers[0], 0, 0);
    draw_answer_at(cr, left + 210, top, answers[1], 0, 0);
}

// The bar behind a line of the question: white, feathered at both ends.
constexpr int underlight_w = 460;
constexpr int underlight_h = 38;

void draw_underlight(cairo_t* cr, int) {
    Pattern bar = linear(0, 0, underlight_w, 0);
    bar.stop(0, tone::white, 0)
        .stop(0.12, tone::white, 1)
        .stop(0.88, tone::white, 1)
        .stop(1, tone::white, 0);
    rounded_rect(cr, 0, 4, underlight_w, underlight_h - 8, (underlight_h - 8) / 2.0);
    cairo_set_source(cr, bar.get());
    cairo_fill(cr);
}

} // namespace

void register_popup_sprites(engine::SpriteRegistry& reg) {
    engine::SpriteDef button =
        hud::picture("spr_button_popup", hud_w, hud_h, hud_images, 0, 0, draw_hud_button);
    button.mask_kind = engine::MaskKind::frame;
    reg.add(std::move(button));
    for (const Look& s : signs) {
        add_look(reg, s, sign_w, sign_h, draw_sign);
    }
    // The puffs cover the sign's box, reaching 10 pixels past it all round.
    reg.add(
        hud::picture("spr_popup_appear", puff_w, puff_h, puff_images, 10, 10, draw_puff_appear));
    reg.add(hud::picture("spr_popup_disappear", puff_w, puff_h, puff_images, 10, 10,
                         draw_puff_disappear));

    reg.add(hud::picture("spr_confirm_window", win_canvas_w, win_canvas_h, 1, win_cx, win_cy,
                         [](cairo_t* cr, int) { draw_window(cr, win_cx, win_cy, 1); }));
    reg.add(hud::picture("spr_confirm_appear", win_canvas_w, win_canvas_h, confirm_appear_images,
                         win_cx, win_cy + dialog_drop, draw_confirm_appear));
    reg.add(hud::picture("spr_confirm_disappear", win_canvas_w, win_canvas_h, 1, win_cx,
                         win_cy + dialog_drop, draw_confirm_disappear));
    for (const Look& a : answers) {
        add_look(reg, a, answer_w, answer_h,
                 [](cairo_t* cr, const Look& l, double sink, double flash) {
                     draw_answer_at(cr, 0, 0, l, sink, flash);
                 });
    }
    reg.add(hud::picture("spr_text_underlight", underlight_w, underlight_h, 1, underlight_w / 2.0,
                         underlight_h / 2.0, draw_underlight));
}

} // namespace assets
