/*
 * Checks which way particles fly and how long they last, for a sliding dragon's trail and for
 * bumper stars. The first test drags the red dragon with the pointer and reads the trail it
 * leaves; the second creates stars directly in the bumper system, with no slide. Angles are in
 * degrees, with 90 up the screen and 270 down.
 */
#include "game/board/board_types.hpp"
#include "game/board/particle_types.hpp"
#include "tests/support/board.hpp"

#include <gtest/gtest.h>

namespace {

using game::Colour;
using test::g;

TEST(Trail, FliesAgainstTheSlideAndFollowsATurn) {
    test::Harness h =
        test::board({"####################", "###R...............#", "###................#",
                     "###...............r#", "####################"});
    engine::World& w = h.world();
    engine::Instance& red = *w.first(game::board_types().dragon_of(Colour::red));
    h.press(red.x + 32, red.y + 32);
    h.run();
    // The pointer goes from 32 to 200 px off the dragon's corner, so the drag is 168 px to the
    // right. The slide heads towards 0 degrees, and the trail must fly towards 180, give or take
    // 20.
    h.release(red.x + 200, red.y + 32);
    h.run(10);
    ASSERT_GT(red.speed, 0);
    const auto particles = w.particles().particles(g(h).DragonParticles);
    ASSERT_FALSE(particles.empty());
    for (const engine::Particle& p : particles) {
        EXPECT_GE(p.direction, 160);
        EXPECT_LE(p.direction, 200);
        EXPECT_GE(p.orientation, 70);
        EXPECT_LE(p.orientation, 110);
    }
    // A turn (as a bumper makes it): the new particles fly down.
    g(h).red_movement = 4;
    red.direction = 90;
    const std::size_t before = w.particles().particles(g(h).DragonParticles).size();
    h.run(1);
    const auto after = w.particles().particles(g(h).DragonParticles);
    ASSERT_GT(after.size(), before - 2);
    const engine::Particle& newest = after.back();
    EXPECT_GE(newest.direction, 250);
    EXPECT_LE(newest.direction, 290);
}

TEST(Trail, BumperStarsLiveExactlyFifteenFramesAndFall) {
    test::Harness h =
        test::board({"####################", "###R..............r#", "####################"});
    engine::World& w = h.world();
    const engine::ParticleTypeId star = game::script_bumper_particles(w);
    const engine::ParticleSystemId sys = g(h).BumperParticles;
    w.particles().create_particles(w.fx_rng(), sys, 600, 300, star, 5);
    // All five stars must survive frame 14 and be gone after frame 15, which pins the lifetime
    // from both sides.
    h.run(14);
    ASSERT_EQ(w.particles().particle_count(sys), 5u);
    for (const engine::Particle& p : w.particles().particles(sys)) {
        EXPECT_GT(p.gy, 0); // gravity towards 270 pulls down the screen
    }
    h.run(1);
    EXPECT_EQ(w.particles().particle_count(sys), 0u);
}

} // namespace
