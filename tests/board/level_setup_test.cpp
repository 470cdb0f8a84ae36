/*
 * Builds small boards from text rows and checks the state that starting a level leaves behind: ink
 * icons, summon flags, move limits and tints, and then what a restart clears or keeps. The dragons
 * and exits are the same each time, and a case varies the row between them. Where a test needs
 * more than rows, board_level makes level data that can still be changed before level_board starts
 * it.
 */
#include "game/board/board_types.hpp"
#include "game/board/scenery.hpp"
#include "tests/support/board.hpp"

#include <gtest/gtest.h>
#include <map>

namespace {

using game::Colour;
using test::g;

// Four dragons above their exits, with what each case puts in the row between.
std::vector<std::string> rows_with(const std::string& between) {
    // Columns matter: red stands in column 1 with its exit two rows below, so whatever the middle
    // row holds in column 1 lies in red's path.
    return {"####################", "#R.G.B.Y...........#", between, "#r.g.b.y...........#",
            "####################"};
}

// Letters for the chain pieces, passed to board_level. The bottle digits 1 to 4 work without an
// entry here.
const std::map<char, std::string> elements{{'c', "obj_chains_grey"}, {'d', "obj_chains_red"}};

int count(test::Harness& h, const std::string& name) {
    return h.world().count(h.world().types().require(name));
}

TEST(LevelSetup, InkSlotsGoRedYellowGreenBlueWithOneIconAColourAndNoGaps) {
    struct Case {
        const char* row4;
        std::map<Colour, double> icon_y;
    };
    // Digits place bottles: 1 red, 2 green, 3 blue, 4 yellow. Slots start at 288 and lie 63 apart,
    // and a missing colour leaves no hole: with only red and blue on the board, blue sits at 351,
    // not 477. Two yellow bottles still make one icon.
    const Case cases[] = {
        {"#.1.........3......#", {{Colour::red, 288}, {Colour::blue, 351}}},
        {"#.1..2..3..4.......#",
         {{Colour::red, 288}, {Colour::yellow, 351}, {Colour::green, 414}, {Colour::blue, 477}}},
        {"#.4.......4..3.....#", {{Colour::yellow, 288}, {Colour::blue, 351}}},
        {"#..................#", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row4);
        test::Harness h = test::board(rows_with(c.row4));
        for (const Colour colour : game::dragon_colours) {
            const std::string icon = game::coloured("obj_bottle_", colour, "_menu");
            // A colour left out of icon_y is an expectation too: it must have no icon.
            const auto want = c.icon_y.find(colour);
            ASSERT_EQ(count(h, icon), want == c.icon_y.end() ? 0 : 1) << icon;
            if (want != c.icon_y.end()) {
                const engine::Instance& i = *h.world().first(h.world().types().require(icon));
                EXPECT_EQ(i.x, 48);
                EXPECT_EQ(i.y, want->second) << icon;
            }
        }
    }
}

TEST(LevelSetup, TheMinotaurIsReadyOnlyWhereThereAreChainsGreyIncluded) {
    struct Case {
        const char* row4;
        int minotaur;
    };
    // -1 stands for a board without chains, 0 for a minotaur that is ready and not yet used.
    for (const Case& c : {Case{"#..................#", -1}, Case{"#.........c........#", 0},
                          Case{"#.........d........#", 0}}) {
        SCOPED_TRACE(c.row4);
        test::Harness h = test::level_board(test::board_level(rows_with(c.row4), 8, 10, elements));
        EXPECT_EQ(g(h).minotaur_summoned, c.minotaur);
        EXPECT_EQ(g(h).golem_summoned, 0);
        EXPECT_EQ(g(h).salamander_summoned, 0);
    }
}

TEST(LevelSetup, TheStartCodeSetsLimitsNumberAndTints) {
    game::LevelData level = test::board_level(rows_with("#..................#"), 30, 34);
    level.level = 3;
    level.wall_tint = 0xFFCC99;
    level.floor_tint = 0x8F8F55;
    test::Harness h = test::level_board(level);
    EXPECT_EQ(g(h).moves_gold, 30);
    EXPECT_EQ(g(h).moves_silver, 34);
    EXPECT_EQ(g(h).current_level, 3);
    // On a board without walls the loop would compare nothing, so the count proves that the tint
    // was checked at least once.
    int walls = 0;
    h.world().for_each(game::board_types().wall, [&](engine::Instance& wall) {
        EXPECT_EQ(wall.image_blend, engine::Colour::rgb(0xFFCC99));
        ++walls;
    });
    EXPECT_GT(walls, 0);
    ASSERT_EQ(count(h, "obj_floor_tint"), 1);
    EXPECT_EQ(
        dynamic_cast<game::FloorTint*>(h.world().first(h.world().types().require("obj_floor_tint")))
            ->tint_color,
        engine::Colour::rgb(0x8F8F55));

    // Untinted levels leave walls white and lay no wash.
    test::Harness plain = test::board(rows_with("#..................#"));
    plain.world().for_each(game::board_types().wall, [&](engine::Instance& wall) {
        EXPECT_EQ(wall.image_blend, engine::white);
    });
    EXPECT_EQ(count(plain, "obj_floor_tint"), 0);
}

TEST(LevelSetup, ARestartResetsTheLevelButNotTheRunsState) {
    test::Harness h =
        test::level_board(test::board_level(rows_with("#1........c........#"), 8, 10, elements));
    engine::World& w = h.world();
    EXPECT_EQ(g(h).first_start, 0);
    EXPECT_EQ(count(h, "obj_help_pointer"), 1); // the first level of the run
    EXPECT_EQ(w.counter(), 4);

    // Red takes its bottle on its way out (one move, a record), then everything a level
    // can set is set.
    engine::Instance& red = *w.first(game::board_types().dragon_of(Colour::red));
    h.press(red.x + 32, red.y + 32);
    h.run();
    h.release(red.x + 32, red.y + 200);
    // Red slides over the bottle and into its exit, so its ink becomes 1 and the counter falls
    // from 4 to 3. Waiting for both means the slide is done before the restart.
    ASSERT_TRUE(h.run_until([&] { return g(h).red_ink == 1 && w.counter() == 3; }, 200));
    EXPECT_EQ(g(h).movesnumber, 1);
    EXPECT_TRUE(g(h).last_action.can_undo());
    // Each field gets a value other than the one expected after a restart, so a reset that misses
    // one shows up.
    g(h).red_paint = 1;
    g(h).golem_summoned = 1;
    g(h).minotaur_summoned = 1;
    g(h).salamander_summoned = 1;
    g(h).idlemode = 1;
    g(h).colorblind = 1;
    g(h).level_result[1] = 2;

    w.restart_room();
    h.run();
    EXPECT_EQ(g(h).movesnumber, 0);
    EXPECT_FALSE(g(h).last_action.can_undo());
    EXPECT_EQ(g(h).last_action.last_action_index1, 0);
    EXPECT_EQ(g(h).red_ink, 0);
    EXPECT_EQ(g(h).red_paint, 0);
    EXPECT_EQ(g(h).golem_summoned, 0);
    // 0 and not -1, because the middle row holds a grey chain.
    EXPECT_EQ(g(h).minotaur_summoned, 0);
    EXPECT_EQ(g(h).salamander_summoned, 0);
    EXPECT_EQ(g(h).idlemode, 0);
    EXPECT_EQ(w.counter(), 4);
    EXPECT_EQ(count(h, "obj_ink_bottle_red"), 1); // back on the board
    EXPECT_EQ(count(h, "obj_help_pointer"), 0);   // once a run
    // These two belong to the run, not the level, and must come through unchanged.
    EXPECT_EQ(g(h).colorblind, 1);
    EXPECT_EQ(g(h).level_result[1], 2);
}

} // namespace
