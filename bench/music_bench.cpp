#include "assets/sounds/sounds.hpp"
#include "engine/audio/sound_registry.hpp"

#include <benchmark/benchmark.h>
#include <string>

namespace {

// One music track rendered to 16-bit samples, as the background renderer does at
// start-up; the first one is waited for as soon as level 1 starts.
void BM_RenderMusicTrack(benchmark::State& state) {
    static const bool registered = (assets::register_music(), true);
    (void)registered;
    const engine::SoundRegistry& sounds = engine::SoundRegistry::global();
    const engine::SoundDef& def =
        sounds.get(sounds.require("music_track" + std::to_string(state.range(0))));
    state.SetLabel(def.name);
    for (auto _ : state) {
        auto pcm = engine::synth::to_pcm16(def.render());
        benchmark::DoNotOptimize(pcm.data());
    }
    state.counters["audio_seconds"] = def.length();
}
BENCHMARK(BM_RenderMusicTrack)->DenseRange(1, 3)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
