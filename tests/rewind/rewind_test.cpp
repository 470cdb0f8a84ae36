#include "game/board/board_types.hpp"
#include "game/bumpers/bumpers.hpp"
#include "game/elements/chains.hpp"
#include "game/elements/doors.hpp"
#include "game/elements/ink.hpp"
#include "game/elements/orbs.hpp"
#include "game/rewind/rewind.hpp"
#include "game/summons/effects.hpp"
#include "tests/rewind/picture.hpp"
#include "tests/support/board.hpp"
#include "tests/support/flick.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using game::BumperKind;
using game::Colour;
using test::g;

constexpr double tile = 64;

game::ActionLog& log_of(test::Harness& h) {
    return g(h).last_action;
}

std::vector<std::string> names_at(test::Harness& h, double x, double y) {
    std::vector<std::string> names;
    for (const engine::Instance* i : h.world().all_instances()) {
        if (!i->destroyed() && i->x == x && i->y == y && test::board_element(i->type_info().name)) {
            names.push_back(i->type_info().name);
        }
    }
    return names;
}

// ---- Recolours: what a slide's repaint triplet or a paint record names is put back.

TEST(Rewind, RecoloursPutTheOldElementBackInPlaceOfTheNewOne) {
    struct Case {
        const char* now;    // what stands there after the repaint
        const char* before; // what the undo must bring back
        int effect;         // the slide's triplet
        int kind, former;   // the same repaint as a paint record
    };
    const Case cases[] = {
        {"obj_bumper_blue_bot", "obj_bumper_green_bot", 5, 4, 2},
        {"obj_bumper_red_top", "obj_bumper_grey_top", 13, 3, 5},
        {"obj_bumper_yellow_side", "obj_bumper_blue_side", 16, 5, 3},
        {"obj_chains_green", "obj_chains_red", 19, 1, 1},
        {"obj_door_red", "obj_door_yellow", 27, 2, 4},
        {"obj_orb_blue_on", "obj_orb_green_on", 35, 7, 2},
        // Switched since the repaint: the undo takes whichever state stands there now.
        {"obj_orb_blue_on", "obj_orb_red_off", 39, 7, 6},
        {"obj_orb_green_off", "obj_orb_grey_off", 43, 7, 10},
        {"obj_orb_yellow_button", "obj_orb_red_button", 44, 8, 1},
    };
    const double x = 11 * tile;
    const double y = 5 * tile;
    for (const Case& c : cases) {
        for (const bool as_paint : {false, true}) {
            SCOPED_TRACE(std::string(c.now) + (as_paint ? " by a paint record" : " in a slide"));
            test::Harness h = test::board({"####################", "###R...............#"});
            engine::World& w = h.world();
            w.create(w.types().require(c.now), x, y);
            game::ActionLog& log = log_of(h);
            if (as_paint) {
                log.new_record(game::action_paint, static_cast<int>(x), static_cast<int>(y), c.kind,
                               c.former);
            } else {
                log.new_slide_record(game::action_dragon_red, 3 * 64, 64, 0);
                g(h).movesnumber = 1;
                log.append_triplet(c.effect, static_cast<int>(x), static_cast<int>(y));
            }
            game::script_rewind(w);
            EXPECT_EQ(names_at(h, x, y), std::vector<std::string>{c.before});
            EXPECT_EQ(log.last_action_index1, 0);
            EXPECT_EQ(log.cell(0, 3), 0);
            EXPECT_EQ(log.cell(0, 4), as_paint ? 0 : c.effect) << "a slide keeps its triplets";
            EXPECT_EQ(g(h).movesnumber, 0) << "a paint counts no move, a slide its one";
        }
    }
}

// A rune repainted and undone before its light and base have followed: all three show the
// old colour for good, in place, as a paint record and as a slide's triplet alike.
TEST(Rewind, ARuneRepaintIsTakenBackInPlaceWithItsLightAndBase) {
    for (const bool sliding : {false, true}) {
        SCOPED_TRACE(sliding ? "in a slide" : "by a paint record");
        game::LevelData level = test::board_level({"####################", "###2################",
                                                   "###R...............#", "###................#",
                                                   "###................#", "###................#"});
        level.placements.push_back({"obj_tp_red_left", 12, 3, 0, 12 * tile, 3 * tile});
        level.placements.push_back({"obj_tp_rune1_1", 12, 3, 1, 12 * tile, 3 * tile});
        level.placements.push_back({"obj_tp_red_bottom", 15, 4, 0, 15 * tile, 4 * tile});
        level.placements.push_back({"obj_tp_rune1_2", 15, 4, 1, 15 * tile, 4 * tile});
        test::Harness h = test::level_board(level);
        h.run(2);
        game::bottle_icon(h.world(), Colour::green)->fill();
        const test::Picture start = test::picture(h.world());
        if (sliding) {
            test::flick(h, Colour::red, 1, 0);
            h.run(5);
        }
        h.press(48 + 32, 288 + 32);
        h.run();
        h.release(12 * tile + 32, 3 * tile + 32);
        h.run();
        const game::ActionLog& log = log_of(h);
        ASSERT_EQ(log.cell(log.newest_row(), sliding ? 4 : 3),
                  sliding ? game::effect_rune : game::paint_kind_rune);
        game::script_rewind(h.world());
        h.run(10);
        EXPECT_EQ(test::picture(h.world()), start);
    }
}

// Repainted green to red and then red to blue in one slide: newest first, it ends green.
TEST(Rewind, TwoRepaintsInOneSlideAreUndoneNewestFirst) {
    test::Harness h = test::board({"####################", "###R...............#"});
    h.world().create(game::bumper_type(Colour::blue, BumperKind::bot), 11 * tile, 5 * tile);
    game::ActionLog& log = log_of(h);
    log.new_slide_record(game::action_dragon_red, 3 * 64, 64, 0);
    log.append_triplet(game::effect_of_family(game::effect_bumper_bot, 2), 11 * 64, 5 * 64);
    log.append_triplet(game::effect_of_family(game::effect_bumper_bot, 1), 11 * 64, 5 * 64);
    game::script_rewind(h.world());
    EXPECT_EQ(names_at(h, 11 * tile, 5 * tile), std::vector<std::string>{"obj_bumper_green_bot"});
    // Counted down to 0; the rest of the row is left for the next record to overwrite.
    EXPECT_EQ(log.row(0), (std::vector<int>{1, 192, 64, 0, 5, 704, 320, 4, 704, 320}));
}

// Each summon taken back: its board, HUD and flag as before, and the summon usable again.
TEST(Rewind, EachSummonIsTakenBack) {
    struct Case {
        const char* name;
        const char* bottles; // row 3: a red bottle walled in, or none
        bool red_ink;        // red ink collected before the summon
        void (*cast)(engine::World&);
    };
    const Case cases[] = {
        {"golem", "####################", false,
         [](engine::World& w) { game::place_golem(w, 10 * tile + 32, 2 * tile + 32, false); }},
        {"minotaur", "####################", false,
         [](engine::World& w) { game::strike_minotaur(w, 14 * tile + 32, tile + 32, false); }},
        {"salamander taking the bottle", "######1#############", false, game::salamander_grant},
        {"salamander making the icon", "####################", false, game::salamander_grant},
        {"salamander filling the icon", "######1#############", true, game::salamander_grant},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::Harness h = test::board(
            {"####################", "###R...............#", "###................#", c.bottles});
        h.world().create(game::chains_type(Colour::grey), 14 * tile, tile);
        g(h).minotaur_summoned = 0; // as in a level with chains
        if (c.red_ink) {
            h.world().first(h.world().types().require("obj_ink_bottle_red"))->destroy();
            game::bottle_icon(h.world(), Colour::red)->fill();
        }
        const test::Picture start = test::picture(h.world());
        c.cast(h.world());
        h.run(200); // the red ink flies to its icon
        ASSERT_EQ(log_of(h).cell(0, 0), game::action_summon);
        game::script_rewind(h.world());
        h.run(5);
        EXPECT_EQ(test::picture(h.world()), start);
    }
}

// ---- Slides played through: dragons, exits, bottles, chains.

// Red slides right from column 3 to its exit at column 9; blue waits below.
const std::vector<std::string> exit_row{"####################", "###R.....r#########",
                                        "###B.......#########", "####################"};

TEST(Rewind, AnExitIsTakenBackWhetherOrNotItsSplashHasCountedTheDragonOut) {
    for (const bool splash_done : {false, true}) {
        SCOPED_TRACE(splash_done ? "after the splash" : "while the splash plays");
        test::Harness h = test::board(exit_row);
        const test::Picture start = test::picture(h.world());
        test::flick(h, Colour::red, 1, 0);
        const engine::TypeId splash = game::board_types().splash[1];
        ASSERT_TRUE(h.run_until([&] { return h.world().exists(splash); }, 120));
        if (splash_done) {
            ASSERT_TRUE(h.run_until([&] { return !h.world().exists(splash); }, 120));
            ASSERT_EQ(h.world().counter(), 1);
        }
        game::script_rewind(h.world());
        EXPECT_FALSE(h.world().exists(splash));
        EXPECT_EQ(test::picture(h.world()), start);
        // Back in play: the parked dragon's disarmed press works again.
        test::flick(h, Colour::red, 1, 0);
        EXPECT_TRUE(test::settle(h));
        EXPECT_EQ(g(h).movesnumber, 1);
        EXPECT_EQ(test::dragon(h, Colour::red).exitting, 1);
    }
}

TEST(Rewind, ABottleComesBackWithItsSparkleStillFlyingOrItsInkTakenBack) {
    for (const bool arrived : {false, true}) {
        SCOPED_TRACE(arrived ? "ink arrived" : "sparkle flying");
        test::Harness h = test::board({"####################", "###R..1.....########"});
        const test::Picture start = test::picture(h.world());
        test::flick(h, Colour::red, 1, 0);
        const engine::TypeId sparkle = h.world().types().require("obj_sparkle_red");
        ASSERT_TRUE(h.run_until([&] { return h.world().exists(sparkle); }, 60));
        if (arrived) {
            ASSERT_TRUE(h.run_until([&] { return !h.world().exists(sparkle); }, 200));
            ASSERT_EQ(g(h).red_ink, 1);
        }
        game::script_rewind(h.world());
        EXPECT_FALSE(h.world().exists(sparkle));
        h.run(200); // nothing left on its way to fill the icon
        EXPECT_EQ(test::picture(h.world()), start);
    }
}

// Two red bottles taken in two slides: undoing the later keeps the earlier one's ink.
TEST(Rewind, TheOtherBottleOfAColourKeepsItsInk) {
    test::Harness h = test::board({"####################", "###R..1...##########",
                                   "#########1##########", "####################"});
    test::flick(h, Colour::red, 1, 0);
    ASSERT_TRUE(test::settle(h));
    test::flick(h, Colour::red, 0, 1);
    ASSERT_TRUE(test::settle(h));
    ASSERT_EQ(h.world().count(h.world().types().require("obj_ink_bottle_red")), 0);
    h.run(200);
    game::script_rewind(h.world());
    h.run(200);
    EXPECT_EQ(g(h).red_ink, 1);
    EXPECT_EQ(game::bottle_icon(h.world(), Colour::red)->sprite_index,
              engine::sprite_id("spr_bottle_red"));
    EXPECT_EQ(names_at(h, 9 * tile, 2 * tile), std::vector<std::string>{"obj_ink_bottle_red"});
}

TEST(Rewind, BrokenChainsAllComeBackAndTheirBurstsEnd) {
    test::Harness h = test::board({"####################", "###R...........#####"});
    h.world().create(game::chains_type(Colour::red), 8 * tile, tile);
    h.world().create(game::chains_type(Colour::red), 11 * tile, tile);
    const test::Picture start = test::picture(h.world());
    test::flick(h, Colour::red, 1, 0);
    const engine::TypeId burst = game::chains_break_type(Colour::red);
    ASSERT_TRUE(h.run_until([&] { return h.world().count(burst) == 2; }, 60));
    ASSERT_EQ(log_of(h).cell(0, 3), 2);
    game::script_rewind(h.world());
    EXPECT_FALSE(h.world().exists(burst));
    EXPECT_EQ(test::picture(h.world()), start);
}

// ---- While a move is under way.

TEST(Rewind, ASlideUndoneWhileItRunsStopsTheDragonOnItsStartTile) {
    test::Harness h = test::board({"####################", "###R...............#"});
    test::flick(h, Colour::red, 1, 0);
    h.run(12);
    ASSERT_GT(test::dragon(h, Colour::red).speed, 0);
    game::script_rewind(h.world());
    const game::Dragon& d = test::dragon(h, Colour::red);
    EXPECT_EQ(d.speed, 0);
    EXPECT_EQ(g(h).red_movement, 0);
    EXPECT_EQ(g(h).movesnumber, 0);
    h.run(30);
    EXPECT_EQ(d.x, 3 * tile);
    EXPECT_EQ(d.y, tile);
}

// An undo landing in the dragon's next wind-up (or while it is held) ends that move: its
// timers would otherwise start a slide with no movement code from the old tile.
TEST(Rewind, AnUndoDuringAWindUpOrAPressEndsThatMoveToo) {
    for (const bool released : {false, true}) {
        SCOPED_TRACE(released ? "winding up" : "held");
        test::Harness h = test::board({"####################", "###R...............#"});
        test::flick(h, Colour::red, 1, 0);
        ASSERT_TRUE(test::settle(h));
        game::Dragon& d = test::dragon(h, Colour::red);
        h.press(d.x + 32, d.y + 32);
        h.run();
        if (released) {
            h.release(d.x - 96, d.y + 32);
            h.run();
            ASSERT_EQ(g(h).red_movement, 2);
        }
        game::script_rewind(h.world());
        EXPECT_FALSE(h.world().exists(game::board_types().select_arrows));
        h.release(d.x + 160, d.y + 32); // a press still waiting would take this
        h.run(40);
        EXPECT_EQ(d.x, 3 * tile);
        EXPECT_EQ(d.speed, 0);
        EXPECT_EQ(g(h).movesnumber, 0);
        EXPECT_EQ(log_of(h).last_action_index1, 0);
    }
}

// Blue slides right into blue chains beside a bumper, which wait two frames before they
// break; an undo inside the wait leaves them whole and logs nothing anywhere.
TEST(Rewind, AnUndoInsideTheChainsDelayedBreakLeavesThemWhole) {
    test::Harness h = test::board({"####################", "####################",
                                   "#B...............###", "####################"});
    h.world().create(game::bumper_type(Colour::blue, BumperKind::bot), 9 * tile, 2 * tile);
    auto& chains =
        h.world().create_as<game::Chains>(game::chains_type(Colour::blue), 10 * tile, 2 * tile);
    test::flick(h, Colour::blue, 1, 0);
    ASSERT_TRUE(h.run_until([&] { return chains.breaking == 1; }, 60));
    game::script_rewind(h.world());
    h.run(5);
    EXPECT_EQ(names_at(h, 10 * tile, 2 * tile), std::vector<std::string>{"obj_chains_blue"});
    EXPECT_FALSE(h.world().exists(game::chains_break_type(Colour::blue)));
    EXPECT_EQ(log_of(h).cell(0, 3), 0);
    EXPECT_EQ(test::dragon(h, Colour::blue).x, tile);
}

// A bumper repainted under its own standing dragon launches it. Undone before the new
// bumper's push, the window that counts that dragon as moving closes with it.
TEST(Rewind, AnUndoneLaunchLeavesTheBoardPressable) {
    for (const int wait : {0, 3}) { // the recolour still to come, or done and the push not yet
        SCOPED_TRACE(wait);
        test::Harness h = test::board({"####################", "###2################",
                                       "###........R.......#", "###................#"});
        game::bottle_icon(h.world(), Colour::green)->fill();
        const engine::Instance& own =
            h.world().create(game::bumper_type(Colour::red, BumperKind::bot), 11 * tile, 2 * tile);
        h.run();
        h.press(48 + 32, 288 + 32);
        h.run();
        h.release(own.x + 32, own.y);
        h.run();
        ASSERT_EQ(g(h).bumper_launch, 1);
        ASSERT_EQ(log_of(h).cell(0, 0), game::action_dragon_red);
        h.run(wait);
        game::script_rewind(h.world());
        EXPECT_EQ(g(h).bumper_launch, 0);
        EXPECT_EQ(g(h).movesnumber, 0);
        h.run(10);
        EXPECT_EQ(names_at(h, 11 * tile, 2 * tile),
                  (std::vector<std::string>{"obj_dragon_red", "obj_bumper_red_bot"}));
        test::flick(h, Colour::red, -1, 0);
        EXPECT_EQ(g(h).red_movement, 2) << "presses are taken again";
    }
}

// Red slides up into a grey top bumper under a wall and stays pinned there, bumped up
// again and again. Undoing its next slide, to the right, brings back its upward heading
// too: with the slide's heading the bumper's reversal would send it off to the left.
TEST(Rewind, ADragonComesBackWithItsHeadingBeforeTheSlide) {
    test::Harness h =
        test::board({"####################", "####################", "####################",
                     "###.............####", "###.#.##############", "###.#.##############",
                     "#####R##############", "####################"});
    h.world().create(game::bumper_type(Colour::grey, BumperKind::top), 5 * tile, 4 * tile);
    test::flick(h, Colour::red, 0, -1);
    ASSERT_TRUE(test::settle(h));
    ASSERT_EQ(test::dragon(h, Colour::red).y, 3 * tile);
    const test::Picture pinned = test::picture(h.world());
    test::flick(h, Colour::red, 1, 0);
    ASSERT_TRUE(test::settle(h));
    ASSERT_NE(test::dragon(h, Colour::red).x, 5 * tile);
    game::script_rewind(h.world());
    h.run(60);
    EXPECT_EQ(test::picture(h.world()), pinned);
}

// Red slides down into a grey bottom bumper and stays pinned on blue. Blue slides away:
// the bumper sets red off, which is red's own slide (a move, and the bottle it takes is
// on its record, not blue's), set off by blue's. One rewind takes both back; undone alone,
// red's fall would only start again.
TEST(Rewind, ADragonABumperSetsOffIsItsOwnSlideAndGoesBackWithItsCause) {
    test::Harness h =
        test::board({"####################", "##########R#########", "##########.#########",
                     "##########.#########", "###.......B........#", "##########1#########",
                     "##########.#########", "####################"});
    h.world().create(game::bumper_type(Colour::grey, BumperKind::bot), 10 * tile, 3 * tile);
    test::flick(h, Colour::red, 0, 1);
    ASSERT_TRUE(test::settle(h));
    ASSERT_EQ(test::dragon(h, Colour::red).y, 3 * tile);
    const test::Picture pinned = test::picture(h.world());
    test::flick(h, Colour::blue, 1, 0);
    ASSERT_TRUE(test::settle(h));
    game::ActionLog& log = log_of(h);
    ASSERT_EQ(log.depth(), 3);
    EXPECT_EQ(g(h).movesnumber, 3);
    EXPECT_EQ(test::dragon(h, Colour::red).y, 6 * tile);
    EXPECT_EQ(log.cell(1, 0), game::action_dragon_blue);
    EXPECT_EQ(log.cell(1, 3), 0);
    EXPECT_EQ(log.row(2), (std::vector<int>{1, 640, 192, 1, 1, 640, 320}));
    EXPECT_TRUE(log.follows(2));
    ASSERT_TRUE(test::rewind_once(h));
    EXPECT_EQ(log.depth(), 1);
    h.run(60);
    EXPECT_EQ(test::picture(h.world()), pinned);
}

// ---- The log.

TEST(Rewind, NothingToUndoAndRecordsWithoutAnUndo) {
    test::Harness h = test::board({"####################", "###R...............#"});
    game::ActionLog& log = log_of(h);
    game::script_rewind(h.world());
    EXPECT_EQ(log.last_action_index1, 0) << "no undo below the floor";
    log.new_record(0, 0, 0);
    log.new_record(9, 0, 0);
    game::script_rewind(h.world());
    game::script_rewind(h.world());
    EXPECT_EQ(log.last_action_index1, 0) << "only the cursor steps back";
    EXPECT_EQ(test::dragon(h, Colour::red).x, 3 * tile);
}

// After the ring wraps only 98 records can be undone, and the last undo finds the floor.
TEST(Rewind, AcrossTheWrapOnly98RecordsAreUndone) {
    test::Harness h = test::board({"####################", "###R.###############"});
    for (int i = 0; i < 99; ++i) {
        test::flick(h, Colour::red, i % 2 == 0 ? 1 : -1, 0);
        ASSERT_TRUE(test::settle(h));
        h.run(5);
    }
    game::ActionLog& log = log_of(h);
    ASSERT_EQ(g(h).movesnumber, 99);
    ASSERT_EQ(log.last_action_index_over99, 1);
    ASSERT_EQ(log.depth(), 98);
    for (int i = 0; i < 100; ++i) {
        game::script_rewind(h.world());
    }
    EXPECT_EQ(log.last_action_index1, log.last_action_index2);
    EXPECT_EQ(log.last_action_index1, 1);
    EXPECT_EQ(g(h).movesnumber, 1) << "the first slide can no longer be undone";
    EXPECT_EQ(test::dragon(h, Colour::red).x, 4 * tile);
}

} // namespace
