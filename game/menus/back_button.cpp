/*
 * Runs one press of a window's Back button: the first click starts the animation and timer 2, and
 * later clicks are ignored.
 */
#include "game/menus/back_button.hpp"

#include "game/board/sound.hpp"

namespace game {

namespace {
constexpr int back_delay = 6; // frames from a click to its action
} // namespace

void hold_last_image(engine::Instance& i) {
    i.image_index = i.frame_count() - 1;
    i.image_speed = 0;
}

void BackButton::on_create() {
    set_sprite(engine::sprite_id("spr_button_back1"));
    image_index = 0;
    image_speed = 0;
    mouse_pressed = 0;
}

void BackButton::on_click() {
    // The flag is cleared only in on_create, so a repeated click or Backspace cannot restart timer
    // 2 and put off the action.
    if (mouse_pressed != 0) {
        return;
    }
    mouse_pressed = 1;
    set_sprite(engine::sprite_id("spr_button_back3"));
    image_index = 0;
    image_speed = 1;
    play_sound(world(), "snd_splash", 1);
    set_timer(2, back_delay);
}

void BackButton::on_key_release(engine::Key key) {
    if (key == engine::key_backspace) {
        on_click();
    }
}

void BackButton::on_animation_end() {
    hold_last_image(*this);
}

} // namespace game
