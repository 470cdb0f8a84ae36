#include "engine/gfx/recording_canvas.hpp"
#include "engine/runtime/dump.hpp"
#include "game/board/globals.hpp"
#include "game/game.hpp"
#include "game/solver/solver.hpp"
#include "tests/support/board.hpp"

#include <cctype>
#include <gtest/gtest.h>
#include <string>

// Every level's stored solution, played through the real simulation as a player would,
// brings every dragon out within the gold limit; for finished levels the solver also
// confirms that the gold limit is fair and the stored solution optimal.

namespace {

TEST(LevelCheck, EveryStoredSolutionWinsGold) {
    ASSERT_FALSE(game::definition().levels.empty());
    for (const game::LevelData& level : game::definition().levels) {
        SCOPED_TRACE(level.room);
        ASSERT_FALSE(level.solution.empty());
        auto world = game::make_world(1, level.room);
        ASSERT_TRUE(game::settle_board(*world));
        for (const game::LevelMove& m : level.solution) {
            ASSERT_EQ(game::play_move(*world, m), game::MoveOutcome::played)
                << level.file << ":" << m.line << ": " << game::move_text(m);
            // The runtime counts on it: fixed terrain's boxes are kept, not refreshed.
            ASSERT_EQ(test::restless_terrain(*world), "") << level.file << ":" << m.line;
        }
        EXPECT_EQ(world->counter(), 0);
        EXPECT_TRUE(world->exists(world->types().require("obj_menu_victory")));
        EXPECT_LE(game::globals(*world).movesnumber, level.moves_gold);
    }
}

// Image ids ("spr_name":N) are the canvas's own handles, so a dump is compared without
// them. (Written out by hand: std::regex trips a false uninitialised warning of GCC 12
// under the sanitizers.)
std::string without_image_ids(const std::string& dump) {
    std::string out;
    out.reserve(dump.size());
    std::size_t i = 0;
    while (i < dump.size()) {
        if (dump.compare(i, 5, "\"spr_") == 0) {
            std::size_t j = i + 5;
            while (j < dump.size() &&
                   (std::islower(static_cast<unsigned char>(dump[j])) != 0 || dump[j] == '_')) {
                ++j;
            }
            if (dump.compare(j, 2, "\":") == 0 && j + 2 < dump.size() &&
                std::isdigit(static_cast<unsigned char>(dump[j + 2])) != 0) {
                j += 2;
                while (j < dump.size() && std::isdigit(static_cast<unsigned char>(dump[j])) != 0) {
                    ++j;
                }
                i = j;
                continue;
            }
        }
        out += dump[i++];
    }
    return out;
}

// The solver plays headless, where draw events that only draw are left out: every
// stored solution must leave the same state, move after move, when everything is drawn.
TEST(LevelCheck, EveryStoredSolutionPlaysAlikeDrawnOrNot) {
    const auto state_of = [&](const engine::World& w) {
        return without_image_ids(
            engine::dump_world(w, [&](engine::JsonWriter& j) { game::write_globals(w, j); }));
    };
    for (const game::LevelData& level : game::definition().levels) {
        SCOPED_TRACE(level.room);
        auto headless = game::make_world(1, level.room);
        auto drawn = game::make_world(1, level.room);
        engine::RecordingCanvas canvas;
        drawn->set_canvas(&canvas);
        for (const game::LevelMove& m : level.solution) {
            ASSERT_EQ(game::play_move(*headless, m), game::MoveOutcome::played);
            ASSERT_EQ(game::play_move(*drawn, m), game::MoveOutcome::played);
            ASSERT_EQ(state_of(*drawn), state_of(*headless)) << level.file << ":" << m.line;
        }
        drawn->set_canvas(nullptr);
    }
}

// Searches take long under the sanitizers and prove nothing more there.
#ifndef DS_SANITIZE
TEST(LevelCheck, FinalLevelsHaveAFairGoldLimitAndAnOptimalSolution) {
    int checked = 0;
    for (const game::LevelData& level : game::definition().levels) {
        if (!level.final) {
            continue; // drafts may still change
        }
        SCOPED_TRACE(level.room);
        auto world = game::make_world(1, level.room);
        ASSERT_TRUE(game::settle_board(*world));
        game::SolveOptions bounds;
        bounds.max_states = 2'000'000;
        bounds.max_seconds = 120;
        const game::SolveResult r = game::solve(*world, bounds);
        ASSERT_EQ(r.stopped, game::SolveResult::Stop::none) << game::solve_result_json(r);
        ASSERT_TRUE(r.optimum) << "no solution";
        // A move that never comes to rest (a dragon bounced between bumpers for ever)
        // leaves the player watching a board that cannot be played on.
        EXPECT_EQ(r.unsettled, 0U) << "moves that never come to rest";
        for (const game::LevelMove& m : level.solution) {
            ASSERT_EQ(game::play_move(*world, m), game::MoveOutcome::played);
        }
        EXPECT_EQ(*r.optimum, game::globals(*world).movesnumber) << "the stored solution";
        EXPECT_GE(*r.optimum, level.moves_gold - 2);
        EXPECT_LE(*r.optimum, level.moves_gold);
        ++checked;
    }
    if (checked == 0) {
        GTEST_SKIP() << "no level is final yet";
    }
}
#endif

} // namespace
