#include "engine/audio/fake_audio.hpp"
#include "game/board/globals.hpp"
#include "game/game.hpp"
#include "game/menus/front.hpp"
#include "tests/support/harness.hpp"

#include <gtest/gtest.h>
#include <string>

namespace {

using Call = engine::FakeAudio::Call;

// The whole game's rooms, heard through the recording fake.
struct Front {
    engine::FakeAudio audio;
    test::Harness h{game::make_world_with_rooms(game::definition().rooms, 1)};

    explicit Front(std::string_view room, int first_start = 1) {
        w().set_audio(&audio);
        // The first room makes the game-wide controller with its defaults; then the
        // run is as far as the test says.
        w().start_room("results");
        game::globals(w()).first_start = first_start;
        w().start_room(room);
    }

    engine::World& w() { return h.world(); }
    game::Globals& g() { return game::globals(w()); }
    engine::Instance* find(const char* type) { return w().first(w().types().require(type)); }
    int count(const char* type) { return w().count(w().types().require(type)); }
    void tap(const char* type) {
        engine::Instance* i = find(type);
        ASSERT_NE(i, nullptr) << type;
        h.tap(i->x, i->y);
    }
    void key(engine::Key k) { h.key_tap(k); }
    int plays(const char* sound) const { return audio.count(Call::play, engine::sound_id(sound)); }
    // Runs frames until the room is `room`; answers how many it took, -1 if never.
    int frames_to(std::string_view room, int bound = 200) {
        for (int f = 0; f <= bound; ++f) {
            if (w().room_name() == room) {
                return f;
            }
            h.run();
        }
        return -1;
    }
    // From the main menu's opening until its welcome window has its OK.
    void wait_for_ok() {
        ASSERT_TRUE(h.run_until([&] { return count("obj_button_demostart_ok") == 1; }, 40));
    }
};

std::string level_room(int number) {
    return game::definition().levels.at(static_cast<std::size_t>(number - 1)).room;
}

// --- the logo ---

TEST(Logo, ShowsAtFrameFifteenAndLeavesForTheMenuAtFrameNinety) {
    Front f("logo");
    const auto* logo = static_cast<const game::Logo*>(f.find("obj_logo"));
    ASSERT_NE(logo, nullptr);
    f.h.run(14);
    EXPECT_FALSE(logo->visible);
    EXPECT_EQ(f.plays("snd_logo_splash"), 0);
    f.h.run();
    EXPECT_TRUE(logo->visible);
    EXPECT_EQ(f.plays("snd_logo_splash"), 1);
    f.h.run(70); // frame 85: faded out, waiting
    EXPECT_NEAR(logo->my_alpha, 0, 1e-9);
    EXPECT_EQ(logo->image_index, 39);
    EXPECT_EQ(f.frames_to("main_menu"), 5);
}

TEST(Logo, AnyReleaseGoesToTheMenuAtOnceAndCutsTheSplash) {
    for (const int at : {3, 40}) {
        SCOPED_TRACE(at);
        Front f("logo");
        f.h.run(at);
        f.h.release(10, 10);
        f.h.run();
        EXPECT_EQ(f.w().room_name(), "main_menu");
        EXPECT_EQ(f.plays("snd_logo_splash"), at >= 15 ? 1 : 0);
        EXPECT_FALSE(f.audio.is_playing(engine::sound_id("snd_logo_splash")));
    }
}

// --- the main menu ---

TEST(MainMenu, OpensWithRatingsResetAndStartGoesToLevelOneUnderAFade) {
    Front f("results", 0);
    f.g().level_result = {0, 2, 1, 2, 0, 1, 2};
    f.g().current_level = 6;
    f.w().goto_room("main_menu");
    f.h.run();
    for (const int r : f.g().level_result) {
        EXPECT_EQ(r, 0);
    }
    EXPECT_EQ(f.g().current_level, 0);
    EXPECT_EQ(f.count("obj_demo_start_window"), 0);
    f.tap("obj_button_start");
    f.h.run();
    EXPECT_EQ(f.count("obj_fade_out"), 1);
    f.tap("obj_button_start"); // one click only
    EXPECT_EQ(f.frames_to(level_room(1)), 6);
    EXPECT_EQ(f.plays("snd_splash"), 1);
}

TEST(MainMenu, TheWelcomeWindowBlocksTheMenuUntilItsOkAndComesBackUntilALevelStarts) {
    struct Case {
        const char* name;
        bool by_key;
    };
    for (const Case c : {Case{"tap", false}, Case{"backspace", true}}) {
        SCOPED_TRACE(c.name);
        Front f("main_menu");
        ASSERT_EQ(f.count("obj_demo_start_window"), 1);
        EXPECT_EQ(f.g().confirm_action, 1);
        EXPECT_EQ(f.count("obj_se_butter"), 24);
        // While it grows nothing answers: not the buttons, not Backspace.
        f.h.run(5);
        f.tap("obj_button_start");
        f.key(engine::key_backspace);
        f.h.run();
        EXPECT_EQ(f.w().room_name(), "main_menu");
        EXPECT_FALSE(f.w().in_background());
        EXPECT_EQ(f.count("obj_fade_out"), 0);
        f.h.run(29); // frame 35: full size, and its OK
        const auto* win =
            static_cast<const game::DemoStartWindow*>(f.find("obj_demo_start_window"));
        EXPECT_EQ(f.count("obj_se_butter"), 0);
        ASSERT_EQ(f.count("obj_button_demostart_ok"), 1);
        EXPECT_DOUBLE_EQ(win->my_size, 1);
        EXPECT_EQ(win->my_blend, 0);
        if (c.by_key) {
            f.key(engine::key_backspace); // the OK's, not Quit's
        } else {
            f.tap("obj_button_demostart_ok");
        }
        f.h.run(6); // the click's frame and five of shrinking
        EXPECT_EQ(f.count("obj_demo_start_window"), 1);
        EXPECT_EQ(f.g().confirm_action, 1);
        f.h.run();
        EXPECT_EQ(f.count("obj_demo_start_window"), 0);
        EXPECT_EQ(f.count("obj_button_demostart_ok"), 0);
        EXPECT_EQ(f.g().confirm_action, 0);
        EXPECT_FALSE(f.w().in_background());
        EXPECT_EQ(f.plays("snd_demo_start2"), 1);
    }
    // Back again before any level: the window again; after a level start, never.
    Front f("main_menu");
    f.w().goto_room("logo");
    f.h.run();
    f.w().goto_room("main_menu");
    f.h.run();
    EXPECT_EQ(f.count("obj_demo_start_window"), 1);
    f.w().goto_room(level_room(1));
    f.h.run();
    f.w().goto_room("main_menu");
    f.h.run();
    EXPECT_EQ(f.count("obj_demo_start_window"), 0);
    EXPECT_EQ(f.g().confirm_action, 0);
}

TEST(MainMenu, BackspaceQuitsWithNothingOpenAndDoesNothingOverTheCredits) {
    Front f("main_menu", 0);
    f.tap("obj_button_credits");
    f.h.run(7);
    ASSERT_EQ(f.count("obj_window_credits"), 1);
    f.key(engine::key_backspace);
    f.h.run(10);
    EXPECT_EQ(f.w().room_name(), "main_menu");
    EXPECT_EQ(f.count("obj_window_credits"), 1);
    // The release that closes the credits over the Credits button does not reopen them.
    f.tap("obj_button_credits");
    f.h.run(10);
    EXPECT_EQ(f.count("obj_window_credits"), 0);
    EXPECT_EQ(f.g().confirm_action, 0);
    // Esc closes them too.
    f.tap("obj_button_credits");
    f.h.run(7);
    ASSERT_EQ(f.count("obj_window_credits"), 1);
    f.key(engine::key_escape);
    f.h.run();
    EXPECT_EQ(f.count("obj_window_credits"), 0);

    f.key(engine::key_backspace);
    f.h.run();
    EXPECT_FALSE(f.w().in_background()); // under the fade, 6 frames to go
    EXPECT_EQ(f.frames_to("logo"), 6);
    EXPECT_TRUE(f.w().in_background());
}

TEST(MainMenu, QuitWaitsInTheBackgroundAndTheReturnPlaysTheLogoIntoTheMenu) {
    struct Case {
        const char* name;
        bool by_key;
        int first_start; // 1: no level played yet, so the welcome window comes again
    };
    for (const Case c :
         {Case{"tap", false, 1}, Case{"backspace", true, 1}, Case{"after a level", false, 0}}) {
        SCOPED_TRACE(c.name);
        Front f("main_menu", c.first_start);
        if (c.first_start == 1) {
            f.wait_for_ok();
            f.tap("obj_button_demostart_ok");
            f.h.run(20);
        }
        if (c.by_key) {
            f.key(engine::key_backspace);
        } else {
            f.tap("obj_button_quit");
        }
        ASSERT_EQ(f.frames_to("logo", 10), 7);
        EXPECT_TRUE(f.w().in_background());
        EXPECT_TRUE(f.w().take_background_request());
        EXPECT_FALSE(f.w().take_background_request()); // one minimise per request
        // Away, the logo neither shows nor sounds, and a stray release does not skip it.
        f.h.run(120);
        f.h.release(10, 10);
        f.h.run();
        EXPECT_EQ(f.w().room_name(), "logo");
        EXPECT_FALSE(f.find("obj_logo")->visible);
        EXPECT_EQ(f.plays("snd_logo_splash"), 0);

        // Back, the logo's whole timeline runs from the first frame.
        f.w().return_from_background();
        f.h.run(15);
        EXPECT_FALSE(f.find("obj_logo")->visible);
        f.h.run();
        EXPECT_TRUE(f.find("obj_logo")->visible);
        EXPECT_EQ(f.plays("snd_logo_splash"), 1);
        EXPECT_EQ(f.frames_to("main_menu", 100), 75);
        EXPECT_FALSE(f.w().in_background());
        EXPECT_EQ(f.count("obj_demo_start_window"), c.first_start);
    }
}

// A double tap on what closes a window: the second tap comes just after the window has
// gone (8 frames after the first on the welcome window's OK) and must not press the
// menu's button under it. A tap a moment later does.
TEST(MainMenu, TheSecondOfADoubleTapThatClosesAWindowPressesNothingUnderIt) {
    struct Case {
        const char* opener; // null: the welcome window
        const char* closer; // where both taps land
    };
    for (const Case c : {Case{nullptr, "obj_button_demostart_ok"},
                         Case{"obj_button_credits", "obj_button_start"}, // any release closes
                         Case{"obj_button_options", "obj_button_options_back"}}) {
        SCOPED_TRACE(c.closer);
        Front f("main_menu", c.opener ? 0 : 1);
        if (c.opener) {
            f.tap(c.opener);
            ASSERT_TRUE(f.h.run_until([&] { return f.count(c.closer) == 1; }, 60));
            f.h.run(20);
        } else {
            f.wait_for_ok();
        }
        const double x = f.find(c.closer)->x;
        const double y = f.find(c.closer)->y;
        const auto* under = static_cast<const game::MenuButton*>(f.w().at_point(
            x, y,
            {f.w().types().require("obj_button_start"), f.w().types().require("obj_button_options"),
             f.w().types().require("obj_button_credits"),
             f.w().types().require("obj_button_quit")}));
        ASSERT_NE(under, nullptr);
        f.h.tap(x, y);
        int frames = 1;
        for (f.h.run(); f.g().confirm_action != 0 && frames < 30; f.h.run()) {
            ++frames;
        }
        ASSERT_EQ(f.g().confirm_action, 0);
        if (!c.opener) {
            EXPECT_EQ(frames, 7); // the OK's tap and its six frames
        }
        f.h.run();
        f.h.tap(x, y);
        f.h.run(8);
        EXPECT_EQ(f.count("obj_fade_out"), 0);
        EXPECT_EQ(under->mouse_pressed, 0);
        EXPECT_EQ(f.count("obj_window_credits"), 0);
        f.h.run(10);
        f.h.tap(x, y);
        f.h.run();
        EXPECT_EQ(under->mouse_pressed, 1);
    }
}

TEST(MainMenu, OptionsStaysPressedUntilItsWindowClosesAndBackspacePressesBack) {
    Front f("main_menu", 0);
    f.tap("obj_button_options");
    f.h.run();
    EXPECT_EQ(f.g().confirm_action, 1);
    ASSERT_TRUE(f.h.run_until([&] { return f.count("obj_button_options_back") == 1; }, 60));
    const auto* options = static_cast<const game::MenuButton*>(f.find("obj_button_options"));
    EXPECT_EQ(options->mouse_pressed, 1);
    f.key(engine::key_backspace); // Back's, not Quit's
    ASSERT_TRUE(f.h.run_until([&] { return f.g().confirm_action == 0; }, 30));
    EXPECT_EQ(f.w().room_name(), "main_menu");
    EXPECT_FALSE(f.w().in_background());
    EXPECT_EQ(options->mouse_pressed, 0);
    EXPECT_EQ(options->sprite_index, engine::sprite_id("spr_button_options1"));
    f.tap("obj_button_start");
    EXPECT_EQ(f.frames_to(level_room(1), 10), 7);
}

// Every way out of the main menu ends its particles; the next visit makes one system.
TEST(MainMenu, EveryWayOutEndsTheFrontParticles) {
    struct Way {
        const char* name;
        const char* button; // or null for a room skip
        engine::Key skip;
        const char* lands;
    };
    const std::string level1 = level_room(1);
    const Way ways[] = {{"start", "obj_button_start", 0, level1.c_str()},
                        {"quit", "obj_button_quit", 0, "logo"},
                        {"shift w", nullptr, 'w', level1.c_str()},
                        {"shift q", nullptr, 'q', "logo"}};
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // A skip during the welcome window leaves the butterflies' types behind too.
        Front f("main_menu", way.button ? 0 : 1);
        f.h.run(3);
        const engine::ParticleSystemId system = f.g().seParticles;
        ASSERT_TRUE(f.w().particles().system_exists(system));
        const auto* win =
            static_cast<const game::DemoStartWindow*>(f.find("obj_demo_start_window"));
        const engine::ParticleTypeId butter = win ? win->butter.butter1 : engine::no_particle_type;
        if (way.button) {
            f.tap(way.button);
        } else {
            f.h.key_down(engine::key_shift);
            f.key(way.skip);
            f.h.key_up(engine::key_shift);
        }
        ASSERT_GE(f.frames_to(way.lands, 10), 0);
        EXPECT_FALSE(f.w().particles().system_exists(system));
        EXPECT_EQ(f.g().seParticles, engine::no_particle_system);
        if (butter != engine::no_particle_type) {
            EXPECT_FALSE(f.w().particles().type_exists(butter));
        }
        f.w().goto_room("main_menu");
        f.h.run();
        int front_systems = 0;
        for (const auto& s : f.w().particles().systems()) {
            front_systems += s.depth == 10 ? 1 : 0;
        }
        EXPECT_EQ(front_systems, 1);
    }
}

// --- the results screen ---

TEST(Results, OkOrBackspaceGoesBackToTheMainMenu) {
    for (const bool by_key : {false, true}) {
        SCOPED_TRACE(by_key);
        Front f("results", 0);
        EXPECT_EQ(f.count("obj_fade_in"), 1);
        if (by_key) {
            f.key(engine::key_backspace);
        } else {
            f.tap("obj_button_demoend_ok");
        }
        f.h.run();
        EXPECT_EQ(f.count("obj_fade_out"), 1);
        EXPECT_EQ(f.frames_to("main_menu"), 6);
        EXPECT_EQ(f.count("obj_demo_start_window"), 0);
    }
}

} // namespace
