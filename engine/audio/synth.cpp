/*
 * Turns recipes and scores into mono float samples, one ToneVoice per tone. A voice makes each
 * sample from an oscillator or noise, then the filter, then the envelope, and is summed into the
 * mix. The echo is added to the finished dry mix, a score's end is faded, and scaling to the peak
 * comes last. ScoreStream does the same work block by block, and shares note_tone, echo_wet and
 * end_fade with render(), so a change to the order of sums or roundings in one path must be made
 * in the other. parse_phrase and place build the notes that scores hold.
 */
#include "engine/audio/synth.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine::synth {

namespace {

constexpr double two_pi = 6.283185307179586;
constexpr double rate = sample_rate;
// Filter coefficients of a sweeping cutoff are refreshed this often; finer steps are
// inaudible and cost a sine and a cosine each.
constexpr std::int64_t filter_refresh = 16;

// Rounds to the nearest sample, so 0.01 s gives 441; negative times count as zero.
std::int64_t frames_of(double seconds) {
    return std::llround(std::max(0.0, seconds) * rate);
}

// Level before the release: linear attack, then a cubic fall to the sustain level (fast at
// first like a natural decay, but landing exactly on the sustain level).
double held_level(const Envelope& env, double t) {
    // An attack of zero is skipped rather than divided by, and the tone then starts at full level.
    if (env.attack > 0 && t < env.attack) {
        return t / env.attack;
    }
    t -= env.attack;
    if (env.decay > 0 && t < env.decay) {
        // x runs from 1 down to 0 over the decay. With sustain 0.5, halfway through gives 0.5 +
        // 0.5 * 0.125 = 0.5625.
        const double x = 1 - t / env.decay;
        return env.sustain + (1 - env.sustain) * x * x * x;
    }
    return env.sustain;
}

// The release falls from whatever level the held curve has at release_start, so the two parts join
// without a jump. With attack 0.005 and release 0.05, a 0.03 s tone starts its release at
// max(-0.02, 0.005) = 0.005 s. A tone shorter than twice its attack turns at half its length,
// below full level.
double envelope(const Envelope& env, double t, double duration) {
    // A tone shorter than its release still reaches the top of its attack first.
    const double release_start =
        std::max(duration - env.release, std::min(env.attack, 0.5 * duration));
    if (t < release_start) {
        return held_level(env, t);
    }
    const double span = duration - release_start;
    const double y = span > 0 ? std::min(1.0, (t - release_start) / span) : 1.0;
    return held_level(env, release_start) * (1 - y) * (1 - y);
}

// Removes the step of a naive saw or square at its discontinuity (polyBLEP), which keeps
// high notes from aliasing into a harsh fizz.
double blep(double phase, double dt) {
    // `phase` is in cycles from 0 to 1 and `dt` is the step per sample. The correction is -1 just
    // after the jump and +1 just before it, and fades to 0 one step away on either side, so a saw
    // passes through 0 where it would leap from 1 to -1.
    if (phase < dt) {
        const double t = phase / dt;
        return t + t - t * t - 1;
    }
    if (phase > 1 - dt) {
        const double t = (phase - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

class Noise {
public:
    // Zero is replaced because the shifts and xors in draw() would keep a zero state at zero for
    // ever. Drawing both ends here gives the first line something to join.
    explicit Noise(std::uint32_t seed) : state_(seed == 0 ? 0x9E3779B9u : seed) {
        from_ = draw();
        to_ = draw();
    }
    // Random points `freq` times a second, joined by straight lines.
    double next(double dt) {
        phase_ += dt;
        while (phase_ >= 1) {
            phase_ -= 1;
            // The old end becomes the new start, which keeps the line unbroken. The remainder left
            // in phase_ carries over, so the rate stays exact on average.
            from_ = to_;
            to_ = draw();
        }
        return from_ + (to_ - from_) * phase_;
    }

private:
    double draw() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The state is never zero, so dividing by 2^31 and taking 1 away gives a value strictly
        // between -1 and 1.
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }
    std::uint32_t state_;
    double from_ = 0;
    double to_ = 0;
    double phase_ = 0;
};

// Returns the value at the current phase and advances afterwards, so the first sample is taken at
// phase 0.
struct Oscillator {
    double phase = 0;
    double next(Wave wave, double dt, double duty) {
        double value = 0;
        switch (wave) {
        case Wave::sine:
            value = std::sin(two_pi * phase);
            break;
        case Wave::square:
            // The wave jumps up at phase 0 and down at phase `duty`, so it needs two corrections
            // of opposite sign. Adding 1 - duty moves the fall to phase 0 for blep(): with duty
            // 0.5, phase 0.5 becomes fmod(1.0, 1.0) = 0.
            value = (phase < duty ? 1.0 : -1.0) + blep(phase, dt) -
                    blep(std::fmod(phase + 1 - duty, 1.0), dt);
            break;
        case Wave::saw:
            value = 2 * phase - 1 - blep(phase, dt);
            break;
        case Wave::triangle: // shifted a quarter so that it starts at zero like the sine
            // Phase 0 gives 1 - 4 * 0.25 = 0, phase 0.25 gives 1 and phase 0.75 gives -1.
            value = 1 - 4 * std::abs(std::fmod(phase + 0.25, 1.0) - 0.5);
            break;
        case Wave::noise:
            break;
        }
        phase += dt;
        // Taking off the whole cycles keeps the phase below 1, as blep() and the square's
        // comparison expect, even when dt is above 1.
        phase -= std::floor(phase);
        return value;
    }
};

// A second-order filter that remembers its last two inputs and outputs. Tuning to a real filter
// kind replaces the coefficients and keeps that memory, so a cutoff can sweep in mid-tone without
// a restart. The initial coefficients pass the input through unchanged.
class Biquad {
public:
    void tune(Filter kind, double cutoff, double q) {
        if (kind == Filter::none) {
            *this = Biquad{};
            return;
        }
        // The upper limit is 0.45 * 44100 = 19845 Hz, below half the sample rate. That keeps w0
        // under pi, its sine positive and therefore alpha positive, which the filter needs to stay
        // stable.
        const double w0 = two_pi * std::clamp(cutoff, 10.0, 0.45 * rate) / rate;
        const double cosw = std::cos(w0);
        const double alpha = std::sin(w0) / (2 * std::max(q, 0.05));
        double b0 = 0, b1 = 0, b2 = 0;
        // For the lowpass, b0 + b1 + b2 equals the sum of the feedback side, 2 * (1 - cosw), so a
        // steady input passes at gain 1. For the other two the sum is 0, which blocks it.
        switch (kind) {
        case Filter::lowpass:
            b0 = b2 = (1 - cosw) / 2;
            b1 = 1 - cosw;
            break;
        case Filter::highpass:
            b0 = b2 = (1 + cosw) / 2;
            b1 = -(1 + cosw);
            break;
        case Filter::bandpass:
            b0 = alpha;
            b2 = -alpha;
            break;
        case Filter::none:
            break;
        }
        // Everything is divided by a0 here so that next() need not do it per sample; a0 is above 1
        // because alpha is positive.
        const double a0 = 1 + alpha;
        b0_ = b0 / a0;
        b1_ = b1 / a0;
        b2_ = b2 / a0;
        a1_ = -2 * cosw / a0;
        a2_ = (1 - alpha) / a0;
    }
    double next(double x) {
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        // The older values must be moved before the newer ones are overwritten.
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Moves by equal ratios in equal times: from 400 to 100, x = 0.5 gives 400 * 0.25^0.5 = 200. Past
// x = 1 the end value holds, and if either end is not positive there is no sweep.
double sweep(double from, double to, double x) {
    return to > 0 && from > 0 ? from * std::pow(to / from, std::min(x, 1.0)) : from;
}

} // namespace

// One tone being played: its oscillators, noise and filter, and how far it has got, so
// that it can be rendered in pieces exactly as in one go.
class ToneVoice {
public:
    // The initialisers build on each other (count_, then duration_, then glide_), so the members
    // must stay declared in that order. duration_ comes from the rounded sample count, so the
    // envelope ends where the samples do. Detune is in cents, 1200 to the octave.
    ToneVoice(const Tone& tone, std::int64_t first)
        : tone_(tone), first_(first), count_(frames_of(tone.duration)),
          duration_(static_cast<double>(count_) / rate),
          glide_(tone.glide > 0 ? tone.glide : duration_),
          spread_(tone.detune != 0 ? std::exp2(tone.detune / 1200.0) : 1.0),
          sweeping_filter_(tone.filter != Filter::none && tone.cutoff_end > 0), noise_(tone.seed) {
        if (tone.filter != Filter::none) {
            filter_.tune(tone.filter, tone.cutoff, tone.resonance);
        }
    }

    std::int64_t first() const { return first_; }
    std::int64_t end() const { return first_ + count_; }
    // The sample at first() + the number of samples taken so far.
    std::int64_t at() const { return first_ + i_; }
    bool done() const { return i_ >= count_; }

    float next() {
        // Time is worked out from the sample index rather than added up, so it gathers no rounding
        // error over a long tone.
        const double t = static_cast<double>(i_) / rate;
        double freq = sweep(tone_.freq, tone_.freq_end, t / glide_);
        if (tone_.vibrato_depth != 0) {
            const double depth = tone_.vibrato_fade > 0
                                     ? tone_.vibrato_depth * std::exp(-t / tone_.vibrato_fade)
                                     : tone_.vibrato_depth;
            // The depth is in semitones: a depth of 1 swings the frequency between 2^(-1/12) and
            // 2^(1/12) times its value.
            freq *= std::exp2(depth * std::sin(two_pi * tone_.vibrato_rate * t) / 12.0);
        }
        const double dt = freq / rate;
        double value = 0;
        if (tone_.wave == Wave::noise) {
            // With the step capped at 1, at most one new random point is drawn per sample.
            value = noise_.next(std::min(dt, 1.0));
        } else if (tone_.detune != 0) {
            // Halving the sum keeps two oscillators at the level of one. Dividing and multiplying
            // by the same ratio puts them equally far from the note in pitch.
            value = 0.5 * (low_.next(tone_.wave, dt / spread_, tone_.duty) +
                           high_.next(tone_.wave, dt * spread_, tone_.duty));
        } else {
            value = low_.next(tone_.wave, dt, tone_.duty);
        }
        if (tone_.filter != Filter::none) {
            // i_ counts from the tone's own start, so the refreshes fall on the same samples
            // however the tone is cut into blocks. The cutoff sweeps over the whole duration, not
            // over the glide.
            if (sweeping_filter_ && i_ % filter_refresh == 0) {
                filter_.tune(tone_.filter, sweep(tone_.cutoff, tone_.cutoff_end, t / duration_),
                             tone_.resonance);
            }
            value = filter_.next(value);
        }
        // The envelope comes after the filter, so that what the filter still rings with is faded
        // too.
        double level = tone_.gain * envelope(tone_.env, t, duration_);
        if (tone_.tremolo_depth != 0) {
            // The factor starts at 1 and dips to 1 - depth half a cycle later: depth 0.4 swings
            // between 1 and 0.6.
            level *=
                1 - tone_.tremolo_depth * 0.5 * (1 - std::cos(two_pi * tone_.tremolo_rate * t));
        }
        ++i_;
        return static_cast<float>(value * level);
    }

    // Adds the samples that fall in `out`, whose first sample is `from`; the voice must
    // not have gone past `from` yet.
    void add(std::span<float> out, std::int64_t from) {
        const std::int64_t stop = std::min(end(), from + static_cast<std::int64_t>(out.size()));
        while (at() < stop) {
            // The voice must not lag behind `from` either, or this index would be negative. A
            // voice starting at sample 100, given 64 samples from 64, writes from index 36 on and
            // keeps its place for the next block.
            const std::int64_t where = at() - from;
            out[static_cast<std::size_t>(where)] += next();
        }
    }

private:
    Tone tone_;
    std::int64_t first_;
    std::int64_t count_;
    double duration_;
    double glide_;
    double spread_;
    bool sweeping_filter_;
    Oscillator low_, high_;
    Noise noise_;
    Biquad filter_;
    std::int64_t i_ = 0;
};

// `order` is the note's place in the score, by which the sounding voices are kept sorted.
struct ScoreStream::Sounding {
    std::uint32_t order;
    ToneVoice voice;
};

namespace {

// Adds one tone into `out`, its first sample at `first`. A looped sound wraps the tone
// round the buffer; otherwise samples past the end are dropped.
void add_tone(const Tone& tone, std::span<float> out, std::int64_t first, bool wrap) {
    ToneVoice voice(tone, first);
    if (out.empty()) {
        return;
    }
    if (!wrap) {
        voice.add(out, 0);
        return;
    }
    const auto size = static_cast<std::int64_t>(out.size());
    // A tone longer than the loop goes round as often as it needs and adds to itself. With 100
    // samples, a tone starting at 90 puts its eleventh sample at index 0. The empty buffer has to
    // be ruled out first because of the division.
    while (!voice.done()) {
        const std::int64_t at = voice.at() % size;
        out[static_cast<std::size_t>(at)] += voice.next();
    }
}

// The delay is rounded before it is multiplied, as in add_echo(), so the last copy fits exactly:
// 0.25 s three times is 3 * 11025 = 33075 samples.
std::int64_t echo_frames(const Echo& echo) {
    return echo.repeats > 0 ? frames_of(echo.delay) * echo.repeats : 0;
}

// The echo's copies at sample i, from the dry mix that `dry` reads, summed in double.
template <typename Dry>
double echo_wet(const Echo& echo, std::int64_t step, std::int64_t i, const Dry& dry) {
    double wet = 0;
    double gain = 1;
    for (int k = 1; k <= echo.repeats; ++k) {
        // The k-th copy has gain feedback^k, so 0.5 gives 0.5, 0.25, 0.125. Copies are taken from
        // the dry mix only and are not echoed again.
        gain *= echo.feedback;
        const std::int64_t from = i - step * k;
        // Later copies reach back further still, so the first one before the start ends the loop.
        if (from < 0) {
            break;
        }
        wet += gain * dry(from);
    }
    return wet;
}

void add_echo(const Echo& echo, std::vector<float>& mix, bool wrap) {
    const std::int64_t step = frames_of(echo.delay);
    if (echo.repeats <= 0 || step == 0 || mix.empty()) {
        return;
    }
    const auto size = static_cast<std::int64_t>(mix.size());
    if (!wrap) {
        // From the end backwards every earlier sample is still dry: no copy of a
        // minutes-long track is needed.
        for (std::int64_t i = size - 1; i >= step; --i) {
            // The copies are summed in double and rounded to float once, just as
            // ScoreStream::next() does; both must do it alike to agree to the last bit.
            mix[static_cast<std::size_t>(i)] += static_cast<float>(echo_wet(
                echo, step, i, [&](std::int64_t at) { return mix[static_cast<std::size_t>(at)]; }));
        }
        return;
    }
    // In a loop, copies land both before and after their source, so no direction of travel would
    // leave the sources dry and a copy is needed.
    const std::vector<float> dry = mix;
    double gain = 1;
    for (int k = 1; k <= echo.repeats; ++k) {
        gain *= echo.feedback;
        const std::int64_t offset = step * k;
        for (std::int64_t i = 0; i < size; ++i) {
            std::int64_t at = i + offset;
            if (wrap) {
                // The offset may exceed the loop several times over: with 100 samples, i = 20 and
                // offset 250 land at 70.
                at %= size;
            } else if (at >= size) {
                break;
            }
            mix[static_cast<std::size_t>(at)] +=
                static_cast<float>(gain * dry[static_cast<std::size_t>(i)]);
        }
    }
}

// Quiet mixes are raised as well as loud ones lowered. A silent mix is left alone, since there is
// no peak to divide by.
void normalise(std::vector<float>& mix, double peak) {
    float loudest = 0;
    for (const float s : mix) {
        loudest = std::max(loudest, std::abs(s));
    }
    if (loudest <= 0) {
        return;
    }
    const auto scale = static_cast<float>(peak / loudest);
    for (float& s : mix) {
        s *= scale;
    }
}

[[noreturn]] void bad_phrase(std::string_view token, const char* why) {
    // A string_view need not end in a zero byte, so the length is passed along with the text.
    std::fprintf(stderr, "dragonslide: note '%.*s': %s\n", static_cast<int>(token.size()),
                 token.data(), why);
    std::abort();
}

// A fraction is split at its first slash and each side must itself be a positive number. Further
// slashes group from the right: "1/2/2" is 1 / (2/2) = 1.
double parse_number(std::string_view text, std::string_view token) {
    const auto slash = text.find('/');
    if (slash != std::string_view::npos) {
        return parse_number(text.substr(0, slash), token) /
               parse_number(text.substr(slash + 1), token);
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Text left over after the number is an error, and writing the test as !(value > 0) turns away
    // NaN as well as zero and negatives.
    if (error != std::errc{} || end != text.data() + text.size() || !(value > 0)) {
        bad_phrase(token, "expected a positive number");
    }
    return value;
}

int parse_pitch(std::string_view text, std::string_view token) {
    // Semitones above C, because octave numbers change at C and not at A.
    static constexpr int steps[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (text.empty()) {
        bad_phrase(token, "missing pitch");
    }
    // Setting this bit turns an ASCII capital into its small letter, so both are accepted.
    const char letter = static_cast<char>(text[0] | 0x20);
    if (letter < 'a' || letter > 'g') {
        bad_phrase(token, "pitch must start with A to G");
    }
    int key = steps[letter - 'a'];
    std::size_t i = 1;
    // Sharps and flats may be repeated, each moving the key by one. The note letter has already
    // been consumed, so a 'b' here is a flat.
    for (; i < text.size() && (text[i] == '#' || text[i] == 'b'); ++i) {
        key += text[i] == '#' ? 1 : -1;
    }
    int octave = 0;
    const auto [end, error] = std::from_chars(text.data() + i, text.data() + text.size(), octave);
    if (error != std::errc{} || end != text.data() + text.size()) {
        bad_phrase(token, "expected an octave number");
    }
    // C4 is 0 + 12 * 5 = 60, A4 is 69 and F#3 is 6 + 12 * 4 = 54.
    return key + 12 * (octave + 1);
}

} // namespace

double key_frequency(int key) {
    // Twelve keys double the frequency: key 81 gives 880 Hz and key 57 gives 220 Hz.
    return 440.0 * std::exp2((key - 69) / 12.0);
}

Phrase parse_phrase(std::string_view text) {
    Phrase phrase;
    // The length lives outside the loop so that it carries over to later tokens, also from a rest;
    // the velocity starts again at 1 for each token.
    double beats = 1;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto begin = text.find_first_not_of(" \t\n|", pos);
        if (begin == std::string_view::npos) {
            break;
        }
        pos = std::min(text.find_first_of(" \t\n|", begin), text.size());
        const std::string_view token = text.substr(begin, pos - begin);
        std::string_view pitches = token;
        double velocity = 1;
        if (const auto at = pitches.find('@'); at != std::string_view::npos) {
            velocity = parse_number(pitches.substr(at + 1), token);
            pitches = pitches.substr(0, at);
        }
        if (const auto colon = pitches.find(':'); colon != std::string_view::npos) {
            beats = parse_number(pitches.substr(colon + 1), token);
            pitches = pitches.substr(0, colon);
        }
        if (pitches != "r") {
            std::size_t from = 0;
            // The comparison includes the end so that a trailing '+' leaves one empty pitch, which
            // parse_pitch() rejects; "C4+" aborts instead of passing as C4.
            while (from <= pitches.size()) {
                const auto plus = std::min(pitches.find('+', from), pitches.size());
                phrase.notes.push_back({phrase.beats, beats,
                                        parse_pitch(pitches.substr(from, plus - from), token),
                                        velocity});
                from = plus + 1;
            }
        }
        // Time moves on once per token, so the notes of a chord share their start. In "C4 E4 G4:2
        // r:1" the notes start at 0, 1 and 2, the rest at 4, and the phrase is 5 beats long.
        phrase.beats += beats;
    }
    return phrase;
}

void place(std::vector<Note>& into, const Phrase& phrase, double at_beat, int transpose) {
    // Notes are copied, so one phrase can be placed many times. They are appended without sorting,
    // and `into` must not be the phrase's own list, which would grow while it is being read.
    for (Note note : phrase.notes) {
        note.beat += at_beat;
        note.key += transpose;
        into.push_back(note);
    }
}

std::int64_t frame_count(const Recipe& recipe) {
    if (recipe.loop > 0) {
        return frames_of(recipe.loop);
    }
    std::int64_t end = 0;
    for (const Tone& tone : recipe.tones) {
        // Start and duration are rounded separately, as ToneVoice and render() do, so the last
        // sample of the last tone has room.
        end = std::max(end, frames_of(tone.start) + frames_of(tone.duration));
    }
    return end + echo_frames(recipe.echo);
}

std::int64_t frame_count(const Score& score) {
    // At tempo 120, 8 beats and a tail of 1 s make 5 s, or 220500 samples. The echo adds no length
    // here; it rings into the tail or is cut. The tempo must not be zero.
    return frames_of(score.beats * 60.0 / score.tempo + score.tail);
}

std::vector<float> render(const Recipe& recipe) {
    std::vector<float> mix(static_cast<std::size_t>(frame_count(recipe)), 0.0f);
    const bool wrap = recipe.loop > 0;
    for (const Tone& tone : recipe.tones) {
        add_tone(tone, mix, frames_of(tone.start), wrap);
    }
    // The echo needs the complete dry mix, and the scaling must follow it because the copies can
    // raise the peak.
    add_echo(recipe.echo, mix, wrap);
    normalise(mix, recipe.peak);
    return mix;
}

namespace {

// The tone a score's note plays.
Tone note_tone(const Score& score, const Part& part, const Note& note) {
    const double beat_seconds = 60.0 / score.tempo;
    const Tone& instrument = part.instrument;
    Tone tone = instrument;
    tone.start = note.beat * beat_seconds;
    // The release is added after the written length, so a note overlaps the next one by that much:
    // at tempo 120, one beat with a release of 0.05 s lasts 0.55 s.
    tone.duration = note.beats * beat_seconds + instrument.env.release;
    tone.gain = instrument.gain * part.gain * note.velocity;
    if (!part.fixed_pitch) {
        // A template going from 440 to 220 has ratio 0.5, so a note at 880 Hz falls to 440. A
        // ratio of 0 leaves freq_end at 0, which sweep() takes as no sweep.
        const double ratio = instrument.freq_end > 0 && instrument.freq > 0
                                 ? instrument.freq_end / instrument.freq
                                 : 0.0;
        tone.freq = key_frequency(note.key);
        tone.freq_end = tone.freq * ratio;
    }
    return tone;
}

// The length of the fade that cuts whatever still rings at a score's end.
std::int64_t end_fade(std::int64_t size) {
    // This is 441 samples, or 10 ms; a shorter score fades over its whole length.
    return std::min<std::int64_t>(size, sample_rate / 100);
}

} // namespace

std::vector<float> render(const Score& score) {
    std::vector<float> mix(static_cast<std::size_t>(frame_count(score)), 0.0f);
    for (const Part& part : score.parts) {
        // Float sums depend on their order, so ScoreStream numbers its notes in this same order of
        // parts and notes.
        for (const Note& note : part.notes) {
            const Tone tone = note_tone(score, part, note);
            add_tone(tone, mix, frames_of(tone.start), false);
        }
    }
    add_echo(score.echo, mix, false);
    // Cut whatever still rings at the end without a click.
    const auto fade = static_cast<std::size_t>(end_fade(static_cast<std::int64_t>(mix.size())));
    for (std::size_t i = 0; i < fade; ++i) {
        // i counts back from the end: the last sample is multiplied by 0, and the first one of a
        // full fade by 440/441.
        mix[mix.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
    normalise(mix, score.peak);
    return mix;
}

// Keeps its own copy of the score, since notes are looked up in it until the stream ends. fade_ is
// computed from size_, which must stay declared before it.
ScoreStream::ScoreStream(const Score& score, float scale)
    : score_(score), size_(frame_count(score)), echo_(score.echo), fade_(end_fade(size_)),
      scale_(scale) {
    std::uint32_t order = 0;
    for (std::uint32_t p = 0; p < score_.parts.size(); ++p) {
        const Part& part = score_.parts[p];
        for (std::uint32_t n = 0; n < part.notes.size(); ++n) {
            const Tone tone = note_tone(score_, part, part.notes[n]);
            coming_.push_back({frames_of(tone.start), order++, p, n});
        }
    }
    // Sorted by first sample, next() can walk the list once with a single index and never look
    // back.
    std::sort(coming_.begin(), coming_.end(), [](const Coming& a, const Coming& b) {
        return a.first != b.first ? a.first < b.first : a.order < b.order;
    });
    echo_step_ = echo_.repeats > 0 ? frames_of(echo_.delay) : 0;
    if (echo_step_ > 0) {
        // The furthest copy reaches back delay times repeats, so that many dry samples are enough.
        history_.assign(static_cast<std::size_t>(echo_step_ * echo_.repeats), 0.0f);
    }
}

// Defined here because destroying the vector of Sounding needs the complete type, which the header
// only declares.
ScoreStream::~ScoreStream() = default;

std::size_t ScoreStream::next(std::span<float> out) {
    // Fewer samples are rendered when the end is near, and 0 once it is reached; the rest of `out`
    // is left untouched.
    const auto count = static_cast<std::size_t>(
        std::clamp<std::int64_t>(size_ - position_, 0, static_cast<std::int64_t>(out.size())));
    dry_.assign(count, 0.0f);
    const std::int64_t from = position_;
    const std::int64_t until = from + static_cast<std::int64_t>(count);
    // A note's voice exists only while it sounds; the voices play in the score's order,
    // so that the sums come out as render()'s to the last bit.
    for (; next_coming_ < coming_.size() && coming_[next_coming_].first < until; ++next_coming_) {
        const Coming& c = coming_[next_coming_];
        const Part& part = score_.parts[c.part];
        const Tone tone = note_tone(score_, part, part.notes[c.note]);
        // Notes arrive by start time while the voices are kept in score order, so a late starter
        // may belong in the middle.
        const auto at = std::lower_bound(
            sounding_.begin(), sounding_.end(), c.order,
            [](const Sounding& v, std::uint32_t order) { return v.order < order; });
        sounding_.insert(at, Sounding{c.order, ToneVoice(tone, c.first)});
    }
    for (Sounding& v : sounding_) {
        v.voice.add(dry_, from);
    }
    // Finished voices go only after their last samples have been added; the others carry on in the
    // next block.
    std::erase_if(sounding_, [](const Sounding& v) { return v.voice.done(); });
    const auto ring = static_cast<std::int64_t>(history_.size());
    for (std::size_t j = 0; j < count; ++j) {
        const std::int64_t g = from + static_cast<std::int64_t>(j);
        float sample = dry_[j];
        if (echo_step_ > 0) {
            if (g >= echo_step_) {
                // The oldest sample wanted sits in the very slot that this step overwrites below,
                // so reading must come first. With a ring of 300, sample 350 reads sample 50 from
                // slot 50 and then replaces it.
                sample += static_cast<float>(echo_wet(echo_, echo_step_, g, [&](std::int64_t at) {
                    return history_[static_cast<std::size_t>(at % ring)];
                }));
            }
            // The dry sample is stored, without echo, fade or scale, because echo_wet() expects
            // the dry mix.
            history_[static_cast<std::size_t>(g % ring)] = dry_[j];
        }
        if (g >= size_ - fade_) {
            sample *= static_cast<float>(size_ - 1 - g) / static_cast<float>(fade_);
        }
        out[j] = sample * scale_;
    }
    position_ += static_cast<std::int64_t>(count);
    return count;
}

// Measures after echo and fade, as render() does, and uses the same division as normalise(), so
// the factors agree. A silent score gives 1.
float score_scale(const Score& score) {
    ScoreStream stream(score, 1.0f);
    std::vector<float> block(static_cast<std::size_t>(sample_rate));
    float loudest = 0;
    while (const std::size_t n = stream.next(block)) {
        // The last block may be partly filled, so only the first n samples count.
        for (std::size_t i = 0; i < n; ++i) {
            loudest = std::max(loudest, std::abs(block[i]));
        }
    }
    return loudest > 0 ? static_cast<float>(score.peak / loudest) : 1.0f;
}

std::vector<std::int16_t> to_pcm16(std::span<const float> samples) {
    std::vector<std::int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
        // Clamping comes first because a value beyond the 16-bit range would not survive the cast.
        // Full scale maps to 32767 and -32767, so -32768 does not occur.
        return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    });
    return pcm;
}

} // namespace engine::synth
