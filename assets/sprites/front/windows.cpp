/*
 * Registers the welcome window, the credits window and a five-image butterfly, with the origin of
 * each in its centre. Both windows are single pictures that lay text and dragons over a panel at
 * fixed positions, sharing the text styles and one helper that stands a dragon on a given point.
 * The butterfly is computed from its image index alone, by narrowing the wings sideways.
 */
#include "assets/sprites/board/dragon_art.hpp"
#include "assets/sprites/front/front.hpp"
#include "assets/sprites/hud/art.hpp"
#include "engine/art/draw.hpp"

#include <cmath>
#include <numbers>

namespace assets::front {

using namespace engine::art;

namespace {

constexpr double pi = std::numbers::pi;

const Words heading{Rgb::hex(0xFFE89A), Rgb::hex(0xE8862A), 40, 4, 3, true};
const Words ink{Rgb::hex(0x5B3920), Rgb::hex(0x3A2418), 22, 0, 0, false};
const Words role{Rgb::hex(0x8C5B35), Rgb::hex(0x6B4228), 22, 0, 0, false};

// Here x is the dragon's middle and feet its ground line: the art's point (32, 64) lands there at
// whatever scale is given.
void dragon_at(cairo_t* cr, Hue hue, double x, double feet, double scale, double wave) {
    board::DragonPose pose;
    pose.mouth = board::Mouth::grin;
    pose.happy_eyes = true;
    pose.wave = wave;
    pose.wing_lift = 0.6;
    cairo_save(cr);
    cairo_translate(cr, x - 32 * scale, feet - 64 * scale);
    cairo_scale(cr, scale, scale);
    board::draw_dragon(cr, hue, pose);
    cairo_restore(cr);
}

// --- the welcome window ---

constexpr int welcome_w = 740;
constexpr int welcome_h = 420;

void draw_welcome(cairo_t* cr, int) {
    draw_panel(cr, 0, 0, welcome_w, welcome_h);
    draw_words(cr, "Welcome to Dragon Slide!", welcome_w / 2.0, 92, heading);
    draw_words(cr, "Slide every dragon out through the exit of its colour.", welcome_w / 2.0, 170,
               ink);
    draw_words(cr, "Press a dragon, then drag the way it should go.", welcome_w / 2.0, 210, ink);
    draw_words(cr, "Six levels to try. Have fun!", welcome_w / 2.0, 262, role);
    const Hue hues[] = {Hue::red, Hue::green, Hue::blue, Hue::yellow};
    // Centres stand at 235, 325, 415 and 505, evenly about the window's middle at 370. Another
    // dragon would need a new start offset as well as a new bound. Only green, at index 1, gets a
    // different wave.
    for (int i = 0; i < 4; ++i) {
        dragon_at(cr, hues[i], welcome_w / 2.0 - 135 + 90 * i, 372, 1.25, i == 1 ? 0.5 : -1);
    }
}

// --- the credits ---

constexpr int credits_w = 900;
constexpr int credits_h = 600;

void draw_credits(cairo_t* cr, int) {
    draw_panel(cr, 0, 0, credits_w, credits_h);
    draw_words(cr, "Dragon Slide", credits_w / 2.0, 96,
               {Rgb::hex(0xFFE89A), Rgb::hex(0xE8862A), 60, 5, 4, true});
    const char* roles[] = {"Game design", "Code", "Art", "Sound", "Music"};
    // Each role takes 66 pixels, with its name 28 below. The fifth starts at 442 and its name sits
    // at 470; a sixth would put its name at 536, on top of the closing line at 530.
    double y = 178;
    for (const char* r : roles) {
        draw_words(cr, r, credits_w / 2.0, y, role);
        draw_words(cr, "the Dragon Slide team", credits_w / 2.0, y + 28, ink);
        y += 66;
    }
    draw_words(cr, "Thank you for playing!", credits_w / 2.0, 530, role);
    dragon_at(cr, Hue::red, 120, 560, 1.6, 0.4);
    dragon_at(cr, Hue::blue, credits_w - 120.0, 560, 1.6, -1);
}

// --- the butterfly: its head points up, the wings fold from open (0) to shut (4) ---

constexpr int butter_size = 56;
constexpr int butter_frames = 5;

void draw_butter(cairo_t* cr, int k) {
    constexpr double c = butter_size / 2.0;
    // The wings turn through 81 degrees, not 90, so they never shrink to a line. With the 0.15
    // floor below, the width factor goes from 1 at image 0 through about 0.80 at image 2 to 0.28
    // at image 4. The 4.0 is butter_frames - 1 and has to change with it.
    const double open = std::cos(k / 4.0 * pi / 2 * 0.9);
    const Shades wing{Rgb::hex(0xFFD0E0), Rgb::hex(0xFF8FB8), Rgb::hex(0xC85C8C)};
    for (const double side : {-1.0, 1.0}) {
        cairo_save(cr);
        cairo_translate(cr, c, c);
        // A negative factor mirrors the wing onto the left side.
        cairo_scale(cr, side * (0.15 + 0.85 * open), 1);
        // Upper and lower wing.
        ellipse(cr, 11, -7, 12, 10);
        ellipse(cr, 9, 10, 8, 8);
        // Cairo keeps the path across a restore, so the squeezed shape stays while its outline is
        // drawn at an even width in unscaled space.
        cairo_restore(cr);
        cel_part(cr, wing, 1.8);
        cairo_save(cr);
        cairo_translate(cr, c, c);
        cairo_scale(cr, side * (0.15 + 0.85 * open), 1);
        ellipse(cr, 13, -8, 4, 3.5);
        cairo_restore(cr);
        set_rgb(cr, tone::white, 0.85);
        cairo_fill(cr);
    }
    // Body and feelers.
    ellipse(cr, c, c + 1, 3.2, 12);
    cel_part(cr, {Rgb::hex(0x8A5A70), Rgb::hex(0x5C3448), Rgb::hex(0x3A1E2C)}, 1.5);
    for (const double side : {-1.0, 1.0}) {
        cairo_move_to(cr, c + side * 1, c - 10);
        cairo_curve_to(cr, c + side * 3, c - 17, c + side * 6, c - 20, c + side * 8, c - 21);
    }
    set_rgb(cr, tone::outline);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

} // namespace

void register_windows(engine::SpriteRegistry& reg) {
    reg.add(hud::picture("spr_demo_start_window", welcome_w, welcome_h, 1, welcome_w / 2.0,
                         welcome_h / 2.0, draw_welcome));
    reg.add(hud::picture("spr_window_credits", credits_w, credits_h, 1, credits_w / 2.0,
                         credits_h / 2.0, draw_credits));
    reg.add(hud::picture("spr_se_butter", butter_size, butter_size, butter_frames,
                         butter_size / 2.0, butter_size / 2.0, draw_butter));
}

} // namespace assets::front
