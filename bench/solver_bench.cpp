#include "game/game.hpp"
#include "game/solver/solver.hpp"

#include <benchmark/benchmark.h>
#include <thread>

namespace {

// The whole search of level 2, on one core and on all of them: quiet states found per
// second. On one core the rate is per second of the searching thread's own CPU time, so
// the load of a shared machine does not spoil it (the goal is 5,000 per core); on all
// cores it is per second of wall-clock time.
void solve_level_two(benchmark::State& state, unsigned threads) {
    auto world = game::make_world(1, "cave_water_rb");
    game::SolveOptions options;
    options.threads = threads;
    std::size_t states = 0;
    for (auto _ : state) {
        const game::SolveResult r = game::solve(*world, options);
        states += r.states;
        benchmark::DoNotOptimize(r.optimum);
        state.counters["optimum"] = r.optimum ? *r.optimum : -1;
    }
    state.counters["states"] = static_cast<double>(states / state.iterations());
    state.counters["states/s"] =
        benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
}

void BM_SolveLevelTwoOneCore(benchmark::State& state) {
    solve_level_two(state, 1);
}
BENCHMARK(BM_SolveLevelTwoOneCore)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SolveLevelTwoAllCores(benchmark::State& state) {
    solve_level_two(state, 0);
    state.counters["cores"] = std::thread::hardware_concurrency();
}
BENCHMARK(BM_SolveLevelTwoAllCores)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// One edge of the search: restore a savestate and play every candidate move from it.
void BM_ExpandStartOfLevelTwo(benchmark::State& state) {
    auto world = game::make_world(1, "cave_water_rb");
    const engine::WorldState start = world->snapshot();
    const std::vector<game::LevelMove> moves = game::candidate_moves(*world);
    for (auto _ : state) {
        for (const game::LevelMove& m : moves) {
            world->restore(start);
            benchmark::DoNotOptimize(game::play_move(*world, m));
        }
    }
    state.counters["moves/s"] = benchmark::Counter(
        static_cast<double>(state.iterations() * moves.size()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ExpandStartOfLevelTwo)->Unit(benchmark::kMicrosecond);

} // namespace
