#pragma once

#include "engine/runtime/world.hpp"

#include <array>

namespace game {

// script_tile: the picture, 0 to 46, that an auto-tiled tile shows, from which of its
// eight neighbours hold another tile of exactly its own type; the room's border counts
// as such a neighbour.
int script_tile(const engine::Instance& self);

// obj_wall: stops every dragon; tinted by the level in levels 3 and 5.
class Wall : public engine::Object<Wall> {
public:
    void on_create() override;
};

// obj_thorns: green passes. Grass tufts under the tile, flowers over it, and leaves
// where the green dragon pushes through.
class Thorns : public engine::Object<Thorns> {
public:
    struct Tuft {
        double x = 0;
        double y = 0;
        int image = 0;
    };

    int draw_grass = 0;
    std::array<Tuft, 3> thorns_grass_array{};
    int flower_random = 0;
    double flower1_x = 0, flower1_y = 0, flower1_angle = 0;
    double flower2_x = 0, flower2_y = 0, flower2_angle = 0;

    void on_create() override;
    void on_timer(int index) override;
    void on_draw(engine::Canvas& canvas) override;
};

// obj_crystall: yellow passes; an electric flicker plays over it now and then.
class Crystall : public engine::Object<Crystall> {
public:
    void on_create() override;
};

// obj_water: blue passes; glints now and then, splashes under the swimming dragon.
class Water : public engine::Object<Water> {
public:
    void on_create() override;
    void on_timer(int index) override;
    void on_step() override;
};

// obj_crystall_electricity: short clips of its strip, each followed by a pause.
class CrystallElectricity : public engine::Object<CrystallElectricity> {
public:
    int my_animation = 0;

    void on_create() override;
    void on_timer(int index) override;
    void on_draw(engine::Canvas& canvas) override;
};

// obj_water_gate: a piece of a row of gates, chosen by the gates beside it.
class WaterGate : public engine::Object<WaterGate> {
public:
    void on_create() override;
};

// A tile that shows one picture of its strip: obj_deny (image 1), obj_tower_wall.
class StillTile : public engine::Object<StillTile> {
public:
    explicit StillTile(int picture) : picture_(picture) {}
    void on_create() override;

private:
    int picture_;
};

// obj_thorns_leaves, obj_water_blick, obj_water_splash: play once, then go.
class OneShotEffect : public engine::Object<OneShotEffect> {
public:
    void on_animation_end() override;
};

void register_terrain_types(engine::TypeRegistry& types);

} // namespace game
