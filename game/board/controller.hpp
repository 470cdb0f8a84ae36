#pragma once

#include "engine/audio/audio.hpp"
#include "engine/runtime/world.hpp"

#include <array>

namespace game {

// obj_controller_main: the game-wide controller. Made once, in the first room that
// starts, and kept across every room change: the option defaults, the music rotation
// outside the logo and the main menu, and the room-skip keys (Shift+W, Shift+Q).
class ControllerMain : public engine::Object<ControllerMain> {
public:
    std::array<engine::SoundId, 3> music_playing{}; // slots 1 to 3, in rotation order
    int music_number = 1;                           // the current slot
    int room_shift = 0;                             // 1 while Shift is held

    engine::SoundId current_track() const;

    void on_create() override;
    void on_room_start() override;
    void on_timer(int index) override;
    void on_key_press(engine::Key key) override;
    void on_key_release(engine::Key key) override;

private:
    void next_slot();
    void play_current();
};

// Runs first in every room of the game: makes the controller if no room has yet, and
// clears a pause that the previous room was left in (its capture went with that room).
void controller_room_start(engine::World& w);

// The controller's type (no_type before registration).
engine::TypeId controller_type();

void register_controller_types(engine::TypeRegistry& types);

} // namespace game
