/*
 * Checks the registered sound effects by rendering them to samples and measuring the result. The
 * suite setup fills the global registry once, and the tests read from that shared registry through
 * a lookup by name. One test pins the exact set of names, and the loudness and click tests then
 * walk that same list, so a listed effect gets those checks without further code.
 */
#include "assets/sounds/sounds.hpp"
#include "engine/audio/sound_registry.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A new effect needs an entry here as well as its registration, or the test of exact names fails.
const char* const effects[] = {
    "snd_dragon_exit",
    "snd_dragon_squeak1",
    "snd_dragon_squeak2",
    "snd_dragon_squeak3",
    "snd_bumper",
    "snd_ink_paint",
    "snd_bottle_taken",
    "snd_bottle_ding",
    "snd_chains_break1",
    "snd_chains_break2",
    "snd_chains_break3",
    "snd_door_open",
    "snd_door_close",
    "snd_beam_off",
    "snd_beam_on",
    "snd_teleport",
    "snd_magic_menu_appear",
    "snd_magic_button_activated",
    "snd_rewind",
    "snd_level_complete_fanfare",
    "snd_level_complete_firework",
    "snd_splash",
    "snd_menu_appear1",
    "snd_menu_appear2",
    "snd_click",
    "snd_logo_splash",
    "snd_demo_start1",
    "snd_demo_start2",
};

class Effects : public ::testing::Test {
protected:
    static void SetUpTestSuite() { assets::register_sounds(); }
    static const engine::SoundDef& def(const char* name) {
        auto& sounds = engine::SoundRegistry::global();
        return sounds.get(sounds.require(name));
    }
};

TEST_F(Effects, TheEffectsAreExactlyTheGamesSoundNames) {
    const auto& sounds = engine::SoundRegistry::global();
    std::vector<std::string> registered;
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        const auto& name = sounds.get(static_cast<engine::SoundId>(i)).name;
        // The global registry may hold other sounds too, so only names with the effect prefix
        // count.
        if (name.starts_with("snd_")) {
            registered.push_back(name);
        }
    }
    std::vector<std::string> wanted(std::begin(effects), std::end(effects));
    // Registration order doesn't matter, hence the sorting. Vectors keep duplicates, so a name
    // repeated on one side fails as surely as a missing one.
    std::sort(registered.begin(), registered.end());
    std::sort(wanted.begin(), wanted.end());
    EXPECT_EQ(registered, wanted);
}

TEST_F(Effects, EveryEffectIsAShortAudibleEffectWithoutClipping) {
    for (const char* name : effects) {
        SCOPED_TRACE(name);
        const engine::SoundDef& sound = def(name);
        EXPECT_EQ(sound.group, engine::group_effects);
        const auto samples = sound.render();
        ASSERT_EQ(static_cast<std::int64_t>(samples.size()), sound.frames());
        float peak = 0;
        double energy = 0;
        for (const float s : samples) {
            peak = std::max(peak, std::abs(s));
            energy += static_cast<double>(s) * s;
        }
        EXPECT_LE(peak, 0.71f); // -3 dBFS, or lower for the ones that play under others
        EXPECT_GE(peak, 0.3f);
        // The root mean square guards against a sound that is one spike in silence: a single
        // sample of 0.3 among 4410 passes the peak check but gives only about 0.0045 here.
        EXPECT_GT(std::sqrt(energy / static_cast<double>(samples.size())), 0.03);
        EXPECT_GT(sound.length(), 0.03);
        EXPECT_LT(sound.length(), sound.seamless_loop() ? 5.0 : 3.0);
    }
}

TEST_F(Effects, OneShotsStartAndEndWithoutAClick) {
    for (const char* name : effects) {
        SCOPED_TRACE(name);
        const engine::SoundDef& sound = def(name);
        // A loop has no silent start or end to demand; its seam has a test of its own.
        if (sound.seamless_loop()) {
            continue;
        }
        const auto samples = sound.render();
        EXPECT_LT(std::abs(samples.front()), 0.01f);
        EXPECT_LT(std::abs(samples.back()), 0.01f);
    }
}

TEST_F(Effects, TheFireworksLoopSeamlessly) {
    const engine::SoundDef& sound = def("snd_level_complete_firework");
    ASSERT_TRUE(sound.seamless_loop());
    const auto samples = sound.render();
    // Must hold before the loop below: the size is unsigned, so taking 220 from a shorter buffer
    // would wrap around.
    ASSERT_GT(samples.size(), 44100u);
    // Around the seam the loop is as quiet and as smooth as its quiet stretches elsewhere.
    EXPECT_LT(std::abs(samples.front()), 0.005f);
    EXPECT_LT(std::abs(samples.back()), 0.005f);
    EXPECT_LT(std::abs(samples.front() - samples.back()), 0.005f);
    double seam = 0;
    // One pass covers both sides of the seam: while i runs over the last 220 samples, the second
    // index runs from 0 to 219. That makes 440 values, hence the divisor.
    for (std::size_t i = samples.size() - 220; i < samples.size(); ++i) {
        seam += std::abs(samples[i]) + std::abs(samples[i - (samples.size() - 220)]);
    }
    EXPECT_LT(seam / 440, 0.01);
}

TEST_F(Effects, LengthsTheirMomentsNeed) {
    // The logo's sound must end before the logo does; the bottle's whoosh spans the
    // sparkle's flight, about a second; the boing stays a boing at its lowest pitch.
    EXPECT_LE(def("snd_logo_splash").length(), 2.5);
    EXPECT_NEAR(def("snd_bottle_taken").length(), 1.0, 0.2);
    // Dividing by the pitch 0.7 gives the slowed playing time, so the sound itself must stay under
    // 0.56 s.
    EXPECT_LT(def("snd_bumper").length() / 0.7, 0.8);
    for (const char* squeak : {"snd_dragon_squeak1", "snd_dragon_squeak2", "snd_dragon_squeak3"}) {
        EXPECT_LT(def(squeak).length(), 0.3) << squeak;
    }
}

TEST_F(Effects, RegisteringTwiceKeepsTheIds) {
    auto& sounds = engine::SoundRegistry::global();
    const auto before = sounds.size();
    const auto bumper = sounds.require("snd_bumper");
    // The suite setup has already registered everything, so this is a repeat, and ids that callers
    // hold must survive it.
    assets::register_sounds();
    EXPECT_EQ(sounds.size(), before);
    EXPECT_EQ(sounds.require("snd_bumper"), bumper);
}

} // namespace
