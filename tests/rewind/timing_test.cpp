#include "game/board/board_types.hpp"
#include "game/elements/chains.hpp"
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

void slide(test::Harness& h) {
    test::flick(h, Colour::green, 0, -1);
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
    test::Harness h = first_level();
    ASSERT_TRUE(rest(h));
    const engine::WorldState start_state = h.world().snapshot();
    std::map<int, test::Picture> at_depth{{0, test::picture(h.world())}};

    struct Case {
        const char* name;
        void (*first)(test::Harness&);
        int frames; // how far into it the second action may come
        int step;
        bool restart;
    };
    const Case cases[] = {{"undo during a slide", slide, 70, 1, false},
                          {"undo during the minotaur's cutscene", strike, 420, 7, false},
                          {"restart during a slide", slide, 70, 1, true},
                          {"restart during the minotaur's cutscene", strike, 420, 7, true}};
    for (const Case& c : cases) {
        h.world().restore(start_state);
        c.first(h);
        ASSERT_TRUE(rest(h));
        const test::Picture after = test::picture(h.world());
        for (int k = 0; k <= c.frames; k += c.step) {
            SCOPED_TRACE(std::string(c.name) + " at frame " + std::to_string(k));
            h.world().restore(start_state);
            c.first(h);
            h.run(k);
            if (c.restart) {
                h.world().restart_room();
            } else {
                test::ctrl_z(h);
            }
            ASSERT_TRUE(rest(h));
            const int depth = test::g(h).last_action.depth();
            const test::Picture now = test::picture(h.world());
            ASSERT_LE(depth, c.restart ? 0 : 1);
            const test::Picture& expected = depth == 0 ? at_depth.at(0) : after;
            ASSERT_TRUE(now == expected) << test::difference(now, expected);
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
