#pragma once

#include "engine/runtime/world.hpp"

namespace game {

// Stops the animation on its last image.
void hold_last_image(engine::Instance& i);

// A Back button of a window: a click or Backspace plays its press once, with its sound,
// and its timer 2 fires the window's own action 6 frames later.
class BackButton : public engine::Instance {
public:
    int mouse_pressed = 0;

    void on_create() override;
    void on_click() override;
    void on_key_release(engine::Key key) override;
    void on_animation_end() override;
};

} // namespace game
