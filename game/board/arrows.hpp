#pragma once

#include "engine/runtime/world.hpp"

namespace game {

// obj_select_arrows: the four aiming arrows around a pressed dragon. A display only.
class SelectArrows : public engine::Object<SelectArrows> {
public:
    double arrowsize_right = 0.1, arrowsize_left = 0.1, arrowsize_top = 0.1, arrowsize_bot = 0.1;
    double arrowalpha_right = 0.1, arrowalpha_left = 0.1, arrowalpha_top = 0.1,
           arrowalpha_bot = 0.1;
    int movement_side = 0; // 0 none, 1 right, 2 left, 3 down, 4 up
    int released = 0;
    int mouseon = 1;
    int timer = 0;
    bool leaving = false;

    void on_step() override;
    void on_release_anywhere() override;
    void on_draw(engine::Canvas& canvas) override;

private:
    void highlight(int side);
    void grow_all(double by);
};

// obj_sleep_z: a Z rising and swaying over a sleeping dragon.
class SleepZ : public engine::Object<SleepZ> {
public:
    double self_size = 0.25;
    double self_alpha = 1;
    double angle = 1;

    void on_create() override;
    void on_timer(int index) override;
    void on_step() override;
    void on_draw(engine::Canvas& canvas) override;
};

void register_arrow_types(engine::TypeRegistry& types);

} // namespace game
