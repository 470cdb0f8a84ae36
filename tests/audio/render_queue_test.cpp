/*
 * Checks the queue that renders sounds on a worker thread: its samples match direct rendering,
 * unknown ids are harmless, and it can be discarded from or destroyed early. Waiting blocks until
 * a sound is done, while ready() only looks.
 */
#include "engine/audio/render_queue.hpp"
#include "tests/audio/test_sounds.hpp"

#include <gtest/gtest.h>

namespace {

// A sound's id is its position here, 0 to 2, so 7 is unknown.
std::vector<engine::SoundDef> some_sounds() {
    return {{"music_long", engine::group_music, test::beep(3.0)},
            {"snd_short", engine::group_effects, test::beep(0.1, 880)},
            {"snd_other", engine::group_effects, test::beep(0.2, 660)}};
}

TEST(RenderQueue, RendersWhatTheSynthesizerRenders) {
    const auto defs = some_sounds();
    engine::RenderQueue queue(defs);
    for (std::size_t i = 0; i < defs.size(); ++i) {
        EXPECT_EQ(queue.wait(static_cast<engine::SoundId>(i)),
                  engine::synth::to_pcm16(defs[i].render()))
            << defs[i].name;
    }
    EXPECT_TRUE(queue.all_ready());
    EXPECT_NE(queue.ready(1), nullptr);
}

TEST(RenderQueue, UnknownSoundsHaveNoSamples) {
    engine::RenderQueue queue(some_sounds());
    EXPECT_TRUE(queue.wait(engine::no_sound).empty());
    EXPECT_TRUE(queue.wait(7).empty());
    EXPECT_EQ(queue.ready(7), nullptr);
}

TEST(RenderQueue, DiscardFreesTheSamplesOnly) {
    engine::RenderQueue queue(some_sounds());
    ASSERT_FALSE(queue.wait(2).empty());
    queue.discard(2);
    // Discarded samples leave an empty buffer, not null, so a finished sound stays distinct from
    // an unknown one.
    ASSERT_NE(queue.ready(2), nullptr);
    EXPECT_TRUE(queue.ready(2)->empty());
}

TEST(RenderQueue, StopsCleanlyWhileRendering) {
    // Destroyed at once: the worker must not outlive the queue or its sounds.
    for (int i = 0; i < 3; ++i) {
        engine::RenderQueue queue(some_sounds());
    }
}

} // namespace
