/*
 * Measures what sound effects cost to synthesise, all together and one by one, and what a frame of
 * fake audio costs. The benchmarks share the global sound registry, which they reach through
 * effects() so that it is filled before use.
 */
#include "assets/sounds/sounds.hpp"
#include "engine/audio/fake_audio.hpp"
#include "engine/audio/sound_registry.hpp"

#include <benchmark/benchmark.h>

namespace {

using engine::SoundRegistry;

const SoundRegistry& effects() {
    // The static's initialiser runs once per process, so later benchmarks reuse the registry
    // without registering again; the comma expression only supplies a value to store.
    static const bool registered = (assets::register_sounds(), true);
    (void)registered;
    return SoundRegistry::global();
}

// What start-up pays to have every effect ready to play (float samples, then 16-bit).
void BM_RenderAllEffects(benchmark::State& state) {
    const SoundRegistry& sounds = effects();
    double seconds = 0;
    for (auto _ : state) {
        // Reset on each pass, so the counter reports the length of one full set, not a sum over
        // iterations.
        seconds = 0;
        for (std::size_t i = 0; i < sounds.size(); ++i) {
            const engine::SoundDef& def = sounds.get(static_cast<engine::SoundId>(i));
            if (def.group != engine::group_effects) {
                continue;
            }
            auto pcm = engine::synth::to_pcm16(def.render());
            benchmark::DoNotOptimize(pcm.data());
            seconds += def.length();
        }
    }
    state.counters["audio_seconds"] = seconds;
}
BENCHMARK(BM_RenderAllEffects)->Unit(benchmark::kMillisecond);

// Each effect on its own, to find the dear ones.
void BM_RenderEffect(benchmark::State& state) {
    const SoundRegistry& sounds = effects();
    const auto id = static_cast<engine::SoundId>(state.range(0));
    state.SetLabel(sounds.get(id).name);
    for (auto _ : state) {
        auto samples = sounds.get(id).render();
        benchmark::DoNotOptimize(samples.data());
    }
}
// Both ends count, giving 28 runs for ids 0 to 27. Each id must be registered, and sounds beyond
// 27 are not timed.
BENCHMARK(BM_RenderEffect)->DenseRange(0, 27)->Unit(benchmark::kMicrosecond);

// A headless frame's audio: a handful of plays and queries, then the tick.
void BM_FakeAudioFrame(benchmark::State& state) {
    const SoundRegistry& sounds = effects();
    engine::FakeAudio audio(32, sounds);
    const auto bumper = sounds.require("snd_bumper");
    const auto squeak = sounds.require("snd_dragon_squeak1");
    for (auto _ : state) {
        audio.play(bumper, 0, false);
        audio.play(squeak, 0, false);
        benchmark::DoNotOptimize(audio.is_playing(bumper));
        audio.tick();
        // Keeps one iteration's log from carrying over into the next.
        audio.clear_log();
    }
}
BENCHMARK(BM_FakeAudioFrame);

} // namespace
