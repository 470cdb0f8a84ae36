#include "engine/audio/fake_audio.hpp"
#include "game/board/board_types.hpp"
#include "game/bumpers/bumpers.hpp"
#include "game/elements/chains.hpp"
#include "game/elements/ink.hpp"
#include "game/game.hpp"
#include "tests/support/board.hpp"
#include "tests/support/flick.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using game::BumperKind;
using game::Colour;
using test::dragon;
using test::g;
using Call = engine::FakeAudio::Call;

constexpr double tile = 64;

// The chains by letter: red, green, blue, grey.
test::Harness board(const std::vector<std::string>& rows) {
    std::vector<engine::RoomDef> rooms{test::board_room(rows, 8, 10,
                                                        {{'C', "obj_chains_red"},
                                                         {'E', "obj_chains_green"},
                                                         {'D', "obj_chains_blue"},
                                                         {'K', "obj_chains_grey"}})};
    engine::RoomDef after;
    after.name = "after";
    rooms.push_back(after);
    test::Harness h(game::make_world_with_rooms(std::move(rooms), 1));
    h.world().start_room(0);
    return h;
}

bool settle(test::Harness& h) {
    return h.run_until([&] { return !g(h).any_dragon_moving(); }, 400);
}

game::Chains* chains_at(test::Harness& h, double x, double y) {
    for (const Colour c : game::all_colours) {
        if (engine::Instance* i = h.world().at_point(x + 32, y + 32, game::chains_type(c))) {
            return static_cast<game::Chains*>(i);
        }
    }
    return nullptr;
}

int count_breaks(test::Harness& h, Colour c) {
    return h.world().count(game::chains_break_type(c));
}

// The chains at column 7 of a corridor walled above and below; the dragon slides right
// from column 1 towards the wall at column 15.
TEST(Chains, OwnDragonBreaksThemOthersStopAsAtAWall) {
    struct Case {
        const char* name;
        char chains;
        char dragon;
        Colour colour;
        bool breaks;
        int stop_col;
    };
    const Case cases[] = {
        {"red breaks red", 'C', 'R', Colour::red, true, 14},
        {"green stops at red", 'C', 'G', Colour::green, false, 6},
        {"blue breaks blue", 'D', 'B', Colour::blue, true, 14},
        {"red stops at blue", 'D', 'R', Colour::red, false, 6},
        {"red stops at grey", 'K', 'R', Colour::red, false, 6},
        {"green stops at grey", 'K', 'G', Colour::green, false, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string row = "#..............#####";
        row[1] = c.dragon;
        row[7] = c.chains;
        test::Harness h = board({"####################", row, "####################"});
        engine::FakeAudio audio;
        h.world().set_audio(&audio);
        const game::Chains* before = chains_at(h, 7 * tile, tile);
        ASSERT_NE(before, nullptr);
        EXPECT_EQ(before->vertical, 1);
        EXPECT_EQ(before->double_check, 0);
        EXPECT_EQ(before->image_speed, 0);
        const Colour chains_colour = before->colour;

        flick(h, c.colour, 1, 0);
        ASSERT_TRUE(settle(h));
        EXPECT_EQ(std::lround(dragon(h, c.colour).x / tile), c.stop_col);
        EXPECT_EQ(g(h).movesnumber, 1); // breaking counts no move of its own
        EXPECT_EQ(chains_at(h, 7 * tile, tile) == nullptr, c.breaks);
        const auto& record = g(h).last_action.row(0);
        const int code = game::colour_code(c.colour);
        if (c.breaks) {
            // The slide record carries the triplet; no record of its own.
            EXPECT_EQ(record,
                      (std::vector<int>{code, 64, 64, 1, game::effect_chain_broken, 7 * 64, 64}));
            EXPECT_EQ(g(h).last_action.last_action_index1, 1);
            EXPECT_EQ(count_breaks(h, chains_colour), 0); // the animation has ended by now
        } else {
            EXPECT_EQ(record, (std::vector<int>{code, 64, 64, 0, 0, 0, 0}));
        }
    }
}

TEST(Chains, BreakAnimationTakesTheLookPlaysSixteenFramesAndSoundsOneFrameIn) {
    test::Harness h = board({
        "####################",
        "#R.....C..........##",
        "####################",
        "#.................##",
        "#..G....E.........##",
        "####################",
    });
    engine::FakeAudio audio;
    h.world().set_audio(&audio);
    EXPECT_EQ(chains_at(h, 8 * tile, 4 * tile)->vertical, 0);
    const auto sounds = [&] {
        int n = 0;
        for (const char* s : {"snd_chains_break1", "snd_chains_break2", "snd_chains_break3"}) {
            n += audio.count(Call::play, engine::sound_id(s));
        }
        return n;
    };
    flick(h, Colour::red, 1, 0);
    ASSERT_TRUE(h.run_until([&] { return count_breaks(h, Colour::red) == 1; }, 60));
    const engine::Instance& burst = *h.world().first(game::chains_break_type(Colour::red));
    EXPECT_EQ(burst.sprite_index, engine::sprite_id("spr_chains_red_break_v"));
    EXPECT_EQ(sounds(), 0);
    h.run();
    EXPECT_EQ(sounds(), 1);
    h.run(14);
    EXPECT_EQ(count_breaks(h, Colour::red), 1);
    h.run();
    EXPECT_EQ(count_breaks(h, Colour::red), 0);
    EXPECT_EQ(sounds(), 1);

    // Not walled above and below: the other look, for the chains and for their break.
    ASSERT_TRUE(settle(h));
    flick(h, Colour::green, 1, 0);
    ASSERT_TRUE(h.run_until([&] { return count_breaks(h, Colour::green) == 1; }, 60));
    EXPECT_EQ(h.world().first(game::chains_break_type(Colour::green))->sprite_index,
              engine::sprite_id("spr_chains_green_break_h"));
}

TEST(Chains, BreakSoundOdds) {
    test::Harness h = board({"####################", "#R................##", "##########"});
    engine::FakeAudio audio;
    h.world().set_audio(&audio);
    constexpr int n = 4000;
    for (int i = 0; i < n; ++i) {
        h.world().create(game::chains_break_type(Colour::grey), 5 * tile, 3 * tile);
        h.run();
    }
    h.run(2);
    const double expected[] = {0.33, 0.67 * 0.34, 0.67 * 0.66};
    const char* names[] = {"snd_chains_break1", "snd_chains_break2", "snd_chains_break3"};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(names[k]);
        const double share = audio.count(Call::play, engine::sound_id(names[k])) / double(n);
        EXPECT_NEAR(share, expected[k], 0.025);
    }
}

// ---- Bumpers beside the chains: the delayed break.

// Open room with a corridor tile at (9, 2) (walls above and below) and an open tile at
// (4, 3).
std::vector<std::string> open_room() {
    return {
        "####################", "#........#........##", "#.................##",
        "#........#........##", "#.................##", "####################",
    };
}

TEST(Chains, DoubleCheckWhereABumperBesideThemCanTurnTheDragon) {
    struct Case {
        const char* name;
        int col, row; // the chains
        BumperKind kind;
        int bcol, brow; // the bumper; -1 none
        int vertical;
        int double_check;
    };
    const Case cases[] = {
        {"walled, none", 9, 2, BumperKind::bot, -1, -1, 1, 0},
        {"walled, bottom bumper left", 9, 2, BumperKind::bot, 8, 2, 1, 1},
        {"walled, top bumper right", 9, 2, BumperKind::top, 10, 2, 1, 1},
        {"walled, side bumper above", 9, 2, BumperKind::side, 9, 1, 1, 0},
        {"open, side bumper above", 4, 3, BumperKind::side, 4, 2, 0, 1},
        {"open, side bumper below", 4, 3, BumperKind::side, 4, 4, 0, 1},
        {"open, bottom bumper left", 4, 3, BumperKind::bot, 3, 3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::Harness h = board(open_room());
        if (c.bcol >= 0) {
            h.world().create(game::bumper_type(Colour::grey, c.kind), c.bcol * tile, c.brow * tile);
        }
        for (const Colour colour : {Colour::blue, Colour::grey}) {
            auto& chains = h.world().create_as<game::Chains>(game::chains_type(colour),
                                                             c.col * tile, c.row * tile);
            EXPECT_EQ(chains.vertical, c.vertical);
            // Grey chains never break by contact: they need no check.
            EXPECT_EQ(chains.double_check, colour == Colour::grey ? 0 : c.double_check);
            chains.destroy();
        }
    }
}

// Blue slides right along a walled corridor into blue chains at column 10 with a bottom
// bumper at column 9, under their left neighbour tile.
struct Corridor {
    test::Harness h;
    game::Chains* chains;
};
Corridor corridor(Colour bumper, bool with_ink = false) {
    // With ink: a bottle of each paint walled in above, for full HUD icons.
    Corridor c{board({with_ink ? "#123################" : "####################",
                      "####################", "#B...............###", "####################"}),
               nullptr};
    for (const Colour k : {Colour::red, Colour::green, Colour::blue}) {
        if (game::BottleIcon* icon = game::bottle_icon(c.h.world(), k)) {
            icon->fill();
        }
    }
    c.h.world().create(game::bumper_type(bumper, BumperKind::bot), 9 * tile, 2 * tile);
    c.chains =
        &c.h.world().create_as<game::Chains>(game::chains_type(Colour::blue), 10 * tile, 2 * tile);
    EXPECT_EQ(c.chains->double_check, 1);
    return c;
}

TEST(Chains, DelayedBreakWaitsTwoFramesAndBreaksWhenTheDragonKeepsItsWay) {
    Corridor c = corridor(Colour::blue); // a blue bumper lets the blue dragon by
    flick(c.h, Colour::blue, 1, 0);
    ASSERT_TRUE(c.h.run_until([&] { return c.chains->breaking == 1; }, 60));
    EXPECT_EQ(c.chains->check, 0);
    c.h.run();
    ASSERT_NE(chains_at(c.h, 10 * tile, 2 * tile), nullptr);
    c.h.run();
    EXPECT_EQ(chains_at(c.h, 10 * tile, 2 * tile), nullptr);
    ASSERT_TRUE(settle(c.h));
    EXPECT_EQ(std::lround(dragon(c.h, Colour::blue).x / tile), 16);
    EXPECT_EQ(g(c.h).last_action.cell(0, 3), 1);
    EXPECT_EQ(g(c.h).last_action.cell(0, 4), game::effect_chain_broken);
}

TEST(Chains, DelayedBreakIsCancelledWhenABumperTurnsTheDragon) {
    Corridor c = corridor(Colour::red); // a red bumper turns the blue dragon
    flick(c.h, Colour::blue, 1, 0);
    bool waited = false;
    for (int i = 0; i < 200 && g(c.h).any_dragon_moving(); ++i) {
        c.h.run();
        waited = waited || (chains_at(c.h, 10 * tile, 2 * tile) != nullptr &&
                            chains_at(c.h, 10 * tile, 2 * tile)->breaking == 1);
    }
    EXPECT_TRUE(waited);
    const game::Chains* after = chains_at(c.h, 10 * tile, 2 * tile);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->breaking, 0);
    EXPECT_EQ(after->check, -1);
    EXPECT_EQ(g(c.h).last_action.cell(0, 3), 0);
}

// An undo inside the wait sends the dragon home with its direction unchanged: the chains
// must not break behind it, nor write their triplet onto whatever record is newest then.
TEST(Chains, DelayedBreakIsCancelledWhenTheDragonNoLongerTouchesThem) {
    Corridor c = corridor(Colour::blue);
    flick(c.h, Colour::blue, 1, 0);
    ASSERT_TRUE(c.h.run_until([&] { return c.chains->breaking == 1; }, 60));
    game::Dragon& d = dragon(c.h, Colour::blue);
    d.x = tile;
    d.y = 2 * tile;
    d.speed = 0;
    g(c.h).blue_movement = 0;
    c.h.run(3);
    const game::Chains* after = chains_at(c.h, 10 * tile, 2 * tile);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->breaking, 0);
    EXPECT_EQ(count_breaks(c.h, Colour::blue), 0);
    EXPECT_EQ(g(c.h).last_action.cell(0, 3), 0);
}

// The delayed break is decided after the frame's bumpers have acted, so mirror-image
// boards and either creation order come out alike. Blue slides along a walled corridor
// over a bumper's tile T into blue chains just past it; the bumper turns it into an
// opening off the corridor: down for a bottom bumper on T, up for a top bumper on the
// wall below T. Mirrored left to right (the dragon comes from the other side) and top
// to bottom (the other kind), at every run-up from 1 to 14 tiles.
TEST(Chains, DelayedBreakBesideABumperComesOutAlikeInEveryMirrorImage) {
    constexpr int n = 33;
    constexpr int t = 16; // T = (t, ty)
    constexpr int ty = 4;
    for (int distance = 1; distance <= 14; ++distance) {
        for (const int sx : {1, -1}) {     // 1: the dragon moves right
            for (const int sy : {1, -1}) { // 1: a bottom bumper, turning it down
                for (const bool bumper_first : {true, false}) {
                    SCOPED_TRACE("from " + std::to_string(distance) + " tiles, " +
                                 (sx == 1 ? "moving right, " : "moving left, ") +
                                 (sy == 1 ? "bottom bumper" : "top bumper") +
                                 (bumper_first ? ", bumper made first" : ", chains made first"));
                    std::vector<std::string> rows(2 * ty + 1, std::string(n, '#'));
                    rows[ty] = "#" + std::string(n - 2, '.') + "#";
                    for (int k = 1; k <= 3; ++k) {
                        rows[static_cast<std::size_t>(ty + sy * k)][t] = '.';
                    }
                    rows[ty][static_cast<std::size_t>(t - sx * distance)] = 'B';
                    // Placed with the room, in either order, so that the chains see the
                    // bumper at their creation.
                    engine::RoomDef room = test::board_room(rows);
                    const engine::Placement bumper{
                        game::coloured("obj_bumper_", Colour::grey, sy == 1 ? "_bot" : "_top"),
                        t * tile, (sy == 1 ? ty : ty + 1) * tile, nullptr};
                    const engine::Placement chains{"obj_chains_blue", (t + sx) * tile, ty * tile,
                                                   nullptr};
                    room.placements.push_back(bumper_first ? bumper : chains);
                    room.placements.push_back(bumper_first ? chains : bumper);
                    test::Harness h(game::make_world_with_rooms({room}, 1));
                    h.world().start_room(0);
                    ASSERT_EQ(chains_at(h, (t + sx) * tile, ty * tile)->double_check, 1);
                    flick(h, Colour::blue, sx, 0);
                    ASSERT_TRUE(settle(h));
                    // Turned before the chains' wait ran out: they stay whole.
                    EXPECT_NE(chains_at(h, (t + sx) * tile, ty * tile), nullptr);
                    const game::Dragon& blue = dragon(h, Colour::blue);
                    EXPECT_EQ(blue.x, t * tile);
                    EXPECT_EQ(blue.y, (ty + 3 * sy) * tile);
                    EXPECT_EQ(g(h).last_action.cell(0, 3), 0);
                }
            }
        }
    }
}

// ---- Paint.

constexpr double icon_cx = 48 + 32;
double icon_cy(Colour c) {
    return (c == Colour::red ? 288 : c == Colour::green ? 351 : 414) + 32;
}

void drop(test::Harness& h, Colour paint, double x, double y) {
    h.press(icon_cx, icon_cy(paint));
    h.run();
    h.release(x + 32, y + 32);
    h.run();
}

// Blue slides right into blue chains at column 12; grey chains out of its way; a bottle
// of each paint for the icons.
test::Harness paint_board() {
    test::Harness h = board({
        "####################",
        "###B........D.....##",
        "####################",
        "###.....K.........##",
        "######1.2.3.......##",
        "####################",
    });
    for (const Colour c : {Colour::red, Colour::green, Colour::blue}) {
        game::bottle_icon(h.world(), c)->fill();
    }
    return h;
}

TEST(Chains, PaintRecordWhileAllStandTripletWhileADragonSlides) {
    const int bx = 12 * 64;
    const int gx = 8 * 64;
    struct Case {
        const char* name;
        bool sliding;
        Colour paint;
        int x, y;
        std::vector<int> row;
        Colour becomes;
    };
    const Case cases[] = {
        {"still: red on blue", false, Colour::red, bx, 64, {5, bx, 64, 1, 3, 0, 0}, Colour::red},
        {"still: blue on grey",
         false,
         Colour::blue,
         gx,
         192,
         {5, gx, 192, 1, 5, 0, 0},
         Colour::blue},
        {"sliding: green on grey",
         true,
         Colour::green,
         gx,
         192,
         {3, 192, 64, 1, game::effect_chains + 4, gx, 192},
         Colour::green},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::Harness h = paint_board();
        if (c.sliding) {
            flick(h, Colour::blue, 1, 0);
            h.run(8);
        }
        drop(h, c.paint, c.x, c.y);
        const auto& row = g(h).last_action.row(0);
        EXPECT_EQ(std::vector<int>(row.begin(), row.begin() + 7), c.row);
        h.run(3);
        const game::Chains* now = chains_at(h, c.x, c.y);
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(now->colour, c.becomes);
        EXPECT_EQ(now->type(), game::chains_type(c.becomes));
    }
}

TEST(Chains, PaintedChainsBrokenInsideTheDelayLeaveNothing) {
    test::Harness h = paint_board();
    flick(h, Colour::blue, 1, 0);
    // Dropped just before the blue dragon reaches them: they break as blue chains.
    ASSERT_TRUE(h.run_until([&] { return dragon(h, Colour::blue).x >= 10 * tile; }, 60));
    drop(h, Colour::red, 12 * tile, tile);
    ASSERT_TRUE(settle(h));
    h.run(5);
    EXPECT_EQ(chains_at(h, 12 * tile, tile), nullptr);
    EXPECT_EQ(h.world().count(game::chains_type(Colour::red)), 0);
    // The paint's triplet and then the break's, on the slide record.
    const auto& log = g(h).last_action;
    EXPECT_EQ(log.cell(0, 3), 2);
    EXPECT_EQ(log.triplet(0, 1).effect, game::effect_chains + 2);
    EXPECT_EQ(log.triplet(0, 2).effect, game::effect_chain_broken);
}

// A paint released just before or during a delayed break's wait never closes the
// chains round their dragon: a drop during the wait is refused, and a recolour from an
// earlier drop that would land inside it waits for the break, which leaves nothing to
// recolour. Released `lead` frames before the frame the dragon first touches them.
TEST(Chains, PaintNeverClosesTheChainsRoundADragonWaitingToBreakThem) {
    int touch = 0; // frames from the flick to the first contact
    {
        Corridor c = corridor(Colour::blue); // a blue bumper lets the blue dragon by
        flick(c.h, Colour::blue, 1, 0);
        while (c.chains->breaking == 0 && touch < 60) {
            c.h.run();
            ++touch;
        }
    }
    for (int lead = 2; lead >= -2; --lead) {
        SCOPED_TRACE(lead);
        Corridor c = corridor(Colour::blue, true);
        flick(c.h, Colour::blue, 1, 0);
        c.h.press(icon_cx, icon_cy(Colour::red));
        c.h.run();
        c.h.run(touch - lead - 2);
        c.h.release(10 * tile + 32, 2 * tile + 32);
        c.h.run();
        ASSERT_TRUE(settle(c.h));
        c.h.run(5);
        EXPECT_EQ(std::lround(dragon(c.h, Colour::blue).x / tile), 16);
        EXPECT_EQ(chains_at(c.h, 10 * tile, 2 * tile), nullptr);
        const auto& log = g(c.h).last_action;
        // The paint's triplet, unless refused inside the wait, then the break's.
        const int n = log.cell(0, 3);
        EXPECT_EQ(n, lead >= 0 ? 2 : 1);
        if (n == 2) {
            EXPECT_EQ(log.triplet(0, 1).effect, game::effect_chains + 2);
        }
        if (n >= 1) {
            EXPECT_EQ(log.triplet(0, n).effect, game::effect_chain_broken);
        }
    }
}

TEST(Chains, UndoOfABreakBringsTheChainsBackAndEndsTheirBurst) {
    test::Harness h =
        board({"####################", "#R.....C.......#####", "####################"});
    flick(h, Colour::red, 1, 0);
    ASSERT_TRUE(h.run_until([&] { return count_breaks(h, Colour::red) == 1; }, 60));
    game::undo_chain_broken(h.world(), Colour::red, 7 * 64, 64);
    EXPECT_EQ(count_breaks(h, Colour::red), 0);
    const game::Chains* back = chains_at(h, 7 * tile, tile);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->colour, Colour::red);
    EXPECT_EQ(back->vertical, 1);
}

} // namespace
