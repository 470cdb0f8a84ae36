#include "game/board/board_types.hpp"
#include "game/elements/chains.hpp"
#include "game/elements/ink.hpp"
#include "game/game.hpp"
#include "game/summons/effects.hpp"
#include "tests/rewind/picture.hpp"
#include "tests/support/board.hpp"
#include "tests/support/flick.hpp"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

using game::Colour;

// Level 1: green slides up through its chains; the minotaur can strike the grey chain.
test::Harness first_level() {
    test::Harness h(game::make_world(1, game::definition().levels.front().room));
    h.run(2);
    return h;
}

// Red faces a red gate open to the left; its partner opens at the bottom.
test::Harness gate_board() {
    game::LevelData level =
        test::board_level({"####################", "###................#", "###.R..............#",
                           "###................#", "###................#", "###................#",
                           "###................#", "####################"});
    const struct {
        const char* part;
        const char* rune;
        int col, row;
    } gates[] = {{"obj_tp_red_left", "obj_tp_rune1_1", 8, 2},
                 {"obj_tp_red_bottom", "obj_tp_rune1_2", 12, 5}};
    for (const auto& gate : gates) {
        level.placements.push_back(
            {gate.part, gate.col, gate.row, 0, 64.0 * gate.col, 64.0 * gate.row});
        level.placements.push_back(
            {gate.rune, gate.col, gate.row, 1, 64.0 * gate.col, 64.0 * gate.row});
    }
    test::Harness h = test::level_board(level);
    h.run(2);
    return h;
}

// Green holds its ink; red chains stand free to be painted.
test::Harness ink_board() {
    test::Harness h = test::level_board(test::board_level(
        {"####################", "###G.2.....c.......#"}, 8, 10, {{'c', "obj_chains_red"}}));
    game::bottle_icon(h.world(), Colour::green)->fill();
    h.run(2);
    return h;
}

void slide(test::Harness& h) {
    test::flick(h, Colour::green, 0, -1);
}

void trip(test::Harness& h) {
    test::flick(h, Colour::red, 1, 0);
}

void paint(test::Harness& h) {
    const engine::Instance& icon = *game::bottle_icon(h.world(), Colour::green);
    h.press(icon.x + 32, icon.y + 32);
    h.run();
    h.release(11 * 64 + 32, 64 + 32);
}

void strike(test::Harness& h) {
    const engine::Instance& c = *h.world().first(game::chains_type(Colour::grey));
    ASSERT_TRUE(game::strike_minotaur(h.world(), c.x + 32, c.y + 32, true));
}

// Runs until any cutscene has played out, a granted undo has been made, the board rests
// and the aiming arrows have faded.
bool rest(test::Harness& h) {
    h.run(); // what is queued takes effect
    return h.run_until([&] { return test::g(h).paused == 0; }, 900) &&
           h.run_until([&] { return test::rewind_button(h).timer(0) < 0; }, 10) &&
           test::settle(h) &&
           h.run_until([&] { return !h.world().exists(game::board_types().select_arrows); }, 60);
}

// Whatever comes at whatever frame of a slide or a summon's cutscene, the board ends as
// one of the boards that stood at rest, with the log as deep as that board's history.
TEST(RewindTiming, AnUndoOrARestartAtAnyFrameEndsOnABoardThatStoodAtRest) {
    struct Case {
        const char* name;
        test::Harness (*board)();
        void (*first)(test::Harness&);
        int frames; // how far into it the second action may come
        int step;
    };
    const Case cases[] = {{"a slide", first_level, slide, 70, 1},
                          {"the minotaur's cutscene", first_level, strike, 420, 7},
                          {"a teleport trip", gate_board, trip, 70, 1},
                          {"a paint drop", ink_board, paint, 20, 1}};
    for (const Case& c : cases) {
        for (const bool restart : {false, true}) {
            test::Harness h = c.board();
            ASSERT_TRUE(rest(h));
            const engine::WorldState start_state = h.world().snapshot();
            // A restart also takes back what a test board was given after its start.
            if (restart) {
                h.world().restart_room();
                ASSERT_TRUE(rest(h));
            }
            const test::Picture start = test::picture(h.world());
            h.world().restore(start_state);
            c.first(h);
            ASSERT_TRUE(rest(h));
            ASSERT_EQ(test::g(h).last_action.depth(), 1) << c.name;
            const test::Picture after = test::picture(h.world());
            for (int k = 0; k <= c.frames; k += c.step) {
                SCOPED_TRACE(std::string(restart ? "restart" : "undo") + " during " + c.name +
                             " at frame " + std::to_string(k));
                h.world().restore(start_state);
                c.first(h);
                h.run(k);
                if (restart) {
                    h.world().restart_room();
                } else {
                    test::ctrl_z(h);
                }
                ASSERT_TRUE(rest(h));
                const int depth = test::g(h).last_action.depth();
                const test::Picture now = test::picture(h.world());
                ASSERT_LE(depth, restart ? 0 : 1);
                const test::Picture& expected = depth == 0 ? start : after;
                ASSERT_TRUE(now == expected) << test::difference(now, expected);
            }
        }
    }
}

// Two rewinds in a row, the second at any frame of the first one's sweep: each undo that
// is granted takes back one record, and the board is the one that stood before it.
TEST(RewindTiming, ASecondRewindDuringTheFirstsSweepTakesBackAtMostOneMore) {
    test::Harness h = first_level();
    ASSERT_TRUE(rest(h));
    std::map<int, test::Picture> at_depth{{0, test::picture(h.world())}};
    slide(h);
    ASSERT_TRUE(rest(h));
    at_depth[1] = test::picture(h.world());
    test::flick(h, Colour::green, -1, 0);
    ASSERT_TRUE(rest(h));
    ASSERT_EQ(test::g(h).last_action.depth(), 2);
    at_depth[2] = test::picture(h.world());
    const engine::WorldState two_moves = h.world().snapshot();
    for (int k = 0; k <= 20; ++k) {
        SCOPED_TRACE("second rewind at frame " + std::to_string(k));
        h.world().restore(two_moves);
        test::ctrl_z(h);
        h.run(k);
        test::ctrl_z(h);
        ASSERT_TRUE(rest(h));
        const int depth = test::g(h).last_action.depth();
        ASSERT_LE(depth, 1);
        const test::Picture now = test::picture(h.world());
        ASSERT_TRUE(now == at_depth.at(depth)) << test::difference(now, at_depth.at(depth));
    }
}

} // namespace
