#pragma once

#include "engine/runtime/world.hpp"
#include "game/levels/level_file.hpp"

#include <string>
#include <vector>

namespace game {

// A level room: its placed elements and its start code.
engine::RoomDef level_room(const LevelData& level);

// A level room as the room order holds it: with the game-wide room start.
engine::RoomDef game_level_room(const LevelData& level);

// Parses every level the game carries. Errors name the file, line and column.
struct LevelSet {
    std::vector<LevelData> levels; // by level number
    std::vector<LevelError> errors;
};
LevelSet load_embedded_levels(const engine::TypeRegistry& types);

// logo, main_menu, the six levels by number, results.
std::vector<engine::RoomDef> room_order(const std::vector<LevelData>& levels);

} // namespace game
