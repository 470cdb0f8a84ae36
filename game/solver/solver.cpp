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
#include "game/elements/teleports.hpp"
#include "game/game.hpp"
#include "game/summons/effects.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <deque>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>
#include <tuple>
#include <unordered_map>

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
constexpr std::array<QuietTest, 9> quiet_tests{dragons_at_rest, no_exit_pending, no_exit_splash,
                                               ink_at_rest,     bumpers_quiet,   doors_quiet,
                                               orbs_quiet,      chains_quiet,    teleports_quiet};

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
constexpr std::array<KeyPart, 8> key_parts{key_dragons, key_counter, ink_key,    key_bumpers,
                                           key_doors,   key_orbs,    key_chains, key_teleports};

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

// ---- Paint drops. Only elements that a slide could reach next are offered: a paint
// elsewhere changes nothing that the next move sees, and can wait until it does.

struct PaintableType {
    engine::TypeId type;
    Colour colour; // a rune's colour is its own state instead
    bool rune = false;
};

Colour colour_of(const PaintableType& p, const engine::Instance& i) {
    return p.rune ? static_cast<const Rune&>(i).colour() : p.colour;
}

std::optional<Colour> colour_in(std::string_view rest) {
    for (const Colour c : all_colours) {
        const std::string_view n = colour_name(c);
        if (rest.starts_with(n) && (rest.size() == n.size() || rest[n.size()] == '_')) {
            return c;
        }
    }
    return std::nullopt;
}

// Every type a paint drop recolours, with its colour, found once per registry.
const std::vector<PaintableType>& paintable_types(const engine::TypeRegistry& types) {
    thread_local const engine::TypeRegistry* cached_for = nullptr;
    thread_local std::vector<PaintableType> cached;
    if (cached_for == &types) {
        return cached;
    }
    cached_for = &types;
    cached.clear();
    static constexpr std::array<std::string_view, 4> prefixes{"obj_chains_", "obj_door_",
                                                              "obj_bumper_", "obj_orb_"};
    for (std::size_t i = 0; i < types.size(); ++i) {
        const std::string_view name = types.get(static_cast<engine::TypeId>(i)).name;
        if (name.starts_with("obj_tp_rune")) {
            cached.push_back({static_cast<engine::TypeId>(i), Colour::grey, true});
        }
        for (const std::string_view p : prefixes) {
            if (name.starts_with(p) && !name.ends_with("_break")) {
                if (const auto c = colour_in(name.substr(p.size()))) {
                    cached.push_back({static_cast<engine::TypeId>(i), *c});
                }
            }
        }
    }
    return cached;
}

// The tiles a slide could touch from here: straight lines from every dragon up to the
// walls, again from every bumper such a line crosses (it may turn the dragon).
std::vector<bool> reachable_tiles(const engine::World& w, int cols, int rows) {
    const auto at = [&](int c, int r) { return static_cast<std::size_t>(r * cols + c); };
    std::vector<bool> wall(static_cast<std::size_t>(cols * rows), false);
    std::vector<bool> turner(wall.size(), false);
    const auto tile_of = [&](const engine::Instance& i) {
        return std::pair{static_cast<int>(std::floor(i.x / 64)),
                         static_cast<int>(std::floor(i.y / 64))};
    };
    const auto inside = [&](int c, int r) { return c >= 0 && r >= 0 && c < cols && r < rows; };
    const engine::TypeRegistry& types = w.types();
    std::vector<engine::TypeId> walls;
    for (const char* n : {"obj_wall", "obj_deny"}) {
        if (const engine::TypeId t = types.find(n); t != engine::no_type) {
            walls.push_back(t);
        }
    }
    for (const engine::Instance* i : w.collect(engine::Types(walls))) {
        if (const auto [c, r] = tile_of(*i); inside(c, r)) {
            wall[at(c, r)] = true;
        }
    }
    for (const PaintableType& p : paintable_types(types)) {
        if (!types.get(p.type).name.starts_with("obj_bumper_")) {
            continue;
        }
        for (const engine::Instance* i : w.collect({p.type})) {
            // A top bumper stands on the tile below the one it turns dragons on, a side
            // bumper on a wall may turn them on the tile to its left.
            const auto [c, r] = tile_of(*i);
            for (const auto& [dc, dr] : {std::pair{0, 0}, {0, -1}, {-1, 0}}) {
                if (inside(c + dc, r + dr)) {
                    turner[at(c + dc, r + dr)] = true;
                }
            }
        }
    }
    std::vector<bool> reached(wall.size(), false);
    std::vector<bool> seeded(wall.size(), false);
    std::vector<std::pair<int, int>> seeds;
    for (const Colour c : dragon_colours) {
        const Dragon* d = dragon_of(w, c);
        if (d != nullptr && d->exitting == 0) {
            if (const auto [dc, dr] = tile_of(*d); inside(dc, dr)) {
                seeds.emplace_back(dc, dr);
                seeded[at(dc, dr)] = true;
            }
        }
    }
    static constexpr std::array<std::pair<int, int>, 4> steps{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
    while (!seeds.empty()) {
        const auto [sc, sr] = seeds.back();
        seeds.pop_back();
        reached[at(sc, sr)] = true;
        for (const auto& [dc, dr] : steps) {
            for (int c = sc + dc, r = sr + dr; inside(c, r); c += dc, r += dr) {
                reached[at(c, r)] = true;
                if (wall[at(c, r)]) {
                    break;
                }
                if (turner[at(c, r)] && !seeded[at(c, r)]) {
                    seeded[at(c, r)] = true;
                    seeds.emplace_back(c, r);
                }
            }
        }
    }
    return reached;
}

void list_paints(const engine::World& w, std::vector<LevelMove>& out) {
    const Globals& g = globals(w);
    const std::array<int, 4> held{g.red_ink, g.green_ink, g.blue_ink, g.yellow_ink};
    std::vector<Colour> inks;
    for (const Colour c : dragon_colours) {
        if (held[static_cast<std::size_t>(colour_code(c) - 1)] == 1) {
            inks.push_back(c);
        }
    }
    if (inks.empty()) {
        return;
    }
    const int cols = (w.room_width() + 63) / 64;
    const int rows = (w.room_height() + 63) / 64;
    const std::vector<bool> reached = reachable_tiles(w, cols, rows);
    const auto near_reach = [&](int c, int r) {
        for (const auto& [dc, dr] : {std::pair{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int cc = c + dc;
            const int rr = r + dr;
            if (cc >= 0 && rr >= 0 && cc < cols && rr < rows &&
                reached[static_cast<std::size_t>(rr * cols + cc)]) {
                return true;
            }
        }
        return false;
    };
    for (const PaintableType& p : paintable_types(w.types())) {
        for (const engine::Instance* i : w.collect({p.type})) {
            const int c = static_cast<int>(std::floor(i->x / 64));
            const int r = static_cast<int>(std::floor(i->y / 64));
            // A parent type (the bare rune) also lists its children's instances.
            if (i->type() != p.type || !near_reach(c, r)) {
                continue;
            }
            for (const Colour ink : inks) {
                if (ink != colour_of(p, *i)) {
                    out.push_back({LevelMove::Kind::paint, colour_code(ink), 0, 0, c, r});
                }
            }
        }
    }
    // One order for every run: by tile, then paint.
    const auto first_paint = std::find_if(out.begin(), out.end(), [](const LevelMove& m) {
        return m.kind == LevelMove::Kind::paint;
    });
    std::sort(first_paint, out.end(), [](const LevelMove& a, const LevelMove& b) {
        return std::tie(a.row, a.col, a.colour) < std::tie(b.row, b.col, b.colour);
    });
}

// The paintable element standing on a tile, if any.
const engine::Instance* paintable_on(const engine::World& w, int col, int row) {
    for (const PaintableType& p : paintable_types(w.types())) {
        for (const engine::Instance* i : w.collect({p.type})) {
            if (static_cast<int>(std::floor(i->x / 64)) == col &&
                static_cast<int>(std::floor(i->y / 64)) == row) {
                return i;
            }
        }
    }
    return nullptr;
}

// Whether the element took the paint: its recolour is on its way.
bool play_paint(engine::World& w, const LevelMove& move) {
    const auto paint = static_cast<Colour>(move.colour);
    const BottleIcon* icon = bottle_icon(w, paint);
    double tx = 0;
    double ty = 0;
    if (icon == nullptr || !paint_drop_point(w, move, tx, ty) || globals(w).ink(paint) != 1) {
        return false;
    }
    const StateKey before = board_key(w);
    engine::FrameInput press;
    press.press(icon->x + 32, icon->y + 32);
    w.frame(press);
    engine::FrameInput release;
    release.release(tx, ty);
    w.frame(release);
    // The recolour lands a few frames later; a refused drop never changes the board.
    for (int f = 0; f <= PaintDrop::delay + 1; ++f) {
        w.frame();
    }
    return board_key(w) != before;
}

// ---- Summons, each once. The golem only where a slide could meet its wall, the
// minotaur on any chain.

void list_summon(const engine::World& w, Summon summon, std::vector<LevelMove>& out) {
    const Globals& g = globals(w);
    const auto code = static_cast<int>(summon);
    switch (summon) {
    case Summon::none:
        return;
    case Summon::golem: {
        if (g.golem_summoned != 0) {
            return;
        }
        const int cols = (w.room_width() + 63) / 64;
        const int rows = (w.room_height() + 63) / 64;
        const std::vector<bool> reached = reachable_tiles(w, cols, rows);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                if (reached[static_cast<std::size_t>(r * cols + c)] &&
                    golem_cell_allowed(w, 64.0 * c + 32, 64.0 * r + 32)) {
                    out.push_back({LevelMove::Kind::summon, code, 0, 0, c, r});
                }
            }
        }
        return;
    }
    case Summon::minotaur:
        if (g.minotaur_summoned != 0) {
            return; // used, or no chains in the level
        }
        {
            std::vector<LevelMove> chains;
            for (const PaintableType& p : paintable_types(w.types())) {
                if (!w.types().get(p.type).name.starts_with("obj_chains_")) {
                    continue;
                }
                for (const engine::Instance* i : w.collect({p.type})) {
                    chains.push_back({LevelMove::Kind::summon, code, 0, 0,
                                      static_cast<int>(std::floor(i->x / 64)),
                                      static_cast<int>(std::floor(i->y / 64))});
                }
            }
            std::sort(chains.begin(), chains.end(), [](const LevelMove& a, const LevelMove& b) {
                return std::tie(a.row, a.col) < std::tie(b.row, b.col);
            });
            out.insert(out.end(), chains.begin(), chains.end());
        }
        return;
    case Summon::salamander:
        if (g.salamander_summoned == 0) {
            out.push_back({LevelMove::Kind::summon, code, 0, 0, 0, 0});
        }
        return;
    }
}

bool play_summon(engine::World& w, const LevelMove& move) {
    const double px = 64.0 * move.col + 32;
    const double py = 64.0 * move.row + 32;
    switch (static_cast<Summon>(move.colour)) {
    case Summon::golem:
        return place_golem(w, px, py, false);
    case Summon::minotaur:
        return strike_minotaur(w, px, py, false);
    case Summon::salamander:
        salamander_grant(w);
        return true;
    case Summon::none:
        break;
    }
    return false;
}

struct ActionKind {
    void (*list)(const engine::World&, std::vector<LevelMove>&);
    LevelMove::Kind kind;
    bool (*play)(engine::World&, const LevelMove&);
};
void list_no_summon(const engine::World&, std::vector<LevelMove>&) {}

// Summons are listed apart: only a search that allows one asks for them.
constexpr std::array<ActionKind, 3> action_kinds{
    {{list_slides, LevelMove::Kind::slide, play_slide},
     {list_paints, LevelMove::Kind::paint, play_paint},
     {list_no_summon, LevelMove::Kind::summon, play_summon}}};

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
    // Appended piece by piece: GCC 12 at -O3 warns falsely on `" " + std::to_string(n)`.
    const auto append_tile = [&move](std::string& t) {
        t += ' ';
        t += std::to_string(move.col);
        t += ' ';
        t += std::to_string(move.row);
    };
    if (move.kind == LevelMove::Kind::paint) {
        std::string t = "paint ";
        t += s;
        append_tile(t);
        return t;
    }
    if (move.kind == LevelMove::Kind::summon) {
        static constexpr std::array<std::string_view, 3> names{"golem", "minotaur", "salamander"};
        std::string t(names[static_cast<std::size_t>(std::clamp(move.colour, 1, 3) - 1)]);
        if (static_cast<Summon>(move.colour) != Summon::salamander) {
            append_tile(t);
        }
        return t;
    }
    s += ' ';
    s += direction_names[static_cast<std::size_t>(std::clamp(move.direction, 1, 4) - 1)];
    return s;
}

bool paint_drop_point(const engine::World& w, const LevelMove& move, double& x, double& y) {
    const engine::Instance* target = paintable_on(w, move.col, move.row);
    if (target == nullptr) {
        return false;
    }
    const engine::MaskRect& m = target->pointer_box(); // where a player points at it
    x = target->x + (m.left + m.right + 1) / 2.0;
    y = target->y + (m.top + m.bottom + 1) / 2.0;
    return true;
}

bool board_quiet(const engine::World& w) {
    return std::all_of(quiet_tests.begin(), quiet_tests.end(), [&](QuietTest t) { return t(w); });
}

bool settle_board(engine::World& w, int max_frames) {
    for (int f = 0; f < max_frames && !board_quiet(w); ++f) {
        w.frame();
    }
    return board_quiet(w);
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

std::vector<LevelMove> candidate_moves(const engine::World& w, Summon summon) {
    std::vector<LevelMove> moves;
    for (const ActionKind& k : action_kinds) {
        k.list(w, moves);
    }
    list_summon(w, summon, moves);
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

// An action between two quiet boards, and what it cost in moves (a paint is free, a
// launch counts one).
struct Edge {
    std::uint32_t from = 0;
    std::uint32_t to = 0;
    LevelMove move;
    int cost = 1;
};

struct Successor {
    LevelMove move;
    int cost = 1;
    StateKey key;
    engine::WorldState state;
    bool won = false;
};

constexpr int unreached = std::numeric_limits<int>::max();

// What the search keeps of every board: its move count from the start, where it was
// first reached from, and the savestate while it waits to be expanded.
struct Board {
    int dist = unreached;
    std::uint32_t parent = 0;
    LevelMove move;
    bool won = false;
    std::optional<engine::WorldState> state;
};

class Search {
public:
    Search(const engine::World& start, const SolveOptions& options)
        : options_(options), t0_(Clock::now()) {
        threads_ = options.threads != 0 ? options.threads
                                        : std::max(1u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < threads_; ++i) {
            worlds_.push_back(make_world_with_rooms(start.rooms(), 1));
            worlds_.back()->set_cosmetic_effects(false); // glints and trails never change a board
        }
        boards_.push_back({});
        boards_[0].dist = 0;
        boards_[0].won = board_won(start);
        boards_[0].state = start.snapshot();
        index_.emplace(board_key(start), 0);
    }

    SolveResult run() {
        SolveResult result;
        std::vector<std::uint32_t> layer{0};
        std::vector<std::uint32_t> next_layer;
        for (int depth = 0; !layer.empty(); ++depth) {
            // Every optimal solution ends in a move from the layer before the optimum.
            if (optimum_ && depth >= *optimum_ + options_.beyond) {
                break;
            }
            // A layer grows while free paints reach new boards at its move count.
            std::vector<std::uint32_t> wave = std::move(layer);
            while (!wave.empty() && stopped_ == SolveResult::Stop::none) {
                std::vector<std::uint32_t> free_wave;
                expand(wave, depth, free_wave, next_layer);
                wave = std::move(free_wave);
                report(depth);
            }
            if (stopped_ != SolveResult::Stop::none) {
                break;
            }
            layer.clear();
            for (const std::uint32_t b : next_layer) {
                // Reached again for free at a smaller count: expanded there already.
                if (boards_[b].dist == depth + 1 && boards_[b].state) {
                    layer.push_back(b);
                }
            }
            next_layer.clear();
        }
        result.stopped = stopped_;
        if (stopped_ == SolveResult::Stop::none && optimum_) {
            result.optimum = optimum_;
            result.solution = path_to(best_won_);
            summarise(result);
        }
        result.states = boards_.size();
        result.unsettled = unsettled_;
        result.seconds = elapsed();
        return result;
    }

private:
    double elapsed() const { return std::chrono::duration<double>(Clock::now() - t0_).count(); }

    void report(int depth) const {
        if (options_.progress) {
            options_.progress({depth, boards_.size(), elapsed()});
        }
    }

    // Plays every action from every board of the wave, in parallel, then merges in wave
    // order, so the search does not depend on the threads.
    void expand(const std::vector<std::uint32_t>& wave, int depth,
                std::vector<std::uint32_t>& free_wave, std::vector<std::uint32_t>& next_layer) {
        std::vector<std::vector<Successor>> found(wave.size());
        std::atomic<std::size_t> next{0};
        std::atomic<bool> out_of_time{false};
        std::atomic<std::size_t> unsettled{0};
        // Workers only read the boards while they run; the merge below writes them.
        const auto work = [&](engine::World& w) {
            for (std::size_t i = next++; i < wave.size(); i = next++) {
                if (options_.max_seconds > 0 && elapsed() > options_.max_seconds) {
                    out_of_time = true;
                    return;
                }
                const engine::WorldState& from = *boards_[wave[i]].state;
                w.restore(from);
                const std::vector<LevelMove> moves = candidate_moves(w, options_.summon);
                for (std::size_t k = 0; k < moves.size(); ++k) {
                    if (k != 0) {
                        w.restore(from);
                    }
                    const int before = globals(w).movesnumber;
                    const MoveOutcome o = play_move(w, moves[k], options_.max_frames_per_move);
                    if (o == MoveOutcome::unsettled) {
                        ++unsettled;
                    }
                    if (o != MoveOutcome::played) {
                        continue;
                    }
                    Successor s{
                        moves[k], globals(w).movesnumber - before, board_key(w), {}, board_won(w)};
                    if (!index_.contains(s.key)) {
                        s.state = snapshot_of(w);
                    }
                    found[i].push_back(std::move(s));
                }
            }
        };
        const auto used = static_cast<unsigned>(
            std::min<std::size_t>(threads_, std::max<std::size_t>(1, wave.size())));
        if (used == 1) {
            work(*worlds_[0]);
        } else {
            std::vector<std::thread> pool;
            for (unsigned t = 0; t < used; ++t) {
                pool.emplace_back(work, std::ref(*worlds_[t]));
            }
            for (std::thread& t : pool) {
                t.join();
            }
        }
        unsettled_ += unsettled;
        if (out_of_time) {
            stopped_ = SolveResult::Stop::seconds;
            return;
        }
        for (std::size_t i = 0; i < wave.size(); ++i) {
            const std::uint32_t from = wave[i];
            // Expanded: its savestate is no longer needed.
            if (boards_[from].state) {
                give_back(std::move(*boards_[from].state));
                boards_[from].state.reset();
            }
            for (Successor& s : found[i]) {
                const int dist = depth + s.cost;
                auto [it, fresh] = index_.try_emplace(std::move(s.key), 0);
                if (fresh) {
                    if (options_.max_states != 0 && boards_.size() >= options_.max_states) {
                        index_.erase(it);
                        stopped_ = SolveResult::Stop::max_states;
                        return;
                    }
                    it->second = static_cast<std::uint32_t>(boards_.size());
                    boards_.push_back({});
                    Board& b = boards_.back();
                    b.won = s.won;
                    if (!s.won) {
                        b.state = std::move(s.state);
                        s.state = {};
                    }
                }
                give_back(std::move(s.state)); // a board reached before, or a won one
                const std::uint32_t to = it->second;
                edges_.push_back({from, to, s.move, s.cost});
                Board& b = boards_[to];
                if (dist >= b.dist) {
                    continue;
                }
                b.dist = dist;
                b.parent = from;
                b.move = s.move;
                if (b.won) {
                    if (!optimum_ || dist < *optimum_) {
                        optimum_ = dist;
                        best_won_ = to;
                    }
                    continue;
                }
                (s.cost == 0 ? free_wave : next_layer).push_back(to);
            }
        }
    }

    // A savestate of the world, written over a spare one where there is one: assigning
    // reuses its instances instead of allocating every one again.
    engine::WorldState snapshot_of(const engine::World& w) {
        std::unique_lock lock(spare_mutex_);
        if (spare_.empty()) {
            lock.unlock();
            return w.snapshot();
        }
        engine::WorldState s = std::move(spare_.back());
        spare_.pop_back();
        lock.unlock();
        s = w.state();
        return s;
    }

    void give_back(engine::WorldState&& s) {
        constexpr std::size_t most_spares = 1024;
        const std::lock_guard lock(spare_mutex_);
        if (!s.instances.items.empty() && spare_.size() < most_spares) {
            spare_.push_back(std::move(s));
        }
    }

    std::vector<LevelMove> path_to(std::uint32_t b) const {
        std::vector<LevelMove> path;
        for (; b != 0; b = boards_[b].parent) {
            path.push_back(boards_[b].move);
        }
        std::reverse(path.begin(), path.end());
        return path;
    }

    // Counts the optimal solutions and finds the second-best over the boards searched.
    void summarise(SolveResult& result) const {
        const std::size_t n = boards_.size();
        // Moves to the goal, backwards from every won board (a 0-1 search again).
        std::vector<std::vector<const Edge*>> into(n);
        for (const Edge& e : edges_) {
            into[e.to].push_back(&e);
        }
        std::vector<int> to_goal(n, unreached);
        std::deque<std::uint32_t> queue;
        for (std::uint32_t b = 0; b < n; ++b) {
            if (boards_[b].won) {
                to_goal[b] = 0;
                queue.push_back(b);
            }
        }
        while (!queue.empty()) {
            const std::uint32_t b = queue.front();
            queue.pop_front();
            for (const Edge* e : into[b]) {
                const int d = to_goal[b] + e->cost;
                if (d < to_goal[e->from]) {
                    to_goal[e->from] = d;
                    if (e->cost == 0) {
                        queue.push_front(e->from);
                    } else {
                        queue.push_back(e->from);
                    }
                }
            }
        }
        // Paths along tight edges, boards in the order of their count; a free edge
        // counts only towards a board found after its start, so paint cycles add nothing.
        std::vector<std::uint32_t> order(n);
        for (std::uint32_t b = 0; b < n; ++b) {
            order[b] = b;
        }
        std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
            return boards_[a].dist < boards_[b].dist;
        });
        std::vector<std::vector<const Edge*>> out(n);
        for (const Edge& e : edges_) {
            out[e.from].push_back(&e);
        }
        std::vector<double> paths(n, 0);
        paths[0] = 1;
        const int opt = *optimum_;
        std::optional<int> second;
        for (const std::uint32_t b : order) {
            for (const Edge* e : out[b]) {
                const Board& to = boards_[e->to];
                const bool tight = boards_[b].dist + e->cost == to.dist && to.dist <= opt &&
                                   (e->cost == 1 || e->from < e->to);
                if (tight) {
                    paths[e->to] += paths[b];
                }
                if (to_goal[e->to] < to_goal[b]) {
                    const int via = boards_[b].dist + e->cost + to_goal[e->to];
                    if (via > opt && (!second || via < *second)) {
                        second = via;
                    }
                }
            }
        }
        for (std::uint32_t b = 0; b < n; ++b) {
            if (boards_[b].won && boards_[b].dist == opt) {
                result.optimal_solutions += paths[b];
            }
        }
        result.second_best = second;
    }

    const SolveOptions& options_;
    Clock::time_point t0_;
    unsigned threads_ = 1;
    std::vector<std::unique_ptr<engine::World>> worlds_;
    std::vector<Board> boards_;
    std::unordered_map<StateKey, std::uint32_t, KeyHash> index_;
    std::vector<Edge> edges_;
    std::vector<engine::WorldState> spare_; // of boards expanded or found twice
    std::mutex spare_mutex_;
    std::optional<int> optimum_;
    std::uint32_t best_won_ = 0;
    std::size_t unsettled_ = 0;
    SolveResult::Stop stopped_ = SolveResult::Stop::none;
};

} // namespace

SolveResult solve(const engine::World& start, const SolveOptions& options) {
    if (board_won(start)) {
        SolveResult r;
        r.optimum = 0;
        r.optimal_solutions = 1;
        r.states = 1;
        return r;
    }
    return Search(start, options).run();
}

namespace {

// Runs until the board is quiet, as a move's end; false when it never is.
bool settle(engine::World& w, int max_frames = 600) {
    for (int f = 0; f < max_frames && !board_quiet(w); ++f) {
        w.frame();
    }
    return board_quiet(w);
}

// Plays a slide in the first frame whose press the game takes. The press is tried on a
// copy of the board each frame, so a refused one leaves no trace.
bool play_slide_early(engine::World& w, const LevelMove& move, int max_frames = 600) {
    for (int f = 0; f < max_frames; ++f) {
        const engine::WorldState before = w.snapshot();
        if (play_slide(w, move)) {
            return true;
        }
        w.restore(before);
        w.frame();
    }
    return false;
}

} // namespace

std::vector<AuditFinding> audit_solution(const engine::World& start,
                                         const std::vector<LevelMove>& solution) {
    std::vector<AuditFinding> findings;
    auto quiet = make_world_with_rooms(start.rooms(), 1);
    auto eager = make_world_with_rooms(start.rooms(), 1);
    quiet->restore(start.snapshot());
    eager->restore(start.snapshot());
    // Paint drops waiting for the slide they precede; a launch cannot wait (it needs
    // every dragon still) and is played where it stands.
    std::vector<LevelMove> held;
    for (std::size_t i = 0; i < solution.size(); ++i) {
        const LevelMove& m = solution[i];
        const int before = globals(*quiet).movesnumber;
        if (play_move(*quiet, m) != MoveOutcome::played) {
            findings.push_back({i, m, "refused on a quiet board"});
            return findings;
        }
        if (m.kind == LevelMove::Kind::paint) {
            if (globals(*quiet).movesnumber == before) {
                held.push_back(m);
                continue;
            }
            for (const LevelMove& p : held) {
                play_move(*eager, p);
            }
            held.clear();
            play_move(*eager, m);
        } else {
            const engine::WorldState before_slide = eager->snapshot();
            if (!held.empty() && !play_slide_early(*eager, m, 60)) {
                // The paint opens the way itself: it must come first.
                eager->restore(before_slide);
                for (const LevelMove& p : held) {
                    play_move(*eager, p);
                }
                held.clear();
            } else if (!held.empty()) {
                eager->restore(before_slide);
            }
            if (!play_slide_early(*eager, m)) {
                findings.push_back({i, m, "no press was taken"});
                return findings;
            }
            // Past the wind-up, the dragon under way.
            for (int f = 0; f < 6; ++f) {
                eager->frame();
            }
            for (const LevelMove& p : held) {
                const auto paint = static_cast<Colour>(p.colour);
                const BottleIcon* icon = bottle_icon(*eager, paint);
                const engine::Instance* target = paintable_on(*eager, p.col, p.row);
                if (icon == nullptr || target == nullptr) {
                    findings.push_back({i, p, "nothing to paint mid-slide"});
                    continue;
                }
                const engine::MaskRect& r = target->mask();
                engine::FrameInput press;
                press.press(icon->x + 32, icon->y + 32);
                eager->frame(press);
                engine::FrameInput release;
                release.release(target->x + (r.left + r.right + 1) / 2.0,
                                target->y + (r.top + r.bottom + 1) / 2.0);
                eager->frame(release);
            }
            held.clear();
        }
        if (!settle(*eager)) {
            findings.push_back({i, m, "never came to rest"});
            return findings;
        }
        if (board_key(*eager) != board_key(*quiet)) {
            findings.push_back({i, m, "ends on another board"});
            // Carry on from the quiet search's board, to judge the next moves alone.
            eager->restore(quiet->snapshot());
        }
    }
    return findings;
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
    j.field("optimal_solutions", r.optimal_solutions);
    j.key("second_best");
    if (r.second_best) {
        j.value(*r.second_best);
    } else {
        j.value(null_value);
    }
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
    if (!r.with_summons.empty()) {
        j.key("summons").begin_object();
        for (const auto& [name, optimum] : r.with_summons) {
            j.key(name);
            if (optimum) {
                j.value(*optimum);
            } else {
                j.value(null_value);
            }
        }
        j.end_object();
    }
    j.end_object();
    return j.str();
}

} // namespace game
