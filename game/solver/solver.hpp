#pragma once

// The level solver: a breadth-first search over quiet boards that steps the real
// simulation from savestates, one player action per edge.

#include "engine/runtime/world.hpp"
#include "game/levels/level_file.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game {

// "red right" and the like: how moves read in level files and in the solver's output.
std::string move_text(const LevelMove& move);

// True when nothing on the board is in motion or about to change by itself, so that
// the next player action is the only thing that can move it on.
bool board_quiet(const engine::World& w);

// Runs frames until the board is quiet, at most `max_frames`; a level start is not
// quiet yet while its teleport parts are turning into gates. Answers whether it is.
bool settle_board(engine::World& w, int max_frames = 60);

// Every dragon has left through its exit.
bool board_won(const engine::World& w);

// What decides the future of a quiet board, packed into numbers: never the frame
// count, timers or looks. Two boards with equal keys play on alike.
using StateKey = std::vector<std::int32_t>;
StateKey board_key(const engine::World& w);

// The summons, by their code in a summon action.
enum class Summon { none = 0, golem = 1, minotaur = 2, salamander = 3 };

// The actions a player could try on a quiet board, in a fixed order; `summon` adds that
// summon's actions while it is still unused.
std::vector<LevelMove> candidate_moves(const engine::World& w, Summon summon = Summon::none);

enum class MoveOutcome {
    played,    // the action was taken and the board is quiet again
    refused,   // the game did not take it (a blocked look-ahead, no such dragon)
    unsettled, // taken, but the board was not quiet within the frame bound
};

// Plays one action as a player does, on a quiet board, and runs until the board is
// quiet again: a slide is a press on the dragon's centre and, in the next frame, a
// release two tiles beyond it; a paint drop is a press on the HUD bottle and, in the
// next frame, a release over the element.
MoveOutcome play_move(engine::World& w, const LevelMove& move, int max_frames = 600);

// Where a paint move's drop is released: the middle of the element on its tile as a
// player points at it. False when nothing paintable stands there.
bool paint_drop_point(const engine::World& w, const LevelMove& move, double& x, double& y);

struct SolveProgress {
    int depth = 0; // the move count being searched
    std::size_t states = 0;
    double seconds = 0;
};

struct SolveOptions {
    std::size_t max_states = 0; // 0: unbounded
    double max_seconds = 0;     // 0: unbounded
    unsigned threads = 0;       // 0: one per core
    int max_frames_per_move = 600;
    // Move counts searched past the optimum, for the second-best; 0 stops at the optimum
    // (which is still counted whole).
    int beyond = 0;
    // A summon the search may use once (the stored rating never counts one).
    Summon summon = Summon::none;
    // Called from the searching thread after each wave of the search.
    std::function<void(const SolveProgress&)> progress;
};

struct SolveResult {
    enum class Stop { none, max_states, seconds };
    std::optional<int> optimum; // none when unsolvable or stopped by a bound
    std::vector<LevelMove> solution;
    // Optimal solutions told apart by their actions; paint drops that reach the same
    // board in another order count once.
    double optimal_solutions = 0;
    // The fewest moves of a solution that is not optimal: an optimal start, one move off
    // every optimal route that still brings the goal closer, an optimal finish. None when
    // there is none within `beyond` moves of the optimum.
    std::optional<int> second_best;
    std::size_t states = 0;    // distinct quiet boards found, the start included
    std::size_t unsettled = 0; // actions that never came to rest (no edge)
    double seconds = 0;
    Stop stopped = Stop::none;
    // Filled by a caller that also searched with each summon allowed once: the summon's
    // name and that optimum (none: unsolvable, not available, or stopped by a bound).
    std::vector<std::pair<std::string, std::optional<int>>> with_summons;
};

// Solves from a world standing in a level room on a quiet board. The world itself is
// not touched; the search runs in worlds of its own, headless. The solution reported
// is the same on every run, whatever the number of threads.
SolveResult solve(const engine::World& start, const SolveOptions& options = {});

// A move of a stored solution that plays out otherwise when played as fast as the game
// allows: pressed in the first frame that takes the press, not once all is quiet, and
// with the paint drops before a slide dropped while it runs.
struct AuditFinding {
    std::size_t index = 0; // of the move in the solution
    LevelMove move;
    std::string what;
};

// Replays the solution both ways from the start and lists every move whose board, once
// quiet, differs from the quiet-state search's.
std::vector<AuditFinding> audit_solution(const engine::World& start,
                                         const std::vector<LevelMove>& solution);

// One JSON object on one line: optimum, solution, optimal_solutions, second_best, states,
// seconds, stopped, unsettled.
std::string solve_result_json(const SolveResult& r);

} // namespace game
