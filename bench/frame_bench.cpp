/*
 * Times a whole world frame with timers, movement and collisions but no canvas. The room is built
 * and started once, outside the timed loop, so each iteration continues from the state the last
 * one left.
 */
#include "engine/runtime/world.hpp"

#include <benchmark/benchmark.h>

namespace {

class Mover : public engine::Object<Mover> {
public:
    int hits = 0;
    void on_create() override { set_timer(0, 10); }
    void on_timer(int) override {
        // A quarter turn every 10 frames: at speed 2 a mover traces a square about 20 pixels wide.
        // Setting the timer again keeps the turns coming.
        direction += 90;
        set_timer(0, 10);
    }
    void on_step() override {
        if (x < 0 || x > 1280) {
            // Mirrors the heading left to right: 30 becomes 150, while 90 stays 90.
            direction = 180 - direction;
        }
    }
    void on_collision(engine::Instance&) override { ++hits; }
};

class Still : public engine::Object<Still> {};

// One headless frame of a room with 500 instances, 200 of them overlapping in pairs.
void BM_Frame500(benchmark::State& state) {
    engine::TypeRegistry types;
    engine::TypeSpec pair_spec;
    pair_spec.mask = {0, 0, 63, 63};
    pair_spec.collides_with = {"pair"};
    types.add<Mover>("pair", pair_spec);
    engine::TypeSpec mover_spec;
    mover_spec.mask = {0, 0, 63, 63};
    // The same class as "pair", but without collides_with, so this type asks for no collisions.
    types.add<Mover>("mover", mover_spec);
    engine::TypeSpec still_spec;
    still_spec.mask = {0, 0, 63, 63};
    types.add<Still>("still", still_spec);
    engine::RoomDef room;
    room.name = "bench";
    for (int i = 0; i < 100; ++i) { // 100 pairs: 200 instances that overlap
        const double x = 64.0 * (i % 20);
        // Rows are 128 apart, so pairs in different rows stay clear of each other; the last row
        // starts at 512.
        const double y = 64.0 * (i / 20) * 2;
        room.placements.push_back({"pair", x, y, nullptr});
        room.placements.push_back({"pair", x + 16, y + 16, nullptr});
    }
    for (int i = 0; i < 150; ++i) {
        room.placements.push_back(
            {"mover", 8.0 * i, 600, [](engine::Instance& m) { m.speed = 2; }});
        room.placements.push_back({"still", 8.0 * i, 700, nullptr});
    }
    engine::World world(types, {room});
    world.start_room(0);
    for (auto _ : state) {
        world.frame();
    }
    state.counters["instances"] = static_cast<double>(world.all_instances().size());
}
BENCHMARK(BM_Frame500)->Unit(benchmark::kMicrosecond);

} // namespace
