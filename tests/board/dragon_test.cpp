/*
 * Plays dragon moves on small boards drawn as text and follows them frame by frame. A press on a
 * dragon and a release away from it set its movement code: 1 right, 2 left, 3 down, 4 up. A
 * wind-up at speed 0 comes next, then the slide, which counts the move and writes its undo record,
 * and last a stop on the grid or an exit that parks the dragon off the board. Upper-case letters
 * in the drawings are dragons and lower-case ones their exits. A second dragon is refused while
 * one moves, so tests wait for a slide to end before the next input.
 */
#include "engine/audio/fake_audio.hpp"
#include "game/board/board_types.hpp"
#include "game/board/dragons.hpp"
#include "tests/support/board.hpp"
#include "tests/support/flick.hpp"

#include <gtest/gtest.h>

namespace {

using game::Colour;
using test::drag_from;
using test::dragon;
using test::flick;
using test::g;

// The pressed dragon's centre and a point two tiles away in a direction.
struct Drag {
    double px, py, rx, ry;
};
Drag drag(const engine::Instance& d, double dx, double dy) {
    // A dragon's x and y are the corner of its 64-wide tile, so adding 32 gives the centre.
    return {d.x + 32, d.y + 32, d.x + 32 + dx, d.y + 32 + dy};
}

// Looks at movement codes and not at speed, so tests that wait for a full stop check the speed as
// well.
bool quiet(test::Harness& h) {
    return !g(h).any_dragon_moving();
}

// One character is a tile of 64, so R in column 3 of row 1 stands at (192, 64).
const std::vector<std::string> corridor = {
    "####################", "###R.....#.........#", "###................#",
    "###..............r.#", "####################",
};

TEST(DragonMove, ReleaseWindowIs29FramesAfterThePress) {
    // 28 and 29 lie just inside the window and 30 just outside, which pins the limit to the frame.
    for (const int wait : {1, 28, 29, 30, 40}) {
        test::Harness h = test::board(corridor);
        const Drag m = drag(dragon(h, Colour::red), 128, 0);
        h.press(m.px, m.py);
        h.run();
        // The press has used one frame already. With wait at 29 this runs 28 more, and the release
        // is read in the 29th after the press.
        h.run(wait - 1);
        h.release(m.rx, m.ry); // takes effect `wait` frames after the press's frame
        h.run();
        EXPECT_EQ(g(h).red_movement, wait < 30 ? 1 : 0) << wait;
    }
}

TEST(DragonMove, AimPicksTheLargerAxisAndVerticalOnATie) {
    struct Case {
        double dx, dy;
        int code;
    };
    // y grows downwards. A lead of one unit is enough, as 100 against 99 goes right and -101
    // against -100 goes left; at an even 100 the vertical wins, down or up by its sign.
    const Case cases[] = {{100, 0, 1},    {100, 99, 1},   {100, 100, 3},
                          {-100, 100, 3}, {100, -100, 4}, {-101, -100, 2}};
    // Red has free tiles on all four sides, so a blocked way cannot be mistaken for a wrong choice
    // of axis.
    const std::vector<std::string> open = {
        "####################", "###................#", "###................#",
        "###.....R..........#", "###................#", "###...............r#",
        "####################",
    };
    for (const Case& c : cases) {
        test::Harness h = test::board(open);
        drag_from(h, Colour::red, c.dx, c.dy);
        EXPECT_EQ(g(h).red_movement, c.code) << c.dx << "," << c.dy;
    }
}

TEST(DragonMove, ReleaseOverTheDragonCancelsAndABlockedAimChangesNothing) {
    test::Harness h = test::board(corridor);
    engine::Instance& red = dragon(h, Colour::red);
    const Drag m = drag(red, 128, 0);
    h.press(m.px, m.py);
    h.move(m.rx, m.ry); // off and back on again
    h.run(3);
    // Ten units off centre is still within the tile, which reaches 32 to either side.
    h.release(m.px + 10, m.py);
    h.run(10);
    EXPECT_EQ(g(h).red_movement, 0);
    // Up is a wall: nothing happens, and no other direction is tried.
    flick(h, Colour::red, 0, -1);
    h.run(10);
    EXPECT_EQ(g(h).red_movement, 0);
    EXPECT_EQ(g(h).movesnumber, 0);
    // A refused move leaves no trace: no movement code, no counted move and no undo record.
    EXPECT_EQ(g(h).last_action.last_action_index1, 0);
    EXPECT_EQ(red.x, 192);
}

TEST(DragonMove, SpeedProfileAndRecordAtTheSlideStart) {
    const std::vector<std::string> long_way = {
        "####################", "###R...............#", "###................#",
        "###................#", "###................#", "###................#",
        "###................#", "###................#", "###................#",
        "###...............r#", "####################",
    };
    test::Harness h = test::board(long_way);
    engine::Instance& red = dragon(h, Colour::red);
    // A long downward slide: column 3 from row 1 to row 9.
    flick(h, Colour::red, 0, 1);
    ASSERT_EQ(g(h).red_movement, 3);
    EXPECT_EQ(g(h).movesnumber, 0); // during the wind-up
    std::vector<double> speeds;
    for (int f = 0; f < 60 && red.speed >= 0; ++f) {
        h.run();
        speeds.push_back(red.speed);
        // f == 3 is the last frame of the wind-up. The move is not yet counted here, because that
        // happens when the slide starts and not at the release.
        if (f == 3) {
            EXPECT_EQ(g(h).movesnumber, 0);
        }
    }
    // Wind-up: 4 more frames at speed 0 after the release's frame, then 8 for 8 frames.
    const std::vector<double> expected_start = {0, 0, 0, 0, 8, 8, 8, 8, 8, 8, 8, 8, 10};
    for (std::size_t i = 0; i < expected_start.size(); ++i) {
        EXPECT_EQ(speeds[i], expected_start[i]) << i;
    }
    EXPECT_EQ(g(h).movesnumber, 1);
    // The record holds red's code and the place where the slide began, (192, 64), not where it
    // ended, since that is the place an undo has to return to.
    EXPECT_EQ(g(h).last_action.row(0), (std::vector<int>{1, 192, 64, 0, 0, 0, 0}));
    EXPECT_EQ(g(h).last_action.last_action_index1, 1);
}

TEST(DragonMove, AccelerationReachesEighteenAndNoMore) {
    // Timer 2 climbs from the slide start: 8 for 8 frames, +2 every 8, 18 from 40.
    std::vector<double> seen;
    std::vector<std::string> room = {"####################", "###R..............r#",
                                     "####################"};
    test::Harness h = test::board(room);
    engine::Instance& red = dragon(h, Colour::red);
    flick(h, Colour::red, 1, 0);
    h.run(5); // wind-up done: sliding at 8
    ASSERT_EQ(red.speed, 8);
    red.x = 192; // keep it sliding in place long enough
    for (int f = 1; f <= 60; ++f) {
        h.run();
        red.x = 192;
        seen.push_back(red.speed);
    }
    // The values follow 8 + 2 * ((i + 1) / 8) in whole numbers, up to 18. So i = 6 still gives 8
    // and i = 7 gives 10, while i = 38 gives 16 and i = 39 gives 18.
    EXPECT_EQ(seen[6], 8);
    EXPECT_EQ(seen[7], 10);
    EXPECT_EQ(seen[15], 12);
    EXPECT_EQ(seen[31], 16);
    EXPECT_EQ(seen[38], 16);
    EXPECT_EQ(seen[39], 18);
    EXPECT_EQ(*std::max_element(seen.begin(), seen.end()), 18);
}

TEST(DragonMove, StopsOnTheGridAtEverySpeed) {
    // Walls at growing distances: each stop lands exactly on the tile before.
    for (int gap = 1; gap <= 14; ++gap) {
        std::string row = "###R" + std::string(static_cast<std::size_t>(gap), '.') + "#";
        // Pads the row to 20 columns and closes it with a wall. A gap of 14 makes 4 + 14 + 1 = 19
        // characters and needs no padding; a larger one would wrap the unsigned length round, so
        // the loop ends there.
        row += std::string(20 - row.size() - 1, '.') + "#";
        test::Harness h = test::board(
            {"####################", row, "##################r#", "####################"});
        engine::Instance& red = dragon(h, Colour::red);
        flick(h, Colour::red, 1, 0);
        ASSERT_TRUE(h.run_until([&] { return quiet(h) && red.speed == 0; }, 200));
        // Steps of 10, 12, 14 or 18 do not divide 64 evenly, so the stop has to make up the
        // difference to land on the tile exactly.
        EXPECT_EQ(red.x, 192 + 64.0 * gap) << gap;
        EXPECT_EQ(red.y, 64);
        EXPECT_EQ(g(h).movesnumber, 1);
    }
}

// The frames a dragon shows while its sprite is `sprite`, one per frame, from now on.
std::vector<int> frames_shown(test::Harness& h, engine::Instance& d, int max_frames) {
    std::vector<int> shown;
    const engine::SpriteId start = d.sprite_index;
    // Stops as soon as the sprite changes, so the length of the list is tested too: a picture held
    // for two frames would show up twice.
    for (int i = 0; i < max_frames && d.sprite_index == start; ++i) {
        shown.push_back(static_cast<int>(d.image_index));
        h.run();
    }
    return shown;
}

TEST(DragonMove, TheWindUpCrouchesSmoothlyAndTheLandingPlaysItBackToStanding) {
    // The wind-up has five pictures for its five frames, the release's own and the four after it.
    // The landing runs back from 4 and ends on 0, the standing picture.
    const std::vector<int> wind_up{1, 2, 3, 4, 5};
    const std::vector<int> landing{4, 3, 2, 1, 0};
    struct Side {
        const char* what;
        double dx, dy;
    };
    const Side sides[] = {{"right", 128, 0}, {"left", -128, 0}, {"down", 0, 128}, {"up", 0, -128}};
    for (const Colour c : {Colour::red, Colour::green}) {
        for (const Side& side : sides) {
            SCOPED_TRACE(std::string(c == Colour::red ? "red " : "green ") + side.what);
            // Red and green each have a free tile on every side, so all four slides can start for
            // both.
            test::Harness h =
                test::board({"####################", "#..................#", "#........R.........#",
                             "#..................#", "#..................#", "#...G..............#",
                             "#...............g.r#", "####################"});
            engine::Instance& d = dragon(h, c);
            const Drag m = drag(d, side.dx, side.dy);
            h.press(m.px, m.py);
            h.run();
            h.release(m.rx, m.ry);
            h.run();
            EXPECT_EQ(frames_shown(h, d, 20), wind_up);
            // The slide lies between the two samplings. Its end is the moment the landing pictures
            // begin, so they are read from this very frame.
            ASSERT_TRUE(h.run_until([&] { return d.speed == 0; }, 200));
            EXPECT_EQ(frames_shown(h, d, 20), landing);
        }
    }
}

TEST(DragonMove, HittingAStandingDragonSqueaksAndItWaves) {
    test::Harness h = test::board({"####################", "###R....B..........#",
                                   "###r.............b.#", "####################"});
    engine::FakeAudio audio;
    h.world().set_audio(&audio);
    engine::Instance& red = dragon(h, Colour::red);
    engine::Instance& blue = dragon(h, Colour::blue);
    flick(h, Colour::red, 1, 0);
    // The test on x makes sure that red has moved at all, since a refused flick would also leave
    // the board quiet and red at speed 0.
    ASSERT_TRUE(h.run_until([&] { return quiet(h) && red.speed == 0 && red.x != 192; }, 100));
    EXPECT_EQ(red.x, 448); // the tile before blue
    EXPECT_EQ(blue.x, 512);
    EXPECT_EQ(blue.sprite_index, engine::sprite_id("spr_blue_wave"));
    int squeaks = 0;
    for (const char* s : {"snd_dragon_squeak1", "snd_dragon_squeak2", "snd_dragon_squeak3"}) {
        // Which of the three squeaks is heard is left open; together they must make exactly one
        // play.
        squeaks += audio.count(engine::FakeAudio::Call::play, engine::sound_id(s));
    }
    EXPECT_EQ(squeaks, 1);
    h.run(32);
    EXPECT_EQ(blue.sprite_index, engine::sprite_id("spr_blue_idle"));
}

TEST(DragonMove, PressIsRefusedWhileAnyDragonMoves) {
    test::Harness h =
        test::board({"####################", "###R...............#", "###B...............#",
                     "###r.............b.#", "####################"});
    flick(h, Colour::red, 1, 0);
    ASSERT_EQ(g(h).red_movement, 1);
    flick(h, Colour::blue, 1, 0); // during red's wind-up or slide
    EXPECT_EQ(g(h).blue_movement, 0);
    // Red's slide may or may not have begun by now, so 0 and 1 are both right. A 2 would mean that
    // blue's flick was counted as well.
    EXPECT_EQ(game::globals(h.world()).movesnumber <= 1, true);
}

TEST(DragonMove, ExitParksAtOnceAndTheCounterFallsWhenTheSplashEnds) {
    int zero_frame = -1;
    test::Harness h = test::board({"####################", "###R......r........#",
                                   "###B..........b....#", "####################"});
    engine::Instance& red = dragon(h, Colour::red);
    EXPECT_EQ(h.world().counter(), 2);
    flick(h, Colour::red, 1, 0);
    // The board is 20 tiles of 64, so 1280 wide, and an x beyond that can only be a parked dragon.
    ASSERT_TRUE(h.run_until([&] { return red.x > 1280; }, 100));
    EXPECT_EQ(red.x, 1280 + 64);
    EXPECT_EQ(red.y, 0);
    EXPECT_EQ(g(h).red_movement, 0);
    EXPECT_EQ(h.world().counter(), 2); // not before the splash ends
    EXPECT_EQ(h.world().count(game::board_types().splash[1]), 1);
    ASSERT_TRUE(h.run_until([&] { return h.world().counter() == 1; }, 100));
    EXPECT_EQ(h.world().count(game::board_types().splash[1]), 0);
    engine::Instance& blue = dragon(h, Colour::blue); // the victory freezes it
    flick(h, Colour::blue, 1, 0);
    // Ends at the first frame that shows a counter of 0, so the checks below see the state of that
    // very frame.
    for (int f = 0; f < 200 && zero_frame < 0; ++f) {
        h.run();
        if (h.world().counter() == 0) {
            zero_frame = f;
        }
    }
    EXPECT_EQ(blue.x, 1280 + 64);
    EXPECT_EQ(blue.y, 64); // a spot of its own
    // The level controller saw the zero in that frame and opened the victory screen.
    EXPECT_EQ(h.world().count(h.world().types().require("obj_menu_victory")), 1);
}

TEST(DragonMove, APressWhileStandingOnItsExitCannotSendTheParkedDragonAway) {
    // An exit against a wall: some slides stop on it, and the exit test takes the dragon
    // one step later. A press (or a whole tap) in that frame must come to nothing.
    int stopped_on_exit = 0;
    for (int gap = 2; gap <= 14; ++gap) {
        for (const bool tap : {false, true}) {
            // The gap - 1 floor tiles put the exit gap tiles away from red, with the wall right
            // behind it.
            std::string row = "###R" + std::string(static_cast<std::size_t>(gap - 1), '.') + "r#";
            row += std::string(20 - row.size() - 1, '.') + "#";
            test::Harness h = test::board(
                {"####################", row, "###B..............b#", "####################"});
            engine::Instance& red = dragon(h, Colour::red);
            flick(h, Colour::red, 1, 0);
            // This holds both for a dragon already parked and for one standing on its exit; the x
            // below tells them apart.
            ASSERT_TRUE(h.run_until([&] { return red.speed == 0 && g(h).red_movement == 0; }, 200));
            if (red.x > 1280) {
                continue; // left during the slide
            }
            ++stopped_on_exit;
            h.press(red.x + 32, red.y + 32);
            // With tap the release falls in the same frame as the press. Without it the release
            // comes one frame later, when the exit test has had its turn.
            if (tap) {
                h.release(red.x + 200, red.y + 32);
            }
            h.run();
            h.release(red.x + 200, red.y + 32);
            h.run(20);
            EXPECT_EQ(red.x, 1280 + 64) << gap << tap;
            EXPECT_EQ(red.y, 0) << gap << tap;
            // The one move is the slide that brought red to the exit; the late press must not add
            // a second.
            EXPECT_EQ(g(h).movesnumber, 1) << gap << tap;
        }
    }
    // If every slide left the board on the way, the loop would skip its checks each time and the
    // test would pass having proved nothing.
    EXPECT_GT(stopped_on_exit, 0);
}

} // namespace
