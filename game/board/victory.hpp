#pragma once

#include "engine/runtime/world.hpp"

#include <cstdint>

namespace game {

// obj_menu_victory: opened at the room's centre when the last dragon is out. It freezes
// the board, stores the rating and, after 10 frames, shows the panel, the caption, the
// stars when earned and the Replay and Next buttons, under fireworks.
class MenuVictory : public engine::Object<MenuVictory> {
public:
    int my_action = 0; // 1 once the panel shows
    engine::ParticleEmitterId victory_Emitter1 = engine::no_particle_emitter;
    engine::ParticleTypeId victory_particle_init = engine::no_particle_type;
    engine::ParticleTypeId victory_particle_burst = engine::no_particle_type;
    engine::Handle band;

    void on_create() override;
    void on_timer(int index) override;
    void on_step() override;
    void on_draw(engine::Canvas& canvas) override;
};

// obj_menu_white_in: the white band that flashes open behind the panel. The victory draws
// it, between its veil and its panel, so the fading band never washes the panel out.
class MenuWhiteIn : public engine::Object<MenuWhiteIn> {
public:
    int my_action = 0;
    double my_size = 10;
    double my_alpha = 1;
    double max_x = 740;
    double max_y = 600;
    double size_mult = 1.45;

    void on_create() override;
    void on_timer(int index) override;
    void on_step() override;
    void on_draw(engine::Canvas&) override {}
    void draw_band(engine::Canvas& canvas) const;
};

// obj_victory_star: one of the two big stars; silver above the gold limit. It shines
// for 13 frames every 103, the first time 60 frames after it appears.
class VictoryStar : public engine::Object<VictoryStar> {
public:
    void on_create() override;
    void on_timer(int index) override;
};

// A menu button that leaves the room: Replay and Next on the victory panel. It takes
// one click, plays its press strip and acts after a delay, under a fade to black.
class LeaveButton : public engine::Object<LeaveButton> {
public:
    enum class Action : std::uint8_t { replay, next };

    explicit LeaveButton(Action action = Action::next) : action_(action) {}

    int mouse_pressed = 0;

    void on_create() override;
    void on_click() override;
    void on_animation_end() override;
    void on_timer(int index) override;
    void on_draw(engine::Canvas& canvas) override;

private:
    Action action_;
};

// obj_result: the six ratings of the run as small stars in an arch.
class Result : public engine::Object<Result> {
public:
    void on_draw(engine::Canvas& canvas) override;
};

// Where level k's star stands on the results screen (k from 1 to 6).
struct StarPlace {
    double x;
    double y;
};
StarPlace result_star_place(int level);

// Everything the victory holds that outlives its room unless it is let go: the looping
// firework sound, the fireworks' types and system, and the pause's picture. Replay and
// Next call it before they change the room; so may any other way out of a level.
void leave_victory(engine::World& w);

// The results room's picture, drawn before its instances.
void draw_results_background(const engine::World& w, engine::Canvas& canvas);

void register_victory_types(engine::TypeRegistry& types);

} // namespace game
