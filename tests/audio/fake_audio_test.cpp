/*
 * Pins down the rules of the fake audio player: how long sounds play, who gets a voice, how gains
 * combine and what the log records. Time passes only through tick(), 30 ticks to a second, so the
 * results are exact and need no waiting. Each test builds its own player on the fixture's
 * registry, then alternates calls with ticks and reads the state or the log.
 */
#include "engine/audio/fake_audio.hpp"
#include "tests/audio/test_sounds.hpp"

#include <gtest/gtest.h>

using engine::FakeAudio;
using engine::SoundId;
using Call = FakeAudio::Call;
using Outcome = FakeAudio::Outcome;

namespace {

class FakeAudioTest : public ::testing::Test {
protected:
    // Must stay above the ids: members are initialised in order of declaration, and each id comes
    // from adding a beep to this registry. The fixture is built anew for each test, so sounds
    // added in one don't reach another.
    engine::SoundRegistry sounds;
    SoundId one_second = test::add_beep(sounds, "snd_one_second", 1.0);
    SoundId half = test::add_beep(sounds, "snd_half", 0.5);
    SoundId tenth = test::add_beep(sounds, "snd_tenth", 0.1);
    SoundId track = test::add_beep(sounds, "music_track1", 2.0, engine::group_music);

    // The number of ticks after which the sound no longer plays.
    static int ticks_playing(FakeAudio& audio, SoundId sound, int bound = 1000) {
        int ticks = 0;
        // Checked before the tick, so a sound that isn't playing gives 0. The bound ends the loop
        // for a sound that never stops, and the result is then the bound itself.
        while (audio.is_playing(sound) && ticks < bound) {
            audio.tick();
            ++ticks;
        }
        return ticks;
    }
};

TEST_F(FakeAudioTest, AOncePlayedSoundPlaysForItsLengthInFramesOverItsPitch) {
    struct Case {
        SoundId sound;
        double pitch;
        int ticks; // ceil(length × 30 / pitch)
    };
    // The uneven cases show the rounding up: 30 / 0.7 is 42.9 and gives 43, 30 / 1.3 is 23.1 and
    // gives 24, and 3 / 2.0 is 1.5 and gives 2.
    const Case cases[] = {
        {one_second, 1.0, 30}, {half, 1.0, 15}, {one_second, 0.7, 43},
        {one_second, 1.3, 24}, {tenth, 2.0, 2}, {tenth, 0.5, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << sounds.get(c.sound).name << " at " << c.pitch);
        // A new player for each case, since a pitch stays set for later plays of the same sound.
        FakeAudio audio(32, sounds);
        audio.set_pitch(c.sound, c.pitch);
        audio.play(c.sound, 0, false);
        EXPECT_EQ(ticks_playing(audio, c.sound), c.ticks);
    }
}

TEST_F(FakeAudioTest, ALoopedSoundPlaysUntilStopped) {
    FakeAudio audio(32, sounds);
    audio.play(tenth, 5, true);
    // The sound lasts 3 ticks when played once, so 300 ticks are a hundred rounds of the loop.
    for (int i = 0; i < 300; ++i) {
        audio.tick();
    }
    EXPECT_TRUE(audio.is_playing(tenth));
    audio.stop(tenth);
    EXPECT_FALSE(audio.is_playing(tenth));
    // Checked without a tick in between: stopping gives the voice back at once.
    EXPECT_EQ(audio.voices_in_use(), 0);
}

TEST_F(FakeAudioTest, StopEndsEveryCopyAndPlayingAgainRestarts) {
    FakeAudio audio(32, sounds);
    audio.play(half, 0, false);
    audio.tick();
    audio.play(half, 0, false);
    EXPECT_EQ(audio.playing_copies(half), 2);
    audio.stop(half);
    EXPECT_EQ(audio.playing_copies(half), 0);
    audio.play(half, 0, false);
    // The full 15 ticks show that the new play starts from the beginning and takes over nothing
    // from the stopped copies.
    EXPECT_EQ(ticks_playing(audio, half), 15);
}

TEST_F(FakeAudioTest, WhenVoicesRunOutTheLowestPriorityGivesWay) {
    struct Case {
        const char* what;
        int first, second; // priorities playing on the two voices, first started first
        int incoming;
        Outcome outcome;
        int replaced; // 0 first, 1 second, -1 none
    };
    // A larger number is a higher priority. With 0 and 5 playing, an incoming 1 beats the 0 and
    // takes its voice; with 5 and 10 playing, it beats neither and is dropped.
    const Case cases[] = {
        {"a higher one takes the lowest voice", 0, 5, 1, Outcome::took_voice, 0},
        {"the lowest may be the newer one", 5, 0, 1, Outcome::took_voice, 1},
        {"an equal one takes the oldest of the lowest", 5, 5, 5, Outcome::took_voice, 0},
        {"a lower one is dropped", 5, 10, 1, Outcome::dropped, -1},
        {"top priority takes the oldest of equals", 0, 0, 10, Outcome::took_voice, 0},
    };
    const SoundId playing[] = {one_second, half};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeAudio audio(2, sounds);
        audio.play(playing[0], c.first, false);
        // Makes the first sound the older one, which decides the cases with equal priorities.
        audio.tick();
        // Looped, so that it can't run out and free its voice by itself.
        audio.play(playing[1], c.second, true);
        audio.play(tenth, c.incoming, false);
        const FakeAudio::Entry& last = audio.log().back();
        EXPECT_EQ(last.outcome, c.outcome);
        EXPECT_EQ(audio.is_playing(tenth), c.outcome != Outcome::dropped);
        for (int i = 0; i < 2; ++i) {
            // When nothing is replaced the index is -1, which differs from both, so both sounds
            // must still be playing.
            EXPECT_EQ(audio.is_playing(playing[i]), i != c.replaced) << i;
        }
        EXPECT_EQ(last.replaced, c.replaced < 0 ? engine::no_sound : playing[c.replaced]);
        EXPECT_EQ(audio.voices_in_use(), 2);
    }
}

TEST_F(FakeAudioTest, AFinishedSoundFreesItsVoice) {
    FakeAudio audio(1, sounds);
    audio.play(tenth, 10, false);
    audio.tick();
    audio.tick();
    audio.tick();
    // Priority 0 could never take the voice from a sound of priority 10. It starts only because
    // the three ticks have played out the 0.1 s sound on the single voice.
    audio.play(half, 0, false);
    EXPECT_EQ(audio.log().back().outcome, Outcome::started);
    EXPECT_TRUE(audio.is_playing(half));
}

TEST_F(FakeAudioTest, StopGroupStopsOnlyThatGroup) {
    FakeAudio audio(32, sounds);
    audio.play(track, 10, false);
    audio.play(half, 0, false);
    audio.play(tenth, 1, true);
    audio.stop_group(engine::group_effects);
    EXPECT_FALSE(audio.is_playing(half));
    EXPECT_FALSE(audio.is_playing(tenth));
    EXPECT_TRUE(audio.is_playing(track));
    audio.stop_group(engine::group_music);
    EXPECT_FALSE(audio.is_playing(track));
}

TEST_F(FakeAudioTest, EffectiveGainIsSoundGainTimesGroupGain) {
    FakeAudio audio(32, sounds);
    EXPECT_DOUBLE_EQ(audio.effective_gain(track), 1.0);
    audio.set_group_gain(engine::group_music, 0.8 * 0.8);
    audio.set_gain(track, 0.2 * 0.8);
    audio.set_group_gain(engine::group_effects, 0.5);
    // The group's 0.64 times the sound's own 0.16. Neither sound is playing: the gain is worked
    // out from the settings alone.
    EXPECT_DOUBLE_EQ(audio.effective_gain(track), 0.64 * 0.16);
    EXPECT_DOUBLE_EQ(audio.effective_gain(half), 0.5);
}

TEST_F(FakeAudioTest, GainAndPitchPersistAcrossPlays) {
    FakeAudio audio(32, sounds);
    audio.set_gain(half, 0.3);
    audio.set_pitch(half, 0.5);
    audio.play(half, 0, false);
    audio.stop(half);
    audio.play(half, 0, false);
    EXPECT_DOUBLE_EQ(audio.gain(half), 0.3);
    // The pitch set before the first play still holds: 15 ticks at half speed are 30.
    EXPECT_EQ(ticks_playing(audio, half), 30);
    EXPECT_DOUBLE_EQ(audio.gain(tenth), 1.0); // others keep their own
}

TEST_F(FakeAudioTest, LogsEveryCallWithItsTick) {
    FakeAudio audio(32, sounds);
    audio.play(half, 1, false);
    audio.tick();
    audio.set_pitch(half, 1.2);
    audio.set_gain(half, 0.4);
    audio.set_group_gain(engine::group_music, 0.64);
    audio.stop(half);
    audio.play(tenth, 0, true);
    audio.stop_group(engine::group_effects); // one entry, not one per sound it stops
    audio.play(engine::no_sound, 0, false);
    const auto& log = audio.log();
    // An assertion, not an expectation, because the lines below index the log. The eight entries
    // are the calls other than tick(), which only moves the tick number on.
    ASSERT_EQ(log.size(), 8u);
    EXPECT_EQ(log[0].call, Call::play);
    EXPECT_EQ(log[0].priority, 1);
    EXPECT_EQ(log[0].tick, 0u);
    EXPECT_EQ(log[1].call, Call::set_pitch);
    EXPECT_DOUBLE_EQ(log[1].value, 1.2);
    EXPECT_EQ(log[1].tick, 1u);
    EXPECT_EQ(log[3].call, Call::set_group_gain);
    EXPECT_EQ(log[3].group, engine::group_music);
    EXPECT_EQ(log[4].call, Call::stop);
    EXPECT_EQ(log[6].call, Call::stop_group);
    EXPECT_EQ(log[7].outcome, Outcome::dropped); // an unknown sound never plays
    EXPECT_EQ(audio.count(Call::play, half), 1);
    audio.clear_log();
    EXPECT_TRUE(audio.log().empty());
}

TEST_F(FakeAudioTest, ATrackEndsExactlyWhenATimerArmedFromItsLengthFires) {
    // A short score stands in for a track: 10 beats at 96 beats a minute and a 0.35 s
    // tail are 6.6 s, so the next track's timer is armed with 30 × 6.6 = 198 frames.
    engine::synth::Score score;
    score.tempo = 96;
    score.beats = 10;
    score.tail = 0.35;
    engine::synth::Part melody;
    melody.instrument.wave = engine::synth::Wave::triangle;
    melody.notes = engine::synth::parse_phrase("E4 G4 A4:2 | G4 E4 D4:2 | C4:2").notes;
    score.parts.push_back(melody);
    const SoundId song = sounds.add({"music_track2", engine::group_music, score});
    FakeAudio audio(32, sounds);
    EXPECT_DOUBLE_EQ(audio.length(song) * 30, 198);
    audio.play(song, 10, false);
    // Exactly 198, with no tick to spare: if rounding error put the product a hair above 198,
    // plain rounding up would give 199 and the track would outlast the timer.
    EXPECT_EQ(ticks_playing(audio, song), 198);
}

TEST_F(FakeAudioTest, LengthComesFromTheRegistry) {
    FakeAudio audio(32, sounds);
    EXPECT_DOUBLE_EQ(audio.length(track), 2.0);
    // An unknown sound has length zero, so callers can ask without checking the id first.
    EXPECT_DOUBLE_EQ(audio.length(engine::no_sound), 0.0);
}

} // namespace
