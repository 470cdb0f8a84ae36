#pragma once

#include "engine/particles/particles.hpp"
#include "engine/runtime/world.hpp"
#include "game/summons/magic.hpp"

#include <cstdint>

namespace game {

// Frames from a base's creation at which its cutscene's parts begin; the last 20 frames
// of each scene, the band's fade, run on the resumed board.
namespace cutscene {
inline constexpr int streaks_start = 15;
inline constexpr int creature_comes = 45;
inline constexpr int chain_comes = 90;   // the minotaur's struck chain
inline constexpr int bottle_flash = 275; // the salamander's bottle
inline constexpr int fade_frames = 20;
int end_frame(SummonKind kind); // the board resumes: 385, 375 or 395
} // namespace cutscene

// obj_summon_golem_base, obj_summon_minotaur_base, obj_summon_salamander_base: the band
// across the room's middle that runs a summon's cutscene. It opens, takes the summon's
// colour while white streaks race through, brings the creature, and at its end clears
// the stage, resumes the board (the salamander's also grants its ink) and fades out.
// The golem's and the minotaur's pause the board themselves; the salamander's plays in
// the magic button's pause.
class SummonBase : public engine::Object<SummonBase> {
public:
    explicit SummonBase(SummonKind kind) : kind_(kind) {}

    double my_size_x = 64;
    double my_size_y = 2;
    double my_alpha = 1;
    double alpha_step = 0;
    double color_red = 255, color_green = 255, color_blue = 255;
    double color_step_red = 0, color_step_green = 0, color_step_blue = 0;
    int color_change = 0;
    int create_se = 0;

    SummonKind kind() const { return kind_; }

    void on_create() override;
    void on_step() override;
    void on_timer(int index) override;
    void on_draw(engine::Canvas& canvas) override;

private:
    void finish();

    SummonKind kind_;
};

// Everything on the stage keeps its own clock, from its creation, and picks its images by
// that clock rather than by animation speed.
class SceneActor : public engine::Instance {
public:
    std::int64_t born = 0; // frame of creation

    void on_create() override;

protected:
    int age() const; // frames since creation
};

// What the creatures and the struck chain share: they come in as a black silhouette that
// fades in, then lighten to their own colours, over a soft shadow.
class CutsceneFigure : public SceneActor {
public:
    double my_alpha = 0;
    double color_red = 0, color_green = 0, color_blue = 0;
    double color_step = 16;
    int my_action = 0;

    void on_draw(engine::Canvas& canvas) override;

protected:
    void fade_in();
    double shadow_dx = 4;
    double shadow_xscale = 1.1;
};

// obj_summon_golem: walks in, settles, and lights up; crystals in its stone glint.
class SummonGolem : public engine::Object<SummonGolem, CutsceneFigure> {
public:
    int old_random = 1;   // the last sparkle point, 1 to 6
    int next_sparkle = 0; // its age at the next glint
    int variant = 1;

    void on_create() override;
    void on_step() override;
};

// obj_summon_minotaur: stamps in, snorts, raises its hammer and brings it down.
class SummonMinotaur : public engine::Object<SummonMinotaur, CutsceneFigure> {
public:
    void on_create() override;
    void on_step() override;
};

// obj_summon_salamander: crawls in on a bed of embers, idles, then breathes fire.
class SummonSalamander : public engine::Object<SummonSalamander, CutsceneFigure> {
public:
    engine::ParticleEmitterId summon_slse_Emitter = engine::no_particle_emitter;
    engine::ParticleTypeId Salamander_Particle = engine::no_particle_type;

    void on_create() override;
    void on_step() override;
    void on_draw(engine::Canvas& canvas) override;
};

// obj_summon_m_chains: the chain the minotaur strikes; it breaks and flies away.
class StruckChain : public engine::Object<StruckChain, CutsceneFigure> {
public:
    double my_scale = 1;

    void on_create() override;
    void on_step() override;
    void on_draw(engine::Canvas& canvas) override;
};

// obj_summon_se: one white streak racing right to left through the band.
class Streak : public engine::Object<Streak> {
public:
    double x_step = 96;
    double x_scale = 4;
    double y_scale = 2;

    void on_create() override;
    void on_step() override;
    void on_draw(engine::Canvas& canvas) override;
};

// The short-lived effects of the three scenes, each with its own clock.
class CutsceneEffect : public SceneActor {
public:
    double size = 0.1;
    double glow_alpha = 0.1;
};

// obj_summon_golem_se: a magenta glint on the golem's crystals, carried along with it.
class GolemSparkle : public engine::Object<GolemSparkle, CutsceneEffect> {
public:
    engine::Handle golem;
    double dx = 0; // offset from the golem

    void on_step() override;
    void on_draw(engine::Canvas& canvas) override;
};

// obj_summon_m_steam: the puff the minotaur snorts.
class SteamPuff : public engine::Object<SteamPuff, CutsceneEffect> {
public:
    void on_create() override;
    void on_step() override;
    void on_draw(engine::Canvas& canvas) override;
};

// obj_summon_m_se: the gleam on the raised hammer.
class ImpactFlash : public engine::Object<ImpactFlash, CutsceneEffect> {
public:
    int faded_at = -1; // age when its alpha reached 0
    void on_create() override;
    void on_step() override;
    void on_draw(engine::Canvas& canvas) override;
};

// obj_summon_sl_fire1: the flame kindling in the salamander's mouth.
class KindlingFlame : public engine::Object<KindlingFlame, CutsceneEffect> {
public:
    void on_create() override;
    void on_step() override;
    void on_draw(engine::Canvas& canvas) override;
};

// obj_summon_sl_fire2: the breath, spitting flame tongues every frame.
class FireBreath : public engine::Object<FireBreath, CutsceneEffect> {
public:
    int ending = 0; // its last turn of the loop has come
    void on_create() override;
    void on_step() override;
    void on_draw(engine::Canvas& canvas) override;
};

// obj_summon_sl_fire3: one tongue of the breath, curling toward the bottle's place.
class FlameTongue : public engine::Object<FlameTongue, CutsceneEffect> {
public:
    void on_create() override;
    void on_step() override;
    void on_draw(engine::Canvas& canvas) override;
};

// obj_summon_sl_se1: the bottle's shape flaring out of the fire.
class BottleFlash : public engine::Object<BottleFlash, CutsceneEffect> {
public:
    double my_alpha = 0.1;
    double my_scale = 0.1;
    void on_create() override;
    void on_step() override;
    void on_draw(engine::Canvas& canvas) override;
};

// obj_summon_sl_bottle: the big red ink bottle the salamander brings.
class BigBottle : public engine::Object<BigBottle, CutsceneEffect> {
public:
    double my_alpha = 0;
    void on_create() override;
    void on_step() override;
    void on_draw(engine::Canvas& canvas) override;
};

void register_cutscene_types(engine::TypeRegistry& types);

} // namespace game
