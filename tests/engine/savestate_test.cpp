/*
 * Checks that a world restored from a snapshot replays exactly, and that the random generator
 * keeps its bounds. Walkers draw from the world's generator in every handler but on_step, so one
 * differing draw or event order can change later behaviour and show up in the frame dumps.
 */
#include "engine/runtime/dump.hpp"
#include "tests/support/harness.hpp"

#include <gtest/gtest.h>

namespace {

// Random walkers that bump, spawn, die and keep timers: a busy room.
class Walker : public engine::Object<Walker> {
public:
    // Has to survive a restore: it decides whether a collision draws a random number, so a wrong
    // count would shift the draws that follow.
    int bumps = 0;
    void on_create() override {
        set_timer(0, world().rng().irange(1, 20));
        direction = 90.0 * world().rng().irange(0, 3);
        speed = world().rng().irange(1, 4);
    }
    void on_timer(int) override {
        direction = 90.0 * world().rng().irange(0, 3);
        if (world().rng().real(1) < 0.1 && world().count(type()) < 120) {
            world().create(type(), x, y);
        }
        set_timer(0, world().rng().irange(5, 30));
    }
    void on_step() override {
        if (x < 0 || x > 1200 || y < 0 || y > 650) {
            direction += 180;
        }
    }
    void on_collision(engine::Instance&) override {
        // Up to the 40th bump the short circuit skips the draw; from the 41st on, each bump has a
        // 5% chance to end the walker.
        if (++bumps > 40 && world().rng().real(1) < 0.05) {
            destroy();
        }
    }
};

TEST(Savestate, RestoredWorldRunsOnIdentically) {
    engine::TypeRegistry types;
    engine::TypeSpec spec;
    spec.mask = {0, 0, 31, 31};
    spec.collides_with = {"walker"};
    types.add<Walker>("walker", spec);
    engine::RoomDef room;
    room.name = "busy";
    for (int i = 0; i < 60; ++i) {
        // The first two start at (0, 0) and (20, 10), closer than their 32 × 32 masks, so they
        // overlap from the start.
        room.placements.push_back({"walker", 20.0 * i, 10.0 * (i % 50), nullptr});
    }
    test::Harness h(types, {room}, 42);
    engine::World& w = h.world();
    w.start_room(0);
    h.run(50);
    const engine::WorldState saved = w.snapshot();
    std::vector<std::string> first;
    for (int i = 0; i < 500; ++i) {
        if (i % 3 == 0) {
            h.tap(40.0 * (i % 30), 20.0 * (i % 35));
        }
        h.run();
        first.push_back(engine::dump_world(w));
    }
    w.restore(saved);
    // Taps depend only on i, so both runs get the same input.
    for (int i = 0; i < 500; ++i) {
        if (i % 3 == 0) {
            h.tap(40.0 * (i % 30), 20.0 * (i % 35));
        }
        h.run();
        ASSERT_EQ(engine::dump_world(w), first[static_cast<std::size_t>(i)]) << "frame " << i;
    }
    EXPECT_GT(w.count(types.find("walker")), 0);
}

TEST(Rng, DistributionsStayInTheirBounds) {
    engine::Rng rng(7);
    bool low = false;
    bool high = false;
    double sum = 0;
    for (int i = 0; i < 20000; ++i) {
        const int n = rng.irange(-2, 3);
        ASSERT_GE(n, -2);
        ASSERT_LE(n, 3);
        low = low || n == -2;
        high = high || n == 3;
        const double r = rng.real(3);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 3);
        const double q = rng.range(0.7, 1.3);
        ASSERT_GE(q, 0.7);
        ASSERT_LT(q, 1.3);
        sum += rng.gaussian(10, 2);
        const int c = rng.choose({4, 8, 15});
        ASSERT_TRUE(c == 4 || c == 8 || c == 15);
    }
    EXPECT_TRUE(low && high); // both bounds included
    // Taking 2 as the standard deviation, the mean's error is about 2 / sqrt(20000) = 0.014, far
    // inside 0.1.
    EXPECT_NEAR(sum / 20000, 10, 0.1);
    engine::Rng a(99);
    engine::Rng b(99);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(a.next(), b.next());
    }
}

} // namespace
