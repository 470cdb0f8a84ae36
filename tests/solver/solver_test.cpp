#include "engine/audio/fake_audio.hpp"
#include "engine/gfx/recording_canvas.hpp"
#include "game/board/globals.hpp"
#include "game/elements/ink.hpp"
#include "game/elements/teleports.hpp"
#include "game/solver/solver.hpp"
#include "tests/support/board.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using game::LevelMove;

LevelMove slide(game::Colour c, int direction) {
    return {LevelMove::Kind::slide, game::colour_code(c), direction, 0};
}

std::vector<std::string> texts(const std::vector<LevelMove>& moves) {
    std::vector<std::string> out;
    for (const LevelMove& m : moves) {
        out.push_back(game::move_text(m));
    }
    return out;
}

// Red goes right to the wall, then down onto its exit.
const std::vector<std::string> two_moves = {
    "####################",
    "###R......#........#",
    "#########r.........#",
    "####################",
};

// Neither dragon can reach its exit alone: each has to stop against the other.
const std::vector<std::string> stoppers = {
    "####################", "###.R.B...##########", "###....#b.##########",
    "###....r..##########", "###...#.#.##########", "####################",
};

std::vector<std::string> without_blue(std::vector<std::string> rows) {
    for (std::string& row : rows) {
        for (char& c : row) {
            c = (c == 'B' || c == 'b') ? '.' : c;
        }
    }
    return rows;
}

TEST(Solver, FindsTheOptimumOfSmallBoards) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::optional<int> optimum;
    };
    const Case cases[] = {{"two moves", two_moves, 2},
                          {"stoppers", stoppers, 7},
                          {"red alone", without_blue(stoppers), std::nullopt}};
    for (const Case& c : cases) {
        test::Harness h = test::board(c.rows);
        game::SolveOptions options;
        options.threads = 3;
        const game::SolveResult r = game::solve(h.world(), options);
        EXPECT_EQ(r.optimum, c.optimum) << c.name;
        EXPECT_EQ(r.stopped, game::SolveResult::Stop::none) << c.name;
        EXPECT_EQ(r.unsettled, 0u) << c.name;
        if (!c.optimum) {
            EXPECT_TRUE(r.solution.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(r.solution.size(), static_cast<std::size_t>(*c.optimum)) << c.name;
        // The solution wins in a fresh world, move for move, and the world it was
        // searched from is untouched.
        EXPECT_EQ(test::g(h).movesnumber, 0) << c.name;
        test::Harness replay = test::board(c.rows);
        for (const LevelMove& m : r.solution) {
            ASSERT_EQ(game::play_move(replay.world(), m), game::MoveOutcome::played) << c.name;
        }
        EXPECT_TRUE(game::board_won(replay.world())) << c.name;
        EXPECT_EQ(test::g(replay).movesnumber, *c.optimum) << c.name;
    }
}

TEST(Solver, TheSolutionDoesNotDependOnTheThreads) {
    test::Harness h = test::board(stoppers);
    std::vector<std::string> first;
    std::size_t states = 0;
    for (const unsigned threads : {1u, 2u, 7u}) {
        game::SolveOptions options;
        options.threads = threads;
        const game::SolveResult r = game::solve(h.world(), options);
        if (first.empty()) {
            first = texts(r.solution);
            states = r.states;
            EXPECT_EQ(first,
                      (std::vector<std::string>{"blue right", "red right", "red down", "red right",
                                                "blue down", "red left", "blue left"}));
        }
        EXPECT_EQ(texts(r.solution), first) << threads;
        EXPECT_EQ(r.states, states) << threads;
    }
}

TEST(Solver, BoundsStopTheSearchAndSaySo) {
    test::Harness h = test::board(stoppers);
    game::SolveOptions by_states;
    by_states.max_states = 5;
    const game::SolveResult a = game::solve(h.world(), by_states);
    EXPECT_EQ(a.stopped, game::SolveResult::Stop::max_states);
    EXPECT_FALSE(a.optimum);
    EXPECT_TRUE(a.solution.empty());
    EXPECT_EQ(a.states, 5u);
    const std::string json = game::solve_result_json(a);
    EXPECT_NE(json.find("\"optimum\":null"), std::string::npos) << json;
    EXPECT_NE(json.find("\"solution\":[]"), std::string::npos) << json;
    EXPECT_NE(json.find("\"stopped\":\"max-states\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"states\":5"), std::string::npos) << json;

    game::SolveOptions by_time;
    by_time.max_seconds = 1e-9;
    const game::SolveResult b = game::solve(h.world(), by_time);
    EXPECT_EQ(b.stopped, game::SolveResult::Stop::seconds);
    EXPECT_FALSE(b.optimum);
    EXPECT_NE(game::solve_result_json(b).find("\"stopped\":\"seconds\""), std::string::npos);

    // A bound that is not reached changes nothing.
    game::SolveOptions loose;
    loose.max_states = 100000;
    loose.max_seconds = 600;
    const game::SolveResult c = game::solve(h.world(), loose);
    EXPECT_EQ(c.optimum, 7);
    const std::string solved = game::solve_result_json(c);
    EXPECT_EQ(solved.find('\n'), std::string::npos);
    EXPECT_NE(solved.find("\"optimum\":7,\"solution\":[\"blue right\","), std::string::npos)
        << solved;
    EXPECT_NE(solved.find("\"stopped\":null"), std::string::npos) << solved;
}

TEST(Solver, KeyFollowsTheBoardNotTheClock) {
    test::Harness h = test::board(two_moves);
    engine::World& w = h.world();
    const game::StateKey start = game::board_key(w);
    h.run(100);
    EXPECT_EQ(game::board_key(w), start);
    ASSERT_EQ(game::play_move(w, slide(game::Colour::red, 1)), game::MoveOutcome::played);
    const game::StateKey moved = game::board_key(w);
    EXPECT_NE(moved, start);
    // Back on the start tile by another path, later, with a move counted: the same key.
    ASSERT_EQ(game::play_move(w, slide(game::Colour::red, 2)), game::MoveOutcome::played);
    EXPECT_EQ(game::board_key(w), start);
    EXPECT_EQ(test::g(h).movesnumber, 2);
    // Out through the exit: the key tells it.
    ASSERT_EQ(game::play_move(w, slide(game::Colour::red, 1)), game::MoveOutcome::played);
    EXPECT_EQ(game::board_key(w), moved);
    ASSERT_EQ(game::play_move(w, slide(game::Colour::red, 3)), game::MoveOutcome::played);
    EXPECT_TRUE(game::board_won(w));
    EXPECT_NE(game::board_key(w), moved);
}

// Against a wall just past its exit, a dragon may stop on the exit before its exit test
// sees it there; the move ends only once it has left, whatever the distance.
TEST(Solver, AMoveEndsWithTheDragonOutWhenItStopsOnItsExit) {
    for (int gap = 1; gap <= 14; ++gap) {
        std::string row = "###R" + std::string(static_cast<std::size_t>(gap - 1), '.') + "r#";
        row += std::string(20 - row.size() - 1, '.') + "#";
        test::Harness h = test::board({"####################", row, "####################"});
        ASSERT_EQ(game::play_move(h.world(), slide(game::Colour::red, 1)),
                  game::MoveOutcome::played)
            << gap;
        EXPECT_TRUE(game::board_won(h.world())) << gap;
    }
}

TEST(Solver, ARefusedMoveChangesNothing) {
    test::Harness h = test::board(two_moves);
    engine::World& w = h.world();
    EXPECT_TRUE(game::board_quiet(w));
    const game::StateKey start = game::board_key(w);
    for (const int wall_side : {2, 4}) { // left and up are walls
        EXPECT_EQ(game::play_move(w, slide(game::Colour::red, wall_side)),
                  game::MoveOutcome::refused);
    }
    EXPECT_EQ(game::play_move(w, slide(game::Colour::blue, 1)), game::MoveOutcome::refused);
    EXPECT_EQ(game::board_key(w), start);
    EXPECT_EQ(test::g(h).movesnumber, 0);
    EXPECT_EQ(game::candidate_moves(w).size(), 4u); // one dragon, four directions
}

// The search runs in worlds of its own: the start world's canvas and audio see nothing,
// though the moves searched squeak, splash and draw.
TEST(Solver, TheSearchLeavesTheStartWorldsDevicesAlone) {
    test::Harness h = test::board(stoppers);
    engine::FakeAudio audio;
    engine::RecordingCanvas canvas;
    h.world().set_audio(&audio);
    h.world().set_canvas(&canvas);
    const engine::WorldState before = h.world().snapshot();
    const game::SolveResult r = game::solve(h.world(), {});
    EXPECT_EQ(r.optimum, 7);
    EXPECT_TRUE(audio.log().empty());
    EXPECT_EQ(audio.ticks(), 0u);
    EXPECT_EQ(canvas.frames(), 0u);
    EXPECT_EQ(h.world().frame_number(), before.frame);
    h.world().set_audio(nullptr);
    h.world().set_canvas(nullptr);
}

// The search draws into the null canvas, which leaves the particle systems out; a world
// that draws everything plays the same solution frame for frame.
TEST(Solver, SolutionsPlayAlikeWhenEverythingIsDrawn) {
    test::Harness searched = test::board(stoppers);
    const game::SolveResult r = game::solve(searched.world(), {});
    ASSERT_EQ(r.optimum, 7);
    test::Harness headless = test::board(stoppers);
    test::Harness drawn = test::board(stoppers);
    engine::RecordingCanvas canvas;
    drawn.world().set_canvas(&canvas);
    for (const LevelMove& m : r.solution) {
        ASSERT_EQ(game::play_move(headless.world(), m), game::MoveOutcome::played);
        ASSERT_EQ(game::play_move(drawn.world(), m), game::MoveOutcome::played);
        EXPECT_EQ(game::board_key(drawn.world()), game::board_key(headless.world()));
        EXPECT_EQ(drawn.world().frame_number(), headless.world().frame_number());
    }
    EXPECT_TRUE(game::board_won(drawn.world()));
    drawn.world().set_canvas(nullptr);
}

} // namespace

namespace {

// Green takes its ink on the way, stops at the red chains, paints them green for free
// and breaks through to its exit: two moves.
game::LevelData paint_level() {
    return test::board_level(
        {
            "####################",
            "###G..2.c..g########",
            "####################",
        },
        8, 10, {{'c', "obj_chains_red"}});
}

TEST(Solver, APaintDropIsAFreeActionOfTheSolution) {
    const game::LevelData level = paint_level();
    test::Harness h = test::level_board(level);
    game::SolveOptions options;
    options.beyond = 3;
    const game::SolveResult r = game::solve(h.world(), options);
    ASSERT_EQ(r.optimum, 2);
    EXPECT_EQ(texts(r.solution),
              (std::vector<std::string>{"green right", "paint green 8 1", "green right"}));
    EXPECT_EQ(r.optimal_solutions, 1);
    EXPECT_EQ(r.second_best, 3); // back left after the first slide, then paint and go
    test::Harness replay = test::level_board(level);
    for (const LevelMove& m : r.solution) {
        ASSERT_EQ(game::play_move(replay.world(), m), game::MoveOutcome::played)
            << game::move_text(m);
    }
    EXPECT_TRUE(game::board_won(replay.world()));
    EXPECT_EQ(test::g(replay).movesnumber, 2);
    // Without the ink the chains hold for good.
    std::vector<LevelMove> paint_first{r.solution[1]};
    test::Harness dry = test::level_board(level);
    EXPECT_EQ(game::play_move(dry.world(), paint_first[0]), game::MoveOutcome::refused);
}

// The audit plays a solution as fast as the game allows. Here the paint must come
// before the slide it opens, which is no finding; a move the quiet board refuses is.
TEST(Solver, TheAuditFlagsOnlyMovesThatEndOtherwise) {
    test::Harness h = test::level_board(paint_level());
    const LevelMove paint{
        LevelMove::Kind::paint, game::colour_code(game::Colour::green), 0, 0, 8, 1};
    const LevelMove right = slide(game::Colour::green, 1);
    EXPECT_TRUE(game::audit_solution(h.world(), {right, paint, right}).empty());
    const auto found = game::audit_solution(h.world(), {right, right, paint, right});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].index, 1u);
    EXPECT_EQ(found[0].what, "refused on a quiet board");
}

// Each summon once, searched apart: the minotaur breaks the chains at once, the golem's
// wall and the salamander's red ink change nothing here.
TEST(Solver, EachSummonIsItsOwnSearch) {
    test::Harness h = test::level_board(paint_level());
    const std::pair<game::Summon, std::vector<std::string>> cases[] = {
        {game::Summon::none, {"green right", "paint green 8 1", "green right"}},
        {game::Summon::golem, {"green right", "paint green 8 1", "green right"}},
        {game::Summon::minotaur, {"minotaur 8 1", "green right"}},
        {game::Summon::salamander, {"green right", "paint green 8 1", "green right"}},
    };
    for (const auto& [summon, solution] : cases) {
        game::SolveOptions options;
        options.summon = summon;
        const game::SolveResult r = game::solve(h.world(), options);
        EXPECT_EQ(texts(r.solution), solution) << static_cast<int>(summon);
    }
    EXPECT_EQ(test::g(h).minotaur_summoned, 0); // the start is untouched
}

// A rune takes paint like any element, once however its type is looked up (the bare
// rune is the parent of the paired ones).
TEST(Solver, RunesAreOfferedPaintOnce) {
    game::LevelData level = test::board_level({
        "####################",
        "####################",
        "###.R...........3..#",
        "####################",
        "#############.######",
        "#############.######",
        "####################",
        "####################",
        "####################",
        "####################",
        "#######r############",
        "####################",
    });
    for (const auto& [type, col, row] :
         {std::tuple{"obj_tp_red_left", 8, 2}, std::tuple{"obj_tp_rune1_1", 8, 2},
          std::tuple{"obj_tp_red_bottom", 13, 5}, std::tuple{"obj_tp_rune1_2", 13, 5}}) {
        std::erase_if(level.placements, [&](const game::LevelPlacement& p) {
            return p.col == col && p.row == row && p.type == "obj_wall";
        });
        level.placements.push_back({type, col, row, 1, 64.0 * col, 64.0 * row});
    }
    test::Harness h = test::level_board(level);
    game::bottle_icon(h.world(), game::Colour::blue)->fill();
    std::vector<std::string> paints;
    for (const LevelMove& m : game::candidate_moves(h.world())) {
        if (m.kind == LevelMove::Kind::paint) {
            paints.push_back(game::move_text(m));
        }
    }
    EXPECT_EQ(paints, std::vector<std::string>{"paint blue 8 2"});
    const LevelMove paint{
        LevelMove::Kind::paint, game::colour_code(game::Colour::blue), 0, 0, 8, 2};
    ASSERT_EQ(game::play_move(h.world(), paint), game::MoveOutcome::played);
    const auto* rune = static_cast<const game::Rune*>(h.world().at_point(
        8 * 64 + 32, 2 * 64 + 32, h.world().types().require("obj_tp_rune_base")));
    ASSERT_NE(rune, nullptr);
    EXPECT_EQ(rune->colour(), game::Colour::blue);
}

} // namespace
