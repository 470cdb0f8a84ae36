#pragma once

#include "engine/runtime/json.hpp"
#include "engine/runtime/world.hpp"

#include <functional>
#include <string>

namespace engine {

// Writes the world's state as one JSON object: frame, room, the game's globals (by a
// writer the game supplies) and every instance. Other tools and tests parse this, so
// its keys stay stable.
std::string dump_world(const World& world,
                       const std::function<void(JsonWriter&)>& write_globals = nullptr);

} // namespace engine
