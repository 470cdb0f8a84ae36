/*
 * Runs the voice, gain and streaming rules against the OpenAL player. Tests open it through the
 * same factory function and use the general audio interface, casting to the OpenAL class only for
 * what that interface lacks, such as the gain on the device. Where the cast fails there is no
 * OpenAL device, and the test is skipped. Unlike the fake player's tests, some of these wait in
 * real time for a worker or for playback.
 */
#include "engine/audio/openal_audio.hpp"
#include "tests/audio/test_sounds.hpp"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>

// These open OpenAL's null device only (no sound card is involved): the environment is
// set before the library first reads it.
namespace {

class DeviceTest : public ::testing::Test {
protected:
    // The last argument overwrites a value already set in the environment, so a developer's own
    // driver choice can't bring in a real sound card.
    static void SetUpTestSuite() { setenv("ALSOFT_DRIVERS", "null", 1); }

    std::unique_ptr<engine::Audio> open(int voices = 4, const char* device = nullptr) {
        // The player gets a pointer to the fixture's registry. Tests keep the player in a local
        // variable, so it is destroyed before the registry.
        return engine::open_audio_device({&sounds, voices, device});
    }

    engine::SoundRegistry sounds;
    // Five seconds is far longer than the tests that play these beeps should take, so a sound that
    // stops has been stopped or replaced and hasn't simply ended.
    engine::SoundId long_one = test::add_beep(sounds, "snd_long", 5.0);
    engine::SoundId other = test::add_beep(sounds, "snd_other", 5.0, engine::group_effects);
    engine::SoundId track = test::add_beep(sounds, "music_track1", 5.0, engine::group_music);
};

TEST_F(DeviceTest, WithoutADeviceItWarnsOnceAndStillKnowsLengths) {
    testing::internal::CaptureStderr();
    const auto audio = open(4, "no such device");
    const std::string said = testing::internal::GetCapturedStderr();
    // One line break means one line of warning, however many sounds are registered.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("without sound"), std::string::npos) << said;
    EXPECT_DOUBLE_EQ(audio->length(track), 5.0);
    // The player without a device still accepts calls: playing has no effect, and ticking it must
    // work too.
    audio->play(long_one, 0, false);
    EXPECT_FALSE(audio->is_playing(long_one));
    audio->tick();
}

TEST_F(DeviceTest, PlaysStopsAndStealsVoices) {
    // Two voices only, so the third sound has to displace one.
    const auto audio = open(2);
    auto* device = dynamic_cast<engine::OpenAlAudio*>(audio.get());
    // The factory returns a working player even without a device, so the type, not a null result,
    // tells whether OpenAL was opened.
    if (device == nullptr) {
        GTEST_SKIP() << "OpenAL's null device is not available here";
    }
    audio->play(long_one, 0, false);
    audio->play(track, 10, true);
    EXPECT_TRUE(audio->is_playing(long_one));
    EXPECT_TRUE(audio->is_playing(track));
    audio->play(other, 5, false); // takes the priority-0 voice
    EXPECT_FALSE(audio->is_playing(long_one));
    EXPECT_TRUE(audio->is_playing(other));
    // Priority 0 comes up against 5 and 10, so this play is dropped.
    audio->play(long_one, 0, false); // everything playing is above it
    EXPECT_FALSE(audio->is_playing(long_one));
    audio->stop_group(engine::group_effects);
    EXPECT_FALSE(audio->is_playing(other));
    EXPECT_TRUE(audio->is_playing(track));
    audio->tick();
    audio->stop(track);
    EXPECT_FALSE(audio->is_playing(track));
    audio->tick();
}

TEST_F(DeviceTest, EveryVoiceOfTheGamesPoolPlaysAtOnce) {
    const auto audio = open(engine::PooledAudio::default_voices);
    auto* device = dynamic_cast<engine::OpenAlAudio*>(audio.get());
    if (device == nullptr) {
        GTEST_SKIP() << "OpenAL's null device is not available here";
    }
    // The device must grant the whole pool; with fewer voices the counts below could not come out.
    ASSERT_EQ(device->voice_count(), engine::PooledAudio::default_voices);
    for (int i = 0; i < engine::PooledAudio::default_voices; ++i) {
        // Equal priorities would let a late play take an early voice. The number of playing copies
        // therefore reaches the pool size only if each play found a free voice.
        audio->play(i % 2 == 0 ? long_one : other, 0, false);
    }
    audio->tick();
    EXPECT_EQ(device->voices_in_use(), engine::PooledAudio::default_voices);
    EXPECT_EQ(device->playing_copies(long_one) + device->playing_copies(other),
              engine::PooledAudio::default_voices);
    audio->stop_group(engine::group_effects);
    audio->tick();
}

TEST_F(DeviceTest, GroupAndSoundGainsReachPlayingVoices) {
    const auto audio = open();
    auto* device = dynamic_cast<engine::OpenAlAudio*>(audio.get());
    if (device == nullptr) {
        GTEST_SKIP() << "OpenAL's null device is not available here";
    }
    audio->set_gain(track, 0.5);
    audio->play(track, 10, false);
    EXPECT_FLOAT_EQ(static_cast<float>(device->device_gain(track)), 0.5f);
    audio->set_group_gain(engine::group_music, 0.64);
    // 0.5 × 0.64, read without a tick in between: a change of gain must reach a voice that is
    // already playing at once.
    EXPECT_FLOAT_EQ(static_cast<float>(device->device_gain(track)), 0.32f);
    audio->set_gain(track, 0.25);
    EXPECT_FLOAT_EQ(static_cast<float>(device->device_gain(track)), 0.16f);
    audio->set_group_gain(engine::group_effects, 0.1); // not its group
    EXPECT_FLOAT_EQ(static_cast<float>(device->device_gain(track)), 0.16f);
    // This sound was never played, and -1 marks a sound without a voice, which a gain of 0 could
    // not.
    EXPECT_EQ(device->device_gain(long_one), -1);
}

TEST_F(DeviceTest, EverySoundIsRenderedInTheBackground) {
    const auto audio = open();
    auto* device = dynamic_cast<engine::OpenAlAudio*>(audio.get());
    if (device == nullptr) {
        GTEST_SKIP() << "OpenAL's null device is not available here";
    }
    audio->play(other, 0, false); // waits for its own rendering only
    EXPECT_TRUE(audio->is_playing(other));
    // A generous bound, not a timing goal: the worker needs milliseconds.
    for (int wait = 0; wait < 10000 && !device->all_rendered(); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(device->all_rendered());
    audio->tick();
}

TEST_F(DeviceTest, AMusicScoreStreamsToItsEndAndIsHeardForItsLength) {
    engine::synth::Score score;
    score.tempo = 120;
    score.beats = 3; // 1.5 s
    engine::synth::Part part;
    part.notes = engine::synth::parse_phrase("C4 E4 G4").notes;
    score.parts.push_back(part);
    const engine::SoundId music =
        sounds.add({"music_track2", engine::group_music, std::move(score)});
    const auto audio = open();
    auto* device = dynamic_cast<engine::OpenAlAudio*>(audio.get());
    if (device == nullptr) {
        GTEST_SKIP() << "OpenAL's null device is not available here";
    }
    audio->play(music, 10, false);
    const auto start = std::chrono::steady_clock::now();
    // Above the 1.5 s length, so the first comparison in the loop passes.
    double last_remaining = 10;
    int ticks = 0;
    // The limit keeps a stuck stream from hanging the test: 1000 rounds of at least 10 ms are ten
    // seconds or more.
    while (audio->is_playing(music) && ticks < 1000) {
        const double left = audio->remaining(music);
        // The remaining time may stand still between two ticks but must never grow; the tiny
        // margin allows for rounding.
        EXPECT_LE(left, last_remaining + 1e-9) << "tick " << ticks;
        EXPECT_LE(left, 1.5 + 1e-9);
        last_remaining = left;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        audio->tick();
        ++ticks;
    }
    const double heard =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Tells a stream that ended from a loop that ran into its limit.
    EXPECT_FALSE(audio->is_playing(music));
    // Played through, at the device's pace: generous bounds, not a timing goal.
    EXPECT_GT(heard, 1.2);
    EXPECT_LT(heard, 6.0);
    EXPECT_EQ(audio->remaining(music), 0);
}

} // namespace
