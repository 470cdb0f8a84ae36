#include "engine/particles/particles.hpp"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

// A stream of 100 a frame with a life of 50 keeps 5,000 particles alive, with 100
// deaths and 100 births in every frame.
struct Scene {
    ParticleWorld pw;
    Rng rng{7};
    ParticleSystemId sys = pw.system_create(2);

    explicit Scene(bool every_change) {
        const ParticleTypeId t = pw.type_create();
        // Like the victory's firework bursts: falling, slowing, fading flares.
        pw.type(t)
            .shape(ParticleShape::flare)
            .scale(0.2, 0.2)
            .size(0.8, 1.2, -0.002)
            .speed(0.5, 3, -0.02)
            .direction(0, 359)
            .gravity(0.1, 270)
            .alpha(1, 1, 0)
            .additive()
            .life(50, 50);
        if (every_change) {
            // The dearest case: every value wobbles and the direction turns, so each
            // update draws four random numbers and a sine and cosine per particle.
            pw.type(t)
                .size(0.8, 1.2, -0.002, 0.1)
                .speed(0.5, 3, -0.02, 0.2)
                .direction(0, 359, 0.5, 5)
                .orientation(0, 359, 0, 10, Orient::relative);
        }
        const ParticleEmitterId e = pw.emitter_create(sys);
        pw.emitter_region(e, 100, 1180, 50, 600, EmitterShape::ellipse, Distribution::uniform);
        pw.stream(e, t, 100);
        for (int i = 0; i < 60; ++i) {
            pw.update(rng);
        }
    }
};

void BM_ParticleUpdate5000(benchmark::State& state) {
    Scene scene(state.range(0) != 0);
    for (auto _ : state) {
        scene.pw.update(scene.rng);
        benchmark::DoNotOptimize(scene.pw.particle_count(scene.sys));
    }
    state.counters["particles"] = static_cast<double>(scene.pw.particle_count(scene.sys));
}
BENCHMARK(BM_ParticleUpdate5000)
    ->ArgName("every_change")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

void BM_ParticleDraw5000(benchmark::State& state) {
    Scene scene(false);
    NullCanvas canvas;
    for (auto _ : state) {
        scene.pw.draw(scene.sys, canvas);
    }
}
BENCHMARK(BM_ParticleDraw5000)->Unit(benchmark::kMicrosecond);

// The world's savestates copy every particle.
void BM_ParticleWorldCopy5000(benchmark::State& state) {
    Scene scene(false);
    for (auto _ : state) {
        ParticleWorld copy = scene.pw;
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_ParticleWorldCopy5000)->Unit(benchmark::kMicrosecond);

} // namespace
