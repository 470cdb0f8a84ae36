// Teleports: a stone gate on one tile. The base is a slab with a coloured inlay; the
// frame is a pair of stone walls along two edges; the light, turned to the opening, adds
// the back wall with its crystal and a glow that pulses out through the mouth; the rune
// is a glowing disc in the middle.
#include "assets/sprites/sprites.hpp"
#include "engine/art/draw.hpp"
#include "engine/art/family.hpp"

#include <array>
#include <cmath>
#include <numbers>

namespace assets {

using namespace engine::art;

namespace {

constexpr double pi = std::numbers::pi;
constexpr int gate_frames = 8; // the frame and the light, played at half speed
constexpr int flash_frames = 10;
constexpr int flash_size = 96;

const Shades stone{tone::stone_light, tone::stone_base, tone::stone_dark};
// The gate's floor lies deeper than the room's, so its walls stand out against it.
const Shades pit{tone::floor_base, tone::floor_dark, tone::floor_dark.mix(tone::outline, 0.5)};

// Swaps x and y, which keeps the light from the upper left.
void transpose(cairo_t* cr) {
    cairo_matrix_t m;
    cairo_matrix_init(&m, 0, 1, 1, 0, 0, 0);
    cairo_transform(cr, &m);
}

// ---- base: a slab on the floor, a coloured ring let into it where the rune sits

void draw_base(cairo_t* cr, int, Hue hue) {
    const Shades& s = shades(hue);
    rounded_rect(cr, 3, 3, 58, 58, 9);
    const Path slab = Path::capture(cr);
    outline_under(cr, slab);
    cel_fill(cr, slab, pit, cel_for_ellipse(32, 32, 29, 29));
    // Joints between the flags.
    set_rgb(cr, tone::outline, 0.5);
    cairo_set_line_width(cr, 1.2);
    for (const double u : {21.0, 43.0}) {
        cairo_move_to(cr, u, 5);
        cairo_line_to(cr, u, 59);
        cairo_move_to(cr, 5, u);
        cairo_line_to(cr, 59, u);
    }
    cairo_stroke(cr);
    // The inlay: a sunken ring of the teleport's colour.
    ellipse(cr, 32, 32, 21, 21);
    set_rgb(cr, tone::floor_dark);
    cairo_fill(cr);
    ellipse(cr, 32, 32, 19, 19);
    cairo_set_line_width(cr, 5);
    set_rgb(cr, s.dark);
    cairo_stroke(cr);
    cairo_arc(cr, 32, 32, 19, pi * 1.0, pi * 1.6);
    cairo_set_line_width(cr, 2);
    set_rgb(cr, s.light);
    cairo_stroke(cr);
    ellipse(cr, 32, 32, 15.5, 15.5);
    set_rgb(cr, tone::floor_dark.mix(s.dark, 0.35));
    cairo_fill(cr);
}

// ---- frame: two walls along the tile's edges, the opening between their ends

// A glint running along the carved groove of a wall, one step per image.
void groove(cairo_t* cr, double x0, double y0, double length, int frame) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x0 + length, y0);
    cairo_set_line_width(cr, 1.6);
    set_rgb(cr, tone::stone_dark.mix(tone::outline, 0.4));
    cairo_stroke(cr);
    const double t = std::fmod(frame / static_cast<double>(gate_frames), 1.0);
    const double gx = x0 + length * t;
    Pattern glint = radial(gx, y0, 0, 6);
    glint.stop(0, tone::white, 0.85).stop(1, tone::white, 0);
    cairo_rectangle(cr, gx - 6, y0 - 3, 12, 6);
    cairo_set_source(cr, glint.get());
    cairo_fill(cr);
}

// The across walls, drawn along the top and bottom edges, with round pillar caps at the
// opening's end (right; the left frame is this mirrored) and at both ends when `caps_both`.
void draw_walls(cairo_t* cr, int frame, bool caps_both) {
    for (const double wy : {2.0, 50.0}) {
        rounded_rect(cr, caps_both ? 8 : 1, wy, caps_both ? 48 : 55, 12, 3);
        const Path wall = Path::capture(cr);
        outline_under(cr, wall);
        cel_fill(cr, wall, stone, cel_for_ellipse(32, wy + 6, 28, 6));
        groove(cr, caps_both ? 14 : 5, wy + 6, caps_both ? 36 : 44, frame);
        for (const double cx :
             caps_both ? std::array<double, 2>{8, 56} : std::array<double, 2>{56, 56}) {
            ellipse(cr, cx, wy + 6, 7.5, 7.5);
            const Path cap = Path::capture(cr);
            outline_under(cr, cap);
            cel_fill(cr, cap, stone, cel_for_ellipse(cx, wy + 6, 7.5, 7.5));
        }
    }
}

void draw_door_h(cairo_t* cr, int frame) {
    draw_walls(cr, frame, false);
}

// The upright frame serves the top and the bottom opening alike.
void draw_door_v(cairo_t* cr, int frame) {
    transpose(cr);
    draw_walls(cr, frame, true);
}

// ---- light: centred, facing down (the game turns it): the closed back is a stone wall
// with a crystal of the colour, whose glow spills out through the opening in pulses

void draw_light(cairo_t* cr, int frame, Hue hue) {
    const Shades& s = shades(hue);
    cairo_translate(cr, 32, 32);
    // The glow on the floor, brightest at the back, reaching out of the mouth.
    Pattern spill = linear(0, -20, 0, 32);
    spill.stop(0, s.light, 0.9).stop(0.55, s.base, 0.6).stop(1, s.base, 0.15);
    cairo_move_to(cr, -20, -20);
    cairo_line_to(cr, 20, -20);
    cairo_line_to(cr, 26, 32);
    cairo_line_to(cr, -26, 32);
    cairo_close_path(cr);
    cairo_set_source(cr, spill.get());
    cairo_fill(cr);
    // Chevrons travel out through the opening and fade.
    for (int k = 0; k < 3; ++k) {
        const double t = std::fmod((frame + k * gate_frames / 3.0) / gate_frames, 1.0);
        // From the rune's rim to the mouth.
        const double cy = 12 + 18 * t;
        const double a = std::sin(pi * t);
        cairo_move_to(cr, -12, cy - 6);
        cairo_line_to(cr, 0, cy + 2);
        cairo_line_to(cr, 12, cy - 6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, 5);
        set_rgb(cr, s.dark, 0.5 * a);
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 2.8);
        set_rgb(cr, s.light.mix(tone::white, 0.6), 0.95 * a);
        cairo_stroke(cr);
    }
    // The back wall across the closed side, and the crystal set into it, pulsing.
    rounded_rect(cr, -30, -31, 60, 11, 3);
    const Path wall = Path::capture(cr);
    outline_under(cr, wall);
    cel_fill(cr, wall, stone, cel_for_ellipse(0, -26, 30, 6));
    const double pulse = 0.75 + 0.25 * std::cos(2 * pi * frame / gate_frames);
    Pattern shine = radial(0, -24, 1, 14);
    shine.stop(0, s.light.mix(tone::white, 0.5), 0.9 * pulse).stop(1, s.base, 0);
    cairo_rectangle(cr, -16, -32, 32, 22);
    cairo_set_source(cr, shine.get());
    cairo_fill(cr);
    regular_polygon(cr, 0, -25, 5.5, 4);
    const Path gem = Path::capture(cr);
    outline_under(cr, gem, outline_px * 0.75);
    cel_fill(cr, gem, s, cel_for_ellipse(0, -25, 5.5, 5.5));
}

// ---- rune: a glowing disc, its image the colour (red, green, blue, yellow, grey)

constexpr std::array<Hue, 5> rune_hues{Hue::red, Hue::green, Hue::blue, Hue::yellow, Hue::grey};

void draw_rune(cairo_t* cr, int frame) {
    const Hue hue = rune_hues[static_cast<std::size_t>(frame)];
    const Shades& s = shades(hue);
    Pattern halo = radial(32, 32, 10, 24);
    halo.stop(0, s.light, 0.7).stop(1, s.base, 0);
    cairo_rectangle(cr, 6, 6, 52, 52);
    cairo_set_source(cr, halo.get());
    cairo_fill(cr);
    ellipse(cr, 32, 32, 14, 14);
    const Path disc = Path::capture(cr);
    outline_under(cr, disc);
    cel_fill(cr, disc, s, cel_for_ellipse(32, 32, 14, 14));
    // The glyph: a spiral, the mark of a way through.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 32, 32);
    // Two and a half turns that stay inside the disc.
    for (double a = 0; a <= 5 * pi; a += 0.15) {
        const double r = 1.0 + 0.64 * a;
        cairo_line_to(cr, 32 + r * std::cos(a), 32 + r * std::sin(a));
    }
    cairo_set_line_width(cr, 3.6);
    set_rgb(cr, s.dark.mix(tone::outline, 0.4), 0.9);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 1.8);
    set_rgb(cr, s.light.mix(tone::white, 0.8));
    cairo_stroke(cr);
    ellipse(cr, 26.5, 25.5, 3, 2);
    set_rgb(cr, tone::white, 0.7);
    cairo_fill(cr);
}

// The colour-blind badge sits on the disc's rim, clear of the frame's walls: to the
// right for a top or bottom opening (v), below for a side opening (h). Images by rune
// colour index.
void draw_cblind(cairo_t* cr, int frame, bool upright) {
    const Hue hue = rune_hues[static_cast<std::size_t>(frame)];
    const double cx = upright ? 42 : 32;
    const double cy = upright ? 32 : 42;
    ellipse(cr, cx, cy, 7, 7);
    set_rgb(cr, tone::outline, 0.75);
    cairo_fill(cr);
    draw_symbol(cr, symbol_for(hue), cx, cy, 4.5, tone::white);
}

// ---- flashes: centred, facing right (the game turns them to the opening)

const Rgb flash_glow = Rgb::hex(0xE8E0FF);

// A soft round glow under each flash, so it reads on stone and floor alike.
void flash_glow_disc(cairo_t* cr, double r, double alpha) {
    Pattern glow = radial(0, 0, 0, r);
    glow.stop(0, tone::white, alpha).stop(0.45, flash_glow, alpha * 0.6).stop(1, flash_glow, 0);
    ellipse(cr, 0, 0, r, r);
    cairo_set_source(cr, glow.get());
    cairo_fill(cr);
}

// Entry: streaks drawn in through the mouth and a ring collapse into a bright point.
void draw_flash_in(cairo_t* cr, int frame) {
    const double t = frame / static_cast<double>(flash_frames);
    const double c = flash_size / 2.0;
    cairo_translate(cr, c, c);
    flash_glow_disc(cr, 20 + 16 * t, 0.95 - 0.5 * t);
    const double r = 34 * (1 - t) + 6;
    ellipse(cr, 0, 0, r, r);
    cairo_set_line_width(cr, 6 * (1 - t) + 2);
    set_rgb(cr, flash_glow, 0.45 * (1 - 0.6 * t));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 2.5 * (1 - t) + 1);
    set_rgb(cr, tone::white, 0.95 * (1 - 0.6 * t));
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int k = -2; k <= 2; ++k) {
        const double y = k * 8.0 * (1 - t);
        const double x1 = 40 * (1 - t) + 8;
        cairo_move_to(cr, x1, y);
        cairo_line_to(cr, x1 + 14 * (1 - t) + 4, y * 1.25);
        cairo_set_line_width(cr, 3.2);
        set_rgb(cr, tone::white, 0.95 * (1 - 0.7 * t));
        cairo_stroke(cr);
    }
}

// Exit: a burst of light that spreads out through the mouth and fades.
void draw_flash_out(cairo_t* cr, int frame) {
    const double t = frame / static_cast<double>(flash_frames);
    const double c = flash_size / 2.0;
    cairo_translate(cr, c, c);
    flash_glow_disc(cr, 22 + 10 * t, 0.95 * (1 - 0.7 * t));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int k = -2; k <= 2; ++k) {
        const double spread = k * 0.28;
        const double r0 = 8 + 30 * t;
        const double r1 = r0 + 14 * (1 - t) + 5;
        cairo_move_to(cr, r0 * std::cos(spread), r0 * std::sin(spread));
        cairo_line_to(cr, r1 * std::cos(spread), r1 * std::sin(spread));
        cairo_set_line_width(cr, 3.4);
        set_rgb(cr, tone::white, 0.95 * (1 - 0.7 * t));
        cairo_stroke(cr);
    }
    const double r = 10 + 30 * t;
    cairo_arc(cr, 0, 0, r, -0.95, 0.95);
    cairo_set_line_width(cr, 6);
    set_rgb(cr, flash_glow, 0.45 * (1 - 0.7 * t));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    set_rgb(cr, tone::white, 0.9 * (1 - 0.7 * t));
    cairo_stroke(cr);
}

// ---- pointer: white pieces of a line through tile centres, tinted and added by the game

void draw_pointer(cairo_t* cr, int frame) {
    // Which of the four edges the piece runs to from the centre: up, down, left, right.
    static constexpr std::array<std::array<bool, 4>, 10> arms{{
        {false, true, false, false}, // upper end: down only
        {true, false, false, false}, // lower end
        {false, false, false, true}, // left end
        {false, false, true, false}, // right end
        {true, true, false, false},  // vertical
        {false, false, true, true},  // horizontal
        {false, true, false, true},  // from below, going right
        {false, true, true, false},  // from below, going left
        {true, false, true, false},  // from above, going left
        {true, false, false, true},  // from above, going right
    }};
    const auto& a = arms[static_cast<std::size_t>(frame)];
    static constexpr std::array<std::array<double, 2>, 4> edge{
        {{32, 0}, {32, 64}, {0, 32}, {64, 32}}};
    for (const auto& [width, alpha] : {std::pair{12.0, 0.25}, {7.0, 0.5}, {3.0, 1.0}}) {
        for (std::size_t k = 0; k < 4; ++k) {
            if (a[k]) {
                cairo_move_to(cr, 32, 32);
                cairo_line_to(cr, edge[k][0], edge[k][1]);
            }
        }
        cairo_set_line_width(cr, width);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        set_rgb(cr, tone::white, alpha);
        cairo_stroke(cr);
    }
    if (frame <= 3) {
        // An end: a ring round the rune it marks.
        ellipse(cr, 32, 32, 17, 17);
        cairo_set_line_width(cr, 3);
        set_rgb(cr, tone::white, 0.9);
        cairo_stroke(cr);
    }
}

} // namespace

void register_teleports_sprites(engine::SpriteRegistry& reg) {
    // The game gives every teleport piece its mask.
    add_family(reg, "spr_tp_base_{c}", all_hues, engine::unmasked_sprite("", 64, 64, 1, 0, 0, {}),
               draw_base);
    add_family(reg, "spr_tp_light_{c}", all_hues,
               engine::unmasked_sprite("", 64, 64, gate_frames, 32, 32, {}), draw_light);
    reg.add(engine::unmasked_sprite("spr_tp_door_h", 64, 64, gate_frames, 0, 0, draw_door_h));
    reg.add(engine::unmasked_sprite("spr_tp_door_v", 64, 64, gate_frames, 0, 0, draw_door_v));
    reg.add(engine::unmasked_sprite("spr_tp_rune", 64, 64, 5, 0, 0, draw_rune));
    reg.add(engine::unmasked_sprite("spr_cblind_teleport_v", 64, 64, 5, 0, 0,
                                    [](cairo_t* cr, int f) { draw_cblind(cr, f, true); }));
    reg.add(engine::unmasked_sprite("spr_cblind_teleport_h", 64, 64, 5, 0, 0,
                                    [](cairo_t* cr, int f) { draw_cblind(cr, f, false); }));
    reg.add(engine::unmasked_sprite("spr_tp_se_in", flash_size, flash_size, flash_frames,
                                    flash_size / 2.0, flash_size / 2.0, draw_flash_in));
    reg.add(engine::unmasked_sprite("spr_tp_se_out", flash_size, flash_size, flash_frames,
                                    flash_size / 2.0, flash_size / 2.0, draw_flash_out));
    reg.add(engine::unmasked_sprite("spr_tp_pointer", 64, 64, 10, 0, 0, draw_pointer));
}

} // namespace assets
