/*
 * Plays the summon cutscenes over the room as frame-timed scenes. A SummonBase draws the dimmed
 * room and the coloured band, and its chain of timers brings in the creature, the props and the
 * end of the scene. Each actor then runs on its own age in frames, which picks its image, moves it
 * and spawns the next effect. The actors meet through the type ids in types_, which registration
 * fills, so registration must come before a scene starts. Ending a scene removes its lasting
 * figures, lifts the pause and leaves the band to fade out and destroy itself.
 */
#include "game/summons/cutscenes.hpp"

#include "game/board/globals.hpp"
#include "game/board/particle_types.hpp"
#include "game/board/pause.hpp"
#include "game/summons/effects.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace game {

namespace {

// Ids the scenes use to create and destroy their actors. Each is no_type until
// register_cutscene_types has run. The three base types are not kept here, as no actor in a scene
// creates them.
struct CutsceneTypes {
    engine::TypeId golem = engine::no_type;
    engine::TypeId minotaur = engine::no_type;
    engine::TypeId salamander = engine::no_type;
    engine::TypeId chain = engine::no_type;
    engine::TypeId streak = engine::no_type;
    engine::TypeId golem_sparkle = engine::no_type;
    engine::TypeId steam = engine::no_type;
    engine::TypeId impact = engine::no_type;
    engine::TypeId fire1 = engine::no_type;
    engine::TypeId fire2 = engine::no_type;
    engine::TypeId fire3 = engine::no_type;
    engine::TypeId bottle_flash = engine::no_type;
    engine::TypeId bottle = engine::no_type;
};
CutsceneTypes types_;

// The band over the pause picture and the magic button's veil; the streaks over the
// band, the creatures over the streaks, and each scene's flashes over all of it.
constexpr int depth_band = -220;
// A lower depth is drawn nearer the viewer. A new actor needs a value that keeps this stacking:
// the chain must cover the creatures, and the bottle its own flash.
constexpr int depth_streaks = -222;
constexpr int depth_creatures = -230;
constexpr int depth_chain = -232;
constexpr int depth_effects = -240;
constexpr int depth_bottle_flash = -242;
constexpr int depth_bottle = -244;

constexpr double band_height = 320;
constexpr engine::Colour fire_glow = engine::Colour::rgb(0xFFA040);
constexpr engine::Colour crystal_pink = engine::Colour::rgb(0xFF00FF);
constexpr engine::Colour flash_red = engine::Colour::rgb(0xFF0000);

struct Step {
    double red, green, blue;
};

// The colour each band reaches after 30 frames of shifting away from white.
Step colour_steps(SummonKind k) {
    // Steps are subtracted from white once per frame: 30 frames of {2, 4, 0} turn 255, 255, 255
    // into 195, 135, 255.
    switch (k) {
    case SummonKind::golem:
        return {2, 4, 0};
    case SummonKind::minotaur:
        return {3, 4, 2};
    case SummonKind::salamander:
        break;
    }
    return {1, 5, 6};
}

// The band's and the figures' colours are kept as doubles, so they are rounded and clamped here. A
// running shift may pass 0 or 255 without wrapping round in the eight-bit channel.
engine::Colour channels(double r, double g, double b) {
    const auto c = [](double v) {
        return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
    };
    return {c(r), c(g), c(b)};
}

// Fades subtract decimal steps that binary doubles can't hold exactly: 1 less ten times 0.1 leaves
// about 1.4e-16, not 0. A plain test against zero would let such a fade run one frame more, with a
// negative alpha.
bool reached_zero(double v) {
    return v <= 1e-9;
}

engine::SpriteId sprite(const char* name) {
    return engine::sprite_id(name);
}

// The band's full area, which the strike and the bottle light up white.
void band_flash(engine::Canvas& canvas, const engine::World& w, double alpha) {
    const double mid = w.room_height() / 2.0;
    canvas.rect(0, mid - band_height / 2, w.room_width() - 1, mid + band_height / 2, engine::white,
                alpha);
}

void glow(engine::Canvas& canvas, double x, double y, double xs, double ys, engine::Colour c,
          double alpha) {
    static const engine::SpriteId light = sprite("spr_lighting_circle");
    canvas.sprite(
        {.sprite = light, .x = x, .y = y, .xscale = xs, .yscale = ys, .tint = c, .alpha = alpha});
}

// An animation that loops over `length` images from `first` at half speed, `t` frames in.
double half_speed_loop(int first, int length, int t) {
    // A full turn takes 2 * length frames, and the result stays below first + length. With first
    // 15, length 13 and t 27, 13.5 wraps to 0.5 and gives 15.5. The scenes end their loops after
    // whole turns, so the next pose follows on smoothly.
    return first + std::fmod(t * 0.5, length);
}

} // namespace

// The length of a scene in frames, counted from the creation of its base. The timers in
// SummonBase::on_timer subtract the moments already passed, so they add up to this number. The
// band's fade comes on top of it.
int cutscene::end_frame(SummonKind kind) {
    switch (kind) {
    case SummonKind::golem:
        return 385;
    case SummonKind::minotaur:
        return 375;
    case SummonKind::salamander:
        break;
    }
    return 395;
}

// ------------------------------------------------------------------ the base

void SummonBase::on_create() {
    const Step s = colour_steps(kind_);
    color_step_red = s.red;
    color_step_green = s.green;
    color_step_blue = s.blue;
    // The salamander's scene plays in the magic button's pause, which it ends.
    if (kind_ != SummonKind::salamander) {
        // Only the start differs between the kinds: finish() lifts the pause for all three, so
        // each scene must begin with one in force.
        script_pause(*this);
    }
    set_timer(0, cutscene::streaks_start);
}

// Each timer arms the next, so one moment of the scene follows from another. The cutscene
// constants count from the creation of the base, while set_timer counts from now, which is why
// each delay is a difference of two of them. The golem has no prop and goes from timer 1 straight
// to 3.
void SummonBase::on_timer(int index) {
    engine::World& w = world();
    const double cx = w.room_width() - 600.0;
    // The lower edge of the band, half its height below the middle of the room. The figures'
    // origins are at their feet, so they stand on that edge.
    const double cy = w.room_height() / 2.0 + band_height / 2;
    const int end = cutscene::end_frame(kind_);
    switch (index) {
    case 0:
        create_se = 1;
        // Colour shifting and streaks start together, but the shift stops when the creature comes,
        // while the streaks go on until finish().
        color_change = 1;
        set_timer(1, cutscene::creature_comes - cutscene::streaks_start);
        break;
    case 1:
        color_change = 0;
        if (kind_ == SummonKind::golem) {
            w.create(types_.golem, cx, cy);
            set_timer(3, end - cutscene::creature_comes);
        } else if (kind_ == SummonKind::minotaur) {
            w.create(types_.minotaur, cx, cy);
            set_timer(2, cutscene::chain_comes - cutscene::creature_comes);
        } else {
            w.create(types_.salamander, cx, cy);
            set_timer(2, cutscene::bottle_flash - cutscene::creature_comes);
        }
        break;
    case 2:
        if (kind_ == SummonKind::minotaur) {
            w.create(types_.chain, 50, cy);
            set_timer(3, end - cutscene::chain_comes);
        } else {
            w.create(types_.bottle_flash, 430, w.room_height() / 2.0);
            set_timer(3, end - cutscene::bottle_flash);
        }
        break;
    case 3:
        finish();
        break;
    default:
        break;
    }
}

// Runs once, from the last timer. The sparkles, steam, impact and flames aren't destroyed here,
// because each of them ends by its own age. The base lives on after this to fade out.
void SummonBase::finish() {
    engine::World& w = world();
    const auto destroy_all = [&](engine::TypeId t) {
        w.for_each(t, [](engine::Instance& i) { i.destroy(); });
    };
    switch (kind_) {
    case SummonKind::golem:
        // Its streaks run out across the fading band.
        destroy_all(types_.golem);
        break;
    case SummonKind::minotaur:
        for (const engine::TypeId t : {types_.minotaur, types_.chain, types_.streak}) {
            destroy_all(t);
        }
        break;
    case SummonKind::salamander: {
        Globals& g = globals(w);
        w.for_each(types_.salamander, [&](engine::Instance& i) {
            auto& s = static_cast<SummonSalamander&>(i);
            // The emitter and the particle type belong to this salamander, so they have to be
            // released while it is still there to name them. Destroying the instance first would
            // lose both ids. The system itself is shared through Globals and is only cleared.
            w.particles().emitter_destroy(s.summon_slse_Emitter);
            w.particles().type_destroy(s.Salamander_Particle);
            s.summon_slse_Emitter = engine::no_particle_emitter;
        });
        w.particles().system_clear(g.SummonParticles);
        for (const engine::TypeId t :
             {types_.salamander, types_.bottle, types_.bottle_flash, types_.streak}) {
            destroy_all(t);
        }
        break;
    }
    }
    // The band goes back to white for its fade-out. A nonzero alpha_step is what starts the fade
    // in on_step.
    color_red = color_green = color_blue = 255;
    create_se = 0;
    alpha_step = 0.05;
    script_unpause(w);
    // The grant comes last, when the scene's actors have been told to go and the pause has been
    // lifted.
    if (kind_ == SummonKind::salamander) {
        salamander_grant(w);
    }
}

// The band opens in two stages: the width doubles until it spans the room, and only then does the
// height grow by 10 a frame up to band_height. my_size_x must start above zero, as doubling zero
// would never reach the width. After finish() the same method fades the band and widens it.
void SummonBase::on_step() {
    engine::World& w = world();
    const double width = w.room_width();
    const double mid = w.room_height() / 2.0;
    if (my_size_x < width) {
        my_size_x *= 2;
    }
    if (my_size_x >= width) {
        if (my_size_y < band_height) {
            my_size_y += 10;
        }
        // Trims the height only while the band is fully opaque. Without the alpha test, the extra
        // 20 a frame of the fade-out would be cut back to band_height each time.
        if (my_alpha == 1 && my_size_y > band_height) {
            my_size_y = band_height;
        }
    }
    if (color_change == 1) {
        color_red -= color_step_red;
        color_green -= color_step_green;
        color_blue -= color_step_blue;
    }
    if (create_se == 1) {
        // One to three streaks a frame start at the right edge, spread over the band's present
        // height, so none appears outside a band that is still opening.
        const int n = w.fx_rng().irange(1, 3);
        for (int i = 0; i < n; ++i) {
            w.create(types_.streak, width,
                     w.fx_rng().range(mid - my_size_y / 2, mid + my_size_y / 2));
        }
    }
    // From an alpha of 1, steps of 0.05 reach zero in 20 frames. The height gains 20 in each of
    // them, 400 in all, so the band seems to burst open as it vanishes.
    my_alpha -= alpha_step;
    if (my_alpha < 1) {
        my_size_y += 20;
    }
    if (reached_zero(my_alpha)) {
        destroy();
    }
}

void SummonBase::on_draw(engine::Canvas& canvas) {
    const engine::World& w = world();
    const double cx = w.room_width() / 2.0;
    const double cy = w.room_height() / 2.0;
    // The veil over the room keeps a fixed alpha, so it doesn't fade with the band but goes when
    // the base is destroyed. The band's top edge is moved by one pixel because the rectangle's far
    // edges are drawn too.
    canvas.rect(0, 0, w.room_width() - 1, w.room_height() - 1, engine::black, 0.4);
    canvas.rect(cx - my_size_x / 2, cy - my_size_y / 2 + 1, cx + my_size_x / 2, cy + my_size_y / 2,
                channels(color_red, color_green, color_blue), std::max(0.0, my_alpha));
}

// ------------------------------------------------------------------ the figures

void SceneActor::on_create() {
    // Stores the birth frame that age() counts from. The sprite's own animation is stopped, as the
    // on_step methods choose the images from the age. An override that skips this base call breaks
    // all timing of its actor.
    born = static_cast<std::int64_t>(world().frame_number());
    image_speed = 0;
}

// Frames since creation. Many events test it for equality, such as t == 140, so they happen once,
// and only if the actor steps in exactly that frame.
int SceneActor::age() const {
    return static_cast<int>(static_cast<std::int64_t>(world().frame_number()) - born);
}

// Two stages, one call a frame: first the alpha rises to 1, and only then do the colours climb
// towards white by color_step. A channel that starts at 0 needs 16 calls with a step of 16, and 22
// with a step of 12.
void CutsceneFigure::fade_in() {
    if (my_alpha < 1) {
        // Snaps to exactly 1 when the sum comes within 1e-9 of it. Otherwise a rounding error
        // could hold the figure in the first stage for another frame.
        my_alpha = my_alpha + 0.05 > 1 - 1e-9 ? 1 : my_alpha + 0.05;
        return;
    }
    for (double* c : {&color_red, &color_green, &color_blue}) {
        *c = std::min(255.0, *c + color_step);
    }
}

void CutsceneFigure::on_draw(engine::Canvas& canvas) {
    // The shadow is the same image in black at an eighth of the alpha. It is drawn first, so that
    // the figure covers it.
    canvas.sprite({.sprite = sprite_index,
                   .frame = image_index,
                   .x = x + shadow_dx,
                   .y = y,
                   .xscale = shadow_xscale * image_xscale,
                   .tint = engine::black,
                   .alpha = my_alpha / 8});
    canvas.sprite({.sprite = sprite_index,
                   .frame = image_index,
                   .x = x,
                   .y = y,
                   .xscale = image_xscale,
                   .tint = channels(color_red, color_green, color_blue),
                   .alpha = my_alpha});
}

namespace {

// The golem's six crystals, from its feet (its origin).
constexpr std::array<std::array<double, 2>, 6> golem_crystals{
    {{95, -42}, {157, -40}, {243, -238}, {26, -240}, {159, -200}, {85, -216}}};

// Ages in frames. The walk loop has 36 images at half speed, 72 frames a turn, so golem_settle at
// 216 falls after exactly three turns. Moving it off a multiple of 72 would make the walk jump
// into the settling images.
constexpr int golem_last_walk = 210;
constexpr int golem_settle = 216;
constexpr int golem_stand = 224;
constexpr int golem_eyes = 248;
constexpr int golem_lights_up = 284;

} // namespace

void SummonGolem::on_create() {
    CutsceneFigure::on_create();
    color_step = 16;
    ActionLog& log = globals(world()).last_action;
    // Steps the log's shared index back to read the entry before the current one, then forward
    // again. The two calls must stay paired, or whatever uses the log next would find the index
    // displaced.
    log.script_last_action_index1_dec();
    variant = log.cell(log.last_action_index1, 1);
    log.script_last_action_index1_inc();
    next_sparkle = world().fx_rng().irange(48, 64);
}

void SummonGolem::on_step() {
    engine::World& w = world();
    const int t = age();
    fade_in();
    if (t < golem_stand) {
        // The golem slides left until it stands, and its image follows in stages: the walk loop,
        // images 36 to 39 while it settles, a still 39, then from golem_lights_up on to the last
        // image, where it stays.
        x -= 0.75;
    }
    if (t < golem_settle) {
        image_index = half_speed_loop(0, 36, t);
    } else if (t < golem_stand) {
        image_index = 36 + (t - golem_settle) * 0.5;
    } else if (t < golem_lights_up) {
        image_index = 39;
    } else {
        image_index = std::min(frame_count() - 1.0, 39 + (t - golem_lights_up) * 0.5);
    }
    if (t == golem_last_walk) {
        my_action = 1;
    }
    // The sparkle keeps the golem's handle and its sideways offset, so that it can travel with the
    // walking figure. Its height is fixed at creation.
    const auto sparkle = [&](double dx, double dy) {
        auto& s = w.create_as<GolemSparkle>(types_.golem_sparkle, x + dx, y + dy);
        s.golem = handle();
        s.dx = dx;
    };
    if (t < golem_last_walk && t == next_sparkle) {
        // Never the same crystal twice running.
        int point = w.fx_rng().irange(1, 5);
        // Draws from five numbers and skips over the last one used, which leaves the other five
        // crystals equally likely. After crystal 3, the draws 1 and 2 stand, while 3, 4 and 5
        // become 4, 5 and 6.
        if (point >= old_random) {
            ++point;
        }
        old_random = point;
        const auto& p = golem_crystals[static_cast<std::size_t>(point - 1)];
        sparkle(p[0], p[1]);
        // The gap must be at least 1. The test above is for equality with the age, so a time that
        // isn't in the future would end the sparkles for good.
        next_sparkle += w.fx_rng().irange(6, 34);
    }
    if (t == golem_eyes) {
        sparkle(104, -270);
        sparkle(130, -270);
    }
}

void SummonMinotaur::on_create() {
    CutsceneFigure::on_create();
    color_step = 16;
}

// The poses hang together by their numbers. The walk loop of 24 images takes 48 frames, so 144 is
// three whole turns, and each later run ends on the image that is then held: at t 165 the image is
// 34.5, and from 166 it stays at 34. Shifting one bound means shifting the next and the events
// below.
void SummonMinotaur::on_step() {
    engine::World& w = world();
    const int t = age();
    fade_in();
    x -= 0.5;
    if (t < 144) {
        image_index = half_speed_loop(0, 24, t);
    } else if (t < 166) {
        image_index = 24 + (t - 144) * 0.5;
    } else if (t < 196) {
        image_index = 34;
    } else if (t < 214) {
        image_index = 35 + (t - 196) * 0.5;
    } else if (t < 254) {
        image_index = 43;
    } else if (t < 264) {
        image_index = 44 + (t - 254) * 0.5;
    } else {
        image_index = 48;
    }
    if (t == 140) {
        my_action = 1;
    } else if (t == 166) {
        // Steam and impact appear in the first frames of the held images 34 and 43. They are
        // placed from where the minotaur stands at that moment and don't follow it afterwards.
        w.create(types_.steam, x + 135, y - 224);
    } else if (t == 214) {
        w.create(types_.impact, x + 95, y - 320);
    } else if (t == 264) {
        x -= 90; // the follow-through of the blow
    }
}

void SummonSalamander::on_create() {
    CutsceneFigure::on_create();
    color_step = 12;
    Salamander_Particle = script_salamander_particles(*this);
}

// The loops again last whole turns: 13 images for 52 frames are two turns, and 3 images for 66
// frames are eleven. The figure only slides for the first 50 frames, so effects placed after that
// can rely on a still x.
void SummonSalamander::on_step() {
    engine::World& w = world();
    const int t = age();
    fade_in();
    if (t < 50) {
        x -= 0.5;
        image_index = 0;
    } else if (t < 105) {
        image_index = (t - 50) * 0.5;
    } else if (t < 157) {
        image_index = half_speed_loop(15, 13, t - 105);
    } else if (t < 170) {
        image_index = 15 + (t - 157) * 0.5;
    } else if (t < 200) {
        image_index = 28 + (t - 170) * 0.5;
    } else if (t < 210) {
        image_index = 42;
    } else if (t < 220) {
        image_index = 42 + (t - 210) * 0.5;
    } else if (t < 286) {
        image_index = half_speed_loop(45, 3, t - 220);
    } else {
        image_index = std::min(frame_count() - 1.0, 48 + (t - 286) * 0.5);
    }
    if (t == 23) {
        const engine::ParticleSystemId sys = globals(w).SummonParticles;
        engine::ParticleWorld& pw = w.particles();
        // The emitter's region is set once, from the position in this frame, and doesn't follow
        // the last steps of the walk. The salamander keeps the id because finish() has to destroy
        // it.
        summon_slse_Emitter = pw.emitter_create(sys);
        pw.emitter_region(summon_slse_Emitter, x, x + 250, y - 2, y,
                          engine::EmitterShape::rectangle, engine::Distribution::uniform);
        pw.stream(summon_slse_Emitter, Salamander_Particle, -3);
    } else if (t == 150) {
        my_action = 1;
    } else if (t == 182) {
        w.create(types_.fire1, x + 52, y - 247);
    } else if (t == 280) {
        my_action = 2;
    }
}

void SummonSalamander::on_draw(engine::Canvas& canvas) {
    CutsceneFigure::on_draw(canvas);
    // Its embers live in the summon particles, which lie under the band: show them here.
    engine::World& w = world();
    w.particles().draw(globals(w).SummonParticles, canvas);
}

void StruckChain::on_create() {
    CutsceneFigure::on_create();
    color_step = 12;
    shadow_dx = 36;
    shadow_xscale = 1.2;
}

namespace {
// Ages of the chain itself, not of the minotaur. The two keep separate clocks, so the blow and the
// struck chain meet only through the start times that on_timer gives them.
constexpr int chain_struck = 213;
constexpr int chain_flies = 217;
} // namespace

void StruckChain::on_step() {
    const int t = age();
    if (t < chain_flies) {
        fade_in();
        x += 1;
        image_index = t < chain_struck ? 0 : 1 + (t - chain_struck) * 0.5;
        return;
    }
    // From here fade_in() is no longer called, as it would raise the alpha again. The chain flies
    // left, grows and fades by 0.015 a frame, so a full alpha lasts 67 frames.
    image_index = 3;
    x -= 3;
    my_scale += 0.004;
    my_alpha -= 0.015;
    if (reached_zero(my_alpha)) {
        destroy();
    }
}

void StruckChain::on_draw(engine::Canvas& canvas) {
    const int t = age();
    // For four frames the band turns white and the chain is a black silhouette, without shadow or
    // fade. The scale is applied only in the normal drawing below.
    if (t >= chain_struck && t < chain_flies) {
        band_flash(canvas, world(), 1);
        canvas.sprite(
            {.sprite = sprite_index, .frame = image_index, .x = x, .y = y, .tint = engine::black});
        return;
    }
    image_xscale = my_scale;
    CutsceneFigure::on_draw(canvas);
}

// ------------------------------------------------------------------ the streaks

void Streak::on_create() {
    engine::Rng& rng = world().fx_rng();
    x_step = rng.irange(96, 160);
    x_scale = rng.choose({4, 8, 12, 16, 20});
    y_scale = rng.choose({2, 4, 6});
}

void Streak::on_step() {
    x -= x_step;
    // A trail is at most 13 pieces of 20 pixels, 260 wide. Past -256 next to nothing of it is left
    // in the room.
    if (x < -256) {
        destroy();
    }
}

void Streak::on_draw(engine::Canvas& canvas) {
    // A bright head that trails off to the right.
    static constexpr std::array<double, 13> alphas{0.2, 0.4,  0.6, 0.8,  0.45, 0.4, 0.35,
                                                   0.3, 0.25, 0.2, 0.15, 0.1,  0.05};
    for (std::size_t i = 0; i < alphas.size(); ++i) {
        const double left = x + static_cast<double>(i) * x_scale;
        canvas.rect(left, y - y_scale / 2, left + x_scale - 1, y + y_scale / 2 - 1, engine::white,
                    alphas[i]);
    }
}

// ------------------------------------------------------------------ the effects

void GolemSparkle::on_step() {
    const int a = age();
    if (a >= 25) {
        destroy();
        return;
    }
    // Grows from 0.1 at age 0 to 1 at age 9, holds until 19, then shrinks by 0.2 a frame to 0 at
    // 24. The frame after that destroys it.
    size = a <= 9 ? 0.1 + 0.1 * a : a < 20 ? 1 : 1 - 0.2 * (a - 19);
    glow_alpha = size;
    // Looked up by handle each frame, because the golem may be destroyed before the sparkle ends.
    // Then the sparkle stays at its last x.
    if (const engine::Instance* g = world().get(golem)) {
        x = g->x + dx;
    }
}

void GolemSparkle::on_draw(engine::Canvas& canvas) {
    canvas.set_blend(engine::Blend::additive);
    canvas.sprite({.sprite = sprite_index,
                   .x = x,
                   .y = y,
                   .xscale = size / 3,
                   .yscale = size / 3,
                   .tint = crystal_pink,
                   .alpha = 0.75 * std::max(0.0, glow_alpha)});
    // The blend mode belongs to the canvas, not to the sprite. Left on additive, it would also
    // brighten whatever is drawn next.
    canvas.set_blend(engine::Blend::normal);
}

void SteamPuff::on_create() {
    CutsceneEffect::on_create();
    glow_alpha = 1;
    size = 1;
}

// Shows one image a frame, and only after the last one does it swell and fade, in five frames.
void SteamPuff::on_step() {
    x -= 1;
    const int last = frame_count() - 1;
    const int a = age();
    if (a <= last) {
        image_index = a;
        return;
    }
    glow_alpha -= 0.2;
    size += 0.05;
    if (reached_zero(glow_alpha)) {
        destroy();
    }
}

void SteamPuff::on_draw(engine::Canvas& canvas) {
    canvas.sprite({.sprite = sprite_index,
                   .frame = image_index,
                   .x = x,
                   .y = y,
                   .xscale = size,
                   .yscale = size,
                   .alpha = glow_alpha});
}

void ImpactFlash::on_create() {
    CutsceneEffect::on_create();
    glow_alpha = 1;
}

void ImpactFlash::on_step() {
    x -= 0.5;
    const int last = frame_count() - 1;
    const int a = age();
    // Ten frames of images, then a fade of ten frames from age 10 to 19, so faded_at becomes 19.
    // The flash stays invisible until 37, twinkles through 39 and is destroyed at 40. faded_at
    // must start negative, as that marks the fade as still to be done.
    if (a < 10) {
        image_index = std::min(a, last);
    } else if (faded_at < 0) {
        image_index = last;
        glow_alpha -= 0.1;
        if (reached_zero(glow_alpha)) {
            glow_alpha = 0;
            faded_at = a;
        }
    } else if (a >= faded_at + 18 + 3) {
        destroy();
    } else if (a >= faded_at + 18) {
        image_index = last - 1; // a last twinkle
        glow_alpha = 1;
    }
}

void ImpactFlash::on_draw(engine::Canvas& canvas) {
    canvas.sprite(
        {.sprite = sprite_index, .frame = image_index, .x = x, .y = y, .alpha = glow_alpha});
}

void KindlingFlame::on_step() {
    const int a = age();
    // The size swells through age 7, falls back for four frames and then holds. The glow follows
    // it in both scale and alpha.
    if (a <= 7) {
        size += 0.1;
    } else if (a <= 11) {
        size -= 0.1;
    }
    glow_alpha = size;
    if (a <= 11) {
        x += 0.25;
    }
    if (a < 23) {
        image_index = half_speed_loop(0, 5, a);
    } else if (a < 30) {
        image_index = 5;
        x -= 0.5;
    } else if (a < 33) {
        image_index = frame_count() - 1;
        x -= 1;
    } else {
        // The small flame hands over to the breath, placed from its own last position, and goes in
        // the same step.
        world().create(types_.fire2, x - 26, y + 8);
        destroy();
    }
}

void KindlingFlame::on_create() {
    CutsceneEffect::on_create();
}

void KindlingFlame::on_draw(engine::Canvas& canvas) {
    canvas.set_blend(engine::Blend::additive);
    draw_self(canvas);
    glow(canvas, x, y, size, size, fire_glow, glow_alpha);
    canvas.set_blend(engine::Blend::normal);
}

void FireBreath::on_create() {
    CutsceneEffect::on_create();
    glow_alpha = 0.4;
}

void FireBreath::on_step() {
    engine::World& w = world();
    const int a = age();
    if (a >= 76) {
        destroy();
        return;
    }
    // The loop's last turn after 70 frames comes at 72: then the dying puff.
    image_index = a < 72 ? half_speed_loop(0, 3, a) : 3;
    // Makes the glow flicker: the alpha climbs in steps of 0.1 to about 0.8, and the next step
    // drops it to 0.5, a cycle of four frames.
    glow_alpha += 0.1;
    if (glow_alpha > 0.8) {
        glow_alpha = 0.5;
    }
    engine::Rng& rng = w.fx_rng();
    // One new tongue in each frame of the breath. A tongue lives 22 frames, so about that many
    // burn at once.
    w.create(types_.fire3, x - rng.range(30, 40), y + rng.range(4, 12));
}

void FireBreath::on_draw(engine::Canvas& canvas) {
    canvas.set_blend(engine::Blend::additive);
    draw_self(canvas);
    glow(canvas, x - 40, y, 1, 0.6, fire_glow, glow_alpha);
    canvas.set_blend(engine::Blend::normal);
}

void FlameTongue::on_create() {
    CutsceneEffect::on_create();
    engine::Rng& rng = world().fx_rng();
    // Degrees spread 30 either way around 180, which points left, towards the bottle.
    direction = rng.irange(150, 210);
    speed = rng.irange(8, 13);
    image_xscale = 0.5 + 0.1 * rng.irange(0, 7);
    image_yscale = 0.5 + 0.1 * rng.irange(0, 7);
    glow_alpha = 1;
}

void FlameTongue::on_step() {
    const int a = age();
    if (a >= 22) {
        destroy();
        return;
    }
    // After a few frames of scatter, the tongues bend towards one point at the band's mid height,
    // the height of the bottle, and slow down by 2.
    if (a == 5) {
        move_towards(300, world().room_height() / 2.0, speed - 2);
    }
    if (a >= 12) {
        glow_alpha -= 0.1;
        image_xscale = std::max(0.0, image_xscale - 0.05);
        image_yscale = std::max(0.0, image_yscale - 0.05);
    }
    // Set last, so that the sprite already turns with the new heading in the frame that changes
    // it.
    image_angle = direction;
}

void FlameTongue::on_draw(engine::Canvas& canvas) {
    canvas.set_blend(engine::Blend::additive);
    draw_self(canvas);
    glow(canvas, x, y, 0.4, 0.4, fire_glow, std::max(0.0, glow_alpha) / 2);
    canvas.set_blend(engine::Blend::normal);
}

namespace {
// BottleFlash and BigBottle share these. The bottle is created at the flash's age 50, so its own
// first five frames are the ones in which the flash is red and the band white.
constexpr int bottle_appears = 50;
constexpr int bottle_flash_frames = 5;
} // namespace

void BottleFlash::on_create() {
    CutsceneEffect::on_create();
}

// The outline gains 0.02 a frame, reaching full alpha in 50 frames, just as the bottle appears.
// After the flash it starts afresh at alpha 0.8 and fades by 0.01 a frame. It never destroys
// itself, so finish() has to.
void BottleFlash::on_step() {
    const int a = age();
    if (a == bottle_appears) {
        world().create(types_.bottle, x, y);
    }
    if (a >= bottle_appears + bottle_flash_frames) {
        if (a == bottle_appears + bottle_flash_frames) {
            my_alpha = 0.8;
            my_scale = 1.1;
        }
        my_alpha = std::max(0.0, my_alpha - 0.01);
    } else if (my_alpha < 1 - 1e-9) {
        my_alpha += 0.02;
        my_scale += 0.02;
    }
}

void BottleFlash::on_draw(engine::Canvas& canvas) {
    const int a = age();
    if (a >= bottle_appears && a < bottle_appears + bottle_flash_frames) {
        band_flash(canvas, world(), 0.8);
        canvas.sprite({.sprite = sprite_index, .x = x, .y = y, .tint = flash_red});
        return;
    }
    canvas.sprite({.sprite = sprite_index,
                   .x = x,
                   .y = y,
                   .xscale = my_scale,
                   .yscale = my_scale,
                   .alpha = my_alpha});
}

void BigBottle::on_create() {
    CutsceneEffect::on_create();
}

void BigBottle::on_step() {
    my_alpha = std::min(1.0, my_alpha + 0.2);
    // The bottle's animation stands still while it is red and starts with its true colours. Like
    // its flash, it stays until finish() removes it.
    if (age() == bottle_flash_frames) {
        image_speed = 1;
    }
}

void BigBottle::on_draw(engine::Canvas& canvas) {
    glow(canvas, x, y, 2.5, 2.5, engine::white, my_alpha);
    const bool red = age() < bottle_flash_frames;
    canvas.sprite({.sprite = sprite_index,
                   .frame = image_index,
                   .x = x,
                   .y = y,
                   .tint = red ? flash_red : engine::white,
                   .alpha = my_alpha});
}

// ------------------------------------------------------------------ registration

void register_cutscene_types(engine::TypeRegistry& types) {
    const auto spec = [](int depth, const char* sprite_name) {
        engine::TypeSpec s;
        s.depth = depth;
        s.sprite = sprite_name;
        return s;
    };
    // The three bases share one class and differ by the SummonKind passed to them. They have no
    // sprite, because on_draw paints the veil and the band itself.
    types.add<SummonBase>("obj_summon_golem_base", spec(depth_band, ""), SummonKind::golem);
    types.add<SummonBase>("obj_summon_minotaur_base", spec(depth_band, ""), SummonKind::minotaur);
    types.add<SummonBase>("obj_summon_salamander_base", spec(depth_band, ""),
                          SummonKind::salamander);
    types_.golem =
        types.add<SummonGolem>("obj_summon_golem", spec(depth_creatures, "spr_summon_golem"));
    types_.minotaur = types.add<SummonMinotaur>("obj_summon_minotaur",
                                                spec(depth_creatures, "spr_summon_minotaur"));
    types_.salamander = types.add<SummonSalamander>("obj_summon_salamander",
                                                    spec(depth_creatures, "spr_summon_salamander"));
    types_.chain =
        types.add<StruckChain>("obj_summon_m_chains", spec(depth_chain, "spr_summon_m_chains"));
    types_.streak = types.add<Streak>("obj_summon_se", spec(depth_streaks, ""));
    types_.golem_sparkle =
        types.add<GolemSparkle>("obj_summon_golem_se", spec(depth_effects, "spr_summon_golem_se"));
    types_.steam =
        types.add<SteamPuff>("obj_summon_m_steam", spec(depth_effects, "spr_summon_m_steam"));
    types_.impact =
        types.add<ImpactFlash>("obj_summon_m_se", spec(depth_effects, "spr_summon_m_se"));
    types_.fire1 =
        types.add<KindlingFlame>("obj_summon_sl_fire1", spec(depth_effects, "spr_summon_sl_fire1"));
    types_.fire2 =
        types.add<FireBreath>("obj_summon_sl_fire2", spec(depth_effects, "spr_summon_sl_fire2"));
    types_.fire3 =
        types.add<FlameTongue>("obj_summon_sl_fire3", spec(depth_effects, "spr_summon_sl_fire3"));
    types_.bottle_flash =
        types.add<BottleFlash>("obj_summon_sl_se1", spec(depth_bottle_flash, "spr_summon_sl_se1"));
    types_.bottle =
        types.add<BigBottle>("obj_summon_sl_bottle", spec(depth_bottle, "spr_summon_sl_bottle"));
}

} // namespace game
