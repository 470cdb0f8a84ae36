/*
 * Checks that a sound registry finds sounds by name, keeps an id stable when its name is added
 * again, and gives zero answers for ids it does not hold. Each test fills a registry of its own
 * through add_beep, so no state passes between them.
 */
#include "engine/audio/sound_registry.hpp"
#include "tests/audio/test_sounds.hpp"

#include <gtest/gtest.h>

namespace {

TEST(SoundRegistry, FindsRequiresAndReplacesByName) {
    engine::SoundRegistry sounds;
    const auto a = test::add_beep(sounds, "snd_a", 0.5);
    const auto b = test::add_beep(sounds, "music_track1", 2.0, engine::group_music);
    EXPECT_NE(a, b);
    EXPECT_EQ(sounds.find("snd_a"), a);
    EXPECT_EQ(sounds.require("music_track1"), b);
    EXPECT_EQ(sounds.find("snd_missing"), engine::no_sound);
    EXPECT_EQ(sounds.group(b), engine::group_music);
    EXPECT_DOUBLE_EQ(sounds.length(b), 2.0);

    // Adding a known name returns the old id and swaps the definition: the size stays 2 while the
    // length drops from 0.5 to 0.25.
    EXPECT_EQ(test::add_beep(sounds, "snd_a", 0.25), a);
    EXPECT_EQ(sounds.size(), 2u);
    EXPECT_DOUBLE_EQ(sounds.length(a), 0.25);
}

TEST(SoundRegistry, UnknownIdsHaveNoLengthAndNoGroup) {
    engine::SoundRegistry sounds;
    test::add_beep(sounds, "snd_a", 0.5);
    // With one sound registered, id 1 must already be out of range.
    for (const engine::SoundId id : {engine::no_sound, engine::SoundId{1}, engine::SoundId{99}}) {
        EXPECT_FALSE(sounds.valid(id));
        EXPECT_EQ(sounds.length(id), 0);
        EXPECT_EQ(sounds.group(id), 0);
    }
}

TEST(SoundRegistry, LengthIsTheRenderedSampleCountOverTheRate) {
    engine::SoundRegistry sounds;
    // 0.123456 s is 5444.4 samples at 44100, so the length must come from the whole sample count,
    // not from the seconds asked for.
    const auto id = test::add_beep(sounds, "snd_odd", 0.123456);
    const engine::SoundDef& def = sounds.get(id);
    EXPECT_EQ(def.length(), static_cast<double>(def.render().size()) / 44100);
    EXPECT_EQ(sounds.length(id), def.length());
}

TEST(SoundRegistryDeathTest, RefusesWhatTheGameCannotUse) {
    engine::SoundRegistry sounds;
    EXPECT_DEATH(sounds.require("snd_nowhere"), "sound 'snd_nowhere' is not defined");
    EXPECT_DEATH(test::add_beep(sounds, "beep", 0.1), "sound 'beep' needs the prefix");
    EXPECT_DEATH(test::add_beep(sounds, "snd_x", 0.1, 3), "sound 'snd_x' must play in");
}

} // namespace
