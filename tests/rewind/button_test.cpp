#include "engine/audio/fake_audio.hpp"
#include "engine/gfx/recording_canvas.hpp"
#include "game/board/board_types.hpp"
#include "game/elements/ink.hpp"
#include "game/rewind/button.hpp"
#include "game/rewind/rewind.hpp"
#include "tests/rewind/picture.hpp"
#include "tests/support/board.hpp"
#include "tests/support/flick.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using game::Colour;
using test::g;

constexpr double button_x = 48 + 34; // the middle of the button
constexpr double button_y = 212 + 26;

// Red slides along row 1; a red bottle walled in below gives it a HUD icon.
test::Harness board() {
    return test::board({"####################", "###R...............#", "####1###############"});
}

int shown(test::Harness& h) {
    return static_cast<int>(std::lround(test::rewind_button(h).image_index));
}

engine::TypeId sweep(test::Harness& h) {
    return h.world().types().require("obj_rewind_se");
}

void slide_once(test::Harness& h, int dx = 1) {
    test::flick(h, Colour::red, dx, 0);
    ASSERT_TRUE(test::settle(h));
    h.run(5); // the arrows fade and the button takes its next look
}

TEST(RewindButton, ItsPictureShowsWhetherAnythingCanBeUndone) {
    test::Harness h = board();
    EXPECT_EQ(shown(h), 1);
    h.move(button_x, button_y);
    h.run();
    EXPECT_EQ(shown(h), 1) << "nothing to undo: the pointer does not light it";
    h.move(600, 600);
    h.run();
    slide_once(h);
    EXPECT_EQ(shown(h), 0);
    h.move(button_x, button_y);
    h.run();
    EXPECT_EQ(shown(h), 2);
    h.release(button_x, button_y);
    h.run();
    EXPECT_EQ(test::rewind_button(h).image_index, 3.5) << "from image 3, half an image a frame";
    // The press plays to its end; the last record is gone by then, and so is the hover.
    ASSERT_TRUE(h.run_until([&] { return test::rewind_button(h).mouse_pressed == 0; }, 40));
    EXPECT_EQ(shown(h), 1);
    EXPECT_EQ(test::rewind_button(h).image_speed, 0);
}

TEST(RewindButton, AClickIsRefusedWhileAnythingElseIsUnderWay) {
    struct Case {
        const char* name;
        void (*arrange)(test::Harness&);
    };
    const Case cases[] = {
        {"paint mode",
         [](test::Harness& h) {
             game::bottle_icon(h.world(), Colour::red)->fill();
             h.press(48 + 32, 288 + 32);
             h.run();
         }},
        {"a summon being cast", [](test::Harness& h) { g(h).summon_casting = 1; }},
        {"aiming arrows",
         [](test::Harness& h) {
             const game::Dragon& d = test::dragon(h, Colour::red);
             h.press(d.x + 32, d.y + 32);
             h.run();
         }},
        {"nothing to undo",
         [](test::Harness& h) {
             game::script_rewind(h.world());
             h.run(5);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::Harness h = board();
        slide_once(h);
        c.arrange(h);
        const int cursor = g(h).last_action.last_action_index1;
        test::ctrl_z(h);
        h.run(6);
        EXPECT_FALSE(h.world().exists(sweep(h)));
        EXPECT_EQ(g(h).last_action.last_action_index1, cursor);
        // The click itself ends a press on the icon or the dragon (a drop, a move): only
        // the button's own refusal is seen here.
        h.tap(button_x, button_y);
        h.run();
        EXPECT_FALSE(h.world().exists(sweep(h)));
        EXPECT_EQ(test::rewind_button(h).mouse_pressed, 0);
    }
}

// One click, one record: a second click or Ctrl+Z while the undo waits is refused, even
// once the press animation is shortened to end first; it neither sends a second sweep
// nor puts the undo off.
TEST(RewindButton, OneUndoPerAcceptedClick) {
    for (const bool by_key : {false, true}) {
        SCOPED_TRACE(by_key ? "Ctrl+Z" : "click");
        test::Harness h = board();
        slide_once(h);
        slide_once(h, -1);
        h.tap(button_x, button_y);
        h.run();
        ASSERT_EQ(test::rewind_button(h).timer(0), 4);
        test::rewind_button(h).mouse_pressed = 0; // as if the strip were one image long
        for (int f = 0; f < 3; ++f) {
            if (by_key) {
                test::ctrl_z(h);
            } else {
                h.tap(button_x, button_y);
            }
            h.run();
        }
        h.run();
        EXPECT_EQ(g(h).last_action.last_action_index1, 1);
        EXPECT_EQ(g(h).movesnumber, 1);
        EXPECT_EQ(h.world().count(sweep(h)), 1);
    }
}

TEST(RewindButton, CtrlZAnywhereActsAsAClickAndZAloneDoesNothing) {
    test::Harness h = board();
    slide_once(h);
    h.move(900, 500);
    h.key_tap('z');
    h.run(6);
    EXPECT_EQ(g(h).movesnumber, 1);
    test::ctrl_z(h);
    h.run(4);
    EXPECT_EQ(g(h).movesnumber, 1) << "the undo comes 4 frames after the click";
    h.run();
    EXPECT_EQ(g(h).movesnumber, 0);
    EXPECT_EQ(test::dragon(h, Colour::red).x, 3 * 64);
}

TEST(RewindButton, CtrlZCountsInEitherReleaseOrder) {
    using engine::key_ctrl;
    struct Case {
        const char* what;
        std::vector<std::pair<engine::Key, bool>> keys; // key, down
        int undone;
    };
    const Case cases[] = {
        {"Z let go first", {{key_ctrl, true}, {'z', true}, {'z', false}, {key_ctrl, false}}, 1},
        {"Ctrl let go first", {{key_ctrl, true}, {'z', true}, {key_ctrl, false}, {'z', false}}, 1},
        {"Ctrl pressed after Z",
         {{'z', true}, {key_ctrl, true}, {'z', false}, {key_ctrl, false}},
         1},
        {"Ctrl before and after, not with Z",
         {{key_ctrl, true}, {key_ctrl, false}, {'z', true}, {'z', false}},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::Harness h = board();
        slide_once(h);
        for (const auto& [key, down] : c.keys) {
            if (down) {
                h.key_down(key);
            } else {
                h.key_up(key);
            }
            h.run(); // one event a frame, as a player's fingers come
        }
        h.run(8);
        EXPECT_EQ(g(h).movesnumber, 1 - c.undone);
    }
}

// The sweep stops every effect and plays its own sound, then crosses the room in bands
// of 20 additive bars, 192 pixels a frame, and is gone once past the left edge.
TEST(RewindButton, TheSweepCrossesTheRoomWithItsSound) {
    test::Harness h = board();
    engine::FakeAudio audio;
    engine::RecordingCanvas canvas;
    h.world().set_audio(&audio);
    h.world().set_canvas(&canvas);
    slide_once(h);
    audio.clear_log();
    test::ctrl_z(h);
    h.run();
    ASSERT_GE(audio.log().size(), 2u);
    EXPECT_EQ(audio.log()[0].call, engine::FakeAudio::Call::stop_group);
    EXPECT_EQ(audio.log()[0].group, engine::group_effects);
    EXPECT_EQ(audio.log()[1].sound, engine::sound_id("snd_rewind"));
    EXPECT_EQ(audio.log()[1].priority, 0);
    std::vector<const engine::DrawCall*> bars;
    for (const engine::DrawCall& c : canvas.calls()) {
        if (c.kind == engine::DrawCall::Kind::rect && c.blend == engine::Blend::additive &&
            c.colour == engine::Colour::rgb(0xEE30EE)) {
            bars.push_back(&c);
        }
    }
    ASSERT_EQ(bars.size(), 20u);
    const double left = 1280 - (64 + 192);
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const double k = static_cast<double>(i + 1);
        EXPECT_EQ(bars[i]->x, left + (k - 1) * 20);
        EXPECT_EQ(bars[i]->x2, left + k * 20 - 1);
        EXPECT_EQ(bars[i]->y2, 720);
        EXPECT_NEAR(bars[i]->alpha, 0.08 * (i < 10 ? k : 21 - k), 1e-9);
    }
    // 64 + 192 k passes 1536 at the eighth step.
    h.run(6);
    EXPECT_TRUE(h.world().exists(sweep(h)));
    h.run();
    EXPECT_FALSE(h.world().exists(sweep(h)));
}

} // namespace
