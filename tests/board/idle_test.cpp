/*
 * Steps the board frame by frame to pin down two timings: how long the select arrows of a pressed
 * dragon last, and when idle dragons fall asleep and wake. Presses, moves and releases are handled
 * by the next run, so the expected counts depend on exactly where run is called. The waiting loops
 * have an upper bound, so arrows or a Z that misbehave fail an expectation instead of hanging the
 * test.
 */
#include "game/board/arrows.hpp"
#include "game/board/board_types.hpp"
#include "tests/support/board.hpp"

#include <gtest/gtest.h>

namespace {

using game::Colour;
using test::g;

const std::vector<std::string> room = {"####################", "###R...............#",
                                       "###................#", "###...............r#",
                                       "####################"};

// Needs a red dragon on the board, as the pointer from first is dereferenced directly.
engine::Instance& red_of(test::Harness& h) {
    return *h.world().first(game::board_types().dragon_of(Colour::red));
}

int arrows(test::Harness& h) {
    return h.world().count(game::board_types().select_arrows);
}

TEST(Arrows, LiveTwentyNineFramesWithoutARelease) {
    test::Harness h = test::board(room);
    engine::Instance& red = red_of(h);
    h.press(red.x + 32, red.y + 32);
    h.run(); // created in this frame's input phase
    // Starts at 1 for the frame that created the arrows, so 30 is that one plus 29 more.
    int frames = 1;
    while (arrows(h) > 0 && frames < 100) {
        h.run();
        ++frames;
    }
    EXPECT_EQ(frames, 30); // removed at the end of the 29th step after their creation
    EXPECT_EQ(g(h).red_movement, 0);
}

TEST(Arrows, DragOffTheTileHighlightsThatSideAndAReleaseEndsThemSoon) {
    test::Harness h = test::board(room);
    engine::Instance& red = red_of(h);
    h.press(red.x + 32, red.y + 32);
    h.run();
    // 150 is past the right edge of the 64-pixel tile while 40 is still within its height, so the
    // right side, 1, is picked.
    h.move(red.x + 150, red.y + 40);
    h.run();
    auto* a = dynamic_cast<game::SelectArrows*>(h.world().first(game::board_types().select_arrows));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->movement_side, 1);
    EXPECT_DOUBLE_EQ(a->arrowsize_right, 1.2);
    EXPECT_DOUBLE_EQ(a->arrowalpha_left, 0.6);
    h.release(red.x + 150, red.y + 40);
    h.run();
    // Read through the pointer now, while the arrows still exist; the loop below runs until they
    // are gone.
    EXPECT_EQ(a->released, 1);
    int frames = 0;
    while (arrows(h) > 0 && frames < 20) {
        h.run();
        ++frames;
    }
    EXPECT_EQ(frames, 4); // four more frames drawn, gone at the fifth
}

TEST(Arrows, AQuickTapEndsThemAsSoonAsAReleaseInTheNextFrameWould) {
    struct Case {
        const char* what;
        bool same_frame;
        double release_dx;
    };
    const Case cases[] = {{"tap on the tile, one frame", true, 0},
                          {"tap on the tile, two frames", false, 0},
                          {"flick off the tile, one frame", true, 150},
                          {"flick off the tile, two frames", false, 150}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::Harness h = test::board(room);
        engine::Instance& red = red_of(h);
        h.press(red.x + 32, red.y + 32);
        // Without this run, press and release fall into one frame; the arrows must be created even
        // then.
        if (!c.same_frame) {
            h.run();
        }
        h.release(red.x + 32 + c.release_dx, red.y + 32);
        h.run();
        ASSERT_EQ(arrows(h), 1);
        // Counting starts after the run that handled the release, so both kinds of input are
        // measured from the same point.
        int frames = 0;
        while (arrows(h) > 0 && frames < 40) {
            h.run();
            ++frames;
        }
        EXPECT_EQ(frames, 4);
    }
}

TEST(Sleep, DragonsDozeOffAfter900IdleFramesAndWakeOnAHeldButton) {
    test::Harness h = test::board(room);
    engine::Instance& red = red_of(h);
    const engine::SpriteId sleep = engine::sprite_id("spr_red_sleep");
    const engine::SpriteId idle = engine::sprite_id("spr_red_idle");
    // Running 899 frames and then 1 pins the change to the 900th frame.
    h.run(899);
    EXPECT_EQ(g(h).idlemode, 0);
    h.run(1);
    EXPECT_EQ(g(h).idlemode, 1);
    // The mode changes first and the sprite may follow up to 31 frames later, so wait for it
    // before counting towards the Z.
    ASSERT_TRUE(h.run_until([&] { return red.sprite_index == sleep; }, 31));
    // The first Z rises at the second loop, 36 frames after dozing off.
    const engine::TypeId z = game::board_types().sleep_z;
    int z_at = 0;
    for (int f = 1; f <= 60 && z_at == 0; ++f) {
        h.run();
        // Keeps the number of the first frame with a Z; 0 after 60 frames means none rose.
        z_at = h.world().exists(z) ? f : 0;
    }
    EXPECT_EQ(z_at, 36);
    // Holding the button anywhere wakes them; a mere move does not.
    h.move(900, 500);
    h.run(30);
    EXPECT_EQ(g(h).idlemode, 1);
    h.press(900, 500);
    h.run();
    EXPECT_EQ(g(h).idlemode, 0);
    h.release(900, 500);
    ASSERT_TRUE(h.run_until([&] { return red.sprite_index == idle; }, 60));
}

TEST(Sleep, NoSleepWhileADragonMovesWhenTheTimerFires) {
    test::Harness h = test::board({"####################", "###R................",
                                   "###...............r#", "####################"});
    engine::Instance& red = red_of(h);
    h.run(880);
    h.press(red.x + 32, red.y + 32);
    h.run();
    h.release(red.x + 300, red.y + 32);
    h.run(20); // the idle timer fires mid-slide (the held frame re-armed it; wait it out)
    engine::Instance& menu = *h.world().first(game::board_types().level_menu);
    menu.set_timer(0, 1); // let it fire while the dragon still slides
    h.run(1);
    // Confirms that red was still sliding, without which the idlemode check would prove nothing.
    EXPECT_NE(g(h).red_movement, 0);
    EXPECT_EQ(g(h).idlemode, 0);
    EXPECT_EQ(menu.timer(0), 900); // the wait starts over
}

} // namespace
