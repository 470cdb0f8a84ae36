/*
 * Registers the main menu's background and an idle and a press sprite for each of four buttons,
 * all drawn with cairo when a sprite's callback runs. The background is one picture layered from
 * back to front: hall, torches, shade, title, dragons. The buttons share one drawing routine fed
 * from a constant table, and the image index of a press sprite is turned into two numbers, how
 * deep the face sits and how far the ring has spread. The callbacks keep pointers into that table,
 * so it has to live as long as the sprites do.
 */
#include "assets/sprites/board/dragon_art.hpp"
#include "assets/sprites/front/front.hpp"
#include "assets/sprites/hud/art.hpp"
#include "assets/sprites/victory/victory.hpp"
#include "engine/art/draw.hpp"

#include <cmath>
#include <numbers>

namespace assets::front {

using namespace engine::art;

namespace {

constexpr double pi = std::numbers::pi;
constexpr int room_w = 1280;
constexpr int room_h = 720;
constexpr double floor_y = 560; // the hall's floor line

// A soft dark pool behind the buttons so they read on the bricks.
void button_shade(cairo_t* cr) {
    // The pool is centred on (640, 440) and fades from 0.55 to nothing at radius 330; filling the
    // whole room lets the gradient, not the rectangle, shape its sides.
    Pattern pool = radial(room_w / 2.0, 440, 40, 330);
    pool.stop(0, tone::outline, 0.55).stop(1, tone::outline, 0);
    cairo_rectangle(cr, 0, 0, room_w, room_h);
    cairo_set_source(cr, pool.get());
    cairo_fill(cr);
}

void dragons(cairo_t* cr) {
    struct Place {
        Hue hue;
        double x;
        board::Facing facing;
        double wave;
    };
    // Order here is paint order, so a later dragon would cover an earlier one where they overlap.
    const Place places[] = {{Hue::green, 180, board::Facing::right, -1},
                            {Hue::red, 320, board::Facing::front, 0.4},
                            {Hue::blue, 960, board::Facing::front, -1},
                            {Hue::yellow, 1100, board::Facing::left, 0.7}};
    constexpr double scale = 2.2;
    for (const Place& p : places) {
        // A shadow on the floor, then the dragon standing on it.
        ellipse(cr, p.x, floor_y + 48, 52, 12);
        set_rgb(cr, tone::outline, 0.45);
        cairo_fill(cr);
        board::DragonPose pose;
        pose.facing = p.facing;
        pose.mouth = board::Mouth::smile;
        pose.wave = p.wave;
        pose.wing_lift = 0.3;
        cairo_save(cr);
        // Puts the art's point (32, 64) at (p.x, floor_y + 50) after scaling. For the green dragon
        // that is 180 - 70.4 = 109.6 across and 610 - 140.8 = 469.2 down, which sets its feet just
        // under the shadow's centre at 608.
        cairo_translate(cr, p.x - 32 * scale, floor_y + 50 - 64 * scale);
        cairo_scale(cr, scale, scale);
        board::draw_dragon(cr, p.hue, pose);
        cairo_restore(cr);
    }
}

// Each layer paints over the one before, so the shade has to come after the hall and before the
// title and dragons, or it would darken them too.
void draw_background(cairo_t* cr, int) {
    victory::draw_dungeon_hall(cr);
    victory::draw_wall_torch(cr, 110, 330);
    victory::draw_wall_torch(cr, room_w - 110, 330);
    button_shade(cr);
    // The title over a banner of light.
    Pattern light = radial(room_w / 2.0, 95, 20, 420);
    light.stop(0, Rgb::hex(0xFFC060), 0.3).stop(1, Rgb::hex(0xFFC060), 0);
    cairo_rectangle(cr, 0, 0, room_w, 260);
    cairo_set_source(cr, light.get());
    cairo_fill(cr);
    draw_words(cr, "Dragon Slide", room_w / 2.0, 100,
               {Rgb::hex(0xFFE89A), Rgb::hex(0xE8862A), 104, 6, 6, true});
    dragons(cr);
}

// --- the four buttons ---

constexpr int button_w = 300;
constexpr int button_h = 84;
constexpr int press_images = 6;

using Icon = void (*)(cairo_t*, double cx, double cy);

// Expects the icon's shape as the current path. The path is captured first because it is needed
// twice, once for the outline beneath and once for the white fill on top.
void white_sign(cairo_t* cr) {
    const Path p = Path::capture(cr);
    outline_under(cr, p, 2.5);
    p.add(cr);
    set_rgb(cr, tone::white);
    cairo_fill(cr);
}

void start_icon(cairo_t* cr, double cx, double cy) {
    cairo_move_to(cr, cx - 10, cy - 15);
    cairo_line_to(cr, cx + 15, cy);
    cairo_line_to(cr, cx - 10, cy + 15);
    cairo_close_path(cr);
    white_sign(cr);
}

void options_icon(cairo_t* cr, double cx, double cy) {
    // A cog: eight teeth round a wheel with a hole.
    for (int i = 0; i < 16; ++i) {
        // Sixteen steps of 22.5 degrees, even ones at tooth radius 17 and odd ones at 12.5. Each
        // step covers half a step to either side, so one ends at the angle where the next begins
        // and the tooth flanks come out radial.
        const double a = pi * i / 8;
        const double r = i % 2 == 0 ? 17 : 12.5;
        const double a0 = a - pi / 16;
        const double a1 = a + pi / 16;
        cairo_line_to(cr, cx + r * std::cos(a0), cy + r * std::sin(a0));
        cairo_line_to(cr, cx + r * std::cos(a1), cy + r * std::sin(a1));
    }
    cairo_close_path(cr);
    // Without a new sub-path, cairo would join the rim to the start of the hole with a line.
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, cx, cy, 5.5, 0, -2 * pi);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    white_sign(cr);
    // The fill rule is context state, so it goes back to cairo's default before anything else is
    // filled.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void credits_icon(cairo_t* cr, double cx, double cy) {
    star(cr, cx, cy + 1, 17, 5, 0.48);
    white_sign(cr);
}

// The door is finished before the arrow starts, because the arrow's tail reaches 4 pixels into it
// and has to lie on top.
void quit_icon(cairo_t* cr, double cx, double cy) {
    // An open door with an arrow out of it.
    cairo_rectangle(cr, cx - 14, cy - 16, 16, 32);
    white_sign(cr);
    const double pts[][2] = {{-2, -4}, {8, -4}, {8, -11}, {18, 0}, {8, 11}, {8, 4}, {-2, 4}};
    for (const auto& p : pts) {
        cairo_line_to(cr, cx + p[0], cy + p[1]);
    }
    cairo_close_path(cr);
    white_sign(cr);
}

struct Button {
    const char* idle;
    const char* press;
    const char* label;
    Shades face;
    Icon icon;
};

// The press and idle callbacks hold addresses of these entries, so the table must keep static
// storage.
const Button buttons[] = {
    {"spr_button_start1",
     "spr_button_start3",
     "Start",
     {Rgb::hex(0xB8F08A), Rgb::hex(0x5DBE46), Rgb::hex(0x2E7A35)},
     start_icon},
    {"spr_button_options1",
     "spr_button_options3",
     "Options",
     {Rgb::hex(0x9BE3FF), Rgb::hex(0x3D9FD6), Rgb::hex(0x22609E)},
     options_icon},
    {"spr_button_credits1",
     "spr_button_credits3",
     "Credits",
     {Rgb::hex(0xDCC2FF), Rgb::hex(0x9468D8), Rgb::hex(0x5B3A99)},
     credits_icon},
    {"spr_button_quit1",
     "spr_button_quit3",
     "Quit",
     {Rgb::hex(0xFFB0A0), Rgb::hex(0xE0573F), Rgb::hex(0x9A2C22)},
     quit_icon},
};

const Shades rim{Rgb::hex(0xB98452), Rgb::hex(0x8C5B35), Rgb::hex(0x5B3920)};

// A wooden pill with a domed face; pressing sinks the face and sends a ring of light
// round it.
void draw_button(cairo_t* cr, const Button& b, double sink, double flash) {
    constexpr double w = button_w;
    constexpr double h = button_h;
    rounded_rect(cr, 6, 6, w - 12, h - 10, (h - 10) / 2);
    cel_part(cr, rim);
    rounded_rect(cr, 14, 15, w - 28, h - 24, (h - 24) / 2);
    set_rgb(cr, rim.dark.mix(tone::outline, 0.5));
    cairo_fill(cr);
    // The face drops from y 12 to 16 over the dark recess, whose visible strip below shrinks from
    // 7 pixels to 3. Icon and label take their height from fy and so sink with it.
    const double fy = 12 + 4 * sink;
    const Shades pressed{b.face.light, b.face.base.mix(b.face.dark, 0.25 * sink), b.face.dark};
    rounded_rect(cr, 14, fy, w - 28, h - 28, (h - 28) / 2);
    cel_part(cr, pressed);
    const double cy = fy + (h - 28) / 2;
    b.icon(cr, 50, cy);
    draw_words(cr, b.label, w / 2 + 22, cy, {tone::white, Rgb::hex(0xF3E6CF), 32, 3, 2.5, false});
    // The ring grows by 8 pixels on the left, right and top while it thins and fades. At flash 0
    // it is skipped, and at 1 its alpha is 0, so the first and last press images show none.
    if (flash > 0) {
        rounded_rect(cr, 8 - 8 * flash, 8 - 8 * flash, w - 16 + 16 * flash, h - 14 + 16 * flash,
                     (h - 14) / 2 + 8 * flash);
        set_rgb(cr, tone::white, 0.85 * (1 - flash));
        cairo_set_line_width(cr, 4 * (1 - flash) + 1);
        cairo_stroke(cr);
    }
}

// Goes down over images 0 to 2 (0, 0.5, 1), then eases back through 0.83 and 0.67 to 0.5 at image
// 5, so the press ends half sunk.
double press_sink(int k) {
    return k <= 2 ? k / 2.0 : 1 - 0.5 * (k - 2) / (press_images - 3.0);
}

} // namespace

void register_menu(engine::SpriteRegistry& reg) {
    reg.add(hud::picture("spr_main_menu_bg", room_w, room_h, 1, 0, 0, draw_background));
    for (const Button& b : buttons) {
        // The callbacks copy this pointer and run after the loop has ended.
        const Button* btn = &b;
        // The whole pill answers the pointer.
        engine::SpriteDef idle =
            hud::picture(b.idle, button_w, button_h, 1, button_w / 2.0, button_h / 2.0,
                         [btn](cairo_t* cr, int) { draw_button(cr, *btn, 0, 0); });
        // hud::picture builds an unmasked sprite, so the frame mask is set here, before the
        // definition is moved into the registry.
        idle.mask_kind = engine::MaskKind::frame;
        reg.add(std::move(idle));
        engine::SpriteDef press = hud::picture(
            b.press, button_w, button_h, press_images, button_w / 2.0, button_h / 2.0,
            [btn](cairo_t* cr, int k) {
                draw_button(cr, *btn, press_sink(k), k / static_cast<double>(press_images - 1));
            });
        press.mask_kind = engine::MaskKind::frame;
        reg.add(std::move(press));
    }
}

} // namespace assets::front
