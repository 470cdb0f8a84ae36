#include "assets/sounds/sounds.hpp"
#include "engine/audio/sound_registry.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

// The game's sound effects: soft, rounded, a little magical, like a toy box in a warm
// dungeon. Nothing is harsh: high partials are kept quiet, every tone fades in and out,
// and each effect is normalised to about -3 dBFS unless it is meant to sit under others.
namespace assets {

namespace {

using engine::synth::Echo;
using engine::synth::Envelope;
using engine::synth::Filter;
using engine::synth::key_frequency;
using engine::synth::Recipe;
using engine::synth::Tone;
using engine::synth::Wave;

// Note names for readability: C4 is key 60.
constexpr int C4 = 60, E4 = 64, G4 = 67, A4 = 69;
constexpr int C5 = 72, D5 = 74, E5 = 76, G5 = 79, A5 = 81, B5 = 83;
constexpr int C6 = 84, D6 = 86, E6 = 88, G6 = 91, A6 = 93, C7 = 96;

Envelope percussive(double decay, double attack = 0.003) {
    return {attack, decay, 0, 0.02};
}

// A held tone that swells in and fades out.
Envelope swell(double attack, double release) {
    return {attack, 0, 1, release};
}

Tone tone(Wave wave, double start, double duration, double freq, double gain, Envelope env) {
    Tone t;
    t.wave = wave;
    t.start = start;
    t.duration = duration;
    t.freq = freq;
    t.gain = gain;
    t.env = env;
    return t;
}

// A pitch sweep from `from` to `to` Hz over `glide` seconds.
Tone chirp(Wave wave, double start, double duration, double from, double to, double glide,
           double gain, Envelope env) {
    Tone t = tone(wave, start, duration, from, gain, env);
    t.freq_end = to;
    t.glide = glide;
    return t;
}

// White noise through a band that sweeps from `from` to `to` Hz: wind, swishes, whooshes.
Tone whoosh(double start, double duration, double from, double to, double gain, double q,
            std::uint32_t seed, Envelope env) {
    // Noise drawn at a few times the band's top, not at the full rate, loses the hiss
    // above it that a band-pass alone lets through.
    const double rate = std::min<double>(engine::synth::sample_rate, 3 * std::max(from, to));
    Tone t = tone(Wave::noise, start, duration, rate, gain, env);
    t.filter = Filter::bandpass;
    t.cutoff = from;
    t.cutoff_end = to;
    t.resonance = q;
    t.seed = seed;
    return t;
}

// White noise through a low- or high-pass filter, for thumps, rumbles and ticks.
Tone filtered_noise(double start, double duration, Filter kind, double cutoff, double cutoff_end,
                    double gain, std::uint32_t seed, Envelope env) {
    Tone t = tone(Wave::noise, start, duration, engine::synth::sample_rate, gain, env);
    t.filter = kind;
    t.cutoff = cutoff;
    t.cutoff_end = cutoff_end;
    t.seed = seed;
    return t;
}

// A glassy chime: a sine with a few partials that die away faster than it does.
void bell(Recipe& r, double start, double freq, double duration, double gain,
          double brightness = 1) {
    struct Partial {
        double ratio, gain, length;
    };
    static constexpr std::array<Partial, 4> partials{
        {{1, 1, 1}, {2.0, 0.35, 0.6}, {3.01, 0.16, 0.35}, {4.17, 0.08, 0.2}}};
    for (const Partial& p : partials) {
        r.tones.push_back(tone(Wave::sine, start, duration * p.length, freq * p.ratio,
                               gain * (p.ratio == 1 ? 1 : p.gain * brightness),
                               percussive(duration * p.length, 0.002)));
    }
}

// Chimes on the given keys, one every `step` seconds from `start`.
void chimes(Recipe& r, double start, double step, std::initializer_list<int> keys, double duration,
            double gain, double brightness) {
    double at = start;
    for (const int key : keys) {
        bell(r, at, key_frequency(key), duration, gain, brightness);
        at += step;
    }
}

// A plucked string: a triangle whose brightness fades with its loudness.
Tone pluck(double start, double freq, double duration, double gain) {
    Tone t = tone(Wave::triangle, start, duration, freq, gain, percussive(duration));
    t.filter = Filter::lowpass;
    t.cutoff = freq * 6;
    t.cutoff_end = freq * 1.5;
    return t;
}

// A small metal link: inharmonic partials, short and bright but quickly gone.
void clink(Recipe& r, double start, double freq, double gain) {
    static constexpr std::array<double, 3> ratios{1, 2.32, 3.87};
    double level = gain;
    double length = 0.22;
    for (const double ratio : ratios) {
        r.tones.push_back(
            tone(Wave::sine, start, length, freq * ratio, level, percussive(length, 0.001)));
        level *= 0.45;
        length *= 0.6;
    }
}

void add(std::string name, Recipe recipe) {
    engine::SoundRegistry::global().add({std::move(name), engine::group_effects, recipe});
}

void add(std::string name, engine::synth::Score score) {
    engine::SoundRegistry::global().add({std::move(name), engine::group_effects, score});
}

// ---- dragons ------------------------------------------------------------------------

// Out through its own exit: a soft rush of air, then two chimes a fifth apart.
Recipe dragon_exit() {
    Recipe r;
    r.tones.push_back(whoosh(0, 0.45, 500, 3000, 0.7, 1.5, 11, swell(0.2, 0.22)));
    bell(r, 0.14, key_frequency(G5), 0.8, 0.55, 0.8);
    bell(r, 0.26, key_frequency(D6), 0.7, 0.45, 0.6);
    r.echo = {0.11, 0.3, 2};
    return r;
}

// A squeak is one or two little chirps with a quick wobble, like a surprised creature.
struct Chirp {
    double start, duration, from, to;
};

template <std::size_t N> Recipe squeak(const std::array<Chirp, N>& chirps, double wobble) {
    Recipe r;
    for (const Chirp& c : chirps) {
        Tone voice = chirp(Wave::sine, c.start, c.duration, c.from, c.to, c.duration * 0.7, 1,
                           {0.012, 0, 1, c.duration * 0.45});
        voice.vibrato_rate = wobble;
        voice.vibrato_depth = 0.5;
        r.tones.push_back(voice);
        Tone overtone = voice;
        overtone.wave = Wave::sine;
        overtone.freq *= 2;
        overtone.freq_end *= 2;
        overtone.gain = 0.12;
        r.tones.push_back(overtone);
    }
    // A bare high sine is loud for its peak; this keeps the squeaks level with the rest.
    r.peak = engine::synth::minus_3_dbfs * 0.56;
    return r;
}

// ---- bumpers ------------------------------------------------------------------------

// A springy boing. It is played at pitches from 0.7 to 1.3, so it is built around a
// middle register: even slowed down it stays clear of mud, sped up it stays soft.
Recipe bumper() {
    Recipe r;
    Tone spring = chirp(Wave::sine, 0, 0.46, 330, 205, 0.4, 1, percussive(0.44, 0.004));
    spring.vibrato_rate = 11;
    spring.vibrato_depth = 2.0;
    spring.vibrato_fade = 0.25;
    r.tones.push_back(spring);
    Tone body = spring;
    body.wave = Wave::triangle;
    body.freq *= 2;
    body.freq_end *= 2;
    body.gain = 0.22;
    body.env = percussive(0.22, 0.004);
    r.tones.push_back(body);
    r.tones.push_back(chirp(Wave::sine, 0, 0.1, 120, 60, 0.08, 0.5, percussive(0.1, 0.002)));
    r.tones.push_back(
        filtered_noise(0, 0.03, Filter::lowpass, 2500, 0, 0.25, 21, percussive(0.03, 0.001)));
    return r;
}

// ---- ink ----------------------------------------------------------------------------

// A wet splat with two little bubbles.
Recipe ink_paint() {
    Recipe r;
    r.tones.push_back(
        filtered_noise(0, 0.26, Filter::lowpass, 3200, 350, 0.8, 31, percussive(0.24)));
    r.tones.push_back(chirp(Wave::sine, 0.01, 0.09, 300, 900, 0.06, 0.55, percussive(0.09)));
    r.tones.push_back(chirp(Wave::sine, 0.09, 0.07, 520, 1250, 0.05, 0.32, percussive(0.07)));
    return r;
}

// The sparkle's flight to its bottle: a rising breath with a trail of glitter. It is cut
// off when the sparkle lands, anywhere along its second, so it holds no low, steady tone
// whose sudden end would be heard.
Recipe bottle_taken() {
    Recipe r;
    r.tones.push_back(whoosh(0, 1.0, 400, 2800, 0.8, 2.0, 41, swell(0.25, 0.5)));
    Tone shimmer = chirp(Wave::sine, 0.05, 0.9, 2000, 3400, 0.9, 0.12, swell(0.3, 0.4));
    shimmer.tremolo_rate = 14;
    shimmer.tremolo_depth = 0.8;
    r.tones.push_back(shimmer);
    chimes(r, 0.1, 0.14, {G6, B5, D6, G6, A6, C7}, 0.22, 0.12, 0.5);
    return r;
}

// The sparkle lands: one clear ding with a fifth above it.
Recipe bottle_ding() {
    Recipe r;
    bell(r, 0, key_frequency(E6), 0.9, 1);
    bell(r, 0.03, key_frequency(B5) * 2, 0.55, 0.3, 0.5);
    r.echo = {0.09, 0.25, 2};
    return r;
}

// ---- chains -------------------------------------------------------------------------

// A crack, a dull clunk and links tinkling apart; the three variants fall differently.
struct Link {
    double at, freq, gain;
};

template <std::size_t N> Recipe chains_break(const std::array<Link, N>& links, std::uint32_t seed) {
    Recipe r;
    r.tones.push_back(whoosh(0, 0.05, 4000, 2500, 0.5, 0.8, seed, percussive(0.05, 0.001)));
    r.tones.push_back(chirp(Wave::sine, 0, 0.08, 320, 170, 0.07, 0.35, percussive(0.08)));
    for (const Link& link : links) {
        clink(r, link.at, link.freq, link.gain);
    }
    return r;
}

// ---- doors --------------------------------------------------------------------------

// A stone slab grinding: low noise with a slow grainy flutter.
Tone grind(double start, double duration, double from, double to, std::uint32_t seed) {
    Tone t = filtered_noise(start, duration, Filter::lowpass, from, to, 1, seed, swell(0.08, 0.2));
    t.tremolo_rate = 17;
    t.tremolo_depth = 0.35;
    return t;
}

// Opening: a soft thud as the slab lifts, the grind, and a small chime for its own dragon.
Recipe door_open() {
    Recipe r;
    r.tones.push_back(chirp(Wave::sine, 0, 0.16, 95, 55, 0.15, 0.7, percussive(0.16)));
    r.tones.push_back(grind(0.02, 0.55, 250, 700, 51));
    bell(r, 0.05, key_frequency(A5), 0.4, 0.22, 0.5);
    return r;
}

// Closing: the grind falling, then the slab settling with a thump.
Recipe door_close() {
    Recipe r;
    r.tones.push_back(grind(0, 0.45, 700, 250, 52));
    r.tones.push_back(chirp(Wave::sine, 0.36, 0.18, 105, 50, 0.16, 0.9, percussive(0.18)));
    r.tones.push_back(
        filtered_noise(0.36, 0.09, Filter::lowpass, 450, 0, 0.5, 53, percussive(0.09, 0.002)));
    return r;
}

// ---- lasers -------------------------------------------------------------------------

// The beam's hum powers down (or up): a mellow buzz and a sine sliding together.
Recipe beam(bool on) {
    const double low = 70, high = 220;
    Recipe r;
    Tone buzz = on ? chirp(Wave::saw, 0, 0.4, low, high, 0.25, 0.7, swell(0.04, 0.14))
                   : chirp(Wave::saw, 0, 0.4, high, low, 0.35, 0.7, percussive(0.38));
    buzz.filter = Filter::lowpass;
    buzz.cutoff = on ? 300 : 2500;
    buzz.cutoff_end = on ? 2500 : 300;
    buzz.detune = 12;
    buzz.tremolo_rate = on ? 30 : 0;
    buzz.tremolo_depth = on ? 0.25 : 0;
    r.tones.push_back(buzz);
    Tone glide = buzz;
    glide.wave = Wave::sine;
    glide.filter = Filter::none;
    glide.freq *= 4;
    glide.freq_end *= 4;
    glide.gain = 0.3;
    glide.detune = 0;
    r.tones.push_back(glide);
    return r;
}

// ---- teleports ----------------------------------------------------------------------

// A shimmer rising through a quick arpeggio. Entry and exit play it in the same frame,
// so each copy peaks 6 dB lower and the pair together sits where other effects do.
Recipe teleport() {
    Recipe r;
    Tone rise = chirp(Wave::sine, 0, 0.6, 600, 2400, 0.5, 0.5, {0.05, 0.45, 0.3, 0.1});
    rise.vibrato_rate = 9;
    rise.vibrato_depth = 0.5;
    rise.detune = 8;
    r.tones.push_back(rise);
    r.tones.push_back(whoosh(0, 0.5, 800, 4000, 0.5, 1.5, 61, swell(0.15, 0.3)));
    chimes(r, 0, 0.07, {C6, E6, G6, C7}, 0.35, 0.25, 0.4);
    r.peak = engine::synth::minus_3_dbfs / 2;
    return r;
}

// ---- magic --------------------------------------------------------------------------

// The summon circle opens: a breath of air, a warm open fifth and a pentatonic run of
// chimes climbing two octaves.
Recipe magic_menu_appear() {
    Recipe r;
    r.tones.push_back(whoosh(0, 0.6, 300, 2000, 0.35, 1.2, 71, swell(0.25, 0.3)));
    for (const int key : {C4, G4}) {
        Tone pad = tone(Wave::triangle, 0, 1.1, key_frequency(key), 0.25, swell(0.3, 0.5));
        pad.filter = Filter::lowpass;
        pad.cutoff = 1500;
        pad.detune = 7;
        r.tones.push_back(pad);
    }
    chimes(r, 0, 0.05, {C5, D5, E5, G5, A5, C6, D6, E6, G6}, 0.5, 0.3, 0.6);
    r.echo = {0.12, 0.35, 3};
    return r;
}

// The golem's icon is chosen: a chord climbing into place with a bell on top.
Recipe magic_button_activated() {
    Recipe r;
    static constexpr std::array<int, 4> chord{G4, C5, E5, G5};
    for (std::size_t i = 0; i < chord.size(); ++i) {
        const double at = 0.04 * static_cast<double>(i);
        Tone voice =
            tone(Wave::square, at, 0.55 - at, key_frequency(chord[i]), 0.3, {0.01, 0.2, 0.5, 0.2});
        voice.duty = 0.25;
        voice.filter = Filter::lowpass;
        voice.cutoff = 2200;
        voice.cutoff_end = 900;
        r.tones.push_back(voice);
    }
    r.tones.push_back(chirp(Wave::sine, 0, 0.3, 400, 1600, 0.25, 0.25, swell(0.05, 0.15)));
    bell(r, 0.16, key_frequency(C6), 0.6, 0.5, 0.7);
    r.echo = {0.1, 0.3, 2};
    return r;
}

// ---- rewind -------------------------------------------------------------------------

// Time running backwards: every part swells in and stops short, as a sound does when it
// is played in reverse, while a warbling tone slides down.
Recipe rewind() {
    Recipe r;
    r.tones.push_back(whoosh(0, 0.7, 3000, 500, 0.7, 1.4, 81, swell(0.5, 0.08)));
    Tone warble = chirp(Wave::triangle, 0, 0.7, 1400, 350, 0.7, 0.35, swell(0.15, 0.15));
    warble.vibrato_rate = 14;
    warble.vibrato_depth = 1.2;
    warble.filter = Filter::lowpass;
    warble.cutoff = 3000;
    r.tones.push_back(warble);
    r.tones.push_back(tone(Wave::sine, 0.05, 0.5, key_frequency(C6), 0.3, swell(0.42, 0.06)));
    r.tones.push_back(tone(Wave::sine, 0.05, 0.5, key_frequency(G6), 0.12, swell(0.42, 0.06)));
    return r;
}

// ---- victory ------------------------------------------------------------------------

// A short brass fanfare over a soft chord and two drum hits.
engine::synth::Score fanfare() {
    using engine::synth::parse_phrase;
    using engine::synth::Part;
    using engine::synth::place;
    engine::synth::Score s;
    s.tempo = 150;
    s.beats = 6;
    s.tail = 0.45;
    Part brass;
    brass.instrument = tone(Wave::saw, 0, 0, 440, 0.5, {0.02, 0.15, 0.7, 0.15});
    brass.instrument.filter = Filter::lowpass;
    brass.instrument.cutoff = 2600;
    brass.instrument.cutoff_end = 1000;
    brass.instrument.detune = 6;
    place(brass.notes, parse_phrase("G4:1/3 C5 E5 G5:1 E5:1/2 G5 C6:2.8"), 0);
    Part chord;
    chord.instrument = tone(Wave::triangle, 0, 0, 440, 0.3, {0.05, 0.3, 0.6, 0.3});
    place(chord.notes, parse_phrase("r:1 C4+G4:1 C4+E4+G4:1 C4+E4+G4+C5:2.8"), 0);
    Part drum;
    drum.fixed_pitch = true;
    drum.instrument = chirp(Wave::sine, 0, 0, 110, 60, 0.15, 0.8, percussive(0.3, 0.002));
    place(drum.notes, parse_phrase("r:1 C4:2 C4:1"), 0);
    Part sparkle;
    sparkle.instrument = tone(Wave::sine, 0, 0, 440, 0.18, percussive(0.5, 0.002));
    place(sparkle.notes, parse_phrase("r:3 C6:1/4 E6 G6 C7:1"), 0);
    s.parts = {brass, chord, drum, sparkle};
    return s;
}

// Distant fireworks for as long as the victory screen stays: whistles, soft booms and
// crackle. The loop wraps its tails round, so no point of it is heard as the seam; it
// sits under the fanfare, so it peaks 3 dB below the other effects.
Recipe fireworks() {
    Recipe r;
    r.loop = 3.2;
    r.peak = engine::synth::minus_3_dbfs * 0.71;
    struct Burst {
        double at;
        bool whistle;
        double size;
    };
    static constexpr std::array<Burst, 4> bursts{
        {{0.6, true, 1}, {1.35, false, 0.7}, {2.05, true, 0.9}, {2.3, false, 0.5}}};
    std::uint32_t seed = 91;
    double scatter = 0.37; // a fixed pseudo-random walk places the crackles
    for (const Burst& b : bursts) {
        if (b.whistle) {
            Tone w = chirp(Wave::sine, b.at - 0.5, 0.5, 700, 1800, 0.45, 0.15, swell(0.1, 0.1));
            w.vibrato_rate = 6;
            w.vibrato_depth = 0.3;
            r.tones.push_back(w);
        }
        r.tones.push_back(
            chirp(Wave::sine, b.at, 0.25, 140, 45, 0.2, 0.6 * b.size, percussive(0.25, 0.002)));
        r.tones.push_back(filtered_noise(b.at, 0.35, Filter::lowpass, 1800, 300, 0.6 * b.size,
                                         seed++, percussive(0.33, 0.002)));
        // The crackle: tiny bright pops scattered over the glowing rain after a burst.
        for (int k = 0; k < 14; ++k) {
            scatter = scatter * 3.7 * (1 - scatter); // logistic map: deterministic, uneven
            const double at = b.at + 0.1 + 0.7 * scatter;
            const double fading = 1 - 0.6 * (scatter * scatter);
            r.tones.push_back(whoosh(at, 0.012, 3500 + 3000 * scatter, 0, 0.45 * b.size * fading,
                                     0.9, seed++, percussive(0.011, 0.0005)));
        }
    }
    return r;
}

// ---- menus --------------------------------------------------------------------------

// Every menu button's click: a round water drop with a smaller one after it.
Recipe splash() {
    Recipe r;
    r.tones.push_back(chirp(Wave::sine, 0, 0.12, 350, 1100, 0.05, 1, percussive(0.11, 0.002)));
    r.tones.push_back(
        filtered_noise(0, 0.05, Filter::lowpass, 3000, 0, 0.25, 101, percussive(0.05, 0.001)));
    r.tones.push_back(chirp(Wave::sine, 0.07, 0.07, 800, 1600, 0.04, 0.35, percussive(0.07)));
    r.echo = {0.06, 0.25, 1};
    return r;
}

// Popup slots, dialogs and windows opening (five in a row for the popup): a short swish
// up with a soft wooden tok; closing swishes down.
Recipe menu_swish(bool opening) {
    Recipe r;
    r.tones.push_back(opening ? whoosh(0, 0.22, 600, 3500, 0.6, 1.3, 111, swell(0.08, 0.12))
                              : whoosh(0, 0.28, 3000, 500, 0.6, 1.3, 112, swell(0.06, 0.18)));
    r.tones.push_back(tone(Wave::sine, opening ? 0.0 : 0.2, 0.08, opening ? 700 : 500, 0.5,
                           percussive(0.08, 0.001)));
    return r;
}

// The checkbox: a tiny tick.
Recipe click() {
    Recipe r;
    r.tones.push_back(tone(Wave::sine, 0, 0.04, 1800, 0.8, percussive(0.035, 0.001)));
    r.tones.push_back(tone(Wave::sine, 0, 0.05, 900, 0.4, percussive(0.05, 0.001)));
    r.tones.push_back(
        filtered_noise(0, 0.012, Filter::highpass, 2000, 0, 0.5, 121, percussive(0.012, 0.0005)));
    return r;
}

// The studio logo: a harp sweeping up a major ninth chord over a soft pad, with one
// high chime to close; it is over well within two and a half seconds.
Recipe logo_splash() {
    Recipe r;
    static constexpr std::array<int, 7> harp{C4, G4, C5, E5, G5, B5, D6};
    for (std::size_t i = 0; i < harp.size(); ++i) {
        r.tones.push_back(pluck(0.07 * static_cast<double>(i), key_frequency(harp[i]), 1.3, 0.4));
    }
    for (const int key : {C4, E4, G4}) {
        Tone pad = tone(Wave::triangle, 0, 1.9, key_frequency(key), 0.22, swell(0.4, 0.8));
        pad.filter = Filter::lowpass;
        pad.cutoff = 1200;
        pad.detune = 6;
        r.tones.push_back(pad);
    }
    bell(r, 0.6, key_frequency(G6), 0.8, 0.3, 0.5);
    r.echo = {0.15, 0.3, 2};
    return r;
}

// The demo's welcome window: butterflies fluttering in (the flutter is the wings) with a
// rising A major arpeggio.
Recipe demo_start1() {
    Recipe r;
    Tone wings = whoosh(0, 0.9, 400, 2500, 0.45, 1.1, 131, swell(0.3, 0.4));
    wings.tremolo_rate = 12;
    wings.tremolo_depth = 0.7;
    r.tones.push_back(wings);
    chimes(r, 0.1, 0.1, {A5, A5 + 4, E6, A6}, 0.5, 0.35, 0.5);
    r.echo = {0.12, 0.3, 2};
    return r;
}

// Its OK: a gentle two-note yes over a plucked root.
Recipe demo_start2() {
    Recipe r;
    r.tones.push_back(pluck(0, key_frequency(A4), 0.6, 0.35));
    bell(r, 0, key_frequency(E5), 0.6, 0.6);
    bell(r, 0.12, key_frequency(A5), 0.6, 0.6);
    return r;
}

} // namespace

void register_sounds() {
    add("snd_dragon_exit", dragon_exit());
    add("snd_dragon_squeak1", squeak(std::array<Chirp, 1>{{{0, 0.14, 950, 1500}}}, 30));
    add("snd_dragon_squeak2",
        squeak(std::array<Chirp, 2>{{{0, 0.08, 1100, 1500}, {0.085, 0.11, 1300, 1750}}}, 24));
    add("snd_dragon_squeak3",
        squeak(std::array<Chirp, 2>{{{0, 0.07, 1200, 1700}, {0.06, 0.13, 1700, 1100}}}, 34));
    add("snd_bumper", bumper());
    add("snd_ink_paint", ink_paint());
    add("snd_bottle_taken", bottle_taken());
    add("snd_bottle_ding", bottle_ding());
    add("snd_chains_break1",
        chains_break(
            std::array<Link, 4>{
                {{0, 2100, 0.6}, {0.07, 2700, 0.45}, {0.16, 1850, 0.5}, {0.27, 2400, 0.3}}},
            141));
    add("snd_chains_break2", chains_break(std::array<Link, 5>{{{0, 1900, 0.6},
                                                               {0.05, 2500, 0.4},
                                                               {0.11, 2200, 0.45},
                                                               {0.2, 3000, 0.25},
                                                               {0.33, 2000, 0.2}}},
                                          142));
    add("snd_chains_break3",
        chains_break(std::array<Link, 3>{{{0, 2300, 0.6}, {0.09, 1700, 0.5}, {0.22, 2600, 0.3}}},
                     143));
    add("snd_door_open", door_open());
    add("snd_door_close", door_close());
    add("snd_beam_off", beam(false));
    add("snd_beam_on", beam(true));
    add("snd_teleport", teleport());
    add("snd_magic_menu_appear", magic_menu_appear());
    add("snd_magic_button_activated", magic_button_activated());
    add("snd_rewind", rewind());
    add("snd_level_complete_fanfare", fanfare());
    add("snd_level_complete_firework", fireworks());
    add("snd_splash", splash());
    add("snd_menu_appear1", menu_swish(true));
    add("snd_menu_appear2", menu_swish(false));
    add("snd_click", click());
    add("snd_logo_splash", logo_splash());
    add("snd_demo_start1", demo_start1());
    add("snd_demo_start2", demo_start2());
}

} // namespace assets
