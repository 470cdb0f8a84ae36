/*
 * Paints the results screen's background as one 1280 by 720 cairo picture and lends its wall,
 * floor and torch to other screens. Drawing runs from back to front on a single context, so each
 * layer relies on the ones before it: the floor hides the uneven foot of the wall, the doorway's
 * light falls on finished flagstones, and the dragons stand over both. The parts share floor_y as
 * the line where wall meets floor. Brick and flagstone colours come from a fixed hash of row and
 * column, so drawing again gives the same picture.
 */
#include "assets/sprites/board/dragon_art.hpp"
#include "assets/sprites/hud/art.hpp"
#include "assets/sprites/victory/victory.hpp"
#include "engine/art/draw.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assets::victory {

using namespace engine::art;

namespace {

constexpr double pi = std::numbers::pi;
constexpr int room_w = 1280;
constexpr int room_h = 720;
constexpr double floor_y = 560;

// Where the game puts the six small stars: an arch either side of the doorway.
constexpr double star_places[6][2] = {{192, 192}, {288, 144}, {384, 96},
                                      {896, 96},  {992, 144}, {1088, 192}};

// Turns a grid cell into a repeatable value from 0 to 1 inclusive, in steps of 0.01: cell (0, 0)
// gives 13 % 101 = 13, so 0.13, and cell (0, 1) gives 104742 % 101 = 5, so 0.05. The cast to
// unsigned keeps the remainder from being negative should the sum ever be.
double scatter(int a, int b) {
    return static_cast<double>(static_cast<unsigned>(a * 7919 + b * 104729 + 13) % 101u) / 100.0;
}

void wall(cairo_t* cr) {
    set_rgb(cr, Rgb::hex(0x1E1613));
    cairo_paint(cr);
    constexpr double bw = 96;
    constexpr double bh = 48;
    // Twelve rows start above floor_y. The last spans 528 to 576, 16 pixels past it, so the floor
    // has to be painted after the wall.
    for (int row = 0; row * bh < floor_y; ++row) {
        // Odd rows start at -48, which staggers the joints and still covers the left edge.
        const double shift = row % 2 == 0 ? 0 : -bw / 2;
        for (int col = 0; shift + col * bw < room_w; ++col) {
            const double t = scatter(row, col);
            const Shades s{Rgb::hex(0x5E4E43).mix(Rgb::hex(0x4E4038), t),
                           Rgb::hex(0x47392F).mix(Rgb::hex(0x3A2E27), t), Rgb::hex(0x2C221D)};
            // The 2-pixel inset on each side leaves 4 pixels of the dark ground between bricks as
            // mortar.
            rounded_rect(cr, shift + col * bw + 2, row * bh + 2, bw - 4, bh - 4, 6);
            Cel cel;
            cel.shadow_dx = -2;
            cel.shadow_dy = -3;
            cel_fill(cr, Path::capture(cr), s, cel);
        }
    }
}

void flagstones(cairo_t* cr) {
    cairo_rectangle(cr, 0, floor_y, room_w, room_h - floor_y);
    set_rgb(cr, Rgb::hex(0x1A1311));
    cairo_fill(cr);
    for (int row = 0; row < 3; ++row) {
        const double y = floor_y + 4 + row * 54.0;
        const double w = 150 + row * 30;
        // Column -1 is there for the shifted middle row, where w is 180: its column 0 starts at x
        // = 90, so without the flagstone at -90 the left edge would stay bare.
        for (int col = -1; col * w < room_w; ++col) {
            const double x = col * w + (row % 2) * w / 2;
            const double t = scatter(row + 40, col);
            rounded_rect(cr, x + 3, y, w - 6, 50, 8);
            Cel cel;
            cel.shadow_dx = -2;
            cel.shadow_dy = -3;
            cel_fill(cr, Path::capture(cr),
                     {Rgb::hex(0x6B5C4E).mix(Rgb::hex(0x5B4D41), t), Rgb::hex(0x4F4238),
                      Rgb::hex(0x332A24)},
                     cel);
        }
    }
    // The wall's foot casts a soft shadow on the floor.
    Pattern shade = linear(0, floor_y, 0, floor_y + 60);
    shade.stop(0, tone::outline, 0.7).stop(1, tone::outline, 0);
    cairo_rectangle(cr, 0, floor_y, room_w, 60);
    cairo_set_source(cr, shade.get());
    cairo_fill(cr);
}

// The way out of the dungeon: a tall arch open on daylight, light pouring onto the floor.
void doorway(cairo_t* cr) {
    constexpr double cx = room_w / 2.0;
    constexpr double half = 190;
    constexpr double spring = 250; // where the arch starts to curve
    // Stone voussoirs around the opening.
    cairo_new_sub_path(cr);
    // Cairo's y axis points down, so going from pi to 2 * pi passes over the top, from the left
    // side to the right.
    cairo_arc(cr, cx, spring, half + 34, pi, 2 * pi);
    cairo_line_to(cr, cx + half + 34, floor_y);
    cairo_line_to(cr, cx - half - 34, floor_y);
    cairo_close_path(cr);
    const Path frame = Path::capture(cr);
    outline_under(cr, frame);
    cel_fill(cr, frame, {tone::stone_light, tone::stone_base, tone::stone_dark}, {});
    for (int i = 0; i <= 12; ++i) {
        // Joints lie 15 degrees apart. For i = 6 the angle is 1.5 * pi, the top of the arch, and
        // the joint runs from (640, 58) to (640, 26). These and the side joints below gather in
        // one path for a single stroke.
        const double a = pi + pi * i / 12;
        cairo_move_to(cr, cx + (half + 2) * std::cos(a), spring + (half + 2) * std::sin(a));
        cairo_line_to(cr, cx + (half + 34) * std::cos(a), spring + (half + 34) * std::sin(a));
    }
    for (double y = spring + 44; y < floor_y; y += 44) {
        for (const double side : {-1.0, 1.0}) {
            cairo_move_to(cr, cx + side * (half + 2), y);
            cairo_line_to(cr, cx + side * (half + 34), y);
        }
    }
    set_rgb(cr, tone::stone_dark.mix(tone::outline, 0.4));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The opening: sky over green hills.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, spring, half, pi, 2 * pi);
    cairo_line_to(cr, cx + half, floor_y);
    cairo_line_to(cr, cx - half, floor_y);
    cairo_close_path(cr);
    const Path opening = Path::capture(cr);
    outline_under(cr, opening);
    // The clip confines the sky, which is painted without a shape of its own, and the sun and
    // hills to the opening.
    cairo_save(cr);
    opening.add(cr);
    cairo_clip(cr);
    Pattern sky = linear(0, spring - half, 0, floor_y);
    sky.stop(0, Rgb::hex(0x7CC4F2)).stop(0.55, Rgb::hex(0xCDEBFF)).stop(1, Rgb::hex(0xFFF4D0));
    cairo_set_source(cr, sky.get());
    cairo_paint(cr);
    // The sun.
    ellipse(cr, cx + 70, spring - 40, 34, 34);
    set_rgb(cr, Rgb::hex(0xFFF6C2));
    cairo_fill(cr);
    for (int k = 0; k < 2; ++k) {
        const double base = floor_y - 90 + k * 40;
        cairo_move_to(cr, cx - half, floor_y);
        for (double x = -half; x <= half; x += 10) {
            // Each crest swings 30 pixels around its base. The back hill (base 470) peaks at x =
            // 0, y = 440; the front one (base 510) has its wave moved 90 to the left and peaks at
            // x = -90, y = 480, overlapping the first.
            cairo_line_to(cr, cx + x, base - 30 * std::cos((x + k * 90) / 95));
        }
        cairo_line_to(cr, cx + half, floor_y);
        cairo_close_path(cr);
        set_rgb(cr, k == 0 ? Rgb::hex(0x8FD26A) : Rgb::hex(0x5DB04A));
        cairo_fill(cr);
    }
    // The clip must end here, since the daylight below lies under floor_y, outside the opening.
    cairo_restore(cr);
    // Daylight spilling in.
    cairo_move_to(cr, cx - half, floor_y);
    cairo_line_to(cr, cx + half, floor_y);
    cairo_line_to(cr, cx + half + 120, room_h);
    cairo_line_to(cr, cx - half - 120, room_h);
    cairo_close_path(cr);
    Pattern spill = linear(0, floor_y, 0, room_h);
    spill.stop(0, Rgb::hex(0xFFF4D0), 0.45).stop(1, Rgb::hex(0xFFF4D0), 0.05);
    cairo_set_source(cr, spill.get());
    cairo_fill(cr);
}

// A round stone seat in the wall for each level's star.
void star_niches(cairo_t* cr) {
    for (const auto& p : star_places) {
        // The seats are part of the picture, so star_places must follow any move of the stars. The
        // hole's radius of 33 leaves a stone rim about 9 pixels wide.
        cel_ellipse(cr, p[0], p[1], 42, 42,
                    {tone::stone_light, tone::stone_base, tone::stone_dark});
        ellipse(cr, p[0], p[1] + 1, 33, 33);
        const Path hole = Path::capture(cr);
        outline_under(cr, hole, 1.5);
        Pattern deep = radial(p[0], p[1] + 4, 4, 34);
        deep.stop(0, Rgb::hex(0x3B2E27)).stop(1, Rgb::hex(0x1A1311));
        hole.add(cr);
        cairo_set_source(cr, deep.get());
        cairo_fill(cr);
    }
}

void torch(cairo_t* cr, double x, double y) {
    Pattern glow = radial(x, y - 30, 0, 170);
    glow.stop(0, Rgb::hex(0xFFB65C), 0.45).stop(1, Rgb::hex(0xFFB65C), 0);
    // The glow reaches zero opacity 170 pixels out and stays there, so painting the whole surface
    // changes nothing farther away. It tints what is already drawn, hence the wall comes first.
    cairo_set_source(cr, glow.get());
    cairo_paint(cr);
    // The bracket.
    cairo_move_to(cr, x - 9, y - 8);
    cairo_line_to(cr, x + 9, y - 8);
    cairo_line_to(cr, x + 5, y + 34);
    cairo_line_to(cr, x - 5, y + 34);
    cairo_close_path(cr);
    cel_part(cr, {Rgb::hex(0x8D7F76), Rgb::hex(0x5E534C), Rgb::hex(0x3A332F)});
    board::draw_flame(cr, x, y - 14, 34, -pi / 2, 0.3);
}

void dragons(cairo_t* cr) {
    struct Pose {
        Hue hue;
        double x;
        double wave;
        double hop;
    };
    static constexpr Pose cast[] = {{Hue::red, 468, 0.8, 4},
                                    {Hue::green, 576, -1, 10},
                                    {Hue::blue, 704, -1, 6},
                                    {Hue::yellow, 812, 0.3, 2}};
    constexpr double scale = 2.0;
    for (const Pose& c : cast) {
        ellipse(cr, c.x, floor_y + 50, 46, 10);
        set_rgb(cr, tone::outline, 0.35);
        cairo_fill(cr);
        board::DragonPose p;
        p.happy_eyes = true;
        p.eye_open = 0;
        p.mouth = board::Mouth::grin;
        p.wave = c.wave;
        p.wing_lift = 0.8;
        p.hop = c.hop;
        p.tail_swing = c.wave > 0 ? 0.6 : -0.6;
        cairo_save(cr);
        // Puts the dragon's point (32, 64) at (c.x, 612), just below the centre of its shadow. For
        // red at 468 the origin lands at (404, 484), and 32 * 2 and 64 * 2 make up the rest. The
        // translation precedes the scaling, so it counts in picture pixels.
        cairo_translate(cr, c.x - 32 * scale, floor_y + 52 - 64 * scale);
        cairo_scale(cr, scale, scale);
        board::draw_dragon(cr, c.hue, p);
        cairo_restore(cr);
    }
}

// The results screen: the dungeon's last hall, its door open on daylight, the four
// dragons cheering in front of it, and six seats in the wall for the stars.
void draw_results(cairo_t* cr, int) {
    wall(cr);
    torch(cr, 110, 380);
    torch(cr, room_w - 110, 380);
    flagstones(cr);
    doorway(cr);
    star_niches(cr);
    dragons(cr);
    // Darker towards the corners.
    Pattern vignette = radial(room_w / 2.0, room_h * 0.45, 300, 820);
    vignette.stop(0, tone::outline, 0).stop(1, tone::outline, 0.55);
    cairo_set_source(cr, vignette.get());
    cairo_paint(cr);
}

} // namespace

// The wall repaints the whole surface, so this has to come before anything else drawn on cr.
void draw_dungeon_hall(cairo_t* cr) {
    wall(cr);
    flagstones(cr);
}

void draw_wall_torch(cairo_t* cr, double x, double y) {
    torch(cr, x, y);
}

void register_results(engine::SpriteRegistry& reg) {
    reg.add(hud::picture("spr_result_bg", room_w, room_h, 1, 0, 0, draw_results));
}

} // namespace assets::victory
