#pragma once

#include "engine/audio/sound_registry.hpp"
#include "engine/runtime/world.hpp"

#include <string_view>

namespace game {

// Plays a sound effect of the game by name (once unless looped).
inline void play_sound(engine::World& w, std::string_view name, int priority, bool loop = false) {
    w.audio().play(engine::sound_id(name), priority, loop);
}

} // namespace game
