#include "game/board/board_types.hpp"
#include "game/bumpers/bumpers.hpp"
#include "game/elements/chains.hpp"
#include "game/elements/doors.hpp"
#include "game/elements/orbs.hpp"
#include "game/elements/teleports.hpp"
#include "game/game.hpp"
#include "game/summons/effects.hpp"
#include "game/summons/magic.hpp"
#include "tests/rewind/picture.hpp"
#include "tests/support/board.hpp"
#include "tests/support/flick.hpp"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

using game::Colour;

// Small boards that hold every element family the levels may use, with all four dragons.
const std::map<char, std::string> bumpers_and_chains{
    {'a', "obj_bumper_blue_bot"}, {'c', "obj_chains_red"},        {'d', "obj_bumper_green_side"},
    {'e', "obj_bumper_grey_top"}, {'f', "obj_chains_grey"},       {'h', "obj_bumper_red_side"},
    {'i', "obj_chains_blue"},     {'k', "obj_bumper_yellow_top"}, {'j', "obj_chains_green"},
    {'l', "obj_chains_yellow"},   {'m', "obj_bumper_red_bot"},    {'n', "obj_bumper_grey_side"},
};
const std::vector<std::string> bumpers_and_chains_rows{
    "####################", "###R..a....1...#..G#", "###..#..c....j.....#", "###.....2...#..d..m#",
    "###..e......B....f.#", "###.#...3..l....#..#", "###...h....#..4....#", "###..Y....k....i...#",
    "###.r..g....#.n..b.#", "###.......y........#", "####################", "####################",
};

const std::map<char, std::string> doors_and_orbs{
    {'c', "obj_door_red"},        {'d', "obj_door_blue"},         {'e', "obj_door_grey"},
    {'f', "obj_door_green"},      {'o', "obj_orb_red_on"},        {'p', "obj_orb_blue_off"},
    {'q', "obj_orb_yellow_on"},   {'s', "obj_orb_grey_on"},       {'t', "obj_orb_red_button"},
    {'u', "obj_orb_blue_button"}, {'v', "obj_orb_yellow_button"}, {'a', "obj_bumper_green_bot"},
    {'k', "obj_orb_green_off"},
};
const std::vector<std::string> doors_and_orbs_rows{
    "####################", "###R...o..1....t.G.#", "###..#...c...#.....#", "###.2..#....d...u..#",
    "###...s.....B...e..#", "###.#.....3.#......#", "###..f..q....4...k.#", "###..Y..#.v....a...#",
    "###.r.......#...b..#", "###........y....g..#", "####################", "####################",
};

// Teleport parts by the legend; their runes go on the second layer of the same tiles.
const std::map<char, std::string> teleports{
    {'a', "obj_tp_red_left"},
    {'c', "obj_tp_yellow_bottom"},
    {'e', "obj_tp_blue_top"},
    {'f', "obj_tp_green_right"},
};
const std::vector<std::string> teleports_rows{
    "####################", "###R.......a.....G.#", "###..#..........1..#", "###.2....#...c.....#",
    "###......B.....#...#", "###.#..3...........#", "###...e....#..4....#", "###..Y.........f...#",
    "###.r...g.......b..#", "###.......y........#", "####################", "####################",
};
struct Rune {
    const char* type;
    int col, row;
};
const std::vector<Rune> teleport_runes{{"obj_tp_rune1_1", 11, 1},
                                       {"obj_tp_rune1_2", 13, 3},
                                       {"obj_tp_rune2_1", 6, 6},
                                       {"obj_tp_rune2_2", 15, 7}};

test::Harness board_with(const std::vector<std::string>& rows,
                         const std::map<char, std::string>& legend,
                         const std::vector<Rune>& runes = {}) {
    game::LevelData level = test::board_level(rows, 30, 40, legend);
    for (const Rune& r : runes) {
        level.placements.push_back({r.type, r.col, r.row, 1, 64.0 * r.col, 64.0 * r.row});
    }
    test::Harness h = test::level_board(level);
    h.run(2); // teleport parts turn into their bases
    return h;
}

const engine::Types& paintables() {
    static const engine::Types types = [] {
        std::vector<engine::TypeId> list = game::bumper_types();
        for (const Colour c : game::all_colours) {
            list.insert(list.end(),
                        {game::chains_type(c), game::door_type(c), game::orb_type(c, true),
                         game::orb_type(c, false), game::orb_button_type(c)});
        }
        return engine::Types(std::move(list));
    }();
    return types;
}

const engine::Types& every_chains() {
    static const engine::Types types = [] {
        std::vector<engine::TypeId> list;
        for (const Colour c : game::all_colours) {
            list.push_back(game::chains_type(c));
        }
        return engine::Types(std::move(list));
    }();
    return types;
}

// A player who tries random moves, paint drops and summons, and never the one that would win
// (the victory freezes the board, and nothing could be rewound).
class Player {
public:
    Player(test::Harness& h, std::uint64_t seed) : h_(h), rng_(seed) {}

    void act() {
        const engine::WorldState before = h_.world().snapshot();
        for (int attempt = 0; attempt < 8; ++attempt) {
            const double roll = rng_.unit();
            if (roll < 0.08 && summon()) {
                // cast
            } else if (roll < 0.55 || !paint(roll < 0.75)) {
                slide();
            }
            settled_ = test::settle(h_);
            if (h_.world().counter() > 0 && settled_) {
                return;
            }
            h_.world().restore(before);
        }
    }
    bool settled() const { return settled_; }

private:
    void slide() {
        const std::vector<Colour> in_play = test::dragons_in_play(h_.world());
        if (in_play.empty()) {
            return;
        }
        const Colour c =
            in_play[static_cast<std::size_t>(rng_.irange(0, static_cast<int>(in_play.size()) - 1))];
        static constexpr int dirs[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        const auto* d = dirs[rng_.irange(0, 3)];
        test::flick(h_, c, d[0], d[1]);
    }

    // A drop of some collected ink on some paintable element, after a slide has set off
    // when asked; false when no ink is there yet.
    bool paint(bool during_slide) {
        engine::World& w = h_.world();
        std::vector<Colour> inks;
        for (const Colour c : game::dragon_colours) {
            if (game::globals(w).ink(c) == 1 && game::bottle_icon(w, c) != nullptr) {
                inks.push_back(c);
            }
        }
        if (inks.empty() || !w.exists(paintables())) {
            return false;
        }
        if (during_slide) {
            slide();
            h_.run(rng_.irange(5, 12));
            // A slide already over would make the drop an action of its own.
            if (!game::globals(w).any_dragon_moving()) {
                return true;
            }
        }
        // Collected now: the slide may have broken chains or taken bottles.
        const std::vector<engine::Instance*> targets = w.collect(paintables());
        if (targets.empty()) {
            return true;
        }
        const Colour ink =
            inks[static_cast<std::size_t>(rng_.irange(0, static_cast<int>(inks.size()) - 1))];
        const engine::Instance& t = *targets[static_cast<std::size_t>(
            rng_.irange(0, static_cast<int>(targets.size()) - 1))];
        const engine::Instance& icon = *game::bottle_icon(w, ink);
        const engine::MaskRect& m = t.mask();
        const double tx = t.x + (m.left + m.right) / 2.0;
        const double ty = t.y + (m.top + m.bottom) / 2.0;
        h_.press(icon.x + 32, icon.y + 32);
        h_.run();
        h_.release(tx, ty);
        h_.run();
        return true;
    }

    // One of the summons not used yet, aimed at random: a cell for the golem, a chain for
    // the minotaur. False when none is left or the aim missed.
    bool summon() {
        engine::World& w = h_.world();
        const game::Globals& g = game::globals(w);
        const int pick = rng_.irange(0, 2);
        if (pick == 0 && game::summon_usable(g, game::SummonKind::golem)) {
            return game::place_golem(w, 64.0 * rng_.irange(4, 17) + 32,
                                     64.0 * rng_.irange(1, 9) + 32, false);
        }
        if (pick == 1 && game::summon_usable(g, game::SummonKind::minotaur)) {
            const std::vector<engine::Instance*> chains = w.collect(every_chains());
            if (chains.empty()) {
                return false;
            }
            const engine::Instance& c = *chains[static_cast<std::size_t>(
                rng_.irange(0, static_cast<int>(chains.size()) - 1))];
            return game::strike_minotaur(w, c.x + 32, c.y + 32, false);
        }
        if (pick == 2 && game::summon_usable(g, game::SummonKind::salamander)) {
            game::salamander_grant(w);
            return true;
        }
        return false;
    }

    test::Harness& h_;
    engine::Rng rng_;
    bool settled_ = true;
};

// Plays `actions` random actions, then rewinds every record from the keyboard. After
// each undo the board must be the one that stood before the action that wrote the
// record, and at the end the board the level started with.
void play_and_rewind_all(test::Harness& h, std::uint64_t seed, int actions) {
    ASSERT_TRUE(test::settle(h));
    const test::Picture start = test::picture(h.world());
    // Looked up afresh each time: the player's restores replace the globals.
    const auto log = [&]() -> const game::ActionLog& { return test::g(h).last_action; };
    std::map<int, test::Picture> before; // by undo depth: the board before the next record
    Player player(h, seed);
    for (int i = 0; i < actions; ++i) {
        before[log().depth()] = test::picture(h.world());
        player.act();
        if (!player.settled()) {
            break; // nothing rests, so nothing can be compared; what was logged is undone
        }
    }
    while (log().can_undo()) {
        const int depth = log().depth();
        std::string row;
        for (const int v : log().row(log().newest_row())) {
            row += std::to_string(v) + " ";
        }
        ASSERT_TRUE(test::rewind_once(h)) << "the board never came to rest after an undo";
        ASSERT_LT(log().depth(), depth) << "an undo took nothing back";
        // A drop just after a slide ended writes two records in one go; the board between
        // them was never at rest.
        const auto it = before.find(log().depth());
        if (it == before.end()) {
            continue;
        }
        const test::Picture now = test::picture(h.world());
        ASSERT_TRUE(now == it->second)
            << "after the undo down to " << log().depth() << " of " << row << "\n"
            << test::difference(now, it->second);
    }
    const test::Picture end = test::picture(h.world());
    EXPECT_TRUE(end == start) << test::difference(end, start);
}

constexpr int actions_per_run = 60;
constexpr std::uint64_t seeds[] = {11, 12, 13, 14, 15, 16, 17, 18};

TEST(RewindProperty, EveryLevelRewindsToItsStart) {
    for (const game::LevelData& level : game::definition().levels) {
        for (const std::uint64_t seed : seeds) {
            SCOPED_TRACE(level.room + " seed " + std::to_string(seed));
            test::Harness h(game::make_world(seed, level.room));
            play_and_rewind_all(h, seed, actions_per_run);
            if (HasFatalFailure()) {
                return;
            }
        }
    }
}

TEST(RewindProperty, SmallBoardsOfEveryFamilyRewindToTheirStart) {
    const struct {
        const char* name;
        const std::vector<std::string>& rows;
        const std::map<char, std::string>& legend;
        const std::vector<Rune>& runes;
    } boards[] = {{"bumpers and chains", bumpers_and_chains_rows, bumpers_and_chains, {}},
                  {"doors and orbs", doors_and_orbs_rows, doors_and_orbs, {}},
                  {"teleports", teleports_rows, teleports, teleport_runes}};
    for (const auto& b : boards) {
        for (const std::uint64_t seed : seeds) {
            SCOPED_TRACE(std::string(b.name) + " seed " + std::to_string(seed));
            test::Harness h = board_with(b.rows, b.legend, b.runes);
            // Half the runs start with every ink, so that most actions can paint.
            if (seed % 2 == 1) {
                for (const Colour c : game::dragon_colours) {
                    game::bottle_icon(h.world(), c)->fill();
                }
            }
            play_and_rewind_all(h, seed, actions_per_run);
            if (HasFatalFailure()) {
                return;
            }
        }
    }
}

// The first moves of each level's stored solution, rewound one by one, end on the board
// the level started with.
TEST(RewindProperty, StoredSolutionsRewindToTheStart) {
    for (const game::LevelData& level : game::definition().levels) {
        SCOPED_TRACE(level.room);
        test::Harness h(game::make_world(5, level.room));
        ASSERT_TRUE(test::settle(h));
        const test::Picture start = test::picture(h.world());
        // All but the winning move.
        const std::size_t n = level.solution.empty() ? 0 : level.solution.size() - 1;
        for (std::size_t i = 0; i < std::min<std::size_t>(n, 20); ++i) {
            ASSERT_EQ(game::play_move(h.world(), level.solution[i]), game::MoveOutcome::played);
        }
        while (test::g(h).last_action.can_undo()) {
            ASSERT_TRUE(test::rewind_once(h));
        }
        EXPECT_EQ(test::picture(h.world()), start);
    }
}

} // namespace
