/*
 * Opens the options window in a simulated level and checks its volume arrows, its checkbox and its
 * closing to the exact frame. OptionsRun sets up the paused board, the open window and a fake
 * audio device whose log is emptied last, so a test that uses it sees just the calls its own input
 * causes. Clicks and keys go in through the harness. Results come back from the globals, which
 * hold the volumes, from the dot instances, which show them, and from the audio log, which records
 * the gain sent to each group. Both volumes start at eight tenths and are compared without
 * tolerance.
 */
#include "engine/audio/fake_audio.hpp"
#include "game/board/board_types.hpp"
#include "game/board/pause.hpp"
#include "game/menus/options.hpp"
#include "tests/support/board.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Call = engine::FakeAudio::Call;

// The options window opened from a level's popup: the board paused, the window 80
// pixels above the room's centre (640, 280).
struct OptionsRun {
    // Declared before the harness so that it is destroyed after it: the world keeps a pointer to
    // this object.
    engine::FakeAudio audio;
    test::Harness h = test::board({"####################", "###R...............#",
                                   "###r...............#", "####################"});
    static constexpr double cx = 640;
    static constexpr double cy = 280;

    OptionsRun() {
        w().set_audio(&audio);
        h.run();
        // Stands in for the popup: the test pauses the board itself and then opens the window with
        // code 2, the one that places it at y 280.
        game::script_pause(*w().first(game::board_types().level_menu));
        game::open_options_window(w(), 2);
        // The controls come only after the opening animation, hence the wait. It is an EXPECT
        // because a fatal ASSERT cannot be used in a constructor.
        EXPECT_TRUE(h.run_until([&] { return w().exists(type("obj_options_menu")); }, 30));
        // Drops whatever the opening logged, so that later counts start from zero.
        audio.clear_log();
    }

    engine::World& w() { return h.world(); }
    game::Globals& g() { return game::globals(w()); }
    engine::TypeId type(const char* name) { return w().types().require(name); }
    // Dereferences the lookup at once, so an instance of that type must exist at the time of the
    // call.
    engine::Instance& one(const char* name) { return *w().first(type(name)); }

    // A row's dots, left to right, as their indexes.
    std::vector<int> dots(double row_y) {
        // Picks one row out of the dots of both rows by its y, then sorts by x, so the result does
        // not depend on the order of collect(). A row at three tenths gives {0, 1, 2}, a silent
        // one an empty list.
        std::vector<engine::Instance*> found;
        for (engine::Instance* i : w().collect(type("obj_volume_dot"))) {
            // Exact comparison works because the row positions are whole numbers, 158 and 234.
            if (i->y == row_y) {
                found.push_back(i);
            }
        }
        std::sort(found.begin(), found.end(), [](auto* a, auto* b) { return a->x < b->x; });
        std::vector<int> out;
        for (engine::Instance* i : found) {
            out.push_back(static_cast<game::VolumeDot*>(i)->image_position);
        }
        return out;
    }
    // Keeps the order of the log, so a test can compare the whole series of gains and not just the
    // last one.
    std::vector<double> group_gains(int group) const {
        std::vector<double> out;
        for (const auto& e : audio.log()) {
            if (e.call == Call::set_group_gain && e.group == group) {
                out.push_back(e.value);
            }
        }
        return out;
    }
    int plays(const char* sound) const { return audio.count(Call::play, engine::sound_id(sound)); }
};

// The expected row for a volume of n tenths: 3 gives {0, 1, 2} and 0 gives an empty list. n must
// not be negative, since it becomes the vector's size.
std::vector<int> ascending(int n) {
    std::vector<int> v(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        v[static_cast<std::size_t>(i)] = i;
    }
    return v;
}

constexpr double music_y = OptionsRun::cy - 122;
constexpr double sound_y = OptionsRun::cy - 46;

TEST(OptionsWindow, OpensAtItsOpenersPlaceWithOneTintedDotPerTenth) {
    for (const int code : {1, 2}) {
        test::Harness h = test::board({"####", "#R.#", "#r.#", "####"});
        engine::World& w = h.world();
        h.run();
        const engine::Instance& appear = game::open_options_window(w, code);
        EXPECT_EQ(appear.x, 640);
        // Code 1 opens at the room's centre, y 320, and code 2 opens 80 higher.
        EXPECT_EQ(appear.y, code == 1 ? 320 : 280);
        EXPECT_EQ(game::globals(w).confirm_action, code);
        h.run();
        // The controls exist only once the opening has played.
        EXPECT_FALSE(w.exists(w.types().require("obj_button_options_back")));
        h.run(20);
        EXPECT_FALSE(w.exists(w.types().require("obj_opt_win_appear")));
        // Eight dots for each of the two rows, as both volumes start at 0.8.
        EXPECT_EQ(w.count(w.types().require("obj_volume_dot")), 16);
    }
    OptionsRun r;
    EXPECT_EQ(r.dots(music_y), ascending(8));
    EXPECT_EQ(r.dots(sound_y), ascending(8));
    for (engine::Instance* dot : r.w().collect(r.type("obj_volume_dot"))) {
        const int k = static_cast<game::VolumeDot*>(dot)->image_position;
        // Dots stand 16 pixels apart: index 0 is at 640 + 37 + 16 = 693 and index 7 at 805.
        EXPECT_EQ(dot->x, OptionsRun::cx + 37 + 16 * (k + 1));
        EXPECT_EQ(dot->image_index, k);
        EXPECT_EQ(dot->image_blend, game::volume_dot_tint(k));
    }
    // The window shows just indexes 0 to 7 here, so the last dot's tint, index 9, is checked by a
    // direct call.
    EXPECT_EQ(game::volume_dot_tint(0), engine::Colour::rgb(0x30A0FF));
    EXPECT_EQ(game::volume_dot_tint(9), engine::Colour::rgb(0xFF0050));
}

// Holding an arrow: a step at the press, 8 frames later, then every 5 frames until the
// limit; the arrow goes idle at the first repeat that finds the limit.
TEST(OptionsWindow, AHeldArrowRepeatsAtZeroEightThenEveryFiveUntilItsLimit) {
    struct Case {
        const char* arrow;
        bool music;
        std::vector<int> change_frames;
        double final_volume;
        int idle_frame;
    };
    // From eight tenths, going down takes eight steps, the last at frame 38, and the repeat at 43
    // finds the limit. Going up takes two steps, at 0 and 8, so the repeat at 13 is already the
    // idle one.
    const Case cases[] = {
        {"obj_music_vol_down", true, {0, 8, 13, 18, 23, 28, 33, 38}, 0.0, 43},
        {"obj_snd_vol_up", false, {0, 8}, 1.0, 13},
        {"obj_snd_vol_down", false, {0, 8, 13, 18, 23, 28, 33, 38}, 0.0, 43},
        {"obj_music_vol_up", true, {0, 8}, 1.0, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arrow);
        OptionsRun r;
        engine::Instance& arrow = r.one(c.arrow);
        // A reference into the globals, so the loop below sees each change as it happens.
        double& volume = c.music ? r.g().music_vol : r.g().sound_vol;
        std::vector<int> changed;
        std::vector<double> expected_gains;
        r.h.press(arrow.x, arrow.y);
        int idle_at = -1;
        // Runs on past frame 43, the latest idle frame in the table, so a step after the limit
        // would be caught.
        for (int frame = 0; frame <= 50; ++frame) {
            const double before = volume;
            r.h.run();
            if (volume != before) {
                changed.push_back(frame);
                // The music group is sent 0.8 of its volume, the effects group the plain value.
                // The first step down to 0.7 therefore sends 0.56 for music and 0.7 for effects.
                expected_gains.push_back(c.music ? 0.8 * volume : volume);
            }
            if (idle_at < 0 && frame > 0 && arrow.image_index == 0) {
                idle_at = frame;
            }
        }
        EXPECT_EQ(changed, c.change_frames);
        EXPECT_EQ(volume, c.final_volume); // exactly at the limit
        EXPECT_EQ(idle_at, c.idle_frame);
        const int group = c.music ? engine::group_music : engine::group_effects;
        // Comparing the full lists also shows that no gain is sent by the repeat that finds the
        // limit.
        EXPECT_EQ(r.group_gains(group), expected_gains);
        EXPECT_TRUE(r.group_gains(c.music ? engine::group_effects : engine::group_music).empty());
        EXPECT_EQ(r.dots(c.music ? music_y : sound_y), ascending(game::volume_tenths(volume)));
    }
}

// Only a release over the arrow stops the repeat.
TEST(OptionsWindow, AReleaseOverTheArrowStopsTheRepeatOneElsewhereDoesNot) {
    struct Case {
        int release_frame;
        bool over_arrow;
        int tenths_after;
    };
    // A repeat due in the release's own frame still happens. From 8 tenths, the press leaves 7. A
    // release at frame 7 keeps that, one at 8 lets the second step through and leaves 6, and one
    // at 13 leaves 5. The release at (100, 600) stops nothing, so the volume runs down to 0.
    const Case cases[] = {
        {0, true, 7}, // a quick click: one tenth
        {7, true, 7}, {8, true, 6}, {9, true, 6}, {13, true, 5}, {3, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "release at " << c.release_frame << " over " << c.over_arrow);
        OptionsRun r;
        const engine::Instance& arrow = r.one("obj_music_vol_down");
        r.h.press(arrow.x, arrow.y);
        for (int frame = 0; frame <= 60; ++frame) {
            // The release is given before its frame is run. For frame 0 the press and the release
            // therefore fall in the same frame.
            if (frame == c.release_frame) {
                c.over_arrow ? r.h.release(arrow.x, arrow.y) : r.h.release(100, 600);
            }
            r.h.run();
        }
        EXPECT_EQ(r.g().music_vol, game::volume_of_tenths(c.tenths_after));
        EXPECT_EQ(r.dots(music_y), ascending(c.tenths_after));
        EXPECT_EQ(arrow.image_index, 0);
    }
}

TEST(OptionsWindow, ArrowsAtTheirLimitsDoNothingAndStepsStayOnExactTenths) {
    OptionsRun r;
    const engine::Instance& down = r.one("obj_snd_vol_down");
    const engine::Instance& up = r.one("obj_snd_vol_up");
    const auto click = [&](const engine::Instance& arrow) {
        r.h.tap(arrow.x, arrow.y);
        // Ten frames reach past the first repeat at frame 8, so a click that failed to stop it
        // would show as an extra step.
        r.h.run(10);
    };
    // Eight clicks reach zero and the other four land on an arrow already at its limit.
    for (int i = 0; i < 12; ++i) {
        click(down);
    }
    EXPECT_EQ(r.g().sound_vol, 0.0);
    r.audio.clear_log();
    click(down);
    EXPECT_EQ(r.g().sound_vol, 0.0);
    EXPECT_EQ(down.image_index, 0);
    EXPECT_TRUE(r.group_gains(engine::group_effects).empty());
    EXPECT_TRUE(r.dots(sound_y).empty());
    // Up through every value and past the top: each one exactly k tenths.
    for (int k = 1; k <= 12; ++k) {
        click(up);
        // Exact equality rules out adding 0.1 again and again: 0.1 + 0.1 + 0.1 is not equal to 0.3
        // in doubles.
        EXPECT_EQ(r.g().sound_vol, std::min(k, 10) / 10.0);
    }
    EXPECT_EQ(r.g().sound_vol, 1.0);
    EXPECT_EQ(up.image_index, 0);
    EXPECT_EQ(r.group_gains(engine::group_effects).back(), 1.0);
    // Of the twelve clicks, the last two find the limit and send no gain. The log was emptied
    // before the climb, so the steps down are not in it.
    EXPECT_EQ(r.group_gains(engine::group_effects).size(), 10u);
    EXPECT_EQ(r.dots(sound_y), ascending(10));
    EXPECT_EQ(up.image_xscale, -1); // drawn mirrored
    EXPECT_EQ(down.image_xscale, 1);
}

TEST(OptionsWindow, TheCheckboxTogglesColourBlindSymbolsAtOnce) {
    OptionsRun r;
    const engine::Instance& box = r.one("obj_colorblind_checkbox");
    EXPECT_EQ(box.image_index, 0);
    for (const int expected : {1, 0, 1}) {
        r.h.tap(box.x, box.y);
        r.h.run();
        EXPECT_EQ(r.g().colorblind, expected);
        EXPECT_EQ(box.image_index, expected);
    }
    // One click sound for each of the three toggles.
    EXPECT_EQ(r.plays("snd_click"), 3);
}

// Back and Backspace alike: closing 6 frames after, controls gone 5 frames later with
// `confirm_action` back to 0, the animation 10 frames after that.
TEST(OptionsWindow, BackOrBackspaceClosesTheWindowOnceAndReopeningShowsTheCurrentValues) {
    for (const bool by_key : {false, true}) {
        SCOPED_TRACE(by_key ? "Backspace" : "Back");
        OptionsRun r;
        // Written straight into the globals while the window is open. The check after reopening,
        // at the end, relies on it.
        r.g().music_vol = 0.3;
        const engine::Instance& back = r.one("obj_button_options_back");
        EXPECT_EQ(back.x, OptionsRun::cx);
        EXPECT_EQ(back.y, OptionsRun::cy + 200);
        by_key ? r.h.key_tap(engine::key_backspace) : r.h.tap(back.x, back.y);
        r.h.run();
        EXPECT_EQ(r.plays("snd_splash"), 1);
        // A second press while Back's is pending changes nothing.
        r.h.run(2);
        r.h.key_tap(engine::key_backspace);
        r.h.tap(back.x, back.y);
        // 1 + 2 + 3 makes six frames since the first press, one short of the closing. The extra
        // key and click must neither play the splash again nor move that moment.
        r.h.run(3);
        EXPECT_EQ(r.plays("snd_splash"), 1);
        EXPECT_FALSE(r.w().exists(r.type("obj_opt_win_disappear")));
        r.h.run(); // 6 frames after the click
        const engine::Instance& disappear = r.one("obj_opt_win_disappear");
        EXPECT_EQ(disappear.x, OptionsRun::cx);
        EXPECT_EQ(disappear.y, OptionsRun::cy);
        EXPECT_EQ(r.plays("snd_menu_appear2"), 1);
        r.h.run(4);
        EXPECT_EQ(r.g().confirm_action, 2);
        EXPECT_TRUE(r.w().exists(r.type("obj_options_menu")));
        // Fifth frame of the closing. The controls and the confirm_action code go together here,
        // while the animation has ten frames left.
        r.h.run();
        EXPECT_EQ(r.g().confirm_action, 0);
        for (const char* part : {"obj_options_menu", "obj_volume_dot", "obj_colorblind_checkbox",
                                 "obj_music_vol_down", "obj_music_vol_up", "obj_snd_vol_down",
                                 "obj_snd_vol_up", "obj_button_options_back"}) {
            EXPECT_FALSE(r.w().exists(r.type(part))) << part;
        }
        r.h.run(9);
        EXPECT_TRUE(r.w().exists(r.type("obj_opt_win_disappear")));
        r.h.run();
        EXPECT_FALSE(r.w().exists(r.type("obj_opt_win_disappear")));

        // A new window must build its dots from the current globals: three for the 0.3 set above
        // and eight for the untouched sound volume.
        game::open_options_window(r.w(), 2);
        r.h.run(20);
        EXPECT_EQ(r.dots(music_y), ascending(3));
        EXPECT_EQ(r.dots(sound_y), ascending(8));
    }
}

} // namespace
