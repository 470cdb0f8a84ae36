/*
 * Runs small boards frame by frame to check how coloured doors treat dragons and paint. Each test
 * builds its board with doors_board, starts a slide with flick or a repaint with drop, then looks
 * the door up by position with door_at. Results are read from the door's state, the sounds counted
 * by the fake audio and the newest row of the action log. That row matters because a repaint is
 * logged differently depending on whether a dragon is sliding.
 */
#include "engine/audio/fake_audio.hpp"
#include "game/board/board_types.hpp"
#include "game/elements/doors.hpp"
#include "game/elements/ink.hpp"
#include "tests/support/board.hpp"
#include "tests/support/flick.hpp"

#include <gtest/gtest.h>

namespace {

using game::Colour;
using test::dragon;
using test::flick;
using test::g;
using Call = engine::FakeAudio::Call;

// Red door 'd', grey door 'q'; green and blue bottles out of every dragon's way give
// the green (288) and blue (351) icons.
const std::vector<std::string> corridors = {
    "####################", "###R..d..........###", "###B..d..........###",
    "###Y..q..........###", "######2.3.......####", "####################",
};
// Red can stop on its door: a wall stands right behind it.
const std::vector<std::string> dead_end = {
    "####################", "###R..d#.........###", "###..............###",
    "######2.3.......####", "####################",
};
// Column 6, where the doors stand in both layouts, so tests pick a door by its row alone: y is 64
// for the first corridor and 3 * 64 for the grey door.
constexpr double door_x = 6 * 64;

// The rows must contain both a '2' and a '3' bottle, because the icons are dereferenced without a
// null check. Filling them directly lets a test paint without first sending a dragon to a bottle.
test::Harness doors_board(const std::vector<std::string>& rows) {
    std::vector<engine::RoomDef> rooms{
        test::board_room(rows, 8, 10, {{'d', "obj_door_red"}, {'q', "obj_door_grey"}})};
    engine::RoomDef after;
    after.name = "after";
    rooms.push_back(after);
    test::Harness h(game::make_world_with_rooms(std::move(rooms), 1));
    h.world().start_room(0);
    for (const Colour c : {Colour::green, Colour::blue}) {
        game::bottle_icon(h.world(), c)->fill();
    }
    return h;
}

// x and y are the tile's top left corner; the 32s move both clicks to tile centres. Blue dropped
// at (384, 64) presses at (80, 383) and releases at (416, 96). Two frames have passed on return,
// which counts towards any delay the caller measures.
void drop(test::Harness& h, Colour paint, double x, double y) {
    h.press(48 + 32, (paint == Colour::green ? 288 : 351) + 32);
    h.run();
    h.release(x + 32, y + 32);
    h.run();
}

// Each colour of door is its own type, so all are tried in turn. Null means no door covers the
// probed point.
game::Door* door_at(test::Harness& h, double x, double y) {
    for (const Colour c : game::all_colours) {
        if (engine::Instance* d = h.world().at_point(x + 12, y + 12, game::door_type(c))) {
            return static_cast<game::Door*>(d);
        }
    }
    return nullptr;
}

int plays(const engine::FakeAudio& audio, const char* sound) {
    return audio.count(Call::play, engine::sound_id(sound));
}

// False means a dragon was still moving after 400 frames.
bool settle(test::Harness& h) {
    return h.run_until([&] { return !g(h).any_dragon_moving(); }, 400);
}

TEST(Doors, OwnDragonPassesAtFullSpeedOthersStopAsAtAWall) {
    struct Case {
        Colour dragon;
        double stop_x;
    };
    // Red through its door to the far wall; blue at the red door; yellow at the grey one.
    for (const Case c :
         {Case{Colour::red, 16 * 64}, Case{Colour::blue, 5 * 64}, Case{Colour::yellow, 5 * 64}}) {
        SCOPED_TRACE(game::colour_name(c.dragon));
        test::Harness h = doors_board(corridors);
        engine::FakeAudio audio;
        h.world().set_audio(&audio);
        flick(h, c.dragon, 1, 0);
        const engine::Instance& d = dragon(h, c.dragon);
        double top = 0;
        bool slowed = false;
        bool opened = false;
        h.run_until(
            [&] {
                // Only a drop to a lower speed above zero counts, so the sudden stop at a wall or
                // a foreign door is not taken for slowing.
                slowed = slowed || (d.speed > 0 && d.speed < top);
                top = std::max(top, d.speed);
                // Sampled every frame, since the door has begun to close behind red before the
                // slide ends.
                opened = opened || door_at(h, door_x, 64)->open();
                // Speed is also zero before the slide gets going; requiring top > 0 keeps the wait
                // from ending there.
                return top > 0 && d.speed == 0;
            },
            400);
        EXPECT_FALSE(slowed);
        EXPECT_DOUBLE_EQ(d.x, c.stop_x);
        const bool own = c.dragon == Colour::red;
        EXPECT_EQ(opened, own);
        // It opens on entry and, the dragon sliding on, closes with a sound behind it.
        EXPECT_EQ(plays(audio, "snd_door_open"), own ? 1 : 0);
        EXPECT_EQ(plays(audio, "snd_door_close"), own ? 1 : 0);
        h.run(20);
        EXPECT_TRUE(door_at(h, door_x, 64)->closed());
        EXPECT_FALSE(door_at(h, door_x, 3 * 64)->open());
    }
}

TEST(Doors, HeldOpenByItsStandingDragonRefusesPaintAndShutsSilentlyWhenItGoes) {
    test::Harness h = doors_board(dead_end);
    engine::FakeAudio audio;
    h.world().set_audio(&audio);
    flick(h, Colour::red, 1, 0);
    ASSERT_TRUE(settle(h));
    h.run(10);
    engine::Instance& red = dragon(h, Colour::red);
    EXPECT_DOUBLE_EQ(red.x, door_x);
    game::Door* door = door_at(h, door_x, 64);
    ASSERT_NE(door, nullptr);
    EXPECT_TRUE(door->open());
    EXPECT_EQ(door->paintable, 0);
    EXPECT_EQ(plays(audio, "snd_door_close"), 0);

    const int cursor = g(h).last_action.last_action_index1;
    drop(h, Colour::blue, door_x, 64);
    // Longer than the 3 frames a repaint takes, so an accepted paint would have changed the door's
    // type by now.
    h.run(5);
    EXPECT_EQ(g(h).last_action.last_action_index1, cursor);
    EXPECT_EQ(door_at(h, door_x, 64)->type(), game::door_type(Colour::red));

    // Taken away while it stands (as the rewind does): the door shuts at once, silent.
    red.x = 4 * 64;
    h.run(2);
    EXPECT_TRUE(door->closed());
    EXPECT_EQ(door->image_speed, 0);
    EXPECT_EQ(door->paintable, 1);
    EXPECT_EQ(plays(audio, "snd_door_close"), 0);
}

TEST(Doors, RepaintIsARecordWhileAllStandATripletWhileADragonSlides) {
    struct Case {
        bool sliding;
        Colour paint;
    };
    for (const Case c : {Case{false, Colour::blue}, Case{true, Colour::green}}) {
        SCOPED_TRACE(c.sliding ? "sliding" : "standing");
        test::Harness h = doors_board(corridors);
        if (c.sliding) {
            flick(h, Colour::red, 1, 0);
            h.run(8); // past the wind-up: the slide record is written
        }
        // Taken after the slide's record exists, so an unchanged index later proves the repaint
        // was added to that row.
        const int before = g(h).last_action.last_action_index1;
        drop(h, c.paint, door_x, 3 * 64);
        const game::ActionLog& log = g(h).last_action;
        const int row = log.newest_row();
        if (c.sliding) {
            EXPECT_EQ(log.last_action_index1, before);
            EXPECT_EQ(log.cell(row, 0), game::action_dragon_red);
            ASSERT_EQ(log.cell(row, 3), 1);
            const auto t = log.triplet(row, 1);
            EXPECT_EQ(t.effect, 28); // the grey door's code
            EXPECT_EQ(t.x, door_x);
            EXPECT_EQ(t.y, 3 * 64);
        } else {
            // The last cell goes with the grey being painted over, not with the blue paint, whose
            // code is 3.
            const std::vector<int> want{game::action_paint, static_cast<int>(door_x), 3 * 64,
                                        game::paint_kind_door, 5};
            for (int col = 0; col < 5; ++col) {
                EXPECT_EQ(log.cell(row, col), want[static_cast<std::size_t>(col)]) << col;
            }
        }
        // Still grey for the 3 frames, then a closed door of the paint's colour.
        EXPECT_EQ(door_at(h, door_x, 3 * 64)->type(), game::door_type(Colour::grey));
        h.run(3);
        // Looked up afresh, because the repaint leaves a door of another type here.
        const game::Door* fresh = door_at(h, door_x, 3 * 64);
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(fresh->type(), game::door_type(c.paint));
        EXPECT_TRUE(fresh->closed());
        EXPECT_EQ(h.world().count(game::door_type(Colour::grey)), 0);
    }
}

} // namespace
