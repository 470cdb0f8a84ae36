#include "game/game.hpp"
#include "game/solver/solver.hpp"
#include "tests/support/board.hpp"
#include "tests/support/flick.hpp"

#include <gtest/gtest.h>

// The particle types that dragons, bumpers and ink define are theirs: a restart or a
// room change lets them go, so neither the type table nor savestates grow.

namespace {

TEST(RestartParticles, TwentyRestartsLeaveTheParticleTypesAsTheyWere) {
    for (const game::LevelData& level : game::definition().levels) {
        SCOPED_TRACE(level.room);
        auto world = game::make_world(1, level.room);
        ASSERT_TRUE(world->cosmetic_effects());
        const engine::ParticleWorld& pw = world->particles();
        // Trails, bumper stars and taken ink: a few moves, short of the victory.
        const std::size_t moves = std::min<std::size_t>(4, level.solution.size() - 1);
        std::size_t after_first = 0;
        for (int round = 0; round < 20; ++round) {
            for (std::size_t m = 0; m < moves; ++m) {
                ASSERT_EQ(game::play_move(*world, level.solution[m]), game::MoveOutcome::played);
            }
            world->restart_room();
            world->frame();
            if (round == 0) {
                after_first = pw.type_count();
            }
            ASSERT_EQ(pw.type_count(), after_first) << "round " << round;
        }
    }
}

TEST(RestartParticles, BumperStarsGoWithTheirBumpers) {
    test::Harness h =
        test::level_board(test::board_level({"####################", "###R.........x.x...#",
                                             "###r...............#", "####################"},
                                            8, 10, {{'x', "obj_bumper_grey_bot"}}));
    engine::World& w = h.world();
    std::size_t after_first = 0;
    for (int round = 0; round < 20; ++round) {
        h.run(2);
        test::flick(h, game::Colour::red, 1, 0);
        h.run(30);
        w.restart_room();
        h.run();
        if (round == 0) {
            after_first = w.particles().type_count();
            EXPECT_EQ(after_first, 2u); // one star type per bumper
        }
        ASSERT_EQ(w.particles().type_count(), after_first) << "round " << round;
    }
}

} // namespace
