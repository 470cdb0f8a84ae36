/*
 * Plays the golem, the minotaur and the salamander on small drawn boards, then checks the board,
 * the per-level flags in the globals and the newest row of the action log. Some tests go through
 * input: aim() puts a pointer down with the cast on, and a queued press or release takes effect in
 * the next frame run. Others call place_golem, strike_minotaur or salamander_grant directly and
 * skip the pointer, or start from the magic button and its circle. A paused board's elements are
 * not found by type, so they are counted after through_cutscene() or before open_circle().
 */
#include "engine/audio/fake_audio.hpp"
#include "game/board/board_types.hpp"
#include "game/elements/chains.hpp"
#include "game/elements/ink.hpp"
#include "game/elements/orbs.hpp"
#include "game/summons/effects.hpp"
#include "game/summons/magic.hpp"
#include "tests/support/board.hpp"
#include "tests/support/flick.hpp"

#include <gtest/gtest.h>

namespace {

using game::Colour;
using test::g;

constexpr double tile = 64;

// Looked up before the standard legend of board_level, which still serves characters absent here.
// A character in neither makes its at() throw; '.' is skipped before any lookup.
const std::map<char, std::string> legend{
    {'C', "obj_chains_red"},     {'E', "obj_chains_green"},    {'D', "obj_chains_blue"},
    {'F', "obj_chains_yellow"},  {'K', "obj_chains_grey"},     {'o', "obj_orb_red_on"},
    {'q', "obj_orb_red_button"}, {'k', "obj_orb_grey_on"},     {'n', "obj_orb_grey_button"},
    {'#', "obj_wall"},           {'R', "obj_dragon_red"},      {'G', "obj_dragon_green"},
    {'B', "obj_dragon_blue"},    {'Y', "obj_dragon_yellow"},   {'r', "obj_exit_red"},
    {'1', "obj_ink_bottle_red"}, {'3', "obj_ink_bottle_blue"}, {'4', "obj_ink_bottle_yellow"}};

// One frame has already run when the harness comes back. The world lives on the heap behind the
// harness, so returning the harness by value does not move the world itself.
test::Harness make(const std::vector<std::string>& rows) {
    std::vector<engine::RoomDef> rooms{test::board_room(rows, 8, 10, legend)};
    test::Harness h(game::make_world_with_rooms(std::move(rooms), 1));
    h.world().start_room(0);
    h.run();
    return h;
}

int count(test::Harness& h, const char* name) {
    return h.world().count(h.world().types().require(name));
}

// The row belongs to the log inside h's world, so the reference must not outlive h, nor be relied
// on once the log has changed.
const std::vector<int>& newest(test::Harness& h) {
    const game::ActionLog& log = g(h).last_action;
    return log.row(log.newest_row());
}

// The braces pick the iterator-range constructor, since iterators do not convert to int. The row
// must hold at least base_columns entries; later columns, such as those of the salamander, are
// left out of the comparison.
std::vector<int> base_columns(const std::vector<int>& row) {
    return {row.begin(), row.begin() + game::ActionLog::base_columns};
}

// The pointer's burst where it acted.
std::size_t blob_particles(test::Harness& h) {
    return h.world().particles().particle_count(g(h).BlobParticles);
}

// A summon chosen in the circle: its pointer waits and the cast is on.
void aim(test::Harness& h, const char* pointer) {
    // Where the pointer is made does not matter to the tests: the position of the press or release
    // that follows decides the cell.
    h.world().create(h.world().types().require(pointer), 500, 300);
    g(h).summon_casting = 1;
}

// Until a cutscene the hit may have started has run out.
void through_cutscene(test::Harness& h) {
    // With nothing paused this returns without running a frame, as run_until checks first. A
    // failed ASSERT here leaves only this helper, and the calling test goes on.
    ASSERT_TRUE(h.run_until([&] { return g(h).paused == 0; }, 600));
}

// Dragon at column 4, bottle at 10 and exit at 16, all in row 2; a lone wall at column 11, row 3.
// The 11 rows make 704 pixels, so the room keeps the screen's height of 720.
const std::vector<std::string> open_room = {
    "####################", "#..................#", "#...R.....1.....r..#", "#..........#.......#",
    "#..................#", "#..................#", "#..................#", "#..................#",
    "#..................#", "#..................#", "####################"};

TEST(Golem, AReleaseOnAFreeCellPlacesTheWallWithItsRecord) {
    test::Harness h = make(open_room);
    engine::FakeAudio audio;
    h.world().set_audio(&audio);
    aim(h, "obj_summon_g_pointer");
    // Point (458, 370) lies in column 7, row 5, so the wall must snap to that cell's corner, (448,
    // 320).
    h.release(7 * tile + 10, 5 * tile + 50);
    h.run();
    // The splash is heard at once; it is seen after the cutscene, frozen with the board.
    EXPECT_EQ(audio.count(engine::FakeAudio::Call::play, engine::sound_id("snd_dragon_exit")), 1);
    EXPECT_EQ(g(h).summon_casting, 0);
    EXPECT_EQ(g(h).golem_summoned, 1);
    EXPECT_EQ(g(h).movesnumber, 0);
    // The three summons share the 6 in column 0 and differ in column 3: 4 here, 1 for the
    // minotaur, 7 for the salamander. Unlike the other two, the golem does not log its cell in
    // columns 1 and 2.
    EXPECT_EQ(base_columns(newest(h)), (std::vector<int>{6, 1, 0, 4, 0, 0, 0}));
    EXPECT_EQ(g(h).last_action.last_action_index1, 1);
    EXPECT_EQ(blob_particles(h), 1u);
    through_cutscene(h);
    const engine::Instance* wall = h.world().first(h.world().types().require("obj_golem_wall"));
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->x, 7 * tile);
    EXPECT_EQ(wall->y, 5 * tile);
    EXPECT_EQ(count(h, "obj_summon_g_pointer"), 0);
    EXPECT_EQ(count(h, "obj_purple_splash"), 1);
    // The fake is declared after h and so is destroyed before it; detaching it keeps the world
    // from holding a dead pointer.
    h.world().set_audio(nullptr);
    // The wall is a cell like any other element: a second golem could not stand on it.
    EXPECT_FALSE(game::golem_cell_free(h.world(), 7 * tile, 5 * tile));
}

// Whatever stands on the cell, or a point outside the bounds, cancels at no cost.
TEST(Golem, AReleaseOnAnOccupiedCellOrOutOfBoundsIsAFreeMiss) {
    struct Case {
        const char* what;
        double x, y;
    };
    // The first four points fall in occupied cells, near a corner, at the centre or on the last
    // pixel. The other four sit just past a bound: x must be at least 128 and below 1216, y at
    // least 64 and below 640. The HUD point is over drawn floor (column 1, row 5), so there it is
    // the bound that refuses.
    const Case cases[] = {
        {"wall", 11 * tile + 5, 3 * tile + 5},   {"dragon", 4 * tile + 32, 2 * tile + 32},
        {"bottle", 10 * tile + 1, 2 * tile + 1}, {"exit", 16 * tile + 63, 2 * tile + 63},
        {"HUD column", 127, 5 * tile},           {"top row", 5 * tile, 63},
        {"bottom strip", 5 * tile, 720 - 80},    {"right edge", 1280 - 64, 5 * tile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::Harness h = make(open_room);
        aim(h, "obj_summon_g_pointer");
        h.release(c.x, c.y);
        h.run();
        EXPECT_EQ(count(h, "obj_golem_wall"), 0);
        EXPECT_EQ(g(h).golem_summoned, 0);
        EXPECT_EQ(g(h).summon_casting, 0);
        // An index of 0 means that no row was logged, so a miss leaves nothing to undo.
        EXPECT_EQ(g(h).last_action.last_action_index1, 0);
        EXPECT_EQ(count(h, "obj_summon_g_pointer"), 0);
    }
    // Just inside the bounds the same free floor is taken.
    test::Harness h = make(open_room);
    aim(h, "obj_summon_g_pointer");
    // Point (128, 639) is the first x and the last y accepted; it falls in column 2, row 9.
    h.release(128, 720 - 81);
    h.run();
    EXPECT_EQ(g(h).golem_summoned, 1);
}

TEST(Golem, TheWallStopsEveryDragon) {
    for (const Colour c : game::dragon_colours) {
        SCOPED_TRACE(game::colour_name(c));
        std::vector<std::string> rows = {"####################", "#..................#",
                                         "####################"};
        // Needs the dragon colours to have the values 1 to 4 in the order red, green, blue,
        // yellow: blue is 3 and picks "RGBY"[2], a 'B'.
        rows[1][3] = "RGBY"[static_cast<int>(c) - 1];
        test::Harness h = make(rows);
        ASSERT_TRUE(game::place_golem(h.world(), 9 * tile + 1, tile + 1, false));
        test::flick(h, c, 1, 0);
        // The flick has already run two frames, one for the press and one for the release. Checked
        // before the release was handled, the condition would hold at once with the dragon still
        // at column 3.
        ASSERT_TRUE(h.run_until([&] { return !g(h).any_dragon_moving(); }, 300));
        // The wall fills column 9, so a dragon sliding right from column 3 comes to rest at column
        // 8, x 512.
        EXPECT_EQ(test::dragon(h, c).x, 8 * tile);
    }
}

// An orb button's cell is free for the golem, and the wall holds the button down: a
// coloured one as its dragon would, the grey one as nothing else can.
TEST(Golem, TheWallHoldsAnOrbButtonDown) {
    test::Harness h = make({"####################", "#...R.....q....o...#", "#..........n...k...#",
                            "####################"});
    ASSERT_TRUE(game::place_golem(h.world(), 10 * tile + 5, tile + 5, false));
    // place_golem accepts a second golem: the limit of one per level is kept by the icon in the
    // circle, not by this call.
    ASSERT_TRUE(game::place_golem(h.world(), 11 * tile + 5, 2 * tile + 5, false));
    h.run(3);
    EXPECT_EQ(count(h, "obj_orb_red_on"), 0);
    EXPECT_EQ(count(h, "obj_orb_red_off"), 1);
    EXPECT_EQ(count(h, "obj_orb_grey_on"), 0);
    EXPECT_EQ(count(h, "obj_orb_grey_off"), 1);
}

// One chain of each colour in row 1, at columns 3, 6, 9, 12 and 15, with the dragon below and
// beside the first.
const std::vector<std::string> chain_room = {"####################", "#..C..E..D..F..K...#",
                                             "#...R..............#", "####################"};

TEST(Minotaur, APressBreaksTheChainUnderItOfAnyColour) {
    const struct {
        Colour colour;
        int column;
    } cases[] = {{Colour::red, 3},
                 {Colour::green, 6},
                 {Colour::blue, 9},
                 {Colour::yellow, 12},
                 {Colour::grey, 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(game::colour_name(c.colour));
        test::Harness h = make(chain_room);
        ASSERT_EQ(g(h).minotaur_summoned, 0);
        aim(h, "obj_summon_m_pointer");
        // The minotaur acts on the press, where the golem waits for the release.
        h.press(c.column * tile + 40, tile + 20);
        h.run();
        EXPECT_EQ(g(h).summon_casting, 0);
        EXPECT_EQ(g(h).minotaur_summoned, 1);
        // Columns 1 and 2 hold the corner of the chain's cell, not the pressed point: a press at
        // (232, 84) on the red chain logs 192 and 64. Column 4 holds the colour code.
        EXPECT_EQ(base_columns(newest(h)),
                  (std::vector<int>{6, static_cast<int>(c.column * tile), static_cast<int>(tile), 1,
                                    game::colour_code(c.colour), 0, 0}));
        EXPECT_EQ(g(h).movesnumber, 0);
        EXPECT_EQ(blob_particles(h), 5u);
        h.release(c.column * tile + 40, tile + 20);
        through_cutscene(h);
        // Counted only now because a paused board would give 0 for a chain that still stands.
        EXPECT_EQ(h.world().count(game::chains_type(c.colour)), 0);
        // Shows that just the struck chain went: the grey one remains unless it was the target.
        EXPECT_EQ(h.world().count(game::chains_type(Colour::grey)),
                  c.colour == Colour::grey ? 0 : 1);
        EXPECT_EQ(count(h, "obj_summon_m_pointer"), 0);
    }
}

TEST(Minotaur, APressOffEveryChainIsAFreeMiss) {
    test::Harness h = make(chain_room);
    aim(h, "obj_summon_m_pointer");
    // Two pixels into column 4, the free cell right of the red chain, which ends at x 255.
    h.press(4 * tile + 2, tile + 2);
    h.run();
    EXPECT_EQ(g(h).summon_casting, 0);
    EXPECT_EQ(g(h).minotaur_summoned, 0);
    EXPECT_EQ(g(h).last_action.last_action_index1, 0);
    EXPECT_EQ(count(h, "obj_summon_m_pointer"), 0);
    EXPECT_EQ(h.world().count(game::chains_type(Colour::red)), 1);
}

// Red chains and grey chains on one tile: red comes first in the order.
TEST(Minotaur, OfTwoChainsUnderThePressTheEarlierColourBreaks) {
    std::vector<engine::RoomDef> rooms{test::board_room(chain_room, 8, 10, legend)};
    // A drawn cell holds one character and so one element; the second chain on the tile has to be
    // added to the placements by hand.
    rooms[0].placements.push_back({"obj_chains_grey", 3 * tile, tile, {}});
    test::Harness h(game::make_world_with_rooms(std::move(rooms), 1));
    h.world().start_room(0);
    h.run();
    EXPECT_TRUE(game::strike_minotaur(h.world(), 3 * tile + 5, tile + 5, false));
    EXPECT_EQ(newest(h)[4], game::colour_code(Colour::red));
    // Two, as chain_room already has a grey chain at column 15: neither it nor the one under the
    // red was broken.
    EXPECT_EQ(h.world().count(game::chains_type(Colour::grey)), 2);
}

// Held down from the press on the icon, the pointer strikes at once, where it is then.
TEST(Minotaur, AButtonStillDownStrikesInTheNextFrame) {
    test::Harness h = make(chain_room);
    // No release follows, so the button stays down through the next frames and the strike below
    // needs no new press. This point is below the four rows of the room, clear of the chains.
    h.press(600, 300);
    h.run();
    aim(h, "obj_summon_m_pointer");
    h.move(6 * tile + 10, tile + 10);
    h.run();
    EXPECT_EQ(g(h).minotaur_summoned, 1);
    EXPECT_EQ(newest(h)[4], game::colour_code(Colour::green));
}

TEST(Summons, WhileAPointerWaitsDragonsAndTheMagicButtonRefuse) {
    test::Harness h = make(open_room);
    aim(h, "obj_summon_g_pointer");
    h.move(4 * tile + 32, 2 * tile + 32);
    h.press(4 * tile + 32, 2 * tile + 32);
    h.run();
    EXPECT_EQ(count(h, "obj_select_arrows"), 0);
    h.run(10);
    // The tap also ends the golem's aim: its release at x 80 is left of the bound at 128, a free
    // miss.
    h.tap(80, 170); // the magic button
    h.run(10);
    EXPECT_EQ(count(h, "obj_summon_circle"), 0);
    EXPECT_EQ(g(h).paused, 0);
}

void open_circle(test::Harness& h) {
    // Lets the button's refusal lapse, which lasts five frames after a blocking condition such as
    // a cast has ended.
    h.run(10);
    h.tap(80, 170);
    // The click's own frame, the button's delay of 6, the circle's 10, and 20 in which the icons
    // appear and finish opening.
    h.run(1 + 6 + 10 + 20);
}

constexpr double golem_icon_x = 640 - 146, golem_icon_y = 360 - 54;

// The whole road: the circle, a press on the golem's icon dragged onto the board; a
// release while the icon still flies is not the pointer's, which waits for the next one.
// After the golem the icon is grey for the rest of the level.
TEST(Summons, TheGolemIsAimedFromTheCircleOncePerLevel) {
    // Release after 3 frames meets the icon in flight; after 12 the pointer is there and takes it.
    // The flight ends between the two, hence the test against 7 below.
    for (const int release_after : {3, 12}) {
        SCOPED_TRACE(release_after);
        test::Harness h = make(open_room);
        open_circle(h);
        h.press(golem_icon_x, golem_icon_y);
        h.run();
        h.move(6 * tile + 3, 6 * tile + 3);
        // One frame has run since the press, so release_after frames in all pass before the
        // release is queued.
        h.run(release_after - 1);
        h.release(6 * tile + 3, 6 * tile + 3);
        h.run();
        if (release_after < 7) {
            h.run(8);
            ASSERT_EQ(count(h, "obj_summon_g_pointer"), 1);
            EXPECT_EQ(g(h).golem_summoned, 0);
            // The early release was spent on nothing, so the waiting pointer needs a fresh one;
            // the tap supplies it.
            h.tap(6 * tile + 3, 6 * tile + 3);
            h.run();
        }
        EXPECT_EQ(g(h).golem_summoned, 1);
        EXPECT_EQ(g(h).last_action.last_action_index1, 1);
        through_cutscene(h);
        // The second circle can open only on a running board, so the cutscene must be over and the
        // board given time to settle.
        h.run(20);
        open_circle(h);
        auto* icon = static_cast<game::SummonIcon*>(
            h.world().first(h.world().types().require("obj_summon_g_icon")));
        ASSERT_NE(icon, nullptr);
        EXPECT_FALSE(icon->usable());
        h.tap(golem_icon_x, golem_icon_y);
        h.run(20);
        EXPECT_EQ(count(h, "obj_summon_g_pointer"), 0);
        EXPECT_EQ(g(h).summon_casting, 0);
    }
}

// Every level offers the golem and the salamander, and the minotaur where chains stand.
TEST(Summons, EveryLevelOffersTheSummonsThatApply) {
    for (const game::LevelData& level : game::definition().levels) {
        SCOPED_TRACE(level.room);
        test::Harness h(game::make_world_with_rooms(game::definition().rooms, 1));
        engine::World& w = h.world();
        w.start_room(level.room);
        bool chains = false;
        for (const Colour c : game::all_colours) {
            // Looked up before open_circle() pauses the board, when its chains can still be found.
            // Grey chains count too, as the minotaur breaks them as well.
            chains = chains || w.exists(game::chains_type(c));
        }
        open_circle(h);
        const struct {
            const char* icon;
            bool usable;
        } icons[] = {{"obj_summon_g_icon", true},
                     {"obj_summon_m_icon", chains},
                     {"obj_summon_sl_icon", true}};
        for (const auto& i : icons) {
            // A missing icon and one of another class both give null here, so the ASSERT catches
            // either.
            const auto* icon = dynamic_cast<game::SummonIcon*>(w.first(w.types().require(i.icon)));
            ASSERT_NE(icon, nullptr) << i.icon;
            EXPECT_EQ(icon->usable(), i.usable) << i.icon;
        }
    }
}

// Null when the level has no red icon. Looked up afresh at each use, since a grant can create the
// icon and an undo can remove it.
game::BottleIcon* red_icon(test::Harness& h) {
    return game::bottle_icon(h.world(), Colour::red);
}

// The three grants, each with what its undo must bring back.
TEST(Salamander, TheGrantTakesOneBottleFillsTheIconOrMakesOne) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        bool red_ink_before; // red ink collected before the summon
        int variant;
        int icon_y;
    };
    const Case cases[] = {
        {"two bottles on the board",
         {"####################", "#..1....1..........#", "#...R..............#",
          "####################"},
         false,
         game::salamander_took_bottle,
         288},
        {"a bottle left after one was collected",
         {"####################", "#..1...............#", "#...R..............#",
          "####################"},
         true,
         game::salamander_took_bottle,
         288},
        {"ink collected, no bottle left",
         {"####################", "#..1...............#", "#...R..............#",
          "####################"},
         true,
         game::salamander_filled_icon,
         288},
        {"no red ink in the level",
         {"####################", "#..4..3............#", "#...R..............#",
          "####################"},
         false,
         game::salamander_new_icon,
         288 + 63 * 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::Harness h = make(c.rows);
        engine::World& w = h.world();
        const engine::TypeId bottles = w.types().require("obj_ink_bottle_red");
        if (c.red_ink_before) {
            // Stands in for a dragon collecting a bottle: the ink is there without any bottle
            // leaving the board.
            red_icon(h)->fill();
        }
        // This case is drawn with a bottle so that the level starts with a red icon; the bottle
        // then goes. Drawn without one, it would be the new-icon case.
        if (c.variant == game::salamander_filled_icon) {
            w.first(bottles)->destroy();
        }
        // The counts below are taken after this frame, once the destroyed bottle is gone.
        h.run();
        const int bottles_before = w.count(bottles);
        // -1 marks a level without a red icon; the log row must carry the same value, so that undo
        // can tell removing the icon from restoring its arrivals.
        const int arrivals_before = red_icon(h) ? red_icon(h)->arrivals : -1;
        // Set by hand because the grant is called without the circle; the grant itself must clear
        // it.
        g(h).summon_casting = 1;
        game::salamander_grant(w);
        const std::vector<int>& row = newest(h);
        EXPECT_EQ(row[0], 6);
        EXPECT_EQ(row[3], 7);
        EXPECT_EQ(row[4], c.variant);
        EXPECT_EQ(row[game::salamander_red_ink_before], c.red_ink_before ? 1 : 0);
        EXPECT_EQ(row[game::salamander_icon_before], arrivals_before);
        EXPECT_EQ(g(h).salamander_summoned, 1);
        EXPECT_EQ(g(h).summon_casting, 0);
        EXPECT_EQ(g(h).red_ink, 1);
        EXPECT_EQ(g(h).movesnumber, 0);
        ASSERT_EQ(w.count(w.types().require("obj_bottle_red_menu")), 1);
        // Red alone stands at y 288. In the last case yellow and blue take the first two places,
        // so the new icon comes third, at 288 + 63 * 2 = 414.
        EXPECT_EQ(red_icon(h)->y, c.icon_y);
        // Only the bottle on record goes: the one placed last.
        EXPECT_EQ(w.count(bottles), std::max(0, bottles_before - 1));
        if (c.variant == game::salamander_took_bottle) {
            EXPECT_EQ(w.at_point(row[1] + 2, row[2] + 2, bottles), nullptr);
            // Bottles are placed from left to right, so of those at columns 3 and 8 the last is at
            // 8, x 512. With a single bottle it is the one at column 3, x 192.
            EXPECT_EQ(row[1], bottles_before == 2 ? 8 * tile : 3 * tile);
        }

        game::undo_summon(w, g(h).last_action.newest_row());
        EXPECT_EQ(g(h).salamander_summoned, 0);
        EXPECT_EQ(g(h).red_ink, c.red_ink_before ? 1 : 0);
        EXPECT_EQ(w.count(bottles), bottles_before);
        if (c.variant == game::salamander_new_icon) {
            EXPECT_EQ(red_icon(h), nullptr);
        } else {
            ASSERT_NE(red_icon(h), nullptr);
            EXPECT_EQ(red_icon(h)->arrivals, arrivals_before);
        }
    }
}

// Placed and taken back, the golem and the minotaur leave the board as it was.
TEST(Summons, UndoingTheGolemOrTheMinotaurPutsTheBoardBack) {
    test::Harness h = make(chain_room);
    engine::World& w = h.world();
    // Joins the summon and chain keys into one vector, so that two board states can be compared
    // with a single ==.
    const auto board = [&] {
        std::vector<std::int32_t> key;
        game::key_summons(w, key);
        game::key_chains(w, key);
        return key;
    };
    const std::vector<std::int32_t> before = board();
    ASSERT_TRUE(game::place_golem(w, 5 * tile + 1, 2 * tile + 1, false));
    ASSERT_TRUE(game::strike_minotaur(w, 15 * tile + 1, tile + 1, false));
    // Proves that the key reacts to the summons; without this, the final comparison could pass
    // with a key that never changes.
    EXPECT_NE(board(), before);
    game::undo_summon(w, g(h).last_action.newest_row());
    // Undo works on the row it is given and does not drop it from the log. Stepping the index back
    // makes the golem's row the newest; otherwise the minotaur's would be undone twice.
    g(h).last_action.script_last_action_index1_dec();
    game::undo_summon(w, g(h).last_action.newest_row());
    EXPECT_EQ(count(h, "obj_golem_wall"), 0);
    EXPECT_EQ(board(), before);
}

} // namespace
