#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// A small offline synthesizer: sound effects are recipes of tones, music is a score of
// notes played by tone templates. Both render to mono float samples at 44100 Hz, and both
// know their exact sample count before rendering, so a headless run can ask a sound's
// length without paying for its samples.
namespace engine::synth {

inline constexpr int sample_rate = 44100;

enum class Wave : std::uint8_t { sine, square, saw, triangle, noise };
enum class Filter : std::uint8_t { none, lowpass, highpass, bandpass };

// Attack rises linearly to 1, decay falls to the sustain level, release falls to zero at
// the tone's very end, so every tone starts and ends silent.
struct Envelope {
    double attack = 0.005;
    double decay = 0;
    double sustain = 1;
    double release = 0.05;
};

struct Tone {
    Wave wave = Wave::sine;
    double start = 0;    // seconds into the sound
    double duration = 0; // seconds, release included
    double freq = 440;   // Hz; for noise, the rate at which new random points are drawn
    double freq_end = 0; // Hz reached after `glide` seconds (exponential sweep); 0 keeps freq
    double glide = 0;    // seconds of the sweep; 0 sweeps over the whole tone
    double gain = 1;
    double duty = 0.5;        // square only
    double detune = 0;        // cents: a second oscillator this far above, the first as far below
    double vibrato_rate = 0;  // Hz
    double vibrato_depth = 0; // semitones
    double vibrato_fade = 0;  // seconds for the vibrato depth to fall by e; 0 keeps it
    double tremolo_rate = 0;  // Hz
    double tremolo_depth = 0; // 0..1
    Envelope env;
    Filter filter = Filter::none;
    double cutoff = 1000;    // Hz at the start
    double cutoff_end = 0;   // Hz at the end (exponential sweep); 0 keeps cutoff
    double resonance = 0.71; // the filter's Q
    std::uint32_t seed = 1;  // noise
};

// Copies of the whole mix, each `delay` later and `feedback` times quieter than the last.
struct Echo {
    double delay = 0;
    double feedback = 0;
    int repeats = 0;
};

inline constexpr double minus_3_dbfs = 0.7079;

struct Recipe {
    std::vector<Tone> tones;
    Echo echo;
    double peak = minus_3_dbfs; // the rendered peak is scaled to this
    // A looped sound: exactly this many seconds, and whatever rings past the end wraps
    // round to the start, so the loop point is as continuous as any other point.
    double loop = 0;
};

// A note of a score, in beats. `key` is a MIDI key number (69 is A4 at 440 Hz).
struct Note {
    double beat = 0;
    double beats = 1;
    int key = 69;
    double velocity = 1;
};

// One instrument's line. The instrument is a tone template: its start, duration and
// frequency come from each note; a frequency sweep keeps the template's freq_end / freq
// ratio. A fixed-pitch part (drums) plays the template's own frequency for every note.
struct Part {
    Tone instrument;
    std::vector<Note> notes;
    double gain = 1;
    bool fixed_pitch = false;
};

// A score is exactly `beats` at `tempo` plus `tail` seconds long; notes ringing past the
// end are cut with a short fade.
struct Score {
    double tempo = 120; // beats per minute
    double beats = 0;
    double tail = 0;
    std::vector<Part> parts;
    Echo echo;
    double peak = minus_3_dbfs;
};

double key_frequency(int key);

// A line of notes written as text, for scores that read like sheet music:
//   "C4 E4 G4:2 | r:1 C5+E5+G5:3@0.8"
// Each token is a pitch (C4, F#3, Bb5), a chord of pitches joined by '+', or 'r' for a rest,
// then optionally ':' and its length in beats (a decimal or a fraction such as 1/3; the
// previous length when left out, 1 at first) and '@' and a velocity. '|' is ignored.
// A malformed token aborts naming it: phrases are part of the program.
struct Phrase {
    std::vector<Note> notes;
    double beats = 0; // rests included
};
Phrase parse_phrase(std::string_view text);
// Adds the phrase's notes to `into`, starting at `at_beat`, moved by `transpose` keys.
void place(std::vector<Note>& into, const Phrase& phrase, double at_beat, int transpose = 0);

std::int64_t frame_count(const Recipe& recipe);
std::int64_t frame_count(const Score& score);
std::vector<float> render(const Recipe& recipe);
std::vector<float> render(const Score& score);

std::vector<std::int16_t> to_pcm16(std::span<const float> samples);

class ToneVoice;

// Renders a score block by block, sample for sample as render() does, scaled by `scale`
// (score_scale() gives render()'s own), holding only the notes, the voices of those that
// sound and the echo's memory: a track streams from a few hundred kilobytes instead of
// minutes of samples.
class ScoreStream {
public:
    ScoreStream(const Score& score, float scale);
    ~ScoreStream();
    ScoreStream(const ScoreStream&) = delete;
    ScoreStream& operator=(const ScoreStream&) = delete;

    std::int64_t size() const { return size_; }
    std::int64_t position() const { return position_; }
    // Renders the next samples into `out`, as many as fit before the end; answers how many.
    std::size_t next(std::span<float> out);

private:
    // A note still to come: its first sample, its place in the score's order, where it is.
    struct Coming {
        std::int64_t first;
        std::uint32_t order;
        std::uint32_t part;
        std::uint32_t note;
    };
    struct Sounding;
    Score score_;
    std::vector<Coming> coming_; // by first sample
    std::size_t next_coming_ = 0;
    std::vector<Sounding> sounding_; // in the score's order
    std::int64_t size_ = 0;
    std::int64_t position_ = 0;
    Echo echo_;
    std::int64_t echo_step_ = 0;
    std::vector<float> history_; // the last echo_step_ × repeats dry samples, as a ring
    std::vector<float> dry_;
    std::int64_t fade_ = 0;
    float scale_ = 1;
};

// What render() multiplies a score's mix by to bring it to its peak: one pass of a stream.
float score_scale(const Score& score);

} // namespace engine::synth
