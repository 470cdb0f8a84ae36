/*
 * Renders small recipes and scores and inspects the samples: how many there are, how loud they
 * get, where sound begins and whether the ends are silent. Most recipes start from test::beep,
 * with noise_burst mixed in where filter and noise matter, and peak and onset reduce a render to
 * one number. The phrase tests cover the text notation that supplies the notes of the scores. The
 * last test holds the block-by-block stream to the whole render, sample for sample, so the two
 * paths have to change together.
 */
#include "assets/sounds/sounds.hpp"
#include "engine/audio/sound_registry.hpp"
#include "engine/audio/synth.hpp"
#include "tests/audio/test_sounds.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace synth = engine::synth;
using synth::Recipe;
using synth::Tone;

namespace {

// The largest absolute sample, or 0 for an empty vector.
float peak(const std::vector<float>& samples) {
    float p = 0;
    for (const float s : samples) {
        p = std::max(p, std::abs(s));
    }
    return p;
}

// Index of the first sample louder than `threshold`, or the size when none is.
std::size_t onset(const std::vector<float>& samples, float threshold = 1e-4f) {
    const auto it = std::find_if(samples.begin(), samples.end(),
                                 [&](float s) { return std::abs(s) > threshold; });
    return static_cast<std::size_t>(it - samples.begin());
}

// Noise through a bandpass with a moving cutoff, so the result depends on filter and noise state
// carried from sample to sample.
Tone noise_burst(double start, double duration) {
    Tone t;
    t.wave = synth::Wave::noise;
    t.freq = synth::sample_rate;
    t.start = start;
    t.duration = duration;
    t.filter = synth::Filter::bandpass;
    t.cutoff = 3000;
    t.cutoff_end = 500;
    return t;
}

TEST(Synth, LengthIsKnownBeforeRenderingAndMatchesTheSamples) {
    struct Case {
        const char* what;
        Recipe recipe;
        std::int64_t frames;
    };
    Recipe late = test::beep(0.25);
    // Starting at 0.5 and lasting 0.25 makes 0.75 s, which is 33075 samples.
    late.tones[0].start = 0.5;
    Recipe echoed = test::beep(0.1);
    // A delay of 0.05 s is 2205 samples, so three repeats stretch the beep's 4410 to 11025.
    echoed.echo = {0.05, 0.5, 3};
    Recipe looped = test::beep(0.3);
    looped.tones.push_back(noise_burst(0.2, 0.4)); // rings past the loop's end
    // The burst runs from 0.2 to 0.6 s, yet the loop time alone fixes the result at 22050 samples.
    looped.loop = 0.5;
    Recipe empty;
    const Case cases[] = {
        {"one tone", test::beep(1.0), 44100},
        {"a late start adds to the length", late, 33075},
        {"echoes add delay times repeats", echoed, 4410 + 3 * 2205},
        {"a loop is exactly its loop time", looped, 22050},
        {"nothing is no samples", empty, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both the predicted and the rendered count are held to the same literal, so a mistake
        // shared by the two cannot hide.
        EXPECT_EQ(synth::frame_count(c.recipe), c.frames);
        EXPECT_EQ(static_cast<std::int64_t>(synth::render(c.recipe).size()), c.frames);
    }
}

TEST(Synth, ScoreLengthIsBeatsAtTempoPlusTail) {
    synth::Score score;
    score.tempo = 90;
    score.beats = 6;
    score.tail = 0.25;
    synth::Part part;
    part.notes = synth::parse_phrase("C4 E4 G4 C5:3").notes;
    score.parts.push_back(part);
    // The notes add up to 1 + 1 + 1 + 3 = 6 beats. At tempo 90 that is 4 s, and the tail makes it
    // 4.25 s, or 187425 samples.
    EXPECT_EQ(synth::frame_count(score), std::llround((6 * 60.0 / 90 + 0.25) * 44100));
    EXPECT_EQ(static_cast<std::int64_t>(synth::render(score).size()), synth::frame_count(score));
}

TEST(Synth, NotesStartOnTheirBeatAndTheEndIsFadedOut) {
    synth::Score score;
    score.tempo = 120; // half a second a beat
    score.beats = 2;
    synth::Part part;
    // The rest puts A4 at 0.5 s, sample 22050. Its four beats would run to beat 5, three past the
    // end of the score.
    part.notes = synth::parse_phrase("r:1 A4:4").notes; // rings past the end
    score.parts.push_back(part);
    const auto samples = synth::render(score);
    EXPECT_TRUE(
        std::all_of(samples.begin(), samples.begin() + 22050, [](float s) { return s == 0; }));
    // Leaves the note 10 samples to rise above the threshold; the check before it rules out an
    // early start.
    EXPECT_LT(onset(samples), 22050u + 10);
    EXPECT_NEAR(peak(samples), synth::minus_3_dbfs, 1e-4);
    // The note is cut while still sounding, which would click if the last sample were not brought
    // down to zero.
    EXPECT_EQ(samples.back(), 0.0f);
}

TEST(Synth, PeaksAreNormalisedToTheRecipesTarget) {
    for (const double target : {synth::minus_3_dbfs, 0.25}) {
        Recipe r = test::beep(0.2);
        r.tones.push_back(noise_burst(0.05, 0.1));
        r.tones[1].gain = 5; // far too loud before normalising
        // Two different targets show that the final level follows this field and not the gains of
        // the tones.
        r.peak = target;
        EXPECT_NEAR(peak(synth::render(r)), target, 1e-4);
    }
}

TEST(Synth, EveryToneStartsAndEndsSilent) {
    for (const synth::Wave wave : {synth::Wave::sine, synth::Wave::square, synth::Wave::saw,
                                   synth::Wave::triangle, synth::Wave::noise}) {
        Recipe r = test::beep(0.2);
        r.tones[0].wave = wave;
        const auto samples = synth::render(r);
        // A jump out of or into silence is heard as a click. A square wave has no quiet stretch of
        // its own, so it depends on the envelope to begin and end near zero.
        EXPECT_LT(std::abs(samples.front()), 0.01f) << static_cast<int>(wave);
        EXPECT_LT(std::abs(samples.back()), 0.01f) << static_cast<int>(wave);
        // Without this an entirely silent render would pass the two checks above.
        EXPECT_GT(peak(samples), 0.5f);
    }
}

TEST(Synth, AToneShorterThanItsReleaseStillSounds) {
    Recipe r = test::beep(0.01);
    // The release of 0.05 s is five times the whole tone and cannot fit before the end, yet the
    // tone must still reach its full peak within 441 samples.
    r.tones[0].env = {0.001, 0.008, 0, 0.05};
    const auto samples = synth::render(r);
    ASSERT_EQ(samples.size(), 441u);
    EXPECT_NEAR(peak(samples), synth::minus_3_dbfs, 1e-4);
}

TEST(Synth, AFrequencySweepEndsAtItsTarget) {
    // Zero crossings over the last 50 ms count the pitch reached.
    Recipe r = test::beep(1.0, 200);
    r.tones[0].freq_end = 800;
    // With the glide at 0.5 the pitch has settled well before the window measured below, so the
    // count is not blurred by the sweep.
    r.tones[0].glide = 0.5;
    r.tones[0].env = {0.005, 0, 1, 0.01};
    const auto samples = synth::render(r);
    int crossings = 0;
    // The window is 2205 samples, or 50 ms, and stops 441 samples short of the end to stay clear
    // of the 0.01 s release.
    for (std::size_t i = samples.size() - 2205 - 441; i < samples.size() - 441; ++i) {
        crossings += (samples[i] < 0) != (samples[i + 1] < 0) ? 1 : 0;
    }
    // Two crossings make one cycle, so 80 crossings in 0.05 s are 40 cycles, or 800 Hz. One
    // crossing more or less shifts the result by 10, so the tolerance allows two.
    EXPECT_NEAR(crossings / 2.0 / 0.05, 800, 25);
}

TEST(Synth, ALoopWrapsItsTailRoundToTheStart) {
    Recipe open = test::beep(0.3);
    // The tone covers 0.4 to 0.7 s, so a loop of 0.5 s has to fold its last 0.2 s back over the
    // start.
    open.tones[0].start = 0.4;
    open.peak = 1;
    Recipe looped = open;
    looped.loop = 0.5;
    const auto straight = synth::render(open);
    const auto wrapped = synth::render(looped);
    ASSERT_EQ(wrapped.size(), 22050u);
    // Both are normalised by the same single tone, so the samples line up one to one.
    for (std::size_t i : {100u, 4000u, 8000u}) {
        // The first 8820 samples of the loop hold nothing but the folded tail, which lies one loop
        // length, 22050 samples, later in the open render.
        EXPECT_FLOAT_EQ(wrapped[i], straight[i + 22050]) << i;
    }
    for (std::size_t i : {17700u, 20000u, 22049u}) {
        // From sample 17640, where the tone starts, nothing is folded on top, so both renders
        // agree at the same index.
        EXPECT_FLOAT_EQ(wrapped[i], straight[i]) << i;
    }
}

TEST(Synth, RenderingIsDeterministic) {
    Recipe r = test::beep(0.1);
    // The noise is what gives the comparison its point: it must repeat from one render to the next
    // and not run on from where the last one stopped.
    r.tones.push_back(noise_burst(0, 0.1));
    EXPECT_EQ(synth::render(r), synth::render(r));
}

TEST(Synth, KeyFrequenciesAreEqualTemperedFromA440) {
    EXPECT_DOUBLE_EQ(synth::key_frequency(69), 440);
    EXPECT_DOUBLE_EQ(synth::key_frequency(81), 880);
    // Key 60 lies nine keys below 69, so its frequency is 440 * 2^(-9/12), about 261.63.
    EXPECT_NEAR(synth::key_frequency(60), 261.63, 0.01);
}

TEST(Synth, Pcm16RoundsAndClamps) {
    const std::vector<float> in{0.0f, 0.5f, -1.0f, 1.5f, -2.0f};
    // With a scale of 32767, 0.5 becomes 16383.5 and rounds to 16384. The negative side stops at
    // -32767, not -32768, which keeps the range symmetric.
    EXPECT_EQ(synth::to_pcm16(in), (std::vector<std::int16_t>{0, 16384, -32767, 32767, -32767}));
}

TEST(Phrase, ParsesPitchesLengthsChordsRestsAndVelocities) {
    struct Case {
        const char* text;
        std::vector<synth::Note> notes;
        double beats;
    };
    // Each note lists beat, length, key and velocity. A length carries over to later notes: Bb5
    // also lasts 0.5, and c5 takes the 2 of the chord before it. The octave goes with the letter
    // before the accidental is applied, so B#3 is key 60 and Cb4 is 59.
    const Case cases[] = {
        {"C4", {{0, 1, 60, 1}}, 1},
        {"F#3:0.5 Bb5", {{0, 0.5, 54, 1}, {0.5, 0.5, 82, 1}}, 1},
        {"r:2 A4:1/3@0.5", {{2, 1.0 / 3, 69, 0.5}}, 2 + 1.0 / 3},
        {"C4+E4+G4:2 | c5", {{0, 2, 60, 1}, {0, 2, 64, 1}, {0, 2, 67, 1}, {2, 2, 72, 1}}, 4},
        {"  B#3\tCb4 \n", {{0, 1, 60, 1}, {1, 1, 59, 1}}, 2},
        {"", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const synth::Phrase p = synth::parse_phrase(c.text);
        ASSERT_EQ(p.notes.size(), c.notes.size());
        for (std::size_t i = 0; i < c.notes.size(); ++i) {
            EXPECT_DOUBLE_EQ(p.notes[i].beat, c.notes[i].beat) << i;
            EXPECT_DOUBLE_EQ(p.notes[i].beats, c.notes[i].beats) << i;
            EXPECT_EQ(p.notes[i].key, c.notes[i].key) << i;
            EXPECT_DOUBLE_EQ(p.notes[i].velocity, c.notes[i].velocity) << i;
        }
        EXPECT_DOUBLE_EQ(p.beats, c.beats);
    }
}

TEST(Phrase, PlaceShiftsAndTransposes) {
    std::vector<synth::Note> notes;
    // D4 is key 62 on beat 1 of the phrase; shifted by 8 beats and 12 keys it lands on beat 9 as
    // key 74.
    synth::place(notes, synth::parse_phrase("C4 D4"), 8, 12);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_DOUBLE_EQ(notes[1].beat, 9);
    EXPECT_EQ(notes[1].key, 74);
}

TEST(PhraseDeathTest, AMalformedTokenAbortsNamingIt) {
    // An unknown letter, a missing octave, a zero length, an unreadable length, a negative
    // velocity and a chord with nothing after its plus.
    for (const char* text : {"H4", "C", "C4:0", "C4:x", "C4@-1", "C4+"}) {
        EXPECT_DEATH(synth::parse_phrase(text), "note '.*'") << text;
    }
}

} // namespace

namespace {

// A score with everything that carries state across samples: detuned and filtered
// instruments with sweeps, vibrato and tremolo, noise, an echo, and notes ringing past
// the end.
synth::Score busy_score() {
    synth::Score score;
    score.tempo = 150;
    score.beats = 6;
    score.tail = 0.05;
    score.echo = {0.11, 0.45, 3};
    synth::Part lead;
    lead.instrument.wave = synth::Wave::saw;
    lead.instrument.detune = 9;
    lead.instrument.filter = synth::Filter::lowpass;
    lead.instrument.cutoff = 2500;
    lead.instrument.cutoff_end = 400;
    lead.instrument.vibrato_rate = 5;
    lead.instrument.vibrato_depth = 0.3;
    lead.instrument.vibrato_fade = 0.4;
    // The 1/2 carries over to G4, so the lead takes 1 + 0.5 + 0.5 + 2 + 3 = 7 beats in a score of
    // 6.
    lead.notes = synth::parse_phrase("C4 E4:1/2 G4 C5+E5:2@0.7 B4:3").notes;
    synth::Part pad;
    pad.instrument.wave = synth::Wave::square;
    pad.instrument.duty = 0.3;
    pad.instrument.tremolo_rate = 4;
    pad.instrument.tremolo_depth = 0.5;
    pad.notes = synth::parse_phrase("A2:3 F2:4").notes;
    synth::Part drum;
    drum.instrument = noise_burst(0, 0.2);
    drum.fixed_pitch = true;
    drum.notes = synth::parse_phrase("C4:1 C4 r C4:3").notes;
    score.parts = {lead, pad, drum};
    return score;
}

} // namespace

TEST(Synth, AStreamedScoreIsTheRenderedOneSampleForSample) {
    // The static makes the registration run once per process, even when the test is repeated.
    static const bool registered = (assets::register_music(), true);
    (void)registered;
    const engine::SoundRegistry& sounds = engine::SoundRegistry::global();
    const auto& track = std::get<synth::Score>(sounds.get(sounds.require("music_track3")).source);
    for (const synth::Score& score : {busy_score(), track}) {
        const std::vector<float> whole = synth::render(score);
        // A block cannot know the peak of the blocks after it, so the scale is worked out
        // beforehand and handed to the stream.
        const float scale = synth::score_scale(score);
        // 997 is prime, so its block edges fall at uneven places in the notes; 4410 is a tenth of
        // a second. Both must give the same samples, which needs all state to survive the cut
        // between blocks.
        for (const std::size_t block : {std::size_t{997}, std::size_t{4410}}) {
            SCOPED_TRACE(testing::Message() << whole.size() << " samples by " << block);
            synth::ScoreStream stream(score, scale);
            ASSERT_EQ(stream.size(), static_cast<std::int64_t>(whole.size()));
            std::vector<float> streamed;
            std::vector<float> part(block);
            // The last block may be short, so just the n samples written are copied; a return of 0
            // ends the loop.
            while (const std::size_t n = stream.next(part)) {
                streamed.insert(streamed.end(), part.begin(), part.begin() + static_cast<long>(n));
            }
            ASSERT_EQ(streamed.size(), whole.size());
            // This reads as many samples from streamed as whole has, so the size check before it
            // has to be an ASSERT. The comparison is exact, with no tolerance.
            const auto differ = std::mismatch(whole.begin(), whole.end(), streamed.begin());
            EXPECT_EQ(differ.first, whole.end())
                << "first difference at sample " << differ.first - whole.begin();
            EXPECT_EQ(stream.next(part), 0u);
        }
    }
}
