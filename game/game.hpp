#pragma once

#include "engine/runtime/json.hpp"
#include "engine/runtime/world.hpp"
#include "game/levels/level_file.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace game {

// Everything the game defines once per process: sprites and sounds (metadata only),
// object types and the room order.
// The game's object types, with every sprite and sound registered (metadata only).
engine::TypeRegistry& game_types();

struct Definition {
    std::vector<LevelData> levels; // by level number
    std::vector<engine::RoomDef> rooms;
};

Definition& definition();

// A new world in the first room of the room order (or `room` when given), seeded.
// Services (canvas, audio) are the caller's to set; without them it runs headless.
std::unique_ptr<engine::World> make_world(std::uint64_t seed, std::string_view room = {});

// A world of the game's types in rooms of the caller's (tests, tools), not started.
std::unique_ptr<engine::World> make_world_with_rooms(std::vector<engine::RoomDef> rooms,
                                                     std::uint64_t seed);

// The game's globals by their game names, for dumps.
void write_globals(const engine::World& world, engine::JsonWriter& out);

} // namespace game
