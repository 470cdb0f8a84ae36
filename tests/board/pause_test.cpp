/*
 * Pauses running boards and checks what stands still, what is drawn and what is given back on
 * unpausing or leaving the room. A recording canvas logs draw calls and live images, a fake audio
 * logs gains, and the game's own state is read through g(h). The canvas or audio has to be
 * attached before the pause, since the checks rest on what it recorded from then on.
 */
#include "engine/audio/fake_audio.hpp"
#include "engine/audio/sound_registry.hpp"
#include "engine/gfx/recording_canvas.hpp"
#include "game/board/board_types.hpp"
#include "game/board/pause.hpp"
#include "game/game.hpp"
#include "tests/support/board.hpp"

#include <gtest/gtest.h>

namespace {

using test::g;

TEST(Pause, FreezesTheBoardAndHoldsACaptureExactlyWhilePaused) {
    test::Harness h = test::board({"####################", "###R...............#",
                                   "###r...............#", "####################"});
    engine::RecordingCanvas canvas;
    h.world().set_canvas(&canvas);
    h.run(2);
    engine::World& w = h.world();
    engine::Instance& menu = *w.first(game::board_types().level_menu);
    // Looked up while the board still runs: during the pause a count of this type gives 0, yet the
    // dragon's timer is read through this reference.
    engine::Instance& red = *w.first(game::board_types().dragon_of(game::Colour::red));
    const int idle_left = menu.timer(0);
    const int sleep_poll = red.timer(4);
    // The baseline for the leak check: after unpausing, the count must be back to exactly this, so
    // neither the capture nor a helper image may stay behind.
    const std::size_t images_before = canvas.live_images();

    game::script_pause(menu); // the menu stands in for a caller: it stays live
    EXPECT_EQ(g(h).paused, 1);
    ASSERT_NE(g(h).spr_paused_capture, engine::no_image);
    EXPECT_TRUE(canvas.image_exists(g(h).spr_paused_capture));
    h.run(50);
    EXPECT_EQ(red.timer(4), sleep_poll); // frozen
    EXPECT_LT(menu.timer(0), idle_left); // the caller runs on
    EXPECT_EQ(w.count(game::board_types().dragon_of(game::Colour::red)), 0);

    // Copied first, because unpausing resets the global to no_image and the old id is needed to
    // ask whether the image itself is gone.
    const engine::ImageId capture = g(h).spr_paused_capture;
    game::script_unpause(w);
    EXPECT_EQ(g(h).paused, 0);
    EXPECT_FALSE(canvas.image_exists(capture));
    EXPECT_EQ(g(h).spr_paused_capture, engine::no_image);
    EXPECT_EQ(canvas.live_images(), images_before);
    h.run(1);
    // One live frame takes one off the timer, so the 50 paused frames cost it nothing and are not
    // caught up afterwards.
    EXPECT_EQ(red.timer(4), sleep_poll - 1);
    // Unpausing a running board changes nothing else.
    game::script_unpause(w);
    EXPECT_EQ(g(h).paused, 0);
}

// The frozen board's particles are in the picture already: drawn again over it, a
// dragon's trail puffs would show twice, over its back.
TEST(Pause, ThePictureCoversTheFrozenBoardsParticles) {
    test::Harness h = test::board({"####################", "###R...............#",
                                   "###r...............#", "####################"});
    engine::RecordingCanvas canvas;
    h.world().set_canvas(&canvas);
    engine::World& w = h.world();
    engine::Instance& red = *w.first(game::board_types().dragon_of(game::Colour::red));
    // Pressed 32 pixels in, the middle of the 64-pixel tile, and released 268 pixels further right
    // at the same height: a level flick along the open row.
    h.press(red.x + 32, red.y + 32);
    h.run();
    h.release(red.x + 300, red.y + 32);
    h.run(12); // sliding, trailing puffs
    game::script_pause(*w.first(game::board_types().level_menu));
    h.run();
    const auto is_particle = [](const engine::DrawCall& c) {
        if (c.kind != engine::DrawCall::Kind::sprite) {
            return false;
        }
        const std::string& name = engine::SpriteRegistry::global().get(c.sprite.sprite).name;
        return name.starts_with("spr_pt_") || name.find("trail") != std::string::npos;
    };
    // Signed, so that -1 can mean "not drawn" and the two assertions after the loop can catch it.
    std::ptrdiff_t picture = -1;
    std::ptrdiff_t last_particle = -1;
    const auto& calls = canvas.calls();
    // Calls are listed in drawing order. Keeping the last particle's index is enough: if the
    // picture comes after that one, it comes after them all.
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].kind == engine::DrawCall::Kind::image &&
            calls[i].image == g(h).spr_paused_capture) {
            picture = static_cast<std::ptrdiff_t>(i);
        } else if (is_particle(calls[i])) {
            last_particle = static_cast<std::ptrdiff_t>(i);
        }
    }
    ASSERT_GE(picture, 0);
    ASSERT_GE(last_particle, 0) << "no trail drawn: the test shows nothing";
    EXPECT_GT(picture, last_particle);
}

TEST(Pause, LeavingTheRoomWhilePausedFreesTheCapture) {
    test::Harness h = test::board({"####################", "###R...............#",
                                   "###r...............#", "####################"});
    engine::RecordingCanvas canvas;
    h.world().set_canvas(&canvas);
    h.run(1);
    engine::World& w = h.world();
    game::script_pause(*w.first(game::board_types().level_menu));
    const engine::ImageId capture = g(h).spr_paused_capture;
    w.goto_next_room();
    h.run(1);
    EXPECT_FALSE(canvas.image_exists(capture));
}

// The pause lowers the first track; a level left while paused (a victory's Next, a
// confirm Yes) must not carry the lowered gain into the next room's music.
TEST(Pause, ARoomLeftWhilePausedGivesTheFirstTrackItsRunningGainBack) {
    using Call = engine::FakeAudio::Call;
    const auto& levels = game::definition().levels; // registers the music too
    const engine::SoundId track1 = engine::SoundRegistry::global().find("music_track1");
    for (const bool restart : {false, true}) {
        SCOPED_TRACE(restart ? "restart" : "next level");
        // Fresh audio and a fresh world for each way out, so gains logged in the first pass cannot
        // satisfy the second. Declared before the harness, the audio also outlives the world that
        // points to it.
        engine::FakeAudio audio;
        test::Harness h(game::make_world_with_rooms(game::definition().rooms, 1));
        engine::World& w = h.world();
        w.set_audio(&audio);
        w.start_room(levels.at(0).room);
        h.run(5);
        ASSERT_TRUE(audio.is_playing(track1));
        game::script_pause(*w.first(game::board_types().level_menu));
        // Reads the whole log and keeps the latest gain set on this track, or -1 if there was
        // none. With a music_vol of 0.5 it must give 0.1 while paused and 0.3 in the room that
        // follows; without a new gain there, it would still give 0.1.
        auto last_gain = [&] {
            double gain = -1;
            for (const auto& e : audio.log()) {
                if (e.call == Call::set_gain && e.sound == track1) {
                    gain = e.value;
                }
            }
            return gain;
        };
        EXPECT_NEAR(last_gain(), 0.2 * g(h).music_vol, 1e-9);
        if (restart) {
            w.restart_room();
        } else {
            w.goto_next_room();
        }
        h.run(2);
        EXPECT_EQ(g(h).paused, 0);
        ASSERT_TRUE(audio.is_playing(track1));
        EXPECT_NEAR(last_gain(), 0.6 * g(h).music_vol, 1e-9);
    }
}

} // namespace
