#pragma once

#include "engine/runtime/world.hpp"

namespace game {

// obj_button_rewind: the fourth HUD button. A click (or Ctrl+Z) sends the sweep across
// the room and undoes the newest record 4 frames later. Its picture says whether there
// is anything to undo: 0 idle, 1 nothing to undo, 2 hover, 3 on the press animation.
class ButtonRewind : public engine::Object<ButtonRewind> {
public:
    int mouse_on = 0;
    int mouse_pressed = 0;    // from an accepted click until the press animation ends
    bool z_with_ctrl = false; // Z went down while Ctrl was held

    void on_create() override;
    void on_timer(int index) override;
    void on_enter() override;
    void on_leave() override;
    void on_click() override;
    void on_key_press(engine::Key key) override;
    void on_key_release(engine::Key key) override;
    void on_animation_end() override;

    // Whether a click would be taken now.
    bool takes_click() const;

private:
    void show_ready();
};

// obj_rewind_se: a band of light that crosses the room from right to left in a few
// frames, playing the rewind's sound over every other effect.
class RewindSweep : public engine::Object<RewindSweep> {
public:
    double x_step = 64; // how far the band has come from the room's right edge

    void on_create() override;
    void on_step() override;
    void on_draw(engine::Canvas& canvas) override;
};

void register_rewind_types(engine::TypeRegistry& types);

} // namespace game
