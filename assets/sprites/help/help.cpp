/*
 * Draws and registers the help sprites: the HUD button, a two-page sheet the size of the room, and
 * the hint pointer. For the pages the image index is the page number; a shared frame goes down
 * first and then one page's content over it. That content is put together from small diagram
 * helpers, which take a top-left corner and mostly work in 64-pixel cells or 56-pixel boxes. For
 * the button and the pointer the index is an animation step. All three sprites use a frame mask.
 */
#include "assets/sprites/board/dragon_art.hpp"
#include "assets/sprites/front/front.hpp"
#include "assets/sprites/hud/art.hpp"
#include "assets/sprites/sprites.hpp"
#include "engine/art/draw.hpp"

#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

// The help: its round "?" HUD button, the two pages and the hint pointer.
namespace assets {

using namespace engine::art;

namespace {

constexpr double pi = std::numbers::pi;

const Shades wood{Rgb::hex(0xC99A62), Rgb::hex(0x9C6B3E), Rgb::hex(0x6B4426)};
const Shades brass{Rgb::hex(0xFFE7A0), Rgb::hex(0xC8963E), Rgb::hex(0x7A5424)};
const Shades stone{Rgb::hex(0x8A7E74), Rgb::hex(0x625850), Rgb::hex(0x3E3630)};
const Rgb sign_ink = Rgb::hex(0xFFF1D6);

// The third value is the text size. Code that measures text before drawing it repeats that number,
// so both have to change together.
const front::Words title{Rgb::hex(0xFFE89A), Rgb::hex(0xE8862A), 44, 4, 3, true};
const front::Words line{Rgb::hex(0x5B3920), Rgb::hex(0x3A2418), 22, 0, 0, false};
const front::Words small{Rgb::hex(0x8C5B35), Rgb::hex(0x6B4228), 18, 0, 0, false};

// --- the HUD button: a round wooden disc with a white "?" ---

constexpr int button_w = 68;
constexpr int button_h = 58;
constexpr int button_images = 8; // idle, hover, then six press images

// Draws hook and dot twice, first in the outline tone and then smaller in the sign colour. Strokes
// of 10 and 5 leave a 2.5-pixel border round the hook; dots of radius 5 and 3 leave 2 pixels.
void question_mark(cairo_t* cr, double cx, double cy) {
    cairo_new_sub_path(cr);
    // Runs clockwise from the left, over the top, to the lower right; the line that follows bends
    // it back to the stem.
    cairo_arc(cr, cx, cy - 7, 8, pi * 1.05, pi * 2.25);
    cairo_line_to(cr, cx, cy + 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // A stroke clears cairo's path, so the hook is kept here for the second pass.
    const Path hook = Path::capture(cr);
    hook.add(cr);
    set_rgb(cr, tone::outline);
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy + 14, 5, 0, 2 * pi);
    cairo_fill(cr);
    hook.add(cr);
    set_rgb(cr, sign_ink);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy + 14, 3, 0, 2 * pi);
    cairo_fill(cr);
}

void draw_help_button(cairo_t* cr, int k) {
    // The press goes down in three images and comes back up in three.
    const double sink = k < 2 ? 0 : (k <= 4 ? (k - 1) / 3.0 : 1 - (k - 4) / 3.0);
    const double cx = button_w / 2.0;
    const double cy = button_h / 2.0 - 1 + 3 * sink;
    const Shades face =
        k >= 1 ? Shades{wood.light.mix(tone::white, 0.2), wood.base.mix(wood.light, 0.3), wood.dark}
               : wood;
    cel_ellipse(cr, cx, cy, 25, 25, brass, 3, false);
    cel_ellipse(
        cr, cx, cy, 20, 20,
        {face.light.mix(face.base, 0.4 * sink), face.base.mix(face.dark, 0.3 * sink), face.dark},
        1.5, true);
    question_mark(cr, cx, cy - 2);
    if (k >= 2) {
        // Starts a fresh sub-path so that no line runs into the ring. It widens from radius 22 to
        // 28 while its alpha falls from 0.5 to about 0.08.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, 22 + 6 * (k - 2) / 5.0, 0, 2 * pi);
        set_rgb(cr, tone::white, 0.5 * (1 - (k - 2) / 6.0));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
}

// --- little diagrams for the pages ---

void tile(cairo_t* cr, double x, double y, const Shades& s) {
    rounded_rect(cr, x + 2, y + 2, 60, 60, 6);
    cel_part(cr, s, 1.5);
}

void floor_tile(cairo_t* cr, double x, double y) {
    rounded_rect(cr, x + 1, y + 1, 62, 62, 4);
    set_rgb(cr, Rgb::hex(0xD8C49E));
    // Keeps the path so that the border follows the same shape as the fill.
    cairo_fill_preserve(cr);
    set_rgb(cr, Rgb::hex(0xB89E74));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// Takes the top-left corner of the dragon's cell, so it lines up with a tile given the same x and
// y. A dragon that faces sideways is also stretched, as if sliding.
void dragon(cairo_t* cr, Hue hue, double x, double y, double scale,
            board::Facing facing = board::Facing::front) {
    board::DragonPose pose;
    pose.facing = facing;
    pose.mouth = board::Mouth::grin;
    pose.stretch = facing == board::Facing::front ? 0 : 0.6;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    board::draw_dragon(cr, hue, pose);
    cairo_restore(cr);
}

void exit_arch(cairo_t* cr, double x, double y, Hue hue, double size = 64) {
    // The shape is laid out on a 64-pixel cell and u scales it to the size asked for.
    const double u = size / 64;
    cairo_move_to(cr, x + 10 * u, y + 60 * u);
    cairo_line_to(cr, x + 10 * u, y + 28 * u);
    // The half circle of radius 22 about x + 32 begins at 10 and ends at 54, exactly where the two
    // uprights stand. The opening follows the same scheme with radius 14, from 18 to 46, so a
    // change to either radius has to move its uprights.
    cairo_arc(cr, x + 32 * u, y + 28 * u, 22 * u, pi, 2 * pi);
    cairo_line_to(cr, x + 54 * u, y + 60 * u);
    cairo_close_path(cr);
    cel_part(cr, shades(hue), 2);
    cairo_move_to(cr, x + 18 * u, y + 60 * u);
    cairo_line_to(cr, x + 18 * u, y + 30 * u);
    cairo_arc(cr, x + 32 * u, y + 30 * u, 14 * u, pi, 2 * pi);
    cairo_line_to(cr, x + 46 * u, y + 60 * u);
    cairo_close_path(cr);
    set_rgb(cr, Rgb::hex(0x1A1014));
    cairo_fill(cr);
}

// Points right, so x1 has to lie to the right of x0 with room for the head. The shaft stops 14
// pixels short of the tip, inside the 18-pixel head that is drawn over it and hides its round end.
void arrow(cairo_t* cr, double x0, double y, double x1) {
    cairo_move_to(cr, x0, y);
    cairo_line_to(cr, x1 - 14, y);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    set_rgb(cr, tone::outline);
    cairo_set_line_width(cr, 11);
    cairo_stroke_preserve(cr);
    set_rgb(cr, Rgb::hex(0xFFD23A));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    cairo_move_to(cr, x1, y);
    cairo_line_to(cr, x1 - 18, y - 13);
    cairo_line_to(cr, x1 - 18, y + 13);
    cairo_close_path(cr);
    fill_outlined(cr, Path::capture(cr), Rgb::hex(0xFFD23A), 2.5);
}

// Icons of the elements, each in a 56-pixel box from (x, y).
void thorns(cairo_t* cr, double x, double y) {
    // Three spikes 16 pixels wide stand side by side, the middle one 6 pixels shorter. They form
    // one path and are shaded as one part.
    for (int i = 0; i < 3; ++i) {
        const double bx = x + 6 + 16 * i;
        cairo_move_to(cr, bx, y + 50);
        cairo_line_to(cr, bx + 8, y + 10 + 6 * (i % 2));
        cairo_line_to(cr, bx + 16, y + 50);
        cairo_close_path(cr);
    }
    cel_part(cr, shades(Hue::green), 2);
}

void water(cairo_t* cr, double x, double y) {
    rounded_rect(cr, x + 4, y + 10, 48, 40, 8);
    cel_part(cr, shades(Hue::blue), 2);
    // Both waves are collected in one path and stroked together after the loop.
    for (int i = 0; i < 2; ++i) {
        const double wy = y + 24 + 12 * i;
        cairo_move_to(cr, x + 10, wy);
        cairo_curve_to(cr, x + 20, wy - 6, x + 28, wy + 6, x + 46, wy);
    }
    set_rgb(cr, tone::white, 0.8);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

void crystal(cairo_t* cr, double x, double y) {
    cairo_move_to(cr, x + 28, y + 4);
    cairo_line_to(cr, x + 46, y + 24);
    cairo_line_to(cr, x + 28, y + 52);
    cairo_line_to(cr, x + 10, y + 24);
    cairo_close_path(cr);
    cel_part(cr, shades(Hue::yellow), 2);
}

void bumper(cairo_t* cr, double x, double y) {
    // The post goes first because the cap's flat edge at y + 32 covers its top 2 pixels.
    rounded_rect(cr, x + 22, y + 30, 12, 22, 3);
    cel_part(cr, Shades{tone::cream, Rgb::hex(0xE8D2A8), Rgb::hex(0xB89E74)}, 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + 28, y + 32, 22, pi, 2 * pi);
    cairo_close_path(cr);
    cel_part(cr, shades(Hue::red), 2);
    cel_ellipse(cr, x + 20, y + 22, 4, 4, {tone::white, tone::white, tone::cream}, 0, false);
}

void chain(cairo_t* cr, double x, double y) {
    for (int i = 0; i < 3; ++i) {
        // Links are 20 pixels wide at a spacing of 14, so they overlap by 6. Each is finished
        // before the next begins, which lays every later link over the one before it.
        ellipse(cr, x + 14 + 14 * i, y + 28, 10, 6);
        cairo_set_line_width(cr, 8);
        set_rgb(cr, tone::outline);
        cairo_stroke_preserve(cr);
        set_rgb(cr, i == 1 ? shades(Hue::blue).base : stone.light);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
}

void door(cairo_t* cr, double x, double y) {
    rounded_rect(cr, x + 8, y + 4, 40, 50, 4);
    cel_part(cr, wood, 2);
    cel_ellipse(cr, x + 28, y + 26, 8, 8, shades(Hue::yellow), 2, false);
}

void orb_button(cairo_t* cr, double x, double y) {
    // The beam starts at x + 20, under the orb that reaches to x + 23, so the orb must be drawn
    // after it.
    cairo_move_to(cr, x + 20, y + 18);
    cairo_line_to(cr, x + 56, y + 18);
    set_rgb(cr, shades(Hue::red).light, 0.9);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cel_ellipse(cr, x + 14, y + 18, 9, 9, shades(Hue::red), 2, true);
    ellipse(cr, x + 30, y + 46, 16, 6);
    cel_part(cr, stone, 2);
    // The red top sits 3 pixels above the stone base and is smaller, which makes it look raised.
    ellipse(cr, x + 30, y + 43, 10, 4);
    cel_part(cr, shades(Hue::red), 1.5);
}

void bottle(cairo_t* cr, double x, double y) {
    rounded_rect(cr, x + 22, y + 4, 12, 14, 3);
    cel_part(cr, wood, 2);
    // The body is symmetrical about x + 28: the second curve mirrors the first and returns to the
    // starting point.
    cairo_move_to(cr, x + 20, y + 18);
    cairo_line_to(cr, x + 36, y + 18);
    cairo_curve_to(cr, x + 52, y + 26, x + 52, y + 52, x + 28, y + 52);
    cairo_curve_to(cr, x + 4, y + 52, x + 4, y + 26, x + 20, y + 18);
    cairo_close_path(cr);
    cel_part(cr, shades(Hue::green), 2);
}

void rewind(cairo_t* cr, double x, double y) {
    cairo_new_sub_path(cr);
    // Sweeps 270 degrees, from -36 to 234, and leaves a gap at the top.
    cairo_arc(cr, x + 28, y + 28, 18, -0.2 * pi, 1.3 * pi);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    set_rgb(cr, tone::outline);
    cairo_set_line_width(cr, 11);
    cairo_stroke_preserve(cr);
    set_rgb(cr, brass.light);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // The arc's end point, about (x + 17.4, y + 13.4). The arrow head hangs on it, so the angle
    // and radius here must match the arc above.
    const double ex = x + 28 + 18 * std::cos(1.3 * pi);
    const double ey = y + 28 + 18 * std::sin(1.3 * pi);
    cairo_move_to(cr, ex - 12, ey - 2);
    cairo_line_to(cr, ex + 6, ey - 10);
    cairo_line_to(cr, ex + 4, ey + 10);
    cairo_close_path(cr);
    fill_outlined(cr, Path::capture(cr), brass.light, 2.5);
}

void key_cap(cairo_t* cr, std::string_view label, double x, double y) {
    // Short labels still get a 48-pixel cap; longer ones get 12 pixels of padding on each side. A
    // label 10 wide gives 48, one 40 wide gives 64. draw_page_elements repeats this formula to
    // place what follows the cap, so the two must stay equal.
    const double w = std::max(48.0, front::words_width(cr, label, 20) + 24);
    rounded_rect(cr, x, y, w, 40, 7);
    cel_part(cr, Shades{tone::white, Rgb::hex(0xE6DCCB), Rgb::hex(0xA89A86)}, 2);
    front::draw_words(cr, label, x + w / 2, y + 19,
                      {Rgb::hex(0x3A2418), Rgb::hex(0x3A2418), 20, 0, 0, false});
}

// --- the pages ---

constexpr int page_w = 1280;
constexpr int page_h = 720;
// The panel runs from 140 to 1140, so its middle is also the page's middle and text centred on
// page_w / 2 is centred in both.
constexpr double panel_x = 140;
constexpr double panel_y = 20;
constexpr double panel_w = 1000;
constexpr double panel_h = 600;

void page_frame(cairo_t* cr, int page) {
    // Darkens whatever lies behind the page, over the full room and not just around the panel.
    cairo_rectangle(cr, 0, 0, page_w, page_h);
    set_rgb(cr, tone::outline, 0.55);
    cairo_fill(cr);
    front::draw_panel(cr, panel_x, panel_y, panel_w, panel_h);
    front::draw_words(cr, page == 0 ? "How to play" : "The dungeon", page_w / 2.0, panel_y + 62,
                      title);
    front::draw_words(cr, page == 0 ? "Page 1 of 2 - click to turn" : "Page 2 of 2 - click to turn",
                      page_w / 2.0, panel_y + panel_h - 58, small);
}

void draw_page_play(cairo_t* cr) {
    constexpr double cx = page_w / 2.0;
    front::draw_words(cr, "Drag a dragon to slide it.", cx, 150, line);
    // A corridor: the dragon, the way it slides, and the wall that stops it.
    constexpr double row_x = 320;
    constexpr double row_y = 190;
    // Eight floor cells and then the wall at x 832. The arrow's tip at 808 stays in the last floor
    // cell, 24 pixels short of the wall.
    for (int i = 0; i < 9; ++i) {
        if (i == 8) {
            tile(cr, row_x + 64 * i, row_y, stone);
        } else {
            floor_tile(cr, row_x + 64 * i, row_y);
        }
    }
    dragon(cr, Hue::red, row_x, row_y, 1, board::Facing::right);
    arrow(cr, row_x + 80, row_y + 32, row_x + 64 * 7 + 40);
    front::draw_words(cr, "It slides until something stops it.", cx, 300, line);
    // Every dragon to the exit of its colour.
    constexpr std::array<Hue, 4> hues{Hue::red, Hue::green, Hue::blue, Hue::yellow};
    for (std::size_t i = 0; i < hues.size(); ++i) {
        // Each group is 184 pixels wide: dragon, arrow, then exit at x + 120. With a step of 200
        // that leaves 16 pixels between groups, and the last one ends at 1034, inside the panel.
        const double x = 250 + 200 * static_cast<double>(i);
        dragon(cr, hues[i], x, 350, 1);
        arrow(cr, x + 66, 382, x + 118);
        exit_arch(cr, x + 120, 350, hues[i]);
    }
    front::draw_words(cr, "Bring every dragon to the exit of its colour.", cx, 460, line);
}

// Pairs an icon routine with its caption; the icon is called with the top-left corner of its box.
struct Entry {
    void (*icon)(cairo_t*, double, double);
    std::string_view text;
};

void draw_page_elements(cairo_t* cr) {
    static constexpr std::array<Entry, 9> entries{{
        {thorns, "Thorns let green pass"},
        {water, "Water lets blue pass"},
        {crystal, "Crystal lets yellow pass"},
        {bumper, "Bumpers turn a dragon"},
        {chain, "Chains break for their colour"},
        {door, "Doors open for their colour"},
        {orb_button, "Buttons switch lasers off"},
        {bottle, "Ink repaints an element"},
        {rewind, "Rewind undoes a move"},
    }};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        // Fills two columns row by row: entry 5 goes to column 1, row 2, at (650, 246). The ninth
        // entry stands alone in a fifth row at y 374, whose box ends at 430, just above the keys
        // at 438. A tenth would fit beside it; an eleventh would start a row on top of the keys.
        const double x = panel_x + 40 + 470 * static_cast<double>(i % 2);
        const double y = 118 + 64 * static_cast<double>(i / 2);
        e.icon(cr, x, y);
        front::draw_words_at(cr, e.text, x + 70, y + 36, line);
    }
    struct Key {
        std::string_view cap;
        std::string_view what;
    };
    static constexpr std::array<Key, 5> keys{{{"Ctrl+Z", "rewind"},
                                              {"H", "help"},
                                              {"Backspace", "menu"},
                                              {"C", "colour-blind"},
                                              {"S", "summon circle"}}};
    double x = panel_x + 40;
    double y = 438;
    for (const Key& k : keys) {
        const double w = std::max(48.0, front::words_width(cr, k.cap, 20) + 24);
        // Measured at 22, the size of the style that draws it.
        const double text_w = front::words_width(cr, k.what, 22);
        // The check comes before drawing, so a cap and its caption move to the next row together
        // and are not split. An entry wider than a whole row would still be drawn, past the
        // margin.
        if (x + w + 12 + text_w > panel_x + panel_w - 40) {
            x = panel_x + 40;
            y += 56;
        }
        key_cap(cr, k.cap, x, y);
        front::draw_words_at(cr, k.what, x + w + 10, y + 28, line);
        x += w + 10 + text_w + 36;
    }
}

// The frame must come first, since its panel would cover the content. Page 0 is the play page and
// any other index shows the elements, the same split page_frame uses for its title and footer.
void draw_help_page(cairo_t* cr, int page) {
    page_frame(cr, page);
    if (page == 0) {
        draw_page_play(cr);
    } else {
        draw_page_elements(cr);
    }
}

// --- the hint pointer: a white hand that points left at the button and bobs ---

constexpr int pointer_w = 84;
constexpr int pointer_h = 56;
constexpr int pointer_images = 5;
// Drawn to the right of the button, which stands at the pointer's position.
constexpr double pointer_ox = -70;
// Lowers the picture by 4 pixels, which brings the finger's middle, at 24 in the image, to 28,
// level with the centre of the resting button.
constexpr double pointer_oy = -4;

void draw_pointer(cairo_t* cr, int k) {
    // Gives shifts of 0, 5.7, 8, 5.7 and 0 pixels, so the first and last images match and the loop
    // closes smoothly. The cuff ends at 68, which leaves room for the full shift in the 84-pixel
    // image.
    const double dx = 8 * std::sin(pi * k / (pointer_images - 1.0));
    cairo_translate(cr, dx, 0);
    // The finger, pointing left.
    rounded_rect(cr, 4, 18, 36, 12, 6);
    // The fist.
    rounded_rect(cr, 30, 14, 30, 32, 9);
    // The thumb over it.
    rounded_rect(cr, 30, 10, 20, 11, 5.5);
    // Finger, fist and thumb are outlined as a single path and then filled, so the white covers
    // the outlines where they overlap.
    const Path hand = Path::capture(cr);
    outline_under(cr, hand, 3);
    hand.add(cr);
    set_rgb(cr, tone::white);
    cairo_fill(cr);
    // Knuckle lines and the cuff.
    for (int i = 0; i < 2; ++i) {
        cairo_move_to(cr, 40, 31 + 7 * i);
        cairo_line_to(cr, 52, 31 + 7 * i);
    }
    set_rgb(cr, Rgb::hex(0xB8A890));
    cairo_set_line_width(cr, 1.8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // Comes last so that it covers the wrist end of the fist.
    rounded_rect(cr, 58, 16, 10, 28, 3);
    cel_part(cr, shades(Hue::red), 2);
}

} // namespace

// hud::picture returns an unmasked sprite, so each mask is set on the definition before it is
// moved into the registry.
void register_help_sprites(engine::SpriteRegistry& reg) {
    engine::SpriteDef button =
        hud::picture("spr_button_help", button_w, button_h, button_images, 0, 0, draw_help_button);
    button.mask_kind = engine::MaskKind::frame;
    reg.add(std::move(button));
    // The pages take clicks all over the room.
    engine::SpriteDef pages =
        hud::picture("spr_demo_help", page_w, page_h, 2, 0, 0, draw_help_page);
    pages.mask_kind = engine::MaskKind::frame;
    reg.add(std::move(pages));
    engine::SpriteDef pointer = hud::picture("spr_help_pointer", pointer_w, pointer_h,
                                             pointer_images, pointer_ox, pointer_oy, draw_pointer);
    pointer.mask_kind = engine::MaskKind::frame;
    reg.add(std::move(pointer));
}

} // namespace assets
