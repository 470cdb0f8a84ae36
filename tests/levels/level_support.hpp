/*
 * Gives the level tests what they share: two predicates over object type names, the list of rooms,
 * and helpers that turn a room into the text of its level file. The predicates have the form
 * parse_level takes as its last argument, so a test picks the set of names it accepts. For files,
 * a test passes a room name to level_path and the result to read_text; neither checks that the
 * file exists.
 */
#pragma once

#include "game/game.hpp"
#include "game/levels/level_file.hpp"

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace test {

// The object types the level tests may name; the game passes its registry instead.
inline bool known_level_type(std::string_view name) {
    // The size is written out: a 27th name would not compile, while a removed one would leave an
    // empty view at the end, and then an empty name would count as known.
    static constexpr std::array<std::string_view, 26> known{"obj_wall",
                                                            "obj_light1",
                                                            "obj_dragon_red",
                                                            "obj_dragon_green",
                                                            "obj_dragon_blue",
                                                            "obj_dragon_yellow",
                                                            "obj_exit_red",
                                                            "obj_exit_green",
                                                            "obj_exit_blue",
                                                            "obj_exit_yellow",
                                                            "obj_thorns",
                                                            "obj_water",
                                                            "obj_crystall",
                                                            "obj_deny",
                                                            "obj_tower_wall",
                                                            "obj_water_gate",
                                                            "obj_torch_front",
                                                            "obj_torch_side",
                                                            "obj_crystal_front",
                                                            "obj_crystal_side",
                                                            "obj_glowing_shroom_front",
                                                            "obj_glowing_shroom_side",
                                                            "obj_ink_bottle_red",
                                                            "obj_ink_bottle_green",
                                                            "obj_ink_bottle_blue",
                                                            "obj_ink_bottle_yellow"};
    for (auto k : known) {
        if (k == name) {
            return true;
        }
    }
    // Names outside the list end here even when the game registers them, such as obj_tp_red_left;
    // tests that need those pass known_game_type.
    return false;
}

// Every type the game registers: what the level files themselves may name.
inline bool known_game_type(std::string_view name) {
    return game::game_types().find(name) != engine::no_type;
}

// The six rooms, in room order.
inline constexpr std::array<std::string_view, 6> level_rooms{
    "g_4c_1i",          "cave_water_rb",           "rb_6b_3c_2i", "tower_ry_2i_8o_2ob_2t",
    "rgy_4b_10c_8d_4t", "cave_thorns_gby_3c_1d_2i"};

inline std::filesystem::path levels_dir() {
    // __FILE__ names this header, whichever test includes it. The three parent_path calls strip
    // the file name, levels and tests in turn, so moving the header to another depth changes the
    // result.
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "levels";
}

inline std::string level_path(std::string_view room) {
    return (levels_dir() / (std::string(room) + ".level")).string();
}

// A file that can't be opened gives an empty string, not an exception, so callers should check for
// that before using the text.
inline std::string read_text(const std::string& path) {
    // Binary mode keeps each byte as stored, line endings included, on every platform.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace test
