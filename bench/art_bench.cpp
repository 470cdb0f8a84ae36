#include "assets/sprites/sprites.hpp"
#include "engine/art/raster.hpp"
#include "engine/gfx/sprite.hpp"

#include <benchmark/benchmark.h>

namespace {

// Registration is on the start-up path: metadata only.
void BM_RegisterSprites(benchmark::State& state) {
    for (auto _ : state) {
        assets::register_sprites();
    }
}
BENCHMARK(BM_RegisterSprites)->Unit(benchmark::kMicrosecond);

// Every frame of every sprite, as a renderer building all atlases would.
void BM_RasterizeEverySprite(benchmark::State& state) {
    assets::register_sprites();
    const auto& reg = engine::SpriteRegistry::global();
    std::int64_t frames = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < reg.size(); ++i) {
            const auto& d = reg.get(static_cast<engine::SpriteId>(i));
            for (int k = 0; k < d.frames; ++k) {
                benchmark::DoNotOptimize(engine::rasterize(d, k));
                ++frames;
            }
        }
    }
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RasterizeEverySprite)->Unit(benchmark::kMillisecond);

// One dragon strip, the unit the first frame of a level needs four of.
void BM_RasterizeDragonIdleStrip(benchmark::State& state) {
    assets::register_sprites();
    const auto& d = engine::SpriteRegistry::global().get(engine::sprite_id("spr_red_idle"));
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::rasterize_strip(d));
    }
}
BENCHMARK(BM_RasterizeDragonIdleStrip)->Unit(benchmark::kMillisecond);

} // namespace
