#include "game/solver/solver.hpp"

#include "engine/runtime/json.hpp"
#include "game/board/board_types.hpp"
#include "game/board/dragons.hpp"
#include "game/board/globals.hpp"
#include "game/bumpers/bumpers.hpp"
#include "game/elements/chains.hpp"
#include "game/elements/doors.hpp"
#include "game/elements/ink.hpp"
#include "game/elements/orbs.hpp"
#include "game/game.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <thread>
#include <unordered_set>

namespace game {

namespace {

const Dragon* dragon_of(const engine::World& w, Colour c) {
    return static_cast<const Dragon*>(w.first(board_types().dragon_of(c)));
}

// ---- What must be at rest before the board counts as quiet. Each element family that
// can move or change by itself after a move adds its test here.

bool dragons_at_rest(const engine::World& w) {
    if (globals(w).any_dragon_moving()) {
        return false;
    }
    for (const Colour c : dragon_colours) {
        const Dragon* d = dragon_of(w, c);
        if (d != nullptr && d->speed != 0) {
            return false;
        }
    }
    return true;
}

// A splash still to finish has a dragon left to count out.
bool no_exit_splash(const engine::World& w) {
    for (const Colour c : dragon_colours) {
        if (w.exists(board_types().splash[static_cast<std::size_t>(c)])) {
            return false;
        }
    }
    return true;
}

// A dragon that stopped on its own exit leaves in the next frame's exit test.
bool no_exit_pending(const engine::World& w) {
    for (const Colour c : dragon_colours) {
        const Dragon* d = dragon_of(w, c);
        const engine::Instance* exit = w.first(board_types().exit[static_cast<std::size_t>(c)]);
        if (d != nullptr && exit != nullptr && d->exitting == 0 && std::fabs(d->x - exit->x) < 10 &&
            std::fabs(d->y - exit->y) < 10) {
            return false;
        }
    }
    return true;
}

using QuietTest = bool (*)(const engine::World&);
constexpr std::array<QuietTest, 8> quiet_tests{dragons_at_rest, no_exit_pending, no_exit_splash,
                                               ink_at_rest,     bumpers_quiet,   doors_quiet,
                                               orbs_quiet,      chains_quiet};

// ---- The parts of the key. Each element family whose state can change during a
// level and matters to the moves that follow adds its part here.

void key_dragons(const engine::World& w, StateKey& key) {
    for (const Colour c : dragon_colours) {
        const Dragon* d = dragon_of(w, c);
        if (d == nullptr) {
            continue;
        }
        key.push_back(colour_code(c));
        key.push_back(d->exitting);
        // A parked dragon's spot is fixed; its tile on the board is what matters.
        key.push_back(d->exitting != 0 ? 0 : static_cast<std::int32_t>(std::lround(d->x)));
        key.push_back(d->exitting != 0 ? 0 : static_cast<std::int32_t>(std::lround(d->y)));
    }
}

void key_counter(const engine::World& w, StateKey& key) {
    key.push_back(w.counter());
}

using KeyPart = void (*)(const engine::World&, StateKey&);
constexpr std::array<KeyPart, 7> key_parts{key_dragons, key_counter, ink_key,   key_bumpers,
                                           key_doors,   key_orbs,    key_chains};

// ---- The player's actions. Each kind lists its candidates on a quiet board and plays
// one through pointer input; paints and summons will add kinds of their own.

void list_slides(const engine::World& w, std::vector<LevelMove>& out) {
    for (const Colour c : dragon_colours) {
        const Dragon* d = dragon_of(w, c);
        if (d == nullptr || d->exitting != 0) {
            continue;
        }
        for (int direction = 1; direction <= 4; ++direction) {
            out.push_back({LevelMove::Kind::slide, colour_code(c), direction, 0});
        }
    }
}

// Whether the game took the slide: the dragon winds up once its release is aimed.
bool play_slide(engine::World& w, const LevelMove& move) {
    const auto colour = static_cast<Colour>(move.colour);
    const Dragon* d = dragon_of(w, colour);
    if (d == nullptr || d->exitting != 0) {
        return false;
    }
    // Two tiles beyond the centre, as a player flicks it.
    static constexpr std::array<std::array<double, 2>, 4> beyond{
        {{128, 0}, {-128, 0}, {0, 128}, {0, -128}}};
    const auto& off = beyond[static_cast<std::size_t>(move.direction - 1)];
    const double cx = d->x + 32;
    const double cy = d->y + 32;
    engine::FrameInput press;
    press.press(cx, cy);
    w.frame(press);
    engine::FrameInput release;
    release.release(cx + off[0], cy + off[1]);
    w.frame(release);
    return globals(w).movement(colour) != 0;
}

struct ActionKind {
    void (*list)(const engine::World&, std::vector<LevelMove>&);
    LevelMove::Kind kind;
    bool (*play)(engine::World&, const LevelMove&);
};
constexpr std::array<ActionKind, 1> action_kinds{
    {{list_slides, LevelMove::Kind::slide, play_slide}}};

constexpr std::array<std::string_view, 4> direction_names{"right", "left", "down", "up"};

struct KeyHash {
    std::size_t operator()(const StateKey& k) const {
        std::uint64_t h = 0x9E3779B97F4A7C15ull ^ k.size();
        for (const std::int32_t v : k) {
            h ^= static_cast<std::uint32_t>(v);
            h *= 0xBF58476D1CE4E5B9ull;
            h ^= h >> 31;
        }
        return static_cast<std::size_t>(h);
    }
};

} // namespace

std::string move_text(const LevelMove& move) {
    std::string s(colour_name(static_cast<Colour>(move.colour)));
    s += ' ';
    s += direction_names[static_cast<std::size_t>(std::clamp(move.direction, 1, 4) - 1)];
    return s;
}

bool board_quiet(const engine::World& w) {
    return std::all_of(quiet_tests.begin(), quiet_tests.end(), [&](QuietTest t) { return t(w); });
}

bool board_won(const engine::World& w) {
    return w.counter() == 0;
}

StateKey board_key(const engine::World& w) {
    StateKey key;
    key.reserve(24);
    for (const KeyPart part : key_parts) {
        part(w, key);
    }
    return key;
}

std::vector<LevelMove> candidate_moves(const engine::World& w) {
    std::vector<LevelMove> moves;
    for (const ActionKind& k : action_kinds) {
        k.list(w, moves);
    }
    return moves;
}

MoveOutcome play_move(engine::World& w, const LevelMove& move, int max_frames) {
    const auto kind = std::find_if(action_kinds.begin(), action_kinds.end(),
                                   [&](const ActionKind& k) { return k.kind == move.kind; });
    if (kind == action_kinds.end() || !kind->play(w, move)) {
        return MoveOutcome::refused;
    }
    for (int f = 0; f < max_frames; ++f) {
        if (board_quiet(w)) {
            return MoveOutcome::played;
        }
        w.frame();
    }
    return board_quiet(w) ? MoveOutcome::played : MoveOutcome::unsettled;
}

namespace {

using Clock = std::chrono::steady_clock;

struct Node {
    std::uint32_t parent = 0;
    LevelMove move;
};

struct Open {
    std::uint32_t node = 0;
    engine::WorldState state;
};

struct Successor {
    LevelMove move;
    StateKey key;
    engine::WorldState state;
    bool won = false;
};

std::vector<LevelMove> path_to(const std::vector<Node>& nodes, std::uint32_t node) {
    std::vector<LevelMove> path;
    for (; node != 0; node = nodes[node].parent) {
        path.push_back(nodes[node].move);
    }
    std::reverse(path.begin(), path.end());
    return path;
}

} // namespace

SolveResult solve(const engine::World& start, const SolveOptions& options) {
    const Clock::time_point t0 = Clock::now();
    const auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - t0).count(); };
    SolveResult result;
    const unsigned threads =
        options.threads != 0 ? options.threads : std::max(1u, std::thread::hardware_concurrency());

    std::vector<std::unique_ptr<engine::World>> worlds;
    for (unsigned i = 0; i < threads; ++i) {
        worlds.push_back(make_world_with_rooms(start.rooms(), 1));
        worlds.back()->set_cosmetic_effects(false); // glints and trails never change a board
    }

    std::unordered_set<StateKey, KeyHash> visited;
    std::vector<Node> nodes(1);
    visited.insert(board_key(start));
    std::vector<Open> frontier;
    frontier.push_back({0, start.snapshot()});
    if (board_won(start)) {
        result.optimum = 0;
    }

    std::atomic<std::size_t> unsettled{0};
    for (int depth = 0; !result.optimum && !frontier.empty(); ++depth) {
        std::vector<std::vector<Successor>> found(frontier.size());
        std::atomic<std::size_t> next{0};
        std::atomic<bool> out_of_time{false};
        // Workers only read `visited` while they run; the merge below writes it.
        const auto work = [&](engine::World& w) {
            for (std::size_t i = next++; i < frontier.size(); i = next++) {
                if (options.max_seconds > 0 && elapsed() > options.max_seconds) {
                    out_of_time = true;
                    return;
                }
                w.restore(frontier[i].state);
                const std::vector<LevelMove> moves = candidate_moves(w);
                for (std::size_t k = 0; k < moves.size(); ++k) {
                    if (k != 0) {
                        w.restore(frontier[i].state);
                    }
                    const MoveOutcome o = play_move(w, moves[k], options.max_frames_per_move);
                    if (o == MoveOutcome::unsettled) {
                        ++unsettled;
                    }
                    if (o != MoveOutcome::played) {
                        continue;
                    }
                    StateKey key = board_key(w);
                    if (!visited.contains(key)) {
                        found[i].push_back({moves[k], std::move(key), w.snapshot(), board_won(w)});
                    }
                }
            }
        };
        const auto used = static_cast<unsigned>(
            std::min<std::size_t>(threads, std::max<std::size_t>(1, frontier.size())));
        if (used == 1) {
            work(*worlds[0]);
        } else {
            std::vector<std::thread> pool;
            for (unsigned t = 0; t < used; ++t) {
                pool.emplace_back(work, std::ref(*worlds[t]));
            }
            for (std::thread& t : pool) {
                t.join();
            }
        }
        if (out_of_time) {
            result.stopped = SolveResult::Stop::seconds;
            break;
        }
        // The merge keeps frontier order, so the search does not depend on the threads.
        std::vector<Open> next_frontier;
        for (std::size_t i = 0; i < found.size() && !result.optimum; ++i) {
            for (Successor& s : found[i]) {
                if (!visited.insert(std::move(s.key)).second) {
                    continue;
                }
                nodes.push_back({frontier[i].node, s.move});
                const auto node = static_cast<std::uint32_t>(nodes.size() - 1);
                if (s.won) {
                    result.optimum = depth + 1;
                    result.solution = path_to(nodes, node);
                    break;
                }
                if (options.max_states != 0 && visited.size() >= options.max_states) {
                    result.stopped = SolveResult::Stop::max_states;
                    break;
                }
                next_frontier.push_back({node, std::move(s.state)});
            }
            if (result.stopped != SolveResult::Stop::none) {
                break;
            }
        }
        if (result.stopped != SolveResult::Stop::none) {
            break;
        }
        frontier = std::move(next_frontier);
    }
    result.states = visited.size();
    result.unsettled = unsettled;
    result.seconds = elapsed();
    return result;
}

std::string solve_result_json(const SolveResult& r) {
    // The writer turns a number that is not finite into null.
    constexpr double null_value = std::numeric_limits<double>::quiet_NaN();
    engine::JsonWriter j;
    j.begin_object();
    j.key("optimum");
    if (r.optimum) {
        j.value(*r.optimum);
    } else {
        j.value(null_value);
    }
    j.key("solution").begin_array();
    for (const LevelMove& m : r.solution) {
        j.value(move_text(m));
    }
    j.end_array();
    j.field("states", static_cast<unsigned long long>(r.states));
    j.field("seconds", r.seconds);
    j.key("stopped");
    switch (r.stopped) {
    case SolveResult::Stop::none:
        j.value(null_value);
        break;
    case SolveResult::Stop::max_states:
        j.value("max-states");
        break;
    case SolveResult::Stop::seconds:
        j.value("seconds");
        break;
    }
    j.field("unsettled", static_cast<unsigned long long>(r.unsettled));
    j.end_object();
    return j.str();
}

} // namespace game
