#include "game/board/board_types.hpp"
#include "game/board/globals.hpp"
#include "game/game.hpp"

#include <benchmark/benchmark.h>

namespace {

// Headless frames of a level room with two dragons sliding back and forth.
void BM_LevelTwoDragonsSliding(benchmark::State& state) {
    auto world = game::make_world(1, "cave_water_rb");
    engine::World& w = *world;
    const game::BoardTypes& bt = game::board_types();
    std::vector<engine::Handle> dragons;
    for (engine::Instance* d : w.collect(engine::Types(bt.dragons))) {
        dragons.push_back(d->handle());
    }
    int turn = 0;
    for (auto _ : state) {
        engine::FrameInput in;
        if (!game::globals(w).any_dragon_moving()) {
            // Press a dragon and fling it the other way each time it rests.
            if (engine::Instance* d = w.get(dragons[static_cast<std::size_t>(turn % 2)])) {
                const double dx = (turn / 2) % 2 == 0 ? 200 : -200;
                in.press(d->x + 32, d->y + 32);
                in.release(d->x + 32 + dx, d->y + 32);
            }
            ++turn;
        }
        w.frame(in);
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LevelTwoDragonsSliding)->Unit(benchmark::kMicrosecond);

} // namespace
