/*
 * Builds three scores from text phrases and hands them to the global sound registry. Each track
 * function fills a Style with instruments, figures and a kit, lists its Sections, and calls
 * arrange(), which feeds the sections to one Arrangement and takes the finished Score. Arrangement
 * keeps one Part per instrument, overtone and drum, plus a running beat at which the next section
 * starts, so the order of the list is the order of the music. Phrases are measured against their
 * bars as they are added, and a mismatch ends the program.
 */
#include "assets/sounds/sounds.hpp"
#include "engine/audio/sound_registry.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

// The game's three music tracks, written like sheet music: a chord chart per section,
// melodies and counter-lines as phrases, and the accompaniment (pad, picked figure, bass
// and a small kit) laid over the chart by each track's own patterns. The tracks follow
// one another across the levels, so each opens softly and ends resolved on its tonic
// with a ringing tail.
namespace assets {

namespace {

using engine::synth::Echo;
using engine::synth::Envelope;
using engine::synth::Filter;
using engine::synth::Note;
using engine::synth::Part;
using engine::synth::Phrase;
using engine::synth::Score;
using engine::synth::Tone;
using engine::synth::Wave;

// ---- instruments --------------------------------------------------------------------

Tone voice(Wave wave, double gain, Envelope env) {
    // Fields not set here keep Tone's defaults. Tracks add vibrato, detune, tremolo or duty to the
    // result before arrange() copies the tone into its parts.
    Tone t;
    t.wave = wave;
    t.gain = gain;
    t.env = env;
    return t;
}

// Works on its own copy and returns it, so calls nest around voice() and drum(). cutoff_end stays
// 0 unless a track gives one, as track 1's harp does with 2400 and 500.
Tone filtered(Tone t, Filter kind, double cutoff, double cutoff_end = 0, double q = 0.71) {
    t.filter = kind;
    t.cutoff = cutoff;
    t.cutoff_end = cutoff_end;
    t.resonance = q;
    return t;
}

// A drum: a fixed pitch, or for noise the rate of its random points.
Tone drum(Wave wave, double freq, double gain, double decay, std::uint32_t seed = 1) {
    Tone t = voice(wave, gain, {0.002, decay, 0, 0.02});
    t.freq = freq;
    t.seed = seed;
    return t;
}

// `to` is a ratio of the tone's freq, not a pitch, so freq has to be set first: drum(Wave::sine,
// 100, ...) swept to 0.48 ends at 48. A tone fresh from voice() scales Tone's default freq.
Tone swept(Tone t, double to, double glide) {
    t.freq_end = t.freq * to;
    t.glide = glide;
    return t;
}

// ---- the arranger -------------------------------------------------------------------

// A partial that sounds with every note of its voice, `keys` above it, quieter and
// dying sooner: a bell's or a mallet's overtones.
struct Overtone {
    // In semitones: 12 doubles the pitch, 19 comes very close to three times it and 24 is four
    // times, so the overtones used here sit on whole-number partials.
    int keys;
    double gain;
    double decay; // a share of the voice's decay
};

// One playable voice. Its position in Style::instruments is the number by which Figure, Line and
// pad_instrument refer to it.
struct Instrument {
    Tone tone;
    std::vector<Overtone> overtones{};
};

// A Step::tone that strikes every note of the voicing at once. It has this meaning only in figures
// without from_root; in a bass line -1 is the semitone below the root.
constexpr int whole_chord = -1;

// One note of a figure. `at` counts beats from the start of the figure's period. `beats` is not
// clipped, so a note may ring past the next step or into the next chord.
struct Step {
    double at;
    int tone;
    double beats;
    double velocity;
};

// An accompaniment figure, repeated every `period` beats over each chord of the chart.
// A tone counts up the chord's voicing and on through the octaves above it; with
// `from_root` it is instead semitones above the chord's root (a bass line).
struct Figure {
    int instrument;
    std::vector<Step> steps;
    // Must be above zero: play() advances through the chord by this amount and would otherwise
    // never reach its end.
    double period;
    bool from_root = false;
};

// One bar of a drum, and the bar it plays last in a section instead, if any.
struct Drum {
    Tone tone;
    // Exactly one bar of text, like the fill. Whichever of the two is played gets measured against
    // beats_per_bar.
    std::string_view bar;
    std::string_view fill{};
};

// A melody for one section, whose text must last the whole section, rests included. It owns its
// string because many melodies are joined at run time, while the views in Section and Drum need
// text that outlives the arranging, as literals do.
struct Line {
    int instrument;
    std::string notes;
    int transpose = 0;
    double gain = 1;
};

// Bits for Section::layers. The kit's bits follow these three, so a new layer here would need
// kit() to start higher.
enum Layer : unsigned { pad = 1u, picked = 2u, bass = 4u };
constexpr unsigned kit(int drum) {
    // Bit for the drum at this index in Style::drums: kit(0) is 8, kit(1) is 16, kit(2) is 32, all
    // clear of pad, picked and bass.
    return 8u << drum;
}

// A chart token is a chord: its root first (the bass plays it), then its voicing.
struct Section {
    int bars;
    std::string_view chords;
    unsigned layers;
    double drums; // the kit's loudness in this section
    std::vector<Line> lines{};
};

// What holds for a whole track, while Section carries what changes along the way. Arrangement
// keeps a reference to it, so the Style must outlive the Arrangement.
struct Style {
    double tempo;
    int beats_per_bar;
    double tail;
    Echo echo;
    // The tracks are levelled by ear and meter to sound equally loud, not to one peak.
    double peak;
    std::vector<Instrument> instruments;
    int pad_instrument;
    Figure figure;
    Figure bass_line;
    std::vector<Drum> drums;
};

// One chart token, with its beat counted from the start of the section. The root stays out of the
// voicing, so the pad and the picked figure sound it only if the token repeats it in another
// octave.
struct Chord {
    double beat;
    double beats;
    int root;
    std::vector<int> voicing; // low to high
};

// Tolerance for comparing beats, which are sums of fractions and may miss an exact value by
// rounding.
constexpr double eps = 1e-6;

// Aborts instead of returning, so callers need no failure path. The text is copied into a
// std::string because a string_view need not end in a null, and the format cuts it to 40
// characters.
[[noreturn]] void bad_music(std::string_view text, const char* why) {
    std::fprintf(stderr, "dragonslide: music '%.40s': %s\n", std::string(text).c_str(), why);
    std::abort();
}

class Arrangement {
public:
    // Lays the parts out once, in an order that note() and add() rely on: each instrument's own
    // part, then one per overtone, then the drums. In track 2 the bells take part 0 and their
    // overtones 1 and 2, the choir gets 3, and the drums start at 8.
    explicit Arrangement(const Style& style) : style_(style) {
        for (const Instrument& ins : style.instruments) {
            first_part_.push_back(parts_.size());
            parts_.push_back({ins.tone, {}, 1, false});
            for (const Overtone& o : ins.overtones) {
                // An overtone is the same tone, scaled. The celesta's gain of 0.22 and decay of
                // 1.2 become 0.077 and 0.6 for its first overtone, so its notes can keep the
                // melody's velocity.
                Tone t = ins.tone;
                t.gain *= o.gain;
                t.env.decay *= o.decay;
                parts_.push_back({t, {}, 1, false});
            }
        }
        first_drum_ = parts_.size();
        for (const Drum& d : style.drums) {
            parts_.push_back({d.tone, {}, 1, true});
        }
    }

    // Appends one section at at_: first the layers that follow the chart, then the drums bar by
    // bar, then the written lines. at_ must not move until all of them are placed, since each adds
    // it to beats counted from the section's start.
    void add(const Section& s) {
        const double beats = s.bars * style_.beats_per_bar;
        // The chart must fill the section exactly: 16 bars of 4 need chords adding up to 64 beats.
        const std::vector<Chord> chart = chords(measured(s.chords, beats));
        for (const Chord& c : chart) {
            if ((s.layers & pad) != 0) {
                // The pad holds every voiced note for the chord's full length.
                for (const int key : c.voicing) {
                    note(style_.pad_instrument, {at_ + c.beat, c.beats, key, 1});
                }
            }
            if ((s.layers & picked) != 0) {
                play(style_.figure, c);
            }
            if ((s.layers & bass) != 0) {
                play(style_.bass_line, c);
            }
        }
        for (std::size_t d = 0; d < style_.drums.size(); ++d) {
            if ((s.layers & kit(static_cast<int>(d))) == 0) {
                continue;
            }
            const Drum& drum = style_.drums[d];
            for (int bar = 0; bar < s.bars; ++bar) {
                // Only the section's last bar uses the fill, and a drum without one repeats its
                // normal bar there.
                const bool last = bar == s.bars - 1 && !drum.fill.empty();
                const Phrase p = measured(last ? drum.fill : drum.bar, style_.beats_per_bar);
                for (Note n : p.notes) {
                    // The pattern counts from its own bar line, so both the section's start and
                    // the bars before this one are added.
                    n.beat += at_ + bar * style_.beats_per_bar;
                    n.velocity *= s.drums;
                    // Drums go straight into their part: they have no overtones, and note() looks
                    // up instruments, not drums.
                    parts_[first_drum_ + d].notes.push_back(n);
                }
            }
        }
        for (const Line& line : s.lines) {
            for (Note n : measured(line.notes, beats).notes) {
                n.beat += at_;
                n.key += line.transpose;
                n.velocity *= line.gain;
                note(line.instrument, n);
            }
        }
        // The next section starts where this one ends. After the last one, at_ is the length of
        // the whole piece.
        at_ += beats;
    }

    Score score() const {
        Score s;
        s.tempo = style_.tempo;
        s.beats = at_;
        s.tail = style_.tail;
        s.echo = style_.echo;
        s.peak = style_.peak;
        for (const Part& p : parts_) {
            // Instruments and drums that never play in this form leave an empty part, which is
            // dropped. Part indices therefore hold only inside the Arrangement, not in the Score.
            if (!p.notes.empty()) {
                s.parts.push_back(p);
            }
        }
        return s;
    }

private:
    // Phrases are part of the program: one that does not fill its bars is a typo.
    static Phrase measured(std::string_view text, double beats) {
        Phrase p = engine::synth::parse_phrase(text);
        // A phrase that is too short or too long is rejected, as it would leave a gap or run into
        // the next section.
        if (std::abs(p.beats - beats) > eps) {
            bad_music(text, "does not fill its bars");
        }
        return p;
    }

    // Turns the parsed chart into chords. Notes joined by + share a beat: the first becomes the
    // root and gives the length, the rest join the voicing. D2+D3+F#3+A3:4 yields root D2 and
    // voicing D3, F#3, A3 for 4 beats.
    static std::vector<Chord> chords(const Phrase& chart) {
        std::vector<Chord> out;
        for (const Note& n : chart.notes) {
            if (out.empty() || std::abs(out.back().beat - n.beat) > eps) {
                out.push_back({n.beat, n.beats, n.key, {}});
            } else {
                out.back().voicing.push_back(n.key);
            }
        }
        for (Chord& c : out) {
            // Figures count tones from the lowest note up, so the order within a token does not
            // matter after the root.
            std::sort(c.voicing.begin(), c.voicing.end());
            // play() divides by the size of the voicing, so an empty one must not get through.
            if (c.voicing.empty()) {
                bad_music("chart", "a chord needs a root and a voicing");
            }
        }
        return out;
    }

    // Repeats a figure over one chord, restarting it at each chord change and cutting it off where
    // the chord ends.
    void play(const Figure& f, const Chord& c) {
        const auto size = static_cast<int>(c.voicing.size());
        for (double t = 0; t < c.beats - eps; t += f.period) {
            for (const Step& step : f.steps) {
                const double beat = t + step.at;
                // Steps at or after the chord's end are dropped. A two-beat chord under a
                // four-beat figure keeps the steps at 0 to 1.5 and loses those from 2 on.
                if (beat > c.beats - eps) {
                    continue;
                }
                // The key set here is right only for from_root figures; the other two branches
                // replace it.
                Note n{at_ + c.beat + beat, step.beats, c.root + step.tone, step.velocity};
                if (f.from_root) {
                    note(f.instrument, n);
                } else if (step.tone == whole_chord) {
                    for (const int key : c.voicing) {
                        n.key = key;
                        note(f.instrument, n);
                    }
                } else {
                    // Tones beyond the voicing wrap round an octave higher. With D3, F#3, A3 tone
                    // 4 is index 1 plus 12 semitones, F#4. whole_chord has to be handled before
                    // this, as a negative tone would give an invalid index.
                    n.key = c.voicing[static_cast<std::size_t>(step.tone % size)] +
                            12 * (step.tone / size);
                    note(f.instrument, n);
                }
            }
        }
    }

    // Adds a note to the instrument's part and a shifted copy to each of its overtone parts. The
    // instrument number must be a valid index into Style::instruments; it is not checked.
    void note(int instrument, const Note& n) {
        const auto i = static_cast<std::size_t>(instrument);
        const std::size_t first = first_part_[i];
        parts_[first].notes.push_back(n);
        const auto& overtones = style_.instruments[i].overtones;
        for (std::size_t k = 0; k < overtones.size(); ++k) {
            Note o = n;
            o.key += overtones[k].keys;
            parts_[first + 1 + k].notes.push_back(o);
        }
    }

    const Style& style_;
    std::vector<Part> parts_;
    // For each instrument, the index in parts_ of its own part; its overtones follow directly.
    std::vector<std::size_t> first_part_;
    std::size_t first_drum_ = 0;
    // The beat at which the next section begins.
    double at_ = 0;
};

Score arrange(const Style& style, const std::vector<Section>& form) {
    Arrangement a(style);
    for (const Section& s : form) {
        a.add(s);
    }
    return a.score();
}

// Puts a space after each copy so that the last token of one and the first of the next stay apart.
std::string repeat(std::string_view text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out.append(text).append(" ");
    }
    return out;
}

// ---- track 1: a gentle, curious morning in D major -------------------------------------
// Harp-like picking and a soft flute; the middle turns to B minor and leans on F#7 before
// the tune comes home.

Score track1() {
    // Indices into st.instruments below, so the two lists must keep the same order. The same holds
    // for the other tracks.
    enum { flute, alto, harp, pads, low, celesta };
    Style st;
    st.tempo = 100;
    st.beats_per_bar = 4;
    st.tail = 2;
    st.echo = {0.3, 0.18, 2};
    st.peak = 0.63;
    Tone fl = filtered(voice(Wave::triangle, 0.5, {0.06, 0.25, 0.8, 0.18}), Filter::lowpass, 2200);
    fl.vibrato_rate = 5;
    fl.vibrato_depth = 0.1;
    const Tone pd = filtered(voice(Wave::saw, 0.06, {0.6, 0, 1, 1.2}), Filter::lowpass, 900);
    st.instruments = {
        {fl},
        {filtered(voice(Wave::triangle, 0.3, {0.15, 0.3, 0.7, 0.4}), Filter::lowpass, 1100)},
        {filtered(voice(Wave::saw, 0.3, {0.004, 0.7, 0, 0.25}), Filter::lowpass, 2400, 500)},
        {pd},
        {voice(Wave::triangle, 0.34, {0.01, 0.6, 0.55, 0.2})},
        {voice(Wave::sine, 0.22, {0.002, 1.2, 0, 0.3}), {{12, 0.35, 0.5}, {19, 0.12, 0.3}}},
    };
    st.pad_instrument = pads;
    // Climbs and falls in half beats. Over D3, F#3, A3 it plays D3 F#3 A3 D4 F#4 D4 A3 F#3, each
    // note overlapping the next by a quarter beat.
    st.figure = {harp,
                 {{0, 0, 0.75, 0.9},
                  {0.5, 1, 0.75, 0.55},
                  {1, 2, 0.75, 0.65},
                  {1.5, 3, 0.75, 0.55},
                  {2, 4, 0.75, 0.75},
                  {2.5, 3, 0.75, 0.55},
                  {3, 2, 0.75, 0.65},
                  {3.5, 1, 0.75, 0.5}},
                 4};
    // Root, fifth and octave: over D2 it plays D2, A2 and D3. A two-beat chord gets the root only.
    st.bass_line = {low, {{0, 0, 2, 0.9}, {2, 7, 1.5, 0.7}, {3.5, 12, 0.5, 0.5}}, 4, true};
    // The order fixes the kit bits: the falling sine is kit(0), the noise kit(1) and the triangle
    // kit(2).
    st.drums = {
        {swept(drum(Wave::sine, 100, 0.35, 0.22), 0.48, 0.1), "C4:1@0.9 r:1 C4:1@0.6 r:1"},
        {filtered(drum(Wave::noise, 44100, 0.32, 0.07, 7), Filter::highpass, 6000),
         "C4:1/2@0.7 C4@0.35 C4@0.55 C4@0.35 C4@0.7 C4@0.35 C4@0.55 C4@0.4"},
        {drum(Wave::triangle, 780, 0.3, 0.05), "r:1 C4:1@0.6 r:1 C4:1@0.6",
         "r:1 C4:1@0.6 r:1 C4:1/2@0.45 C4@0.7"},
    };

    // Sixteen bars, the fifteenth split between two chords of two beats each, where the harp and
    // bass figures start over.
    const std::string_view chart_a =
        "D2+D3+F#3+A3:4 G2+D3+G3+B3:4 B2+D3+F#3+B3:4 A2+C#3+E3+A3:4 "
        "D2+D3+F#3+A3:4 G2+D3+G3+B3:4 E2+D3+G3+B3:4 A2+C#3+E3+G3:4 "
        "G2+D3+G3+B3:4 F#2+D3+F#3+A3:4 E2+E3+G3+B3:4 A2+C#3+E3+A3:4 "
        "B2+D3+F#3+B3:4 G2+D3+G3+B3:4 E2+E3+G3+B3:2 A2+C#3+E3+A3:2 D2+D3+F#3+A3:4";
    const std::string_view chart_b =
        "B2+D3+F#3+B3:4 G2+D3+G3+B3:4 D2+D3+F#3+A3:4 A2+C#3+E3+A3:4 "
        "B2+D3+F#3+B3:4 G2+D3+G3+B3:4 E2+E3+G3+B3:4 F#2+C#3+E3+A#3:4 "
        "G2+D3+G3+B3:4 A2+C#3+E3+A3:4 F#2+C#3+F#3+A3:4 B2+D3+F#3+B3:4 "
        "G2+D3+G3+B3:4 E2+E3+G3+B3:4 A2+D3+E3+A3:2 A2+C#3+E3+A3:2 A2+C#3+E3+G3:4";
    // A note without a length takes the last one given: the first bar is 0.5 + 0.5 + 1 + 1 + 1 = 4
    // beats. These twelve bars are shared, and each variant must add exactly four more to fill
    // chart_a.
    const std::string tune_start = "F#5:1/2 G5 A5:1 F#5 D5 | G5:1/2 A5 B5:1 G5 D5 | "
                                   "F#5:1/2 E5 D5:1 B4 D5 | E5:3/2 F#5:1/2 E5:1 C#5 | "
                                   "F#5:1/2 G5 A5:1 D6 A5 | B5:1 A5:1/2 G5 D5:2 | "
                                   "E5:1/2 F#5 G5:1 B5 A5:1/2 G5 | G5:1 E5 C#5:2 | "
                                   "B4:1/2 D5 G5:1 B5 A5:1/2 G5 | F#5:1/2 E5 D5:1 A4:2 | "
                                   "G5:1/2 F#5 E5:1 B4 E5 | C#5:1 E5 A5:2 | ";
    const std::string tune = tune_start + "B5:1 A5:1/2 F#5 D5:1 F#5 | G5:1 F#5:1/2 E5 D5:1 B4 | "
                                          "E5:1 G5 A5:1/2 G5 E5:1 | D5:3 r:1";
    const std::string tune_high = tune_start + "D6:1 C#6:1/2 B5 A5:1 F#5 | G5:1 B5 D6 B5 | "
                                               "A5:1 G5 F#5:1/2 G5 E5:1 | D5:2 r:2";
    const std::string counter = "D5:4 | B4:4 | B4:2 A4:2 | A4:2 G4:2 | F#4:4 | G4:4 | "
                                "G4:2 B4:2 | A4:2 C#5:2 | B4:4 | A4:4 | G4:2 B4:2 | C#5:4 | "
                                "D5:2 B4:2 | B4:2 G4:2 | G4:2 A4:2 | F#4:4";
    const std::string wander = "D5:3/2 C#5:1/2 B4:1 F#4 | G4:1 B4 D5 G5 | F#5:2 E5:1 D5 | "
                               "E5:3 r:1 | D5:3/2 C#5:1/2 B4:1 D5 | G5:3/2 F#5:1/2 E5:1 D5 | "
                               "E5:1 G5 B5 A5:1/2 G5 | F#5:1 A#5 C#6:2 | B5:2 A5:1 G5 | "
                               "A5:2 G5:1 E5 | F#5:3/2 E5:1/2 C#5:1 A4 | B4:2 D5:1 F#5 | "
                               "G5:3/2 F#5:1/2 E5:1 D5 | E5:1 G5 B5 G5 | A5:2 G5:1 E5 | "
                               "G5:1 E5 C#5 A4";
    // Kept apart from kit(2), which is added only for the second and last pass of the tune.
    const unsigned full = pad | picked | bass | kit(0) | kit(1);
    return arrange(
        st,
        {
            {4,
             "D2+D3+F#3+A3:4 G2+D3+G3+B3:4 B2+D3+F#3+B3:4 A2+C#3+E3+G3:4",
             pad | picked | kit(1),
             0.5,
             {{flute, "r:12 r:3 D5:1/2 E5", 0, 0.8}}},
            {16, chart_a, full, 0.8, {{flute, tune}}},
            {16, chart_a, full | kit(2), 1, {{flute, tune_high}, {alto, counter}}},
            {16,
             chart_b,
             pad | picked | bass | kit(1),
             0.7,
             {{flute, wander, 0, 0.9}, {celesta, wander, 12, 0.35}}},
            {16, chart_a, full | kit(2), 1, {{flute, tune}, {celesta, tune, 12, 0.2}}},
            {4,
             "D2+D3+F#3+A3:4 G2+D3+G3+B3:4 E2+E3+G3+B3:2 A2+C#3+E3+G3:2 D2+D3+F#3+A3:4",
             pad | picked | bass | kit(1),
             0.5,
             {{flute, "F#5:1/2 G5 A5:1 F#5 D5 | B4:1 D5 G5:2 | B5:1 G5 A5:1/2 G5 E5:1 | "
                      "D5:4"}}},
            {1,
             "D2+D3+F#3+A3:4",
             pad,
             0,
             {{low, "D2:4"}, {harp, "D3+A3+D4+F#4:4", 0, 0.7}, {celesta, "D5+F#5+A5:4", 0, 0.6}}},
        });
}

// ---- track 2: a mysterious tower in A minor, in three ---------------------------------
// Bells over a descending lament bass and low pads, drips in the dark, a soft choir; the
// middle climbs into C major, then falls back through E to the opening.

Score track2() {
    enum { bells, choir, harp, pads, low, drip };
    Style st;
    st.tempo = 90;
    st.beats_per_bar = 3;
    st.tail = 3;
    st.echo = {1.0 / 3.0, 0.32, 3};
    st.peak = 0.66;
    Tone ch = filtered(voice(Wave::triangle, 0.22, {0.5, 0.4, 0.8, 0.8}), Filter::lowpass, 1400);
    ch.vibrato_rate = 4.5;
    ch.vibrato_depth = 0.12;
    ch.detune = 6;
    Tone pd = filtered(voice(Wave::saw, 0.07, {1.0, 0, 1, 1.6}), Filter::lowpass, 650);
    pd.detune = 10;
    pd.tremolo_rate = 0.3;
    pd.tremolo_depth = 0.25;
    const Tone dr = swept(voice(Wave::sine, 0.25, {0.001, 0.08, 0, 0.02}), 1.6, 0.04);
    st.instruments = {
        {voice(Wave::sine, 0.34, {0.002, 1.8, 0, 0.4}), {{12, 0.3, 0.55}, {19, 0.1, 0.3}}},
        {ch},
        {filtered(voice(Wave::triangle, 0.24, {0.003, 1.0, 0, 0.3}), Filter::lowpass, 2000)},
        {pd},
        {filtered(voice(Wave::triangle, 0.28, {0.08, 0.5, 0.7, 0.6}), Filter::lowpass, 350)},
        {dr}, // a falling drop: a short sine that slides up
    };
    st.pad_instrument = pads;
    // Skips the voicing's second note at the start: over A3, C4, E4 it plays A3 E4 A4 C5 A4 E4,
    // one bar of three beats.
    st.figure = {harp,
                 {{0, 0, 1, 0.6},
                  {0.5, 2, 1, 0.4},
                  {1, 3, 1, 0.5},
                  {1.5, 4, 1, 0.4},
                  {2, 3, 1, 0.45},
                  {2.5, 2, 1, 0.35}},
                 3};
    st.bass_line = {low, {{0, 0, 3, 0.9}}, 3, true};
    st.drums = {
        {swept(drum(Wave::sine, 130, 0.38, 0.6), 0.5, 0.2), "C4:1@0.8 r:2",
         "C4:1@0.8 r:1 C4:1/2@0.45 C4@0.6"},
        {filtered(drum(Wave::noise, 44100, 0.22, 0.09, 5), Filter::highpass, 5000),
         "r:1 C4:1/2@0.5 C4@0.3 C4@0.45 C4@0.3"},
    };

    const std::string_view chart_a = "A2+A3+C4+E4:3 G2+A3+C4+E4:3 F2+A3+C4+F4:3 E2+G#3+B3+E4:3 "
                                     "A2+A3+C4+E4:3 E2+G3+B3+E4:3 F2+A3+C4+F4:3 E2+G#3+B3+E4:3 "
                                     "D2+A3+D4+F4:3 A2+A3+C4+E4:3 F2+A3+C4+F4:3 C3+G3+C4+E4:3 "
                                     "D2+A3+D4+F4:3 A2+A3+C4+E4:3 E2+G#3+B3+D4:3 A2+A3+C4+E4:3";
    const std::string_view chart_b = "F2+A3+C4+F4:3 G2+G3+B3+D4:3 E2+G3+B3+E4:3 A2+A3+C4+E4:3 "
                                     "D2+A3+D4+F4:3 G2+G3+B3+D4:3 C3+G3+C4+E4:3 E2+G3+C4+E4:3 "
                                     "F2+A3+C4+F4:3 G2+G3+B3+D4:3 E2+G3+B3+E4:3 A2+A3+C4+E4:3 "
                                     "D2+A3+D4+F4:3 F2+A3+D4+F4:3 E2+G#3+B3+E4:3 E2+G#3+B3+D4:3";
    const std::string tune_start = "E5:1 A5 B5 | C6:2 B5:1 | A5:1 G5 F5 | B5:1 G#5 E5 | "
                                   "E5:1 A5 B5 | C6:1 B5 G5 | A5:3/2 G5:1/2 F5:1 | E5:3 | "
                                   "F5:1 A5 D6 | C6:2 A5:1 | C6:1 A5 F5 | G5:2 E5:1 | ";
    const std::string tune = tune_start + "F5:1 E5 D5 | E5:1 C5 A4 | B4:1 D5 G#5 | A5:3";
    const std::string tune_turned = tune_start + "A5:1 G5 F5 | E5:2 C6:1 | B5:1 G#5 E5 | A5:3";
    // Written an octave below where it sounds; the section transposes it by 12.
    const std::string hymn = "A3:3 | C4:3 | C4:3 | B3:3 | C4:3 | B3:3 | A3:3 | G#3:3 | "
                             "A3:3 | C4:3 | C4:3 | E4:3 | A3:3 | C4:3 | B3:3 | A3:3";
    const std::string climb = "A4:1 C5 F5 | D5:1 G5 B5 | B5:3/2 A5:1/2 G5:1 | E5:3 | "
                              "F5:1 A5 D6 | B5:1 D6 G5 | E6:2 D6:1 | C6:3 | "
                              "C6:1 A5 F5 | D6:1 B5 G5 | G5:1 B5 E6 | C6:2 A5:1 | "
                              "F5:3/2 E5:1/2 D5:1 | A5:3/2 G5:1/2 F5:1 | E5:1 G#5 B5 | "
                              "D6:1 B5 G#5";
    const std::string climb_hymn = "C4:3 | B3:3 | B3:3 | C4:3 | A3:3 | B3:3 | G3:3 | G3:3 | "
                                   "A3:3 | B3:3 | B3:3 | C4:3 | A3:3 | A3:3 | G#3:3 | G#3:3";
    // Four bars of three beats, four times over, to fill the 48 beats of a 16-bar section.
    const std::string drips = repeat("r:5/2 E6:1/2 | r:3 | r:1 G6:1/2 r:3/2 | r:3", 4);
    const unsigned dark = pad | bass | kit(0);
    return arrange(
        st, {
                {4,
                 "A2+A3+C4+E4:3 G2+A3+C4+E4:3 F2+A3+C4+F4:3 E2+G#3+B3+E4:3",
                 pad | bass | kit(0),
                 0.6,
                 {{drip, "r:3/2 E6:1/2 r:1 | r:3 | r:2 A6:1/2 r:1/2 | r:1 C7:1/2 r:3/2"}}},
                {16, chart_a, dark, 0.8, {{bells, tune}, {drip, drips}}},
                {16, chart_a, dark | picked | kit(1), 1, {{bells, tune_turned}, {choir, hymn, 12}}},
                {16,
                 chart_b,
                 pad | picked | bass | kit(1),
                 0.8,
                 {{bells, climb}, {choir, climb_hymn, 12}}},
                {16, chart_a, dark | picked, 0.9, {{bells, tune}, {drip, drips, 0, 0.8}}},
                {4,
                 "A2+A3+C4+E4:3 F2+A3+C4+F4:3 E2+G#3+B3+D4:3 A2+A3+C4+E4:3",
                 dark,
                 0.6,
                 {{bells, "E5:1 A5 B5 | C6:2 A5:1 | B5:1 G#5 E5 | A5:3"}}},
                {1, "A2+A3+C4+E4:3", pad, 0, {{low, "A2:3"}, {bells, "A4+E5+A5:3", 0, 0.6}}},
            });
}

// ---- track 3: a playful, bouncy romp in C major --------------------------------------
// Marimba and a toy lead over an oom-pah bass and off-beat chords; the middle tiptoes
// through F and B flat on plucked strings.

Score track3() {
    enum { marimba, toy, pizz, pads, low, stabs };
    Style st;
    st.tempo = 126;
    st.beats_per_bar = 4;
    st.tail = 1.5;
    // The delay is in seconds: 60 / 126 is one beat, and three quarters of that is about 0.357.
    // The 126 repeats st.tempo, so the two must change together.
    st.echo = {60.0 / 126 * 0.75, 0.15, 2};
    st.peak = 0.84;
    Tone pd = filtered(voice(Wave::triangle, 0.05, {0.3, 0, 1, 0.6}), Filter::lowpass, 1500);
    pd.detune = 8;
    st.instruments = {
        {voice(Wave::sine, 0.5, {0.002, 0.45, 0, 0.05}), {{24, 0.18, 0.25}}},
        {filtered(voice(Wave::square, 0.3, {0.004, 0.16, 0.35, 0.06}), Filter::lowpass, 2800)},
        {filtered(voice(Wave::triangle, 0.5, {0.003, 0.3, 0, 0.05}), Filter::lowpass, 2500, 700)},
        {pd},
        {filtered(voice(Wave::square, 0.26, {0.004, 0.18, 0.4, 0.06}), Filter::lowpass, 600)},
        {filtered(voice(Wave::square, 0.09, {0.003, 0.1, 0.3, 0.05}), Filter::lowpass, 1800)},
    };
    // voice() and filtered() do not set duty, so it is added here. It has to happen before
    // arrange(), which copies the tones.
    st.instruments[toy].tone.duty = 0.25;
    st.pad_instrument = pads;
    // Full chords on the off-beats, a quarter beat long, between the bass notes that fall on the
    // beats.
    st.figure = {stabs,
                 {{0.5, whole_chord, 0.25, 0.55},
                  {1.5, whole_chord, 0.25, 0.5},
                  {2.5, whole_chord, 0.25, 0.55},
                  {3.5, whole_chord, 0.25, 0.5}},
                 4};
    // Over C2 this gives C2, C3, G2, C3. A two-beat chord hears just the first two.
    st.bass_line = {
        low, {{0, 0, 0.5, 1}, {1, 12, 0.5, 0.7}, {2, 7, 0.5, 0.9}, {3, 12, 0.5, 0.7}}, 4, true};
    st.drums = {
        {swept(drum(Wave::sine, 120, 0.4, 0.2), 0.38, 0.08), "C4:1@0.9 r:1 C4:1/2@0.8 C4@0.45 r:1"},
        {filtered(drum(Wave::noise, 44100, 0.4, 0.14, 3), Filter::bandpass, 1900, 0, 0.7),
         "r:1 C4:1@0.7 r:1 C4:1@0.7", "r:1 C4:1@0.7 r:1 C4:1/4@0.35 C4@0.45 C4@0.55 C4@0.75"},
        {filtered(drum(Wave::noise, 44100, 0.2, 0.035, 9), Filter::highpass, 8000),
         "C4:1/2@0.8 C4@0.4 C4@0.6 C4@0.4 C4@0.8 C4@0.4 C4@0.6 C4@0.5"},
        {drum(Wave::triangle, 1100, 0.25, 0.04), "C4:1/2@0.7 r:1 C4:1/2@0.5 r:1/2 C4:1/2@0.6 r:1"},
    };

    const std::string_view chart_a =
        "C2+E4+G4+C5:4 A2+E4+A4+C5:4 F2+F4+A4+C5:4 G2+D4+G4+B4:4 "
        "C2+E4+G4+C5:4 A2+E4+A4+C5:4 D2+D4+F4+A4:2 G2+D4+G4+B4:2 C2+E4+G4+C5:4 "
        "F2+F4+A4+C5:4 G2+D4+G4+B4:4 E2+E4+G4+B4:4 A2+E4+A4+C5:4 "
        "D2+D4+F4+A4:4 G2+D4+G4+B4:4 F2+F4+A4+C5:2 G2+D4+G4+B4:2 C2+E4+G4+C5:4";
    const std::string_view chart_b =
        "F2+F4+A4+C5:4 C2+E4+G4+C5:4 D2+D4+F4+A4:4 A2+E4+A4+C5:4 "
        "Bb2+D4+F4+Bb4:4 F2+F4+A4+C5:4 G2+D4+G4+B4:4 G2+D4+F4+B4:4 "
        "F2+F4+A4+C5:4 C2+E4+G4+C5:4 D2+D4+F4+A4:4 A2+E4+A4+C5:4 "
        "Bb2+D4+F4+Bb4:4 C2+E4+G4+C5:4 D2+D4+F4+A4:2 G2+D4+G4+B4:2 G2+D4+F4+B4:4";
    // One bar, and the rest in it also takes the running half beat: six halves and a whole make 4.
    // It opens the tune, returns in its fifth bar and begins the closing section.
    const std::string hop = "G5:1/2 E5 G5 C6 r G5 E5:1 | ";
    const std::string tune_start = hop +
                                   "A5:1/2 E5 A5 C6 r A5 E5:1 | "
                                   "F5:1/2 A5 C6 A5 G5 F5 E5 D5 | D5:1 G4:1/2 B4 D5:1 r:1 | " +
                                   hop +
                                   "A5:1/2 C6 E6 C6 A5:1 r:1 | "
                                   "F5:1/2 E5 D5:1 B4:1/2 C5 D5:1 | C5:1 r:1/2 G4 C5:1 r:1 | "
                                   "A5:1 F5:1/2 A5 C6:1 A5 | B5:1 G5:1/2 B5 D6:1 B5 | "
                                   "G5:1/2 E5 B4 E5 G5:1 B5 | A5:2 r:1 E5:1/2 G5 | ";
    const std::string tune = tune_start + "F5:1/2 E5 F5 A5 D6:1 C6 | B5:1/2 A5 G5 F5 D5:1 B4 | "
                                          "C5:1/2 F5 A5:1 B4:1/2 D5 G5:1 | C6:1 G5:1/2 E5 C5:1 r:1";
    const std::string tune_high = tune_start +
                                  "D6:1/2 C6 A5 F5 A5:1 D6 | F6:1/2 E6 D6 B5 G5:1 B5 | "
                                  "A5:1/2 C6 F6:1 D6:1/2 B5 G5:1 | C6:1 r:3";
    // Half-beat notes parted by half-beat rests. These four bars come twice in tiptoe_all, each
    // time followed by four bars of their own, to make 16.
    const std::string tiptoe = "C5:1/2 r F5 r A5 r F5 r | E5:1/2 r G5 r C6:1 r:1 | "
                               "D5:1/2 r F5 r A5 r F5 r | E5:1/2 r A5 r C6:1 r:1 | ";
    const std::string tiptoe_all =
        tiptoe +
        "D5:1/2 F5 Bb5:1 A5:1/2 G5 F5:1 | A5:1/2 G5 F5:1 C5 F5 | "
        "G5:1/2 A5 B5 C6 D6:1 B5 | F5:1 D5 B4 G4 | " +
        tiptoe +
        "F5:1/2 Bb5 D6:1 C6:1/2 Bb5 F5:1 | G5:1/2 C6 E6:1 D6:1/2 C6 G5:1 | "
        "F5:1/2 A5 D6:1 B5:1/2 G5 D5:1 | G5:1/2 F5 E5 D5 B4 G4 r:1";
    const unsigned groove = picked | bass | kit(0) | kit(1) | kit(2);
    return arrange(
        st,
        {
            {4, "C2+E4+G4+C5:4 A2+E4+A4+C5:4 F2+F4+A4+C5:4 G2+D4+G4+B4:4", groove, 0.7},
            {16, chart_a, groove, 0.9, {{marimba, tune}}},
            {16, chart_a, groove | pad, 1, {{toy, tune_high}, {marimba, tune_high, -12, 0.6}}},
            {16,
             chart_b,
             pad | picked | bass | kit(0) | kit(2) | kit(3),
             0.75,
             {{pizz, tiptoe_all}}},
            {16, chart_a, groove | kit(3), 1, {{marimba, tune}, {toy, tune, 0, 0.45}}},
            {4,
             "C2+E4+G4+C5:4 F2+F4+A4+C5:4 G2+D4+G4+B4:4 C2+E4+G4+C5:4",
             groove,
             0.8,
             {{marimba, hop + "F5:1/2 A5 C6:1 A5 F5 | D5:1/2 E5 F5 G5 B5:1 D6 | C6:1 r:3"}}},
            {1, "C2+E4+G4+C5:4", pad, 0, {{low, "C2:2 r:2"}, {marimba, "C6:1/4 E6 G6 C7:13/4"}}},
        });
}

// Takes both by value and moves them on, so the score's note lists are not copied on the way into
// the registration call.
void add(std::string name, Score score) {
    engine::SoundRegistry::global().add({std::move(name), engine::group_music, std::move(score)});
}

} // namespace

// Each call arranges the tracks afresh, so a phrase that does not fill its bars stops the program
// here, at registration.
void register_music() {
    add("music_track1", track1());
    add("music_track2", track2());
    add("music_track3", track3());
}

} // namespace assets
