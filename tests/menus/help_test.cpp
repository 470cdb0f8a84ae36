/*
 * Drives the help page in a simulated level and checks, frame by frame, what exists and whether
 * the board is paused. The tests build a one-row board with a red dragon, ask for help by click or
 * by the H key, and step the harness through the button's press. Opening and closing both wait for
 * that press, so one check just before the change and one just after it fix the exact frame.
 * Helpers look objects up again on each call, which lets a vanished page show as null. The last
 * tests cover the hint pointer, whose lifetime counts running frames and stands still while the
 * help is open.
 */
#include "game/board/board_types.hpp"
#include "game/menus/help.hpp"
#include "game/menus/popup.hpp"
#include "tests/support/board.hpp"

#include <gtest/gtest.h>

namespace {

using test::g;

// R is at column 4 of row 1. With 64-pixel cells its corner is (256, 64), and dragon_x and
// dragon_y below point at its centre, (288, 96).
const std::vector<std::string> room = {"####################", "#...R.........r....#",
                                       "####################"};

// The help button at (50, 80), Back centred 60 above the bottom, a spot on the page.
constexpr double button_x = 84, button_y = 109;
constexpr double back_x = 640, back_y = 660;
// This spot is far from Back at (640, 660), so a click here turns the page and does not close it.
constexpr double page_x = 700, page_y = 300;
constexpr double dragon_x = 4 * 64 + 32, dragon_y = 96;

int count(test::Harness& h, const char* name) {
    return h.world().count(h.world().types().require(name));
}

// The cast's result is dereferenced at once, so a help button has to exist when this is called.
game::ButtonHelp& button(test::Harness& h) {
    return *dynamic_cast<game::ButtonHelp*>(
        h.world().first(h.world().types().require("obj_button_help")));
}

engine::Instance* page(test::Harness& h) {
    return h.world().first(h.world().types().require("obj_demo_help"));
}

// The freeze is read from the lookup finding no red dragon, so the answer holds only in a level
// that still has one.
bool board_frozen(test::Harness& h) {
    return h.world().first(game::board_types().dragon_of(game::Colour::red)) == nullptr;
}

enum class Open { click, key };

// Only gives the input. The caller must run a frame before the button can react to it.
void ask_for_help(test::Harness& h, Open how) {
    if (how == Open::click) {
        h.tap(button_x, button_y);
    } else {
        h.key_tap('h');
    }
}

// Asks and runs through the button's 6 frames.
void open_help(test::Harness& h, Open how = Open::click) {
    ask_for_help(h, how);
    h.run(7);
    // A failed ASSERT returns from this helper only, and the calling test goes on. It also needs
    // the helper to return void.
    ASSERT_NE(page(h), nullptr);
}

TEST(Help, ButtonAndKeyOpenTheFirstPageOverTheFrozenBoardSixFramesLater) {
    for (const Open how : {Open::click, Open::key}) {
        SCOPED_TRACE(how == Open::click ? "click" : "H");
        test::Harness h = test::board(room);
        ask_for_help(h, how);
        h.run(); // the accepting frame
        EXPECT_EQ(button(h).mouse_pressed, 1);
        EXPECT_GE(button(h).image_index, 2); // the press plays
        EXPECT_EQ(button(h).image_speed, 1);
        // With the accepting frame this makes six, the last frame without a page. The seventh
        // opens it.
        h.run(5);
        EXPECT_EQ(page(h), nullptr);
        EXPECT_EQ(g(h).paused, 0);
        h.run();
        ASSERT_NE(page(h), nullptr);
        EXPECT_EQ(page(h)->image_index, 0);
        EXPECT_EQ(page(h)->x, 0);
        EXPECT_EQ(page(h)->y, 0);
        EXPECT_EQ(g(h).paused, 1);
        EXPECT_TRUE(board_frozen(h));
        EXPECT_EQ(count(h, "obj_button_help_back"), 1);
        EXPECT_EQ(button(h).mouse_pressed, 0);
        EXPECT_EQ(button(h).image_speed, 0);
    }
}

TEST(Help, AClickNineFramesAfterAQuickTapOnADragonOpensIt) {
    test::Harness h = test::board(room);
    h.tap(dragon_x, dragon_y); // press and release in one frame: the dragon stays
    // Aiming arrows refuse the help, as a later test shows, so they must be gone before the click
    // for it to count.
    h.run(9);
    EXPECT_EQ(count(h, "obj_select_arrows"), 0);
    open_help(h);
    EXPECT_EQ(g(h).paused, 1);
}

TEST(Help, ClicksTurnThePageAndNeitherTheButtonNorHOpensASecondHelp) {
    test::Harness h = test::board(room);
    open_help(h);
    // The page starts at image 0, so three clicks give 1, 0, 1 and leave it at 1 for the click
    // that follows.
    for (const int expected : {1, 0, 1}) {
        h.tap(page_x, page_y);
        h.run();
        EXPECT_EQ(page(h)->image_index, expected);
    }
    // The button's place lies under the page: the click only turns it.
    h.tap(button_x, button_y);
    h.run();
    EXPECT_EQ(page(h)->image_index, 0);
    h.key_tap('h');
    // Opening takes 7 frames, so 10 are enough for a wrongly accepted H to show a second page.
    h.run(10);
    EXPECT_EQ(count(h, "obj_demo_help"), 1);
    EXPECT_EQ(count(h, "obj_button_help_back"), 1);
    EXPECT_EQ(button(h).mouse_pressed, 0);
}

TEST(Help, BackOrBackspaceClosesItAndResumesTheBoardSixFramesLater) {
    for (const bool key : {false, true}) {
        SCOPED_TRACE(key ? "Backspace" : "Back");
        test::Harness h = test::board(room);
        open_help(h);
        if (key) {
            h.key_tap(engine::key_backspace);
        } else {
            h.tap(back_x, back_y);
        }
        h.run();
        // A second Backspace during the press changes nothing.
        h.key_tap(engine::key_backspace);
        // Six frames have passed since the first press. Had the second Backspace restarted the
        // wait, the page would still be there after the seventh.
        h.run(5);
        EXPECT_NE(page(h), nullptr);
        EXPECT_EQ(g(h).paused, 1);
        h.run();
        EXPECT_EQ(page(h), nullptr);
        EXPECT_EQ(count(h, "obj_button_help_back"), 0);
        EXPECT_EQ(g(h).paused, 0);
        EXPECT_FALSE(board_frozen(h));
        h.run(10);
        EXPECT_EQ(g(h).paused, 0); // the popup did not take that Backspace
    }
}

TEST(Help, ADragonCaughtSlidingSlidesOnAfterBack) {
    test::Harness h = test::board(room);
    h.press(dragon_x, dragon_y);
    h.run();
    h.release(dragon_x + 200, dragon_y);
    h.run(10);
    const double before = h.world().first(game::board_types().dragon_of(game::Colour::red))->x;
    // 4 * 64 is the starting x. The dragon must already have left it, or the test would not be
    // about a slide that was interrupted.
    ASSERT_GT(before, 4 * 64);
    open_help(h);
    h.key_tap(engine::key_backspace);
    h.run(7);
    const engine::Instance* d = h.world().first(game::board_types().dragon_of(game::Colour::red));
    ASSERT_NE(d, nullptr);
    EXPECT_GT(d->x, before);
}

TEST(Help, RefusedDuringPaintSummonAimingOrAnyPause) {
    enum class Block { paint, summon, arrows, paused, popup };
    for (const Block block :
         {Block::paint, Block::summon, Block::arrows, Block::paused, Block::popup}) {
        for (const Open how : {Open::click, Open::key}) {
            // Gives every pair its own number in a failure message: arrows is 2, so arrows by key
            // is 2 * 2 + 1 = 5.
            SCOPED_TRACE(static_cast<int>(block) * 2 + (how == Open::key ? 1 : 0));
            test::Harness h = test::board(room);
            h.run();
            switch (block) {
            case Block::paint:
                g(h).yellow_paint = 1;
                break;
            case Block::summon:
                g(h).summon_casting = 1;
                break;
            case Block::arrows:
                // The press is not released here, so the arrows are standing when the help is
                // asked for.
                h.press(dragon_x, dragon_y);
                h.run();
                ASSERT_TRUE(h.world().exists(game::board_types().select_arrows));
                break;
            case Block::paused:
                // Writes just the flag, unlike the popup case, which goes through the popup's own
                // opening.
                g(h).paused = 1;
                break;
            case Block::popup:
                h.tap(80, 40);
                h.run(33);
                break;
            }
            ask_for_help(h, how);
            h.run(10);
            EXPECT_EQ(count(h, "obj_demo_help"), 0);
            if (block != Block::popup) { // the popup's pause suspends the button
                EXPECT_EQ(button(h).mouse_pressed, 0);
            }
        }
    }
}

// ------------------------------------------------------------------ the hint pointer

TEST(HelpPointer, FadesInStaysFadesOutAndIsGoneAfter198Frames) {
    test::Harness h = test::board(room);
    auto pointer = [&] {
        return dynamic_cast<game::HelpPointer*>(
            h.world().first(h.world().types().require("obj_help_pointer")));
    };
    ASSERT_NE(pointer(), nullptr);
    int frames = 0;
    double peak = 0;
    // The cap of 400 ends the loop if the pointer never goes away, and the check for 198 then
    // fails.
    while (pointer() != nullptr && frames < 400) {
        h.run();
        ++frames;
        // The frame just run may have removed the pointer, so it is looked up again before its
        // alpha is read.
        if (pointer() != nullptr) {
            peak = std::max(peak, pointer()->my_alpha);
            if (frames == 10) {
                EXPECT_NEAR(pointer()->my_alpha, 0.5, 1e-9);
            }
        }
    }
    EXPECT_EQ(frames, 198);
    EXPECT_NEAR(peak, 1, 1e-9);
}

TEST(HelpPointer, OnlyAtTheFirstLevelStartAndPressedAwayAtOnce) {
    test::Harness h = test::board(room);
    EXPECT_EQ(count(h, "obj_help_pointer"), 1);
    h.press(150, 110);
    h.run();
    EXPECT_EQ(count(h, "obj_help_pointer"), 0);
    h.release(150, 110);
    // The second start of the same level must not bring the pointer back.
    h.world().restart_room();
    h.run();
    EXPECT_EQ(count(h, "obj_help_pointer"), 0);
}

TEST(HelpPointer, WaitsWhileTheHelpIsOpen) {
    test::Harness h = test::board(room);
    h.run(10);
    open_help(h); // 7 frames, the last one paused
    h.run(50);
    const engine::TypeId pointer = h.world().types().require("obj_help_pointer");
    int waiting = 0;
    // Goes through the whole instance list because suspended() is read on the instance itself. One
    // pointer must be found, and it must be held.
    for (const engine::Instance* i : h.world().all_instances()) {
        waiting += i->type() == pointer && i->suspended() ? 1 : 0;
    }
    EXPECT_EQ(waiting, 1);
    h.key_tap(engine::key_backspace);
    h.run(7);
    // About 17 running frames so far; the pause and the resume fall in the timer phase,
    // so whether the pointer's own timers ticked on those two frames is a matter of order.
    int frames = 0;
    while (count(h, "obj_help_pointer") == 1 && frames < 400) {
        h.run();
        ++frames;
    }
    // 198 - 17 = 181, so 180 to 182 pass. If the 50 frames under the open page had counted, no
    // more than about 131 would be left.
    EXPECT_NEAR(frames, 198 - 17, 1);
}

} // namespace
