#pragma once

#include "engine/runtime/world.hpp"
#include "game/board/globals.hpp"
#include "game/game.hpp"
#include "game/levels/rooms.hpp"
#include "tests/support/harness.hpp"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace test {

// A level room drawn as a grid of characters (64-pixel tiles, row 0 at the top);
// '.' is empty floor. The default legend knows walls, dragons, exits, terrain and ink
// bottles.
inline game::LevelData board_level(const std::vector<std::string>& rows, int gold = 8,
                                   int silver = 10, std::map<char, std::string> legend = {}) {
    std::map<char, std::string> standard{
        {'#', "obj_wall"},        {'R', "obj_dragon_red"},    {'G', "obj_dragon_green"},
        {'B', "obj_dragon_blue"}, {'Y', "obj_dragon_yellow"}, {'r', "obj_exit_red"},
        {'g', "obj_exit_green"},  {'b', "obj_exit_blue"},     {'y', "obj_exit_yellow"},
        {'~', "obj_water"},       {'%', "obj_thorns"},        {'*', "obj_crystall"},
        {'x', "obj_deny"},        {'|', "obj_tower_wall"},    {'=', "obj_water_gate"}};
    // Ink bottles by their colour codes.
    standard.insert({{'1', "obj_ink_bottle_red"},
                     {'2', "obj_ink_bottle_green"},
                     {'3', "obj_ink_bottle_blue"},
                     {'4', "obj_ink_bottle_yellow"}});
    game::LevelData level;
    level.room = "test_level";
    level.level = 1;
    level.moves_gold = gold;
    level.moves_silver = silver;
    // The screen's size, or more for a board drawn larger.
    level.width = 1280;
    level.height = std::max(720, 64 * static_cast<int>(rows.size()));
    for (const std::string& r : rows) {
        level.width = std::max(level.width, 64 * static_cast<int>(r.size()));
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const char ch = rows[r][c];
            if (ch == '.') {
                continue;
            }
            auto it = legend.find(ch);
            const std::string type = it != legend.end() ? it->second : standard.at(ch);
            level.placements.push_back({type, static_cast<int>(c), static_cast<int>(r), 0,
                                        64.0 * static_cast<double>(c),
                                        64.0 * static_cast<double>(r)});
        }
    }
    return level;
}

inline engine::RoomDef board_room(const std::vector<std::string>& rows, int gold = 8,
                                  int silver = 10, std::map<char, std::string> legend = {}) {
    return game::level_room(board_level(rows, gold, silver, std::move(legend)));
}

// A harness on a started level room, with a room after it.
inline Harness level_board(const game::LevelData& level) {
    std::vector<engine::RoomDef> rooms{game::level_room(level)};
    engine::RoomDef after;
    after.name = "after";
    rooms.push_back(after);
    Harness h(game::make_world_with_rooms(std::move(rooms), 1));
    h.world().start_room(0);
    return h;
}

// A harness on a started board room.
inline Harness board(const std::vector<std::string>& rows, int gold = 8, int silver = 10) {
    return level_board(board_level(rows, gold, silver));
}

// The first instance whose type promises to stay put (fixed terrain also to keep still)
// that does not (moved, given a speed, fixed terrain set animating), named with its
// place; empty when all do.
inline std::string restless_terrain(const engine::World& w) {
    for (const engine::Instance* i : w.all_instances()) {
        const engine::TypeSpec& spec = i->type_info().spec;
        if (spec.stays_put() &&
            (i->x != i->xstart || i->y != i->ystart || i->xprevious != i->x ||
             i->yprevious != i->y || i->speed != 0 || (spec.fixed && i->image_speed != 0))) {
            return i->type_info().name + " made at " + std::to_string(i->xstart) + "," +
                   std::to_string(i->ystart);
        }
    }
    return {};
}

inline game::Globals& g(Harness& h) {
    return game::globals(h.world());
}

} // namespace test
