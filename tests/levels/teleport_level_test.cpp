/*
 * Checks the parser's rules for teleport parts and their runes by damaging one valid level in
 * small ways. Each case runs its text edits through edited, adds any extra text at the end, parses
 * the result through errors_of and compares the full list of error strings. The expected positions
 * count lines and columns of the edited text from 1, so adding or removing a line in the base
 * level shifts them.
 */
#include "tests/levels/level_support.hpp"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

// A pair of teleports: A (5, 1) opens to the left, B (7, 2) at the bottom. Line numbers
// below refer to this text.
const std::string gates = R"(room test_room
level 1
moves_gold 3
moves_silver 5
size 640 320
floor 1
status draft

legend
W obj_wall
R obj_dragon_red
r obj_exit_red
a obj_tp_red_left
b obj_tp_red_bottom
1 obj_tp_rune1_1
2 obj_tp_rune1_2

layer
WWWWWWWWWW
WWWR.a...W
WWW....b.W
WWW..r...W
WWWWWWWWWW

layer
..........
.....1....
.......2..
..........
..........
)";

// Works on its own copy, so the shared base text stays intact between cases. Edits run in order,
// each on the result of the one before, and each replaces just the first match; a search string
// must therefore be long enough to hit the intended line first.
std::string edited(std::string text,
                   const std::vector<std::pair<std::string, std::string>>& edits) {
    for (const auto& [from, to] : edits) {
        const auto at = text.find(from);
        // Throwing stops a stale edit from passing unnoticed, as the case would otherwise parse an
        // unchanged level.
        if (at == std::string::npos) {
            throw std::logic_error("no '" + from + "' in the text");
        }
        text.replace(at, from.size(), to);
    }
    return text;
}

// Keeps the parser's order and drops the level itself; an empty result means that no error was
// reported.
std::vector<std::string> errors_of(const std::string& text) {
    std::vector<std::string> out;
    for (const auto& e : game::parse_level(text, "t.level", test::known_game_type).errors) {
        out.push_back(e.text());
    }
    return out;
}

TEST(TeleportLevel, RunesStandOnPartsInPairsAndOpeningsFaceAPassableTile) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> edits;
        std::vector<std::string> errors;
        std::string appended = "";
    };
    const std::string no_rune = "t.level:21:8: obj_tp_red_bottom has no rune on its tile "
                                "(obj_tp_rune<1-9>_<1|2> or obj_tp_rune_base, on another layer)";
    const Case cases[] = {
        {"a pair", {}, {}},
        {"two bare runes",
         {{"1 obj_tp_rune1_1", "1 obj_tp_rune_base"}, {"2 obj_tp_rune1_2", "2 obj_tp_rune_base"}},
         {}},
        {"a rune beside its part",
         {{".....1....", "....1....."}},
         {"t.level:20:6: obj_tp_red_left has no rune on its tile (obj_tp_rune<1-9>_<1|2> or "
          "obj_tp_rune_base, on another layer)",
          "t.level:27:5: obj_tp_rune1_1 stands on no teleport part (obj_tp_<colour>_<side>)"}},
        {"a part without its rune",
         {{".......2..", ".........."}},
         {no_rune, "t.level:27:6: obj_tp_rune1_1 has no partner obj_tp_rune1_2 (a rune alone "
                   "is obj_tp_rune_base)"}},
        {"halves of two pairs",
         {{"2 obj_tp_rune1_2", "2 obj_tp_rune2_2"}},
         {"t.level:27:6: obj_tp_rune1_1 has no partner obj_tp_rune1_2 (a rune alone is "
          "obj_tp_rune_base)",
          "t.level:28:8: obj_tp_rune2_2 has no partner obj_tp_rune2_1 (a rune alone is "
          "obj_tp_rune_base)"}},
        {"one half twice",
         {{"2 obj_tp_rune1_2", "2 obj_tp_rune1_1"}},
         {"t.level:27:6: obj_tp_rune1_1 has no partner obj_tp_rune1_2 (a rune alone is "
          "obj_tp_rune_base)",
          "t.level:28:8: a second obj_tp_rune1_1 (first at 27:6): a pair has one rune of each "
          "half"}},
        {"two runes on a tile",
         {},
         {"t.level:35:8: a second rune on the tile of obj_tp_rune1_2 (at 28:8)",
          "t.level:35:8: a second obj_tp_rune1_2 (first at 28:8): a pair has one rune of each "
          "half"},
         "\nlayer\n..........\n..........\n.......2..\n..........\n..........\n"},
        {"an opening onto a wall",
         {{"a obj_tp_red_left", "a obj_tp_red_top"}},
         {"t.level:20:6: obj_tp_red_top opens onto a wall: the tile in front of its opening "
          "must be passable"}},
    };
    for (const Case& c : cases) {
        // Comparing whole vectors makes an extra, missing or reordered error fail too, and a
        // mismatch doesn't stop the remaining cases.
        EXPECT_EQ(errors_of(edited(gates, c.edits) + c.appended), c.errors) << c.name;
    }
}

} // namespace
