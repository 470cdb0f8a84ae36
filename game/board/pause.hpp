#pragma once

#include "engine/runtime/world.hpp"

namespace game {

// Freezes the board under a picture of itself: every instance but the caller and the
// game-wide controller is suspended, and the trails, ink and bumper particles stop.
void script_pause(engine::Instance& caller);
// Ends a pause. On a running board it only sets the music's gain and clears `paused`.
void script_unpause(engine::World& w);
// The first track's own gain on a running board, as the end of a pause sets it: also for
// a room that starts with the pause cleared, which may have been left while paused.
void set_running_track1_gain(engine::World& w);

// obj_pause_screen: the frozen picture on black.
class PauseScreen : public engine::Object<PauseScreen> {
public:
    void on_draw(engine::Canvas& canvas) override;
};

void register_pause_types(engine::TypeRegistry& types);

} // namespace game
