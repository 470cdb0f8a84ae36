#pragma once

#include "engine/runtime/world.hpp"
#include "game/board/colour.hpp"
#include "game/board/particle_types.hpp"

namespace game {

// The four dragons are one family: the same events with the same constants, told
// apart by their colour.
class Dragon : public engine::Object<Dragon> {
public:
    explicit Dragon(Colour c) : colour(c) {}

    Colour colour;
    double base_speed = 8; // red_speed, green_speed, ...
    int exitting = 0;      // red_exitting, ...: 1 once it left through its exit
    int mouseon = 0;       // red_mouseon, ...: a press waits for its release
    int sleep_z_create = 0;
    // The trail: one set of types and one emitter per dragon, kept for its whole life.
    DragonTrailTypes trail;
    engine::ParticleEmitterId trail_emitter = engine::no_particle_emitter;

    void on_create() override;
    void on_press() override;
    void on_click() override;
    void on_release_anywhere() override;
    void on_timer(int index) override;
    void on_step() override;
    void on_collision(engine::Instance& other) override;
    void on_draw(engine::Canvas& canvas) override;

    // script_red_collision and its colours: stops the dragon on the grid.
    void stop_on_grid();
    // What meeting a wall does: the stop, then the idle look 5 frames on. A teleport
    // refuses its own dragon this way when it does not come through the opening.
    void meet_wall();
    // Still, with its standing picture (the end of a fake teleport trip).
    void stand();
    // Sliding off along the movement code at its start speed with its sliding picture
    // (out of a teleport). The caller places it.
    void slide_off(int movement);

    // The slide's direction for a movement code (1 right, 2 left, 3 down, 4 up).
    static double direction_of(int movement);
    // The exit parking spot's y for a colour.
    static int parking_y(Colour c);

private:
    void aim();
    void start_slide();
    void look_idle();
    void exit_test();
    void emit_trail();
};

// script_dragon_collision_check: 1 when a move of `self` from (x, y) by (dx, dy) is
// blocked for the colour, else 0.
int script_dragon_collision_check(const engine::Instance& self, double x, double y, int colour_code,
                                  double dx, double dy);

// An exit splash: counts its dragon out when its animation ends.
class ExitSplash : public engine::Object<ExitSplash> {
public:
    void on_create() override;
    void on_animation_end() override;
};

// A dragon's exit tile. It stops nothing; it draws its colour-blind symbol when asked.
class Exit : public engine::Object<Exit> {
public:
    explicit Exit(Colour c) : colour(c) {}
    Colour colour;
    void on_draw(engine::Canvas& canvas) override;
};

void register_dragon_types(engine::TypeRegistry& types);
// Called once every other family is registered: the dragons' blockers are known then.
void finish_dragon_types(engine::TypeRegistry& types);

} // namespace game
