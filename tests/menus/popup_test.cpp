/*
 * Takes the level's popup menu through whole sequences of clicks and keys and checks, by frame,
 * what opens, what closes and when the board runs again. A test builds a level between two other
 * rooms, brings the menu to fully open, and may then go on to a Yes or No question, in that order.
 * State is read from the popup's own counters, from the globals paused and confirm_action, and
 * from how many objects of a type exist. A No or a closed options window leads back to the open
 * menu, and the board stays frozen until that menu closes as well.
 */
#include "engine/audio/fake_audio.hpp"
#include "game/board/board_types.hpp"
#include "game/menus/popup.hpp"
#include "tests/support/board.hpp"

#include <gtest/gtest.h>
#include <set>

namespace {

using test::g;

const std::vector<std::string> room = {"####################", "#...R.........r....#",
                                       "####################"};

// A level between the logo and the main menu, so every way out has somewhere to go.
test::Harness level() {
    std::vector<engine::RoomDef> rooms;
    for (const char* name : {"logo", "main_menu"}) {
        engine::RoomDef r;
        r.name = name;
        rooms.push_back(r);
    }
    // Inserting after the first element gives logo 0, the test level 1 and main_menu 2, which is
    // why room 1 is started below.
    rooms.insert(rooms.begin() + 1, test::board_room(room));
    test::Harness h(game::make_world_with_rooms(std::move(rooms), 1));
    h.world().start_room(1);
    return h;
}

engine::TypeId type(test::Harness& h, const char* name) {
    return h.world().types().require(name);
}

int count(test::Harness& h, const char* name) {
    return h.world().count(type(h, name));
}

// Needs the popup button to exist, as the cast's result is dereferenced at once.
game::ButtonPopup& popup(test::Harness& h) {
    return *dynamic_cast<game::ButtonPopup*>(h.world().first(type(h, "obj_button_popup")));
}

// The button at (48, 16); the slots below it; the dialog's Yes and No.
constexpr double popup_x = 80, popup_y = 40;
// Element 0 is filler so that a slot's number is its index: slot 1 is clicked at (188, 138) and
// slot 5 at (228, 538).
constexpr double slot_x[] = {0, 188, 198, 208, 218, 228};
constexpr double slot_y[] = {0, 138, 238, 338, 438, 538};
constexpr double yes_x = 535, no_x = 745, answer_y = 360;

void click_slot(test::Harness& h, int slot) {
    h.tap(slot_x[slot], slot_y[slot]);
}

// Clicks the popup and runs until it is fully open: the click's frame, then 32 more.
void open(test::Harness& h) {
    h.tap(popup_x, popup_y);
    h.run(33);
    ASSERT_EQ(popup(h).menu_full, 1);
}

// A level without a red dragon would read as frozen too, so this is meaningful only while the
// dragon is there.
bool board_frozen(test::Harness& h) {
    return h.world().first(game::board_types().dragon_of(game::Colour::red)) == nullptr;
}

// A question opened from slot `slot`, its window and buttons standing.
void ask(test::Harness& h, int slot) {
    // The menu has to be full already, so callers open it first.
    click_slot(h, slot);
    h.run();
    // The No button's arrival is taken as the sign that the dialog is up. The number of frames
    // this takes is left open, up to 20.
    ASSERT_TRUE(h.run_until([&] { return count(h, "obj_confirm_no") == 1; }, 20));
}

TEST(Popup, OpensInACascadeOfFiveSlotsAndNoMore) {
    test::Harness h = level();
    h.tap(popup_x, popup_y);
    h.run(); // frame 0
    EXPECT_EQ(popup(h).menu_on, 1);
    EXPECT_EQ(g(h).paused, 1);
    EXPECT_TRUE(board_frozen(h));
    std::vector<int> slot_frames;
    std::vector<int> entry_frames;
    int appears = 0;
    // Twice the 30 frames that the fifth entry needs, so a sixth slot or entry would have time to
    // show.
    for (int frame = 1; frame <= 60; ++frame) {
        h.run();
        const game::ButtonPopup& p = popup(h);
        if (p.menu_button_appear > appears) {
            appears = p.menu_button_appear;
            slot_frames.push_back(frame);
        }
        // The list's length serves as the number of entries seen so far. Two entries arriving in
        // one frame would be recorded on two successive frames and so fail the comparison below.
        if (p.menu_button > static_cast<int>(entry_frames.size())) {
            entry_frames.push_back(frame);
        }
        // Full comes at frame 32, two frames after the last entry at 30.
        EXPECT_EQ(p.menu_full, frame >= 32 ? 1 : 0) << frame;
    }
    EXPECT_EQ(slot_frames, (std::vector<int>{4, 7, 10, 13, 16}));
    EXPECT_EQ(entry_frames, (std::vector<int>{18, 21, 24, 27, 30}));
    const game::ButtonPopup& p = popup(h);
    EXPECT_EQ(p.menu_button_appear, 5);
    EXPECT_EQ(p.menu_button, 5);
    EXPECT_EQ(p.timer(0), -1);
    EXPECT_EQ(p.timer(1), -1);
    EXPECT_EQ(count(h, "obj_popup_entry"), 5);
    EXPECT_EQ(count(h, "obj_popup_appear"), 0); // each faded away after playing
}

TEST(Popup, AReleaseClosesOnlyAFullMenuAndTheBoardResumesTenFramesLater) {
    struct Case {
        int release_frame;
        bool closes;
    };
    // The menu must be full in the frame after the release. A release in frame 30 is tested in 31,
    // one frame too early, while a release in 31 is tested in 32, when the menu has just become
    // full.
    for (const Case c : {Case{30, false}, Case{31, true}}) {
        SCOPED_TRACE(c.release_frame);
        test::Harness h = level();
        engine::FakeAudio audio;
        h.world().set_audio(&audio);
        h.tap(popup_x, popup_y);
        h.run(c.release_frame);
        h.tap(900, 600); // on the board
        h.run();
        h.run(); // the close test, a frame after the release
        const int closing = count(h, "obj_popup_disappear");
        EXPECT_EQ(closing, c.closes ? 5 : 0);
        if (!c.closes) {
            // An early release is not kept for later: 40 frames on, well after the menu is full,
            // it is still open.
            h.run(40);
            EXPECT_EQ(popup(h).menu_on, 1);
            continue;
        }
        EXPECT_EQ(audio.count(engine::FakeAudio::Call::play, engine::sound_id("snd_menu_appear2")),
                  1);
        // Frame c + 2, with c the frame of the close test: the last one in which the entries still
        // stand.
        h.run(2);
        EXPECT_EQ(count(h, "obj_popup_entry"), 5);
        h.run(); // c + 3
        EXPECT_EQ(count(h, "obj_popup_entry"), 0);
        // Frame c + 9, the last frozen one.
        h.run(6);
        EXPECT_TRUE(board_frozen(h));
        h.run(); // c + 10
        EXPECT_EQ(popup(h).menu_on, 0);
        EXPECT_EQ(g(h).paused, 0);
        EXPECT_FALSE(board_frozen(h));
        // The closing animations outlast the pause by three frames, so they are still playing over
        // a board that moves again.
        EXPECT_EQ(count(h, "obj_popup_disappear"), 5);
        h.run(3); // c + 13
        EXPECT_EQ(count(h, "obj_popup_disappear"), 0);
    }
}

TEST(Popup, EntriesIgnoreClicksOnceTheMenuHasBegunToClose) {
    test::Harness h = level();
    open(h);
    h.tap(900, 600);
    h.run(2); // closing has begun; the entries still show for 3 frames
    ASSERT_EQ(count(h, "obj_popup_disappear"), 5);
    // This click falls in the second frame of the closing, while the entry of slot 1 is still
    // there to be hit. It must be the entry that ignores it.
    click_slot(h, 1);
    h.run();
    EXPECT_EQ(g(h).confirm_action, 0);
    EXPECT_EQ(count(h, "obj_confirm_appear"), 0);
    h.run(20);
    EXPECT_EQ(popup(h).menu_on, 0);
    EXPECT_FALSE(board_frozen(h));
    EXPECT_EQ(count(h, "obj_confirm_window"), 0);
}

TEST(Popup, TheDisabledLevelSelectClosesTheMenuLikeAnyRelease) {
    test::Harness h = level();
    open(h);
    // Slot 3 opens no question, so the release counts like one on the board, and closing begins
    // one frame later.
    click_slot(h, 3);
    h.run(2);
    EXPECT_EQ(g(h).confirm_action, 0);
    EXPECT_EQ(count(h, "obj_popup_disappear"), 5);
}

TEST(Popup, YesOnRestartRestartsTheLevelOnceEvenIfNoIsClickedToo) {
    test::Harness h = level();
    open(h);
    ask(h, 1);
    EXPECT_EQ(g(h).confirm_action, 1);
    click_slot(h, 1); // a second click on the open entry does nothing
    h.run();
    EXPECT_EQ(g(h).confirm_action, 1);
    EXPECT_LE(count(h, "obj_confirm_appear"), 1); // the first one, fading
    EXPECT_EQ(count(h, "obj_confirm_window"), 1);
    h.tap(yes_x, answer_y);
    h.run();
    EXPECT_EQ(count(h, "obj_fade_out"), 1);
    // Yes is still pending, since the room changes only 6 frames after its click. No must not
    // cancel it or act as well.
    h.tap(no_x, answer_y);
    std::set<engine::InstanceId> controllers;
    int starts = 0;
    for (int i = 0; i < 30; ++i) {
        h.run();
        const engine::Instance* c = h.world().first(game::board_types().level_menu);
        // insert() reports true only for an id not seen before, so a controller counts once
        // however many frames it lives. The null test covers frames in which the lookup finds
        // none.
        if (c != nullptr && controllers.insert(c->id()).second) {
            ++starts;
        }
    }
    EXPECT_EQ(h.world().room_name(), "test_level");
    EXPECT_EQ(starts, 1); // the restarted level's controller, and never another
    EXPECT_EQ(g(h).confirm_action, 0);
    EXPECT_EQ(g(h).paused, 0);
    EXPECT_FALSE(board_frozen(h));
    EXPECT_EQ(popup(h).menu_on, 0);
}

TEST(Popup, NoClosesTheDialogButTheBoardStaysFrozenUntilTheMenuCloses) {
    test::Harness h = level();
    open(h);
    ask(h, 4);
    h.tap(no_x, answer_y);
    h.run();
    h.tap(yes_x, answer_y); // the dialog has its answer already
    // Six frames since No was clicked, and the question still counts as open. The next frame
    // clears it.
    h.run(5);
    EXPECT_EQ(g(h).confirm_action, 4);
    h.run(); // 6 frames after No
    EXPECT_EQ(g(h).confirm_action, 0);
    EXPECT_EQ(count(h, "obj_confirm_disappear"), 1);
    // No fade means that the late Yes was not taken.
    EXPECT_EQ(count(h, "obj_fade_out"), 0);
    h.run(3);
    EXPECT_EQ(count(h, "obj_confirm_window") + count(h, "obj_confirm_yes"), 0);
    h.run(20);
    EXPECT_EQ(h.world().room_name(), "test_level");
    EXPECT_EQ(popup(h).menu_on, 1);
    EXPECT_TRUE(board_frozen(h));
    EXPECT_EQ(count(h, "obj_confirm_disappear"), 0);
    // The entry is idle again and takes clicks; a plain release closes the menu.
    const auto* entry =
        dynamic_cast<const game::PopupEntry*>(h.world().first(type(h, "obj_popup_mainmenu")));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->mouse_pressed, 0);
    EXPECT_EQ(entry->sprite_index, engine::sprite_id("spr_popup_mainmenu1"));
    h.tap(900, 600);
    // Twelve frames: the release, the close test in the next one, and ten more until the board
    // resumes.
    h.run(12);
    EXPECT_EQ(popup(h).menu_on, 0);
    EXPECT_FALSE(board_frozen(h));
}

TEST(Popup, BackspaceOpensClosesAndAnswersNo) {
    test::Harness h = level();
    h.key_tap(engine::key_backspace);
    h.run(33);
    ASSERT_EQ(popup(h).menu_full, 1);
    ask(h, 5);
    h.key_tap(engine::key_backspace); // presses No; the menu stays
    h.run(20);
    EXPECT_EQ(g(h).confirm_action, 0);
    EXPECT_EQ(count(h, "obj_confirm_window"), 0);
    EXPECT_EQ(popup(h).menu_on, 1);
    // Slot 5 is the entry whose Yes sends the program to the background, so this shows that
    // Backspace was taken as No.
    EXPECT_FALSE(h.world().in_background());
    // With no dialog left, the same key now goes to the menu itself.
    h.key_tap(engine::key_backspace);
    h.run(12);
    EXPECT_EQ(popup(h).menu_on, 0);
    EXPECT_FALSE(board_frozen(h));
}

TEST(Popup, OptionsOpenOverTheMenuAndBackspaceClosesOnlyThem) {
    test::Harness h = level();
    open(h);
    click_slot(h, 2);
    h.run(2);
    EXPECT_EQ(g(h).confirm_action, 2);
    ASSERT_TRUE(h.run_until([&] { return count(h, "obj_button_options_back") == 1; }, 30));
    h.key_tap(engine::key_backspace);
    ASSERT_TRUE(h.run_until([&] { return g(h).confirm_action == 0; }, 30));
    // Leaves more time than the menu needs to close, so a Backspace that had reached it too would
    // show in menu_on.
    h.run(20);
    EXPECT_EQ(count(h, "obj_options_menu"), 0);
    EXPECT_EQ(popup(h).menu_on, 1);
    EXPECT_TRUE(board_frozen(h));
    const auto* entry =
        dynamic_cast<const game::PopupEntry*>(h.world().first(type(h, "obj_popup_options")));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->mouse_pressed, 0);
    EXPECT_EQ(entry->sprite_index, engine::sprite_id("spr_popup_options1"));
    h.key_tap(engine::key_backspace);
    h.run(12);
    EXPECT_EQ(popup(h).menu_on, 0);
}

TEST(Popup, YesLeavesForTheMainMenuOrQuitsFromTheLogo) {
    struct Case {
        int slot;
        const char* room;
        bool quits;
    };
    // Slot 4 leads to the main menu and keeps running. Slot 5 goes to the logo room and into the
    // background.
    for (const Case c : {Case{4, "main_menu", false}, Case{5, "logo", true}}) {
        SCOPED_TRACE(c.room);
        test::Harness h = level();
        open(h);
        ask(h, c.slot);
        h.tap(yes_x, answer_y);
        h.run(6); // the click's frame and 5 more
        EXPECT_EQ(h.world().room_name(), "test_level");
        h.run();
        EXPECT_EQ(h.world().room_name(), c.room);
        EXPECT_EQ(h.world().in_background(), c.quits);
        // Whichever way the level is left, its particle systems and the paused capture must be
        // back at their none values.
        EXPECT_EQ(g(h).DragonParticles, engine::no_particle_system);
        EXPECT_EQ(g(h).SummonParticles, engine::no_particle_system);
        EXPECT_EQ(g(h).spr_paused_capture, engine::no_image);
    }
}

TEST(Popup, OpensOverASlidingDragonWhichSlidesOnOnceTheMenuCloses) {
    test::Harness h = level();
    // This reference is kept through the pause on purpose: the lookup finds no dragon while the
    // board is frozen, but the instance lives on and its x can still be read.
    engine::Instance& red = *h.world().first(game::board_types().dragon_of(game::Colour::red));
    const double start_x = red.x;
    h.press(red.x + 32, red.y + 32);
    h.run();
    h.release(red.x + 200, red.y + 32);
    ASSERT_TRUE(h.run_until([&] { return red.speed > 0; }, 20));
    h.run(2);
    h.tap(popup_x, popup_y);
    h.run();
    // Read after the click's frame, the one that pauses the board, so from here on x must not
    // change until the menu closes.
    const double held_x = red.x;
    EXPECT_GT(held_x, start_x);
    h.run(33);
    EXPECT_EQ(red.x, held_x);
    h.tap(900, 600);
    h.run(12);
    EXPECT_EQ(popup(h).menu_on, 0);
    // Waits for the slide to end by itself. The dragon must have gone further than where the pause
    // caught it.
    ASSERT_TRUE(h.run_until([&] { return g(h).red_movement == 0; }, 200));
    EXPECT_GT(red.x, held_x);
}

TEST(Popup, PaintSummonsAndAimingArrowsKeepItShut) {
    const auto paint = [](test::Harness& h) { g(h).blue_paint = 1; };
    const auto summon = [](test::Harness& h) { g(h).summon_casting = 1; };
    const auto arrows = [](test::Harness& h) {
        const engine::Instance& red =
            *h.world().first(game::board_types().dragon_of(game::Colour::red));
        h.press(red.x + 32, red.y + 32);
        h.run();
        // A failed ASSERT leaves just this lambda, and the test goes on.
        ASSERT_TRUE(h.world().exists(game::board_types().select_arrows));
    };
    // The unary plus turns each captureless lambda into a plain function pointer. The three
    // lambdas have different types, and the braced list needs a single one.
    for (const auto& shut : {+paint, +summon, +arrows}) {
        for (const bool by_key : {false, true}) {
            test::Harness h = level();
            shut(h);
            if (by_key) {
                h.key_tap(engine::key_backspace);
            } else {
                h.tap(popup_x, popup_y);
            }
            // An accepted click or key would have the menu fully open after 33 frames, so 40 are
            // enough to show that it was refused.
            h.run(40);
            EXPECT_EQ(popup(h).menu_on, 0);
            EXPECT_EQ(g(h).paused, 0);
        }
    }
}

} // namespace
