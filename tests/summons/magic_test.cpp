#include "engine/gfx/recording_canvas.hpp"
#include "game/board/board_types.hpp"
#include "game/game.hpp"
#include "game/summons/magic.hpp"
#include "tests/support/board.hpp"

#include <gtest/gtest.h>

namespace {

using test::g;

const std::vector<std::string> room = {"####################", "#...R.........r....#",
                                       "####################"};

// The button at (48, 140); the circle at the room centre (640, 360).
constexpr double button_x = 80, button_y = 170;
constexpr double golem_x = 640 - 146, golem_y = 360 - 54;

engine::TypeId type(test::Harness& h, const char* name) {
    return h.world().types().require(name);
}

int count(test::Harness& h, const char* name) {
    return h.world().count(type(h, name));
}

game::ButtonMagic& button(test::Harness& h) {
    return *dynamic_cast<game::ButtonMagic*>(h.world().first(type(h, "obj_button_magic")));
}

game::SummonIcon& golem_icon(test::Harness& h) {
    return *dynamic_cast<game::SummonIcon*>(h.world().first(type(h, "obj_summon_g_icon")));
}

bool board_frozen(test::Harness& h) {
    return h.world().first(game::board_types().dragon_of(game::Colour::red)) == nullptr;
}

// Clicks the button and runs until every icon is open: the click's frame, the 6-frame
// delay, the circle's 10 frames and the icons' 9 + 10.
void open_circle(test::Harness& h) {
    h.tap(button_x, button_y);
    h.run(1 + 6 + 10 + 20);
    ASSERT_EQ(count(h, "obj_summon_icon"), 14);
    ASSERT_EQ(golem_icon(h).icon_appear, 0);
}

// Each refusing condition, held for one frame and then lifted: the click is refused
// during the 5 frames that follow and accepted on the sixth.
TEST(MagicButton, RefusedWhileAConditionHoldsAndFiveFramesAfter) {
    using Field = int game::Globals::*;
    const Field conditions[] = {&game::Globals::yellow_movement, &game::Globals::bumper_launch,
                                &game::Globals::summon_casting, &game::Globals::green_paint};
    for (Field f : conditions) {
        for (int wait = 0; wait <= 6; ++wait) {
            test::Harness h = test::board(room);
            h.run();
            g(h).*f = 1;
            h.run();
            g(h).*f = 0;
            h.run(wait);
            EXPECT_EQ(button(h).denied, std::max(0, 5 - wait));
            h.tap(button_x, button_y);
            h.run();
            EXPECT_EQ(button(h).mouse_pressed, wait >= 5 ? 1 : 0) << "wait " << wait;
        }
    }
}

TEST(MagicButton, OpensTheCircleOverThePausedBoardSixFramesAfterTheClick) {
    test::Harness h = test::board(room);
    h.run();
    h.tap(button_x, button_y);
    h.run(6);
    EXPECT_EQ(g(h).paused, 0);
    EXPECT_EQ(count(h, "obj_summon_circle"), 0);
    h.run();
    EXPECT_EQ(g(h).paused, 1);
    EXPECT_TRUE(board_frozen(h));
    EXPECT_EQ(count(h, "obj_summon_circle"), 1);
    h.run(9);
    EXPECT_EQ(count(h, "obj_summon_icon"), 0);
    h.run();
    EXPECT_EQ(count(h, "obj_summon_icon"), 14);
    // S while it is open does nothing.
    h.key_tap('s');
    h.run();
    EXPECT_EQ(count(h, "obj_summon_circle"), 1);
}

TEST(SummonCircle, BackspaceClosesTheCircleAndEscDismissesTheIcons) {
    test::Harness h = test::board(room);
    h.run();
    open_circle(h);
    h.key_tap(engine::key_backspace);
    h.run(11); // its frame and 10 more
    EXPECT_EQ(count(h, "obj_summon_circle"), 0);
    EXPECT_EQ(g(h).paused, 0);
    EXPECT_FALSE(board_frozen(h));
    EXPECT_EQ(button(h).mouse_pressed, 0);
    EXPECT_EQ(count(h, "obj_summon_icon"), 14); // until Esc or a press

    test::Harness e = test::board(room);
    e.run();
    open_circle(e);
    e.key_tap(engine::key_escape);
    e.run(9);
    EXPECT_EQ(count(e, "obj_summon_icon"), 0);
    EXPECT_EQ(count(e, "obj_summon_circle"), 1);
    EXPECT_EQ(g(e).paused, 1);
}

TEST(SummonCircle, APressOnTheOpenGolemFliesToThePointerAndCastsSevenFramesLater) {
    test::Harness h = test::board(room);
    h.run();
    open_circle(h);
    h.tap(golem_x, golem_y);
    h.run(7);
    EXPECT_EQ(g(h).summon_casting, 0);
    EXPECT_EQ(count(h, "obj_summon_g_icon"), 1);
    h.run();
    EXPECT_EQ(g(h).summon_casting, 1);
    EXPECT_EQ(count(h, "obj_summon_g_icon"), 0);
    EXPECT_EQ(g(h).paused, 0);
    // The circle ends without resuming anything more.
    h.run(3);
    EXPECT_EQ(count(h, "obj_summon_circle"), 0);
}

// A button's delayed opening, and icons left live after Backspace, both meet a dragon
// set moving in the meantime.
TEST(SummonCircle, NothingOpensOrIsCastWhileADragonMoves) {
    test::Harness h = test::board(room);
    h.run();
    h.tap(button_x, button_y);
    h.run(3);
    g(h).yellow_movement = 1;
    h.run(4);
    EXPECT_EQ(g(h).paused, 0);
    EXPECT_EQ(count(h, "obj_summon_circle"), 0);
    EXPECT_EQ(button(h).mouse_pressed, 0);

    test::Harness b = test::board(room);
    b.run();
    open_circle(b);
    b.key_tap(engine::key_backspace);
    b.run(11);
    ASSERT_EQ(g(b).paused, 0);
    g(b).yellow_movement = 1;
    b.tap(golem_x, golem_y);
    b.run(10);
    EXPECT_EQ(g(b).summon_casting, 0);
    EXPECT_EQ(count(b, "obj_summon_icon"), 0);
}

TEST(SummonCircle, AUsedSummonIsGreyAndItsPressOnlyClosesTheCircle) {
    test::Harness h = test::board(room);
    h.run();
    g(h).golem_summoned = 1;
    open_circle(h);
    engine::RecordingCanvas canvas;
    h.world().set_canvas(&canvas);
    h.run();
    const auto pictures = canvas.sprites_of(engine::sprite_id("spr_summon_g_icon"));
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0]->sprite.tint, engine::Colour::rgb(0x808080));
    // The salamander is still there to be had; the minotaur is not, without chains.
    const auto others = canvas.sprites_of(engine::sprite_id("spr_summon_sl_icon"));
    ASSERT_EQ(others.size(), 1u);
    EXPECT_EQ(others[0]->sprite.tint, engine::white);
    h.world().set_canvas(nullptr);

    h.tap(golem_x, golem_y);
    h.run();
    EXPECT_EQ(golem_icon(h).icon_pressed, 0);
    EXPECT_EQ(golem_icon(h).icon_disappear, 1);
    h.run(10);
    EXPECT_EQ(g(h).summon_casting, 0);
    EXPECT_EQ(g(h).paused, 0);
    EXPECT_EQ(count(h, "obj_summon_circle"), 0);
}

// Pressed while still opening, an icon starts its flight from a larger light and acts a
// frame later than once open.
TEST(SummonCircle, APressWhileOpeningActsEightFramesLater) {
    test::Harness h = test::board(room);
    h.run();
    h.tap(button_x, button_y);
    h.run(1 + 6 + 10 + 2);
    ASSERT_EQ(golem_icon(h).icon_appear, 1);
    h.tap(golem_x, golem_y);
    h.run(8);
    EXPECT_EQ(g(h).summon_casting, 0);
    EXPECT_EQ(golem_icon(h).x, golem_x); // exactly on the pointer
    h.run();
    EXPECT_EQ(g(h).summon_casting, 1);
}

// The salamander casts from the press on, so the closing circle leaves the board paused
// for its cutscene.
TEST(SummonCircle, TheSalamanderKeepsTheBoardPaused) {
    test::Harness h = test::board(room);
    h.run();
    open_circle(h);
    h.tap(640 - 120, 360 - 260);
    h.run();
    EXPECT_EQ(g(h).summon_casting, 1);
    h.run(11);
    EXPECT_EQ(count(h, "obj_summon_circle"), 0);
    EXPECT_EQ(count(h, "obj_summon_sl_icon"), 0);
    EXPECT_EQ(g(h).paused, 1);
    EXPECT_EQ(button(h).mouse_pressed, 0);
}

} // namespace
