/*
 * Runs the end of a level, from the frozen board to the change of room, and draws the results
 * screen. MenuVictory stops the board, stores the rating and starts a white band; its timer then
 * brings in the stars, buttons and sounds, and lets the fireworks and the panel show. A clicked
 * LeaveButton plays its press strip, and its own timer calls leave_victory before it restarts the
 * room or goes to the next. Ratings pass to Result through level_result in the globals, and
 * register_victory_types must run first, since creation goes through the ids it stores.
 */
#include "game/board/victory.hpp"

#include "game/board/globals.hpp"
#include "game/board/hud.hpp"
#include "game/board/pause.hpp"
#include "game/board/scenery.hpp"
#include "game/board/sound.hpp"

#include <algorithm>
#include <cstdint>

namespace game {

namespace {

struct VictoryTypes {
    engine::TypeId victory = engine::no_type;
    engine::TypeId white_in = engine::no_type;
    engine::TypeId star = engine::no_type;
    engine::TypeId replay = engine::no_type;
    engine::TypeId next = engine::no_type;
};

VictoryTypes victory_types;

// The panel's own layout around its centre.
constexpr double caption_rise = 48;
constexpr double star_dx = 235;
constexpr double star_dy = -112;
constexpr double button_dx = 110;
constexpr double button_dy = 190;

constexpr int reveal_frames = 10;
constexpr int first_shine = 60;
constexpr int shine_frames = 13;
constexpr int shine_pause = 90;

void create_fade_out(engine::World& w) {
    w.create(w.types().require("obj_fade_out"), 0, 0);
}

engine::SoundId firework_sound() {
    return engine::sound_id("snd_level_complete_firework");
}

// The burst type is made first because the spark type names its id: a dying spark sets off 100
// burst particles.
void define_fireworks(engine::World& w, MenuVictory& v) {
    engine::ParticleWorld& pw = w.particles();
    v.victory_particle_burst = pw.type_create();
    pw.type(v.victory_particle_burst)
        .shape(engine::ParticleShape::flare)
        .scale(0.2, 0.2)
        .size(0.8, 1.2, -0.002)
        .colour(engine::Colour::rgb(0xFFFF60))
        .additive()
        .gravity(0.1, 270)
        .alpha(1, 1, 0)
        .direction(0, 359)
        .speed(0.5, 3, -0.02)
        .life(40, 60);
    v.victory_particle_init = pw.type_create();
    pw.type(v.victory_particle_init)
        .shape(engine::ParticleShape::spark)
        .scale(0.4, 0.4)
        .size(0.8, 1.2, 0, 0.5)
        .colour(engine::Colour::rgb(0xF0F0F0))
        .additive()
        .life(10, 16)
        .on_death(v.victory_particle_burst, 100);
    const Globals& g = globals(w);
    // The emitter belongs to the SummonParticles system, which leave_victory destroys, so its id
    // is merely reset there.
    v.victory_Emitter1 = pw.emitter_create(g.SummonParticles);
    // In a room 1024 by 768 the sparks start between x 100 and 924 and y 50 and 234, the upper
    // part of the screen.
    pw.emitter_region(v.victory_Emitter1, 100, w.room_width() - 100, 50,
                      w.room_height() / 2.0 - 150, engine::EmitterShape::rectangle,
                      engine::Distribution::gaussian);
    pw.stream(v.victory_Emitter1, v.victory_particle_init, -10);
}

engine::SpriteId caption_sprite(Rating shown) {
    switch (shown) {
    case Rating::gold:
        return engine::sprite_id("spr_text_excellent");
    case Rating::silver:
        return engine::sprite_id("spr_text_awesome");
    // No rating still earns a caption: it leaves the switch and takes the "nice" text.
    case Rating::none:
        break;
    }
    return engine::sprite_id("spr_text_nice");
}

} // namespace

// --- the victory screen ---

void MenuVictory::on_create() {
    engine::World& w = world();
    // The board shows only as the pause's capture from now on: the capture takes the
    // light map's place, and the board's art goes.
    release_light_maps(w);
    script_pause(*this);
    w.canvas().release_art();
    my_action = 0;
    set_timer(0, reveal_frames);
    // Kept as a handle, not a pointer, because the band destroys itself while the victory lives
    // on; on_draw looks it up each time and skips it once it is gone.
    band = w.create(victory_types.white_in, x, y).handle();
    define_fireworks(w, *this);
    Globals& g = globals(w);
    // A level number below 1 or past the end of the table stores nothing. The cast keeps the
    // comparison signed, so a negative number can't turn into a huge one.
    if (g.current_level >= 1 && g.current_level < static_cast<int>(g.level_result.size())) {
        g.level_result[static_cast<std::size_t>(g.current_level)] =
            static_cast<int>(moves_rating(g));
    }
}

void MenuVictory::on_timer(int index) {
    if (index != 0) {
        return;
    }
    engine::World& w = world();
    // Opens the gates in on_step and on_draw: until now there is a veil and a band, but no panel
    // and no change of firework colour.
    my_action = 1;
    if (shown_rating(globals(w)) != Rating::none) {
        // With the panel's centre at (512, 384) the stars stand at (277, 272) and (747, 272), the
        // buttons at (402, 574) and (622, 574).
        w.create(victory_types.star, x - star_dx, y + star_dy);
        w.create(victory_types.star, x + star_dx, y + star_dy);
    }
    w.create(victory_types.replay, x - button_dx, y + button_dy);
    w.create(victory_types.next, x + button_dx, y + button_dy);
    play_sound(w, "snd_level_complete_fanfare", 10);
    // This sound loops, so it plays on until leave_victory stops it.
    play_sound(w, "snd_level_complete_firework", 5, true);
}

void MenuVictory::on_step() {
    if (my_action != 1) {
        return;
    }
    // Each explosion takes the colour and speed of the frame it happens in.
    engine::World& w = world();
    engine::Rng& rng = w.fx_rng();
    const std::uint32_t colour = rng.choose<std::uint32_t>(
        {0xF0F0F0, 0xFFFF60, 0xFF60FF, 0x60FFFF, 0xFF6060, 0x60FF60, 0x6060FF});
    // Overwrites the shared burst type, so the yellow and the top speed of 3 set in
    // define_fireworks last only until the first step after the reveal.
    w.particles()
        .type(victory_particle_burst)
        .colour(engine::Colour::rgb(colour))
        .speed(0.5, 2 + rng.real(2), -0.02);
}

void MenuVictory::on_draw(engine::Canvas& canvas) {
    const engine::World& w = world();
    canvas.rect(0, 0, w.room_width() - 1, w.room_height() - 1, engine::black, 0.5);
    if (const auto* white = w.get_as<MenuWhiteIn>(band)) {
        white->draw_band(canvas);
    }
    if (my_action == 1) {
        canvas.sprite({.sprite = engine::sprite_id("spr_menu_victory"), .x = x, .y = y});
        canvas.sprite(
            {.sprite = caption_sprite(shown_rating(globals(w))), .x = x, .y = y - caption_rise});
    }
}

// --- the white band ---

void MenuWhiteIn::on_create() {
    set_timer(0, 10);
}

// Timer 0 starts the fade after 10 frames and arms timer 1, which removes the band 10 frames
// later, when steps of 0.1 have used up its opacity.
void MenuWhiteIn::on_timer(int index) {
    if (index == 0) {
        my_action = 1;
        set_timer(1, 10);
    } else if (index == 1) {
        destroy();
    }
}

void MenuWhiteIn::on_step() {
    if (my_size < max_y) {
        // Growth by a factor: 10, 14.5, 21.0 and so on, about 411 after ten steps and 596 after
        // eleven; the twelfth would pass 600 and is cut to max_y.
        my_size = std::min(my_size * size_mult, max_y);
    }
    if (my_action == 1) {
        my_alpha -= 0.1;
    }
}

void MenuWhiteIn::draw_band(engine::Canvas& canvas) const {
    const double half_w = max_x / 2;
    const double half_h = my_size / 2;
    // The far corner is one less because both corners count: a width of 740 runs from x - 370 to x
    // + 369. The opacity is clamped here since on_step lets it fall below zero.
    canvas.rect(x - half_w, y - half_h, x + half_w - 1, y + half_h - 1, engine::white,
                std::max(0.0, my_alpha));
}

// --- the big stars ---

void VictoryStar::on_create() {
    const Globals& g = globals(world());
    // The registered sprite is the gold star, so only the silver case needs a change. Exactly the
    // limit still counts as gold: with a limit of 12, 12 moves give gold and 13 silver.
    if (g.movesnumber > g.moves_gold) {
        set_sprite(engine::sprite_id("spr_star_silver_big"));
    }
    image_index = 0;
    image_speed = 0;
    set_timer(0, first_shine);
}

// The two timers arm each other, so the cycle lasts as long as the star: it shines from frame 60
// to 73, rests, and shines again from 163.
void VictoryStar::on_timer(int index) {
    if (index == 0) {
        image_index = 0;
        image_speed = 1;
        set_timer(1, shine_frames);
    } else if (index == 1) {
        image_index = 0;
        image_speed = 0;
        set_timer(0, shine_pause);
    }
}

// --- the buttons that leave ---

namespace {

struct ButtonLook {
    const char* idle;
    const char* press;
    int delay;
    // Replay stands left of the centre and has 5, Next stands right of it and has -5.
    double shadow_dx; // towards the panel's centre
};

ButtonLook look_of(LeaveButton::Action a) {
    switch (a) {
    case LeaveButton::Action::replay:
        return {"spr_button_replay1", "spr_button_replay3", 10, 5};
    case LeaveButton::Action::next:
        break;
    }
    return {"spr_button_next1", "spr_button_next3", 10, -5};
}

} // namespace

void LeaveButton::on_create() {
    set_sprite(engine::sprite_id(look_of(action_).idle));
    image_index = 0;
    image_speed = 0;
    mouse_pressed = 0;
}

void LeaveButton::on_click() {
    // Nothing clears mouse_pressed after a click, so a second one can neither restart the delay
    // nor add another fade.
    if (mouse_pressed != 0) {
        return;
    }
    mouse_pressed = 1;
    const ButtonLook look = look_of(action_);
    set_sprite(engine::sprite_id(look.press));
    image_index = 0;
    image_speed = 1;
    set_timer(2, look.delay);
    create_fade_out(world());
    play_sound(world(), "snd_splash", 1);
}

// Holds the press strip on its last image instead of letting it start over while the delay runs.
// The room change hangs on timer 2, not on the strip's end.
void LeaveButton::on_animation_end() {
    image_index = frame_count() - 1;
    image_speed = 0;
}

void LeaveButton::on_timer(int index) {
    if (index != 2) {
        return;
    }
    engine::World& w = world();
    switch (action_) {
    case Action::replay:
        // Must come before the room change, because leave_victory finds the particle ids by
        // walking the victory instances of the current room.
        leave_victory(w);
        w.restart_room();
        break;
    case Action::next:
        leave_victory(w);
        w.goto_next_room();
        break;
    }
}

void LeaveButton::on_draw(engine::Canvas& canvas) {
    canvas.sprite({.sprite = sprite_index,
                   .frame = image_index,
                   .x = x + look_of(action_).shadow_dx,
                   .y = y - 5,
                   .tint = engine::black,
                   .alpha = 0.4});
    draw_self(canvas);
}

// --- leaving the victory ---

void leave_victory(engine::World& w) {
    Globals& g = globals(w);
    w.audio().stop(firework_sound());
    // The firework types belong to the victory screen and go with it.
    w.for_each(victory_types.victory, [&](engine::Instance& inst) {
        auto& v = static_cast<MenuVictory&>(inst);
        w.particles().type_destroy(v.victory_particle_init);
        w.particles().type_destroy(v.victory_particle_burst);
        v.victory_particle_init = engine::no_particle_type;
        v.victory_particle_burst = engine::no_particle_type;
        v.victory_Emitter1 = engine::no_particle_emitter;
    });
    w.particles().system_destroy(g.SummonParticles);
    g.SummonParticles = engine::no_particle_system;
    // The board stays frozen until the room ends; only the picture goes now.
    w.release_image(g.spr_paused_capture);
    g.spr_paused_capture = engine::no_image;
    g.paused = 0;
}

// --- the results screen ---

StarPlace result_star_place(int level) {
    // An arch: levels 1 to 3 rise to the left, 4 to 6 fall to the right of a wide gap.
    const int k = level - 1;
    // Level 1 stands at (192, 192), level 3 at (384, 96), level 4 at (896, 96) and level 6 at
    // (1088, 192): the two halves mirror each other about x = 640.
    const double x = 192 + 96 * k + (level >= 4 ? 416 : 0);
    const double y = level <= 3 ? 192 - 48 * k : 96 + 48 * (k - 3);
    return {x, y};
}

void Result::on_draw(engine::Canvas& canvas) {
    // Indexed by the stored rating, so this order must match the numeric values of Rating. The ids
    // are looked up once, at the first draw.
    static const engine::SpriteId stars[3] = {engine::sprite_id("spr_star_purple_small"),
                                              engine::sprite_id("spr_star_silver_small"),
                                              engine::sprite_id("spr_star_gold_small")};
    const Globals& g = globals(world());
    for (int level = 1; level <= 6; ++level) {
        // Slots 1 to 6 are read without a bounds check, so level_result needs at least seven
        // entries.
        const int r = g.level_result[static_cast<std::size_t>(level)];
        const StarPlace p = result_star_place(level);
        canvas.sprite({.sprite = stars[std::clamp(r, 0, 2)], .x = p.x, .y = p.y});
    }
}

void draw_results_background(const engine::World&, engine::Canvas& canvas) {
    canvas.sprite({.sprite = engine::sprite_id("spr_result_bg")});
}

// --- registration ---

namespace {

// Looks the sprite up during registration, so the sprites must be registered before the types.
engine::MaskRect sprite_box(const char* sprite) {
    const engine::SpriteRegistry& reg = engine::SpriteRegistry::global();
    return reg.get(reg.require(sprite)).collision_box();
}

} // namespace

void register_victory_types(engine::TypeRegistry& types) {
    // Front to back: buttons and stars, the fireworks (depth 2), the panel over the white
    // band over the veil (all drawn by the victory), then the frozen board's picture.
    engine::TypeSpec victory;
    victory.depth = 5;
    victory_types.victory = types.add<MenuVictory>("obj_menu_victory", victory);

    engine::TypeSpec band;
    // Has no effect on the picture: the band's own on_draw is empty and the victory draws it at
    // depth 5.
    band.depth = 1;
    victory_types.white_in = types.add<MenuWhiteIn>("obj_menu_white_in", band);

    engine::TypeSpec star;
    star.depth = -1;
    star.sprite = "spr_star_gold_big";
    victory_types.star = types.add<VictoryStar>("obj_victory_star", star);

    using Action = LeaveButton::Action;
    // Both buttons are one class under two type names; the action given here reaches the
    // constructor and decides the look and the way out.
    const auto button = [&](const char* name, Action action) {
        engine::TypeSpec spec;
        spec.depth = -2;
        spec.sprite = look_of(action).idle;
        spec.mask = sprite_box(look_of(action).idle);
        return types.add<LeaveButton>(name, spec, action);
    };
    victory_types.replay = button("obj_button_replay", Action::replay);
    victory_types.next = button("obj_button_next", Action::next);

    types.add<Result>("obj_result", {});
}

} // namespace game
