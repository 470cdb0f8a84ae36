/*
 * Runs the whole game against a recording audio fake to check the controller, the one instance
 * that lives through every room change. It starts the music, counts each track down in timer 0 to
 * begin the next, sets the music gain when a room starts, and turns shift with q or w into a room
 * change. The pause tests check that the board freezes around it while it keeps counting. GameRun
 * ties world, fake and controller together; a requested room change is followed by a frame so that
 * it takes effect.
 */
#include "engine/audio/fake_audio.hpp"
#include "game/board/board_types.hpp"
#include "game/board/controller.hpp"
#include "game/board/globals.hpp"
#include "game/board/pause.hpp"
#include "game/game.hpp"
#include "tests/support/harness.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Call = engine::FakeAudio::Call;

// The whole game's room order, heard through the recording fake, started in `room`.
struct GameRun {
    // Declared before the harness so that it is destroyed after it: the world is given a pointer
    // to this object.
    engine::FakeAudio audio;
    test::Harness h;

    // An empty list of rooms stands for the game's own.
    explicit GameRun(std::string_view room = "logo", std::vector<engine::RoomDef> rooms = {})
        : h(game::make_world_with_rooms(rooms.empty() ? game::definition().rooms : rooms, 1)) {
        // Comes before the room start, or a track begun there would be missing from the log.
        w().set_audio(&audio);
        w().start_room(room);
    }

    engine::World& w() { return h.world(); }
    game::Globals& g() { return game::globals(w()); }
    std::vector<const engine::Instance*> controllers() {
        std::vector<const engine::Instance*> out;
        for (const engine::Instance* i : w().all_instances()) {
            if (i->type() == game::controller_type()) {
                out.push_back(i);
            }
        }
        return out;
    }
    game::ControllerMain& controller() {
        // at(0) throws when there is no controller, so its absence fails the test and does not
        // read past the end.
        return *w().get_as<game::ControllerMain>(controllers().at(0)->handle());
    }
    static engine::SoundId track(int n) {
        return engine::sound_id("music_track" + std::to_string(n));
    }
    int plays(int n) const { return audio.count(Call::play, track(n)); }
    int music_plays() const { return plays(1) + plays(2) + plays(3); }
    void go(std::string_view room) {
        w().goto_room(room);
        h.run();
    }
    void shift_tap(engine::Key k) {
        h.key_down(engine::key_shift);
        h.key_tap(k);
        h.key_up(engine::key_shift);
        h.run();
    }
};

// Levels count from 1. A number outside the list makes at() throw, 0 included, since it wraps to a
// huge index.
std::string level_room(int number) {
    return game::definition().levels.at(static_cast<std::size_t>(number - 1)).room;
}

// The track's length at 30 frames a second, rounded up to take in a last partial frame: 10.01 s
// gives 300.3 and so 301 frames.
int track_frames(int n) {
    return static_cast<int>(
        std::ceil(engine::SoundRegistry::global().length(GameRun::track(n)) * 30));
}

TEST(Controller, MusicPlaysInLevelsOnlyAndCarriesOnAcrossRoomChanges) {
    GameRun r;
    r.go("main_menu");
    EXPECT_EQ(r.music_plays(), 0);
    r.go(level_room(1));
    ASSERT_EQ(r.plays(1), 1);
    const auto& log = r.audio.log();
    const auto play = std::find_if(log.begin(), log.end(), [](const auto& e) {
        return e.call == Call::play && e.sound == GameRun::track(1);
    });
    EXPECT_EQ(play->priority, 10);
    EXPECT_FALSE(play->loop);
    game::ControllerMain& c = r.controller();
    EXPECT_EQ(c.timer(0), track_frames(1));

    // Next and restart: the same track plays on, its timer still counting.
    r.w().goto_next_room();
    r.h.run();
    EXPECT_EQ(r.w().room_name(), level_room(2));
    r.w().restart_room();
    r.h.run();
    EXPECT_EQ(r.plays(1), 1);
    EXPECT_TRUE(r.audio.is_playing(GameRun::track(1)));
    // The two room changes took one frame each, so the timer is two lower. A track started afresh
    // would show its full length again.
    EXPECT_EQ(c.timer(0), track_frames(1) - 2);

    // The main menu cuts it; the next level starts the following slot.
    r.go("main_menu");
    EXPECT_EQ(r.audio.count(Call::stop, GameRun::track(1)), 1);
    EXPECT_FALSE(r.audio.is_playing(GameRun::track(1)));
    // The track that was cut short counts as played, so the slot has moved on to 2, and the timer
    // at -1 has nothing left to count.
    EXPECT_EQ(c.music_number, 2);
    EXPECT_EQ(c.timer(0), -1);
    r.go(level_room(1));
    EXPECT_EQ(r.plays(2), 1);
    EXPECT_EQ(r.music_plays(), 2);

    // Every room start sets the music group from the option; effects stay full.
    r.g().music_vol = 0.5;
    r.w().restart_room();
    r.h.run();
    // An option of 0.5 comes out as a gain of 0.4, so the music group sits below the option's own
    // value.
    EXPECT_DOUBLE_EQ(r.audio.group_gain(engine::group_music), 0.4);
    EXPECT_DOUBLE_EQ(r.audio.group_gain(engine::group_effects), 1.0);
}

TEST(Controller, EachTrackStartsWhenTheLastEndsAndTheThirdLeadsBackToTheFirst) {
    GameRun r("results"); // no board: frames cost next to nothing
    std::vector<engine::SoundId> order;
    std::vector<int> at; // the frame each play was heard from
    std::size_t seen = 0;
    // Three whole tracks and five frames to spare, enough to hear the fourth play begin.
    const int total = track_frames(1) + track_frames(2) + track_frames(3) + 5;
    for (int f = 0; f < total; ++f) {
        // Goes on from the last entry read, so each play is noted once, with the number of frames
        // run before it was seen.
        for (; seen < r.audio.log().size(); ++seen) {
            const auto& e = r.audio.log()[seen];
            if (e.call == Call::play) {
                order.push_back(e.sound);
                at.push_back(f);
            }
        }
        // Silent only at the frame boundary where the next track is about to start.
        ASSERT_TRUE(r.audio.is_playing(r.controller().current_track()) ||
                    r.controller().timer(0) == 1)
            << "silent at " << f;
        r.h.run();
    }
    ASSERT_EQ(order.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(order[static_cast<std::size_t>(i)], GameRun::track(i % 3 + 1));
    }
    for (int i = 0; i < 3; ++i) {
        // The gap between two plays must equal the length of the first track to the frame, with
        // none lost or added at the change.
        EXPECT_EQ(at[static_cast<std::size_t>(i + 1)] - at[static_cast<std::size_t>(i)],
                  track_frames(i + 1));
    }
}

TEST(Controller, ATrackHeardLateStillEndsBeforeTheNextStarts) {
    for (const int late : {1, 17, 60}) {
        SCOPED_TRACE(testing::Message() << "heard " << late << " frames late");
        GameRun r; // the logo: no music yet
        // Has to be set before the room change, because track 1 is asked for in the frame that
        // go() runs.
        r.audio.delay_start(GameRun::track(1), late);
        r.go("results");
        ASSERT_EQ(r.plays(1), 1);
        int frames = 0;
        // The bound ends the loop if track 2 never comes; by then the count is past the expected
        // one and the check below fails.
        while (r.plays(2) == 0 && frames < track_frames(1) + late + 5) {
            ASSERT_FALSE(r.audio.is_playing(GameRun::track(2)));
            r.h.run();
            ++frames;
        }
        // Track 2 is asked for in the frame after track 1's last sample, never over it.
        EXPECT_EQ(frames, track_frames(1) + late);
        EXPECT_EQ(r.plays(2), 1);
        EXPECT_FALSE(r.audio.is_playing(GameRun::track(1)));
        EXPECT_EQ(r.controller().music_number, 2);
        EXPECT_EQ(r.controller().timer(0), track_frames(2));
    }
}

TEST(Controller, ShiftWAndShiftQSkipRoomsAndOnlyWithShift) {
    GameRun r(level_room(3));
    // A copy, not a reference, because the next level writes its own particle ids into the live
    // globals.
    const game::Globals before = r.g();
    r.h.key_tap('q');
    r.h.key_tap('w');
    r.h.run();
    EXPECT_EQ(r.w().room_name(), level_room(3));

    r.shift_tap('w');
    EXPECT_EQ(r.w().room_name(), level_room(4));
    // The request has to be used up by the change it caused, so that it does not carry into the
    // new room.
    EXPECT_EQ(r.controller().room_shift, 0);
    // Leaving the level ended its particle systems; the new level made its own.
    for (const engine::ParticleSystemId id : {before.DragonParticles, before.BlobParticles,
                                              before.BumperParticles, before.SummonParticles}) {
        EXPECT_FALSE(r.w().particles().system_exists(id));
    }
    for (const engine::ParticleSystemId id : {r.g().DragonParticles, r.g().BlobParticles,
                                              r.g().BumperParticles, r.g().SummonParticles}) {
        EXPECT_TRUE(r.w().particles().system_exists(id));
    }

    r.shift_tap('q');
    r.shift_tap('q');
    EXPECT_EQ(r.w().room_name(), level_room(2));
    r.w().goto_room("results");
    r.h.run();
    r.shift_tap('w'); // the last room
    EXPECT_EQ(r.w().room_name(), "results");
}

TEST(Controller, ShiftQInTheFirstRoomStaysWithoutARestart) {
    engine::RoomDef first;
    first.name = "first";
    first.start_code = game::controller_room_start;
    first.placements.push_back({"obj_wall", 0, 0, nullptr});
    engine::RoomDef second = first;
    second.name = "second";
    GameRun r("first", {first, second});
    // Kept as a handle to tell staying from restarting: a restart would destroy this wall and
    // build another, and the old handle would find nothing.
    const engine::Handle wall = r.w().first(game::board_types().wall)->handle();
    r.shift_tap('q');
    EXPECT_EQ(r.w().room_name(), "first");
    EXPECT_NE(r.w().get(wall), nullptr);
}

TEST(Controller, RoomSkipWorksWhilePausedAndTheNextRoomStartsLive) {
    GameRun r(level_room(3));
    r.h.run();
    game::script_pause(*r.w().first(game::board_types().level_menu));
    ASSERT_EQ(r.g().paused, 1);
    r.shift_tap('w');
    EXPECT_EQ(r.w().room_name(), level_room(4));
    // These are the traces of a pause: the flag, the captured picture, the pause screen and the
    // suspended instances. One left behind would carry the pause into the new level.
    EXPECT_EQ(r.g().paused, 0);
    EXPECT_EQ(r.g().spr_paused_capture, engine::no_image);
    EXPECT_EQ(r.w().count(r.w().types().require("obj_pause_screen")), 0);
    for (const engine::Instance* i : r.w().all_instances()) {
        EXPECT_FALSE(i->suspended()) << i->type_info().name;
    }
}

TEST(Controller, OneControllerForTheWholeRunWhereverItStarts) {
    GameRun r;
    r.go(level_room(1));
    ASSERT_EQ(r.controllers().size(), 1u);
    const engine::Handle first = r.controllers()[0]->handle();
    EXPECT_EQ(r.g().first_start, 0); // level 1 has been entered
    r.go("logo");
    r.go(level_room(1));
    ASSERT_EQ(r.controllers().size(), 1u);
    EXPECT_EQ(r.controllers()[0]->handle(), first);
    EXPECT_EQ(r.g().first_start, 0); // its creation did not run again

    // This run passes through neither the logo nor level 1, so the controller and its defaults
    // have to be there from a start in level 2 alone.
    GameRun straight(level_room(2));
    EXPECT_EQ(straight.controllers().size(), 1u);
    EXPECT_EQ(straight.plays(1), 1);
    // The level read the run's defaults: its first start puts up the help pointer.
    EXPECT_EQ(straight.w().count(straight.w().types().require("obj_help_pointer")), 1);
}

TEST(Controller, PauseFreezesTheBoardTimersButNotTheControllers) {
    GameRun r(level_room(1));
    r.h.run();
    engine::Instance& menu = *r.w().first(game::board_types().level_menu);
    std::vector<std::pair<engine::Handle, std::vector<int>>> frozen;
    for (const engine::Instance* i : r.w().all_instances()) {
        // The controller is left out because it goes on counting, and the menu because the pause
        // is called on it.
        if (i->type() != game::controller_type() && i != &menu) {
            std::vector<int> timers;
            for (int t = 0; t < engine::timer_count; ++t) {
                timers.push_back(i->timer(t));
            }
            frozen.emplace_back(i->handle(), timers);
        }
    }
    // With an empty list the loop below would pass without checking a single timer.
    ASSERT_FALSE(frozen.empty());
    const int music_left = r.controller().timer(0);
    game::script_pause(menu);
    r.h.run(40);
    for (const auto& [h, timers] : frozen) {
        const engine::Instance* i = r.w().get(h);
        ASSERT_NE(i, nullptr);
        for (int t = 0; t < engine::timer_count; ++t) {
            EXPECT_EQ(i->timer(t), timers[static_cast<std::size_t>(t)]) << i->type_info().name;
        }
    }
    // Forty paused frames still take forty off the music timer, which keeps it in step with the
    // track that plays on.
    EXPECT_EQ(r.controller().timer(0), music_left - 40);
}

TEST(Controller, ThePauseTurnsOnlyTrackOneDownAndLeavesItBelowFull) {
    GameRun r(level_room(1));
    r.g().music_vol = 0.5;
    engine::Instance& menu = *r.w().first(game::board_types().level_menu);
    game::script_pause(menu);
    // Pausing sets 0.2 of the option, here 0.1, and unpausing 0.6 of it, here 0.3, so track 1 does
    // not come back to full.
    EXPECT_DOUBLE_EQ(r.audio.gain(GameRun::track(1)), 0.2 * 0.5);
    game::script_unpause(r.w());
    EXPECT_DOUBLE_EQ(r.audio.gain(GameRun::track(1)), 0.6 * 0.5);

    // Leaving for the menu moves the music on a slot, so the level now plays track 2, whose gain
    // the pause must not touch.
    r.go("main_menu");
    r.go(level_room(1));
    ASSERT_TRUE(r.audio.is_playing(GameRun::track(2)));
    // Drops the gain changes already made for track 1, which would otherwise fail the loop below.
    r.audio.clear_log();
    game::script_pause(*r.w().first(game::board_types().level_menu));
    game::script_unpause(r.w());
    for (const engine::FakeAudio::Entry& e : r.audio.log()) {
        EXPECT_NE(e.call, Call::set_gain);
    }
}

TEST(Controller, UnpauseAfterTheVictoryEndedThreeSystemsIsHarmless) {
    GameRun r(level_room(1));
    r.h.run();
    // Keeps the ids from before the victory, so that the ended systems can still be named below.
    const game::Globals before = r.g();
    r.w().set_counter(0); // the last dragon is out: the victory ends three systems
    r.h.run();
    engine::ParticleWorld& pw = r.w().particles();
    for (const engine::ParticleSystemId id :
         {before.DragonParticles, before.BlobParticles, before.BumperParticles}) {
        ASSERT_FALSE(pw.system_exists(id));
        // A dead id is a no-op for every call.
        pw.system_pause(id, true);
        pw.system_clear(id);
        pw.system_destroy(id);
    }
    // Counted after the calls on dead ids and before the unpause, which must neither bring back
    // the three ended systems nor end the fourth.
    const auto systems = pw.systems().size();
    game::script_unpause(r.w()); // whether or not the victory screen paused the board
    r.h.run();
    EXPECT_EQ(pw.systems().size(), systems);
    EXPECT_TRUE(pw.system_exists(before.SummonParticles));
    EXPECT_EQ(r.g().paused, 0);
}

} // namespace
