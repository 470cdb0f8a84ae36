#include "tests/levels/level_support.hpp"

#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

// A tile-level model of the slide, independent of the game's simulation, to keep the
// draft solutions honest until the real replay checks them: walls, blocking tiles,
// tower walls and dragons block every dragon; thorns, water and crystal block all but
// the green, the blue and the yellow dragon; a dragon that passes over its own exit
// leaves the board.

namespace {

using Tile = std::pair<int, int>; // col, row

constexpr std::array<std::string_view, 4> colours{"red", "green", "blue", "yellow"};

struct Board {
    int cols = 0;
    int rows = 0;
    std::set<Tile> walls;
    std::map<Tile, int> terrain; // the colour code of the one dragon that passes
    std::map<int, Tile> dragons; // by colour code, only those still on the board
    std::map<int, Tile> exits;

    bool blocked(Tile t, int colour) const {
        if (t.first < 0 || t.second < 0 || t.first >= cols || t.second >= rows) {
            return true;
        }
        if (walls.contains(t)) {
            return true;
        }
        if (const auto it = terrain.find(t); it != terrain.end() && it->second != colour) {
            return true;
        }
        for (const auto& [c, at] : dragons) {
            if (at == t) {
                return true;
            }
        }
        return false;
    }

    // Answers how many tiles the dragon travelled; 0 means the move was refused.
    int slide(int colour, int direction) {
        static constexpr std::array<Tile, 4> step{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
        const Tile d = step[static_cast<std::size_t>(direction - 1)];
        Tile at = dragons.at(colour);
        int travelled = 0;
        while (true) {
            const Tile next{at.first + d.first, at.second + d.second};
            if (blocked(next, colour)) {
                break;
            }
            at = next;
            ++travelled;
            if (exits.contains(colour) && exits.at(colour) == at) {
                dragons.erase(colour);
                return travelled;
            }
        }
        dragons[colour] = at;
        return travelled;
    }
};

Board board_of(const game::LevelData& level) {
    Board b;
    b.cols = level.width / 64;
    b.rows = level.height / 64;
    for (const auto& p : level.placements) {
        const Tile t{p.col, p.row};
        if (p.type == "obj_wall" || p.type == "obj_deny" || p.type == "obj_tower_wall") {
            b.walls.insert(t);
        } else if (p.type == "obj_thorns") {
            b.terrain[t] = 2;
        } else if (p.type == "obj_water") {
            b.terrain[t] = 3;
        } else if (p.type == "obj_crystall") {
            b.terrain[t] = 4;
        }
        for (std::size_t c = 0; c < colours.size(); ++c) {
            const int code = static_cast<int>(c) + 1;
            if (p.type == "obj_dragon_" + std::string(colours[c])) {
                b.dragons[code] = t;
            } else if (p.type == "obj_exit_" + std::string(colours[c])) {
                b.exits[code] = t;
            }
        }
    }
    return b;
}

TEST(DraftSolutions, EveryDragonLeavesWithinTheGoldLimit) {
    for (auto room : test::level_rooms) {
        const auto r = game::load_level_file(test::level_path(room), test::known_game_type);
        ASSERT_TRUE(r.level) << room;
        const auto& level = *r.level;
        if (level.final) {
            continue; // the level check plays final levels, elements and all, in the game
        }
        Board b = board_of(level);
        ASSERT_FALSE(b.dragons.empty()) << room;
        for (const auto& m : level.solution) {
            ASSERT_EQ(m.kind, game::LevelMove::Kind::slide) << room << ":" << m.line;
            ASSERT_TRUE(b.dragons.contains(m.colour))
                << room << ":" << m.line << ": that dragon is not on the board";
            EXPECT_GT(b.slide(m.colour, m.direction), 0)
                << room << ":" << m.line << ": the move is refused";
        }
        EXPECT_TRUE(b.dragons.empty()) << room << ": dragons left on the board";
        EXPECT_LE(static_cast<int>(level.solution.size()), level.moves_gold) << room;
    }
}

// The model itself: exits of other colours do not stop a dragon, dragons do, and the
// owner leaves in mid-slide.
TEST(DraftSolutions, ModelFollowsTheSlideRule) {
    Board b;
    b.cols = 8;
    b.rows = 3;
    b.dragons = {{1, {0, 1}}, {3, {7, 1}}};
    b.exits = {{1, {6, 0}}, {3, {2, 1}}};
    EXPECT_EQ(b.slide(1, 1), 6); // over the blue exit, stops against blue
    EXPECT_EQ(b.dragons.at(1), (Tile{6, 1}));
    EXPECT_EQ(b.slide(1, 1), 0); // refused: blue is next to it
    EXPECT_EQ(b.slide(1, 4), 1); // up onto its exit, and out
    EXPECT_FALSE(b.dragons.contains(1));
    EXPECT_EQ(b.slide(3, 2), 5); // blue leaves over its exit at column 2
    EXPECT_TRUE(b.dragons.empty());
}

// Each colour terrain lets its own dragon through and stops the other three, which
// cannot even start a move into it.
TEST(DraftSolutions, ModelLetsOnlyTheTerrainsOwnDragonThrough) {
    for (int kind = 2; kind <= 4; ++kind) {
        for (int colour = 1; colour <= 4; ++colour) {
            Board b;
            b.cols = 6;
            b.rows = 1;
            b.terrain = {{{2, 0}, kind}, {{3, 0}, kind}};
            b.dragons = {{colour, {0, 0}}};
            EXPECT_EQ(b.slide(colour, 1), colour == kind ? 5 : 1) << kind << " " << colour;
            EXPECT_EQ(b.slide(colour, 1), 0);
            b.dragons = {{colour, {1, 0}}};
            EXPECT_EQ(b.slide(colour, 1), colour == kind ? 4 : 0) << kind << " " << colour;
        }
    }
}

} // namespace
