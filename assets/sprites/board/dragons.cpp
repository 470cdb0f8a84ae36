#include "assets/sprites/board/board.hpp"
#include "assets/sprites/board/dragon_art.hpp"
#include "engine/art/family.hpp"

#include <cmath>
#include <numbers>
#include <span>
#include <string>

namespace assets::board {

using engine::art::Hue;

namespace {

constexpr double pi = std::numbers::pi;

double wave_of(double t) {
    return std::sin(2 * pi * t);
}
double ease(double t) {
    return t * t * (3 - 2 * t);
}

// Idle, 8 frames at half speed: one slow breath, the tail sways, a blink at the end.
DragonPose idle_pose(int k) {
    const double t = k / 8.0;
    DragonPose p;
    p.breathe = wave_of(t);
    p.squash = 0.02 * wave_of(t);
    p.wing_lift = 0.2 * wave_of(t + 0.1);
    p.tail_swing = wave_of(t);
    p.phase = t;
    p.eye_open = k == 7 ? 0.35 : 1.0;
    return p;
}

// Wave, 16 frames: startled jump, then a friendly wave, then settling back.
DragonPose wave_pose(int k) {
    DragonPose p;
    p.phase = k / 16.0;
    if (k < 3) {
        static constexpr double jolt[] = {-0.12, 0.08, 0.0};
        static constexpr double hop[] = {1.5, 0.0, 0.0};
        p.squash = jolt[k];
        p.hop = hop[k];
        p.eye_open = 1.45;
        p.mouth = Mouth::gasp;
        p.wing_lift = 1.0;
        return p;
    }
    if (k < 14) {
        p.eye_open = k < 7 ? 1.3 : 1.0;
        p.happy_eyes = k >= 7;
        if (p.happy_eyes) {
            p.eye_open = 0;
        }
        p.mouth = k < 7 ? Mouth::gasp : Mouth::grin;
        p.wave = 0.5 + 0.5 * std::sin((k - 3) * pi / 2.75);
        p.wing_lift = 0.5;
        p.tail_swing = wave_of((k - 3) / 5.5);
        return p;
    }
    p.squash = k == 14 ? 0.04 : 0.0;
    p.wing_lift = k == 14 ? 0.25 : 0.0;
    return p;
}

// Sleep, 13 frames: 0-4 dozing off, 4-12 a loop of slow breaths with a nose bubble.
DragonPose sleep_pose(int k) {
    DragonPose p;
    if (k <= 4) {
        const double s = ease(k / 4.0);
        p.eye_open = 1 - s;
        p.droop = 3.5 * s;
        p.squash = 0.08 * s;
        p.wing_lift = -s;
        p.mouth = k < 3 ? Mouth::smile : Mouth::sleepy;
        p.look_y = 0.5 * s;
        return p;
    }
    const double t = (k - 4) / 9.0;
    p.eye_open = 0;
    p.droop = 3.5 + 0.6 * std::sin(pi * t) * std::sin(pi * t);
    p.squash = 0.08 - 0.03 * std::sin(pi * t) * std::sin(pi * t);
    p.breathe = -std::cos(2 * pi * t);
    p.wing_lift = -1;
    p.mouth = Mouth::sleepy;
    p.bubble = 4.2 * std::sin(pi * t) * std::sin(pi * t);
    p.phase = t;
    return p;
}

// Wind-up, also played backwards as the landing: from standing into a crouch that pulls
// back against the coming slide. Six frames, because the animation advances before each
// draw: the 5-frame wind-up shows 1 to 5 and the 5-frame landing 4 down to standing,
// neither wrapping round.
constexpr int go_frames = 6;

DragonPose go_pose(Facing f, int k) {
    const double s = ease(k / static_cast<double>(go_frames - 1));
    DragonPose p;
    p.facing = f;
    p.squash = 0.16 * s;
    p.lean = -3.0 * s;
    p.wing_lift = 0.8 * s;
    p.wing_sweep = 0.4 * s;
    p.tail_swing = -s;
    p.eye_open = 1 - 0.25 * s;
    p.mouth = Mouth::smile;
    p.phase = k / static_cast<double>(go_frames);
    return p;
}

// Slide, 8 frames looping: stretched out, wings swept back and fluttering.
DragonPose move_pose(Facing f, int k) {
    const double t = k / 8.0;
    DragonPose p;
    p.facing = f;
    p.stretch = 1;
    p.wing_sweep = 1;
    p.wing_lift = 0.25 * wave_of(2 * t);
    p.tail_swing = wave_of(t);
    p.breathe = 0.5 * wave_of(2 * t);
    p.mouth = Mouth::grin;
    p.happy_eyes = false;
    p.phase = t;
    return p;
}

struct Strip {
    const char* pattern;
    int frames;
    DragonPose (*pose)(int frame);
};

template <Facing F> DragonPose go(int k) {
    return go_pose(F, k);
}
template <Facing F> DragonPose move(int k) {
    return move_pose(F, k);
}

void add_strip(engine::SpriteRegistry& reg, const std::string& pattern, int frames,
               DragonPose (*pose)(int), std::span<const Hue> hues) {
    engine::SpriteDef shape;
    shape.width = 64;
    shape.height = 64;
    shape.frames = frames;
    shape.mask_kind = engine::MaskKind::frame; // exactly the own tile
    engine::art::add_family(reg, pattern, hues, shape, [pose](cairo_t* cr, int frame, Hue hue) {
        draw_dragon(cr, hue, pose(frame));
    });
}

} // namespace

void register_dragons(engine::SpriteRegistry& reg) {
    const auto& all = engine::art::dragon_hues;
    static constexpr Strip strips[] = {
        {"spr_{c}_idle", 8, idle_pose},
        {"spr_{c}_wave", 16, wave_pose},
        {"spr_{c}_sleep", 13, sleep_pose},
        {"spr_{c}_go_right", go_frames, go<Facing::right>},
        {"spr_{c}_go_left", go_frames, go<Facing::left>},
        {"spr_{c}_move_right", 8, move<Facing::right>},
        {"spr_{c}_move_left", 8, move<Facing::left>},
        {"spr_{c}_move_up", 8, move<Facing::up>},
        {"spr_{c}_move_down", 8, move<Facing::down>},
    };
    for (const Strip& s : strips) {
        add_strip(reg, s.pattern, s.frames, s.pose, all);
    }
    // The green dragon has one wind-up for both vertical directions.
    static constexpr Hue not_green[] = {Hue::red, Hue::blue, Hue::yellow};
    add_strip(reg, "spr_{c}_go_up", go_frames, go<Facing::up>, not_green);
    add_strip(reg, "spr_{c}_go_down", go_frames, go<Facing::down>, not_green);
    static constexpr Hue green[] = {Hue::green};
    add_strip(reg, "spr_{c}_go_vert", go_frames, go<Facing::front>, green);
}

} // namespace assets::board
