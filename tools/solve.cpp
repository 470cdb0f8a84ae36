// dragonslide-solve LEVEL: the fewest moves that bring every dragon out, by a search
// through the real simulation.
#include "engine/runtime/json.hpp"
#include "game/board/globals.hpp"
#include "game/game.hpp"
#include "game/levels/rooms.hpp"
#include "game/solver/solver.hpp"

#include <charconv>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

// Reads the options, puts a world into the requested room, lets the board settle, then either
// audits the stored solution or hands the world to the solver and prints its result as text or
// JSON. Settling comes first because both the audit and the search start from that same world.
// Progress goes to standard error, so standard output carries only the result. Bad arguments exit
// with 2; a level that cannot be loaded or settled exits with 1, as does an audit with findings or
// with nothing to replay. A search exits with 0 even when it hits a bound or finds no solution.
void usage(std::ostream& out) {
    out << "usage: dragonslide-solve [--json] [--max-states N] [--seconds S] [--threads T] "
           "[--beyond N] [--summons] [--audit] LEVEL\n"
           "LEVEL is a room name of the game (cave_water_rb) or a path to a .level file.\n"
           "Prints the optimal move count, one optimal solution, the number of optimal\n"
           "solutions, the second-best, the states explored and the time; --json prints one\n"
           "JSON object on one line instead. --beyond N searches N moves past the optimum\n"
           "for the second-best (default 4). On a terminal the search reports its progress\n"
           "on standard error. --summons adds the optimum with each summon allowed once.\n"
           "--audit instead replays the level's stored solution with\n"
           "the earliest press the game takes and paint dropped mid-slide, and lists\n"
           "the moves that end otherwise than in the quiet-state search.\n";
}

// from_chars stops at the first character it cannot use and still reports success, so the end
// pointer must be checked too: "12x" parses as 12 but stops at the x and is refused. Empty text, a
// leading space or plus sign, and a value too large for T fail through the error code.
template <typename T> bool parse_number(std::string_view s, T& out) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc{} && r.ptr == s.data() + s.size();
}

// stod throws when the text holds no number or one out of range, and both cases become false here.
// `used` rejects trailing text, so "1.5" passes and "10s" does not; the comparison with 0 also
// turns away a NaN.
bool parse_seconds(const std::string& s, double& out) {
    try {
        std::size_t used = 0;
        out = std::stod(s, &used);
        return used == s.size() && out > 0;
    } catch (const std::exception&) {
        return false;
    }
}

// A world standing in the level's room, or null after saying why not; `solution` gets
// the level's stored solution.
std::unique_ptr<engine::World> level_world(const std::string& level,
                                           std::vector<game::LevelMove>& solution) {
    // A file in the current directory without the .level ending must be given as ./name, or it is
    // looked up as a room name.
    const bool is_path = level.find('/') != std::string::npos || level.ends_with(".level");
    if (!is_path) {
        for (const game::LevelData& l : game::definition().levels) {
            if (l.room == level) {
                solution = l.solution;
                return game::make_world(1, level);
            }
        }
        std::cerr << "dragonslide-solve: no level room named " << level << "\n";
        return nullptr;
    }
    const engine::TypeRegistry& types = game::game_types();
    // The loader gets a way to ask whether a name belongs to a registered type, so the type
    // registry has to be at hand before the file is read.
    const game::LevelResult r = game::load_level_file(
        level, [&](std::string_view name) { return types.find(name) != engine::no_type; });
    if (!r.level) {
        for (const game::LevelError& e : r.errors) {
            std::cerr << e.text() << "\n";
        }
        return nullptr;
    }
    solution = r.level->solution;
    // The file's room is the only one handed to this world, hence the start at index 0; a room of
    // the game is started by name above.
    auto world = game::make_world_with_rooms({game::level_room(*r.level)}, 1);
    world->start_room(0);
    return world;
}

// Plays the stored solution as fast as the game allows and says where it differs from
// the quiet-state search; exit status 1 when anything does.
int run_audit(const engine::World& world, const std::vector<game::LevelMove>& solution, bool json) {
    // Without this check an empty solution would have no moves to differ and could pass as a
    // success.
    if (solution.empty()) {
        std::cerr << "dragonslide-solve: the level has no stored solution to audit\n";
        return 1;
    }
    const std::vector<game::AuditFinding> found = game::audit_solution(world, solution);
    if (json) {
        engine::JsonWriter j;
        j.begin_object();
        j.field("moves", static_cast<unsigned long long>(solution.size()));
        j.key("findings").begin_array();
        for (const game::AuditFinding& f : found) {
            j.begin_object();
            j.field("index", static_cast<unsigned long long>(f.index));
            j.field("move", game::move_text(f.move));
            j.field("what", f.what);
            j.end_object();
        }
        j.end_array();
        j.end_object();
        std::cout << j.str() << "\n";
    } else {
        for (const game::AuditFinding& f : found) {
            // The index counts from 0 and people count from 1: a finding at index 0 prints as
            // "move 1", while the JSON above keeps the 0.
            std::cout << "move " << f.index + 1 << " (" << game::move_text(f.move)
                      << "): " << f.what << "\n";
        }
        std::cout << "audit: " << solution.size() << " actions, " << found.size()
                  << (found.size() == 1 ? " differs\n" : " differ\n");
    }
    return found.empty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    bool json = false;
    bool audit = false;
    bool summons = false;
    std::string level;
    game::SolveOptions options;
    options.beyond = 4;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that needs a value but comes last matches none of its branches, and since it
        // starts with a dash it ends in the usage text with status 2.
        const bool has_value = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            usage(std::cout);
            return 0;
        }
        if (arg == "--json") {
            json = true;
        } else if (arg == "--audit") {
            audit = true;
        } else if (arg == "--summons") {
            summons = true;
        } else if (arg == "--max-states" && has_value) {
            // The increment consumes the value, so the next pass does not take it for the level
            // name.
            if (!parse_number(argv[++i], options.max_states) || options.max_states == 0) {
                std::cerr << "dragonslide-solve: --max-states wants a positive number\n";
                return 2;
            }
        } else if (arg == "--seconds" && has_value) {
            if (!parse_seconds(argv[++i], options.max_seconds)) {
                std::cerr << "dragonslide-solve: --seconds wants a positive number\n";
                return 2;
            }
        } else if (arg == "--threads" && has_value) {
            if (!parse_number(argv[++i], options.threads) || options.threads == 0) {
                std::cerr << "dragonslide-solve: --threads wants a positive number\n";
                return 2;
            }
        } else if (arg == "--beyond" && has_value) {
            // Zero is accepted here, unlike in the other numeric options: it asks for no moves
            // past the optimum.
            if (!parse_number(argv[++i], options.beyond) || options.beyond < 0) {
                std::cerr << "dragonslide-solve: --beyond wants a number of moves\n";
                return 2;
            }
        } else if (!arg.starts_with("-") && level.empty()) {
            // Only one level is taken; a second plain argument finds `level` filled and falls
            // through to the usage text.
            level = arg;
        } else {
            usage(std::cerr);
            return 2;
        }
    }
    if (level.empty()) {
        usage(std::cerr);
        return 2;
    }
    std::vector<game::LevelMove> stored;
    const auto world = level_world(level, stored);
    if (!world) {
        return 1;
    }
    if (!game::settle_board(*world)) {
        std::cerr << "dragonslide-solve: the level does not start on a quiet board\n";
        return 1;
    }
    // The audit returns before the solver is called, so the search bounds, --beyond and --summons
    // have no effect on it.
    if (audit) {
        return run_audit(*world, stored, json);
    }
    // Standard error is tested, not standard output, so progress still shows when the result is
    // piped into a file, and a redirected error log stays free of carriage returns.
    const bool terminal = isatty(STDERR_FILENO) != 0;
    if (terminal) {
        options.progress = [](const game::SolveProgress& p) {
            const double rate = p.seconds > 0 ? static_cast<double>(p.states) / p.seconds : 0;
            // The carriage return rewrites the same line, and the trailing spaces cover what a
            // slightly longer previous line left behind.
            std::fprintf(stderr, "\rdepth %d, %zu states, %.0f states/s  ", p.depth, p.states,
                         rate);
        };
    }
    game::SolveResult r = game::solve(*world, options);
    if (summons) {
        // Each summon its own search, the optimum alone.
        game::SolveOptions once = options;
        // The copy keeps the other options, so the bounds apply to each call anew: with --seconds
        // 10, the main search and the three summon searches are each given 10 seconds.
        once.beyond = 0;
        for (const auto& [summon, name] : {std::pair{game::Summon::golem, "golem"},
                                           std::pair{game::Summon::minotaur, "minotaur"},
                                           std::pair{game::Summon::salamander, "salamander"}}) {
            once.summon = summon;
            // A negative counter marks the minotaur as unavailable in this level, and its search
            // is skipped.
            const bool unavailable =
                summon == game::Summon::minotaur && game::globals(*world).minotaur_summoned < 0;
            // An empty optimum is stored both for a skipped summon and for a search that returned
            // none, which is why the text output below names both possibilities together.
            r.with_summons.emplace_back(name, unavailable ? std::nullopt
                                                          : game::solve(*world, once).optimum);
        }
    }
    if (terminal) {
        // Clears the progress line only after the summon searches, because they inherit the
        // callback and draw on it too.
        std::fputs("\r\033[K", stderr);
    }
    if (json) {
        std::cout << game::solve_result_json(r) << "\n";
        return 0;
    }
    // The optimum and the solution are printed only when the search ended by itself; after a
    // bound, just the bound is named, followed by the statistics below.
    switch (r.stopped) {
    case game::SolveResult::Stop::max_states:
        std::cout << "stopped: the bound of " << options.max_states << " states was reached\n";
        break;
    case game::SolveResult::Stop::seconds:
        std::cout << "stopped: the bound of " << options.max_seconds << " seconds was reached\n";
        break;
    case game::SolveResult::Stop::none:
        if (r.optimum) {
            std::cout << "optimum: " << *r.optimum << " moves\n";
            for (const game::LevelMove& m : r.solution) {
                std::cout << game::move_text(m) << "\n";
            }
            std::cout << "optimal solutions: " << r.optimal_solutions << "\n";
            if (r.second_best) {
                std::cout << "second-best: " << *r.second_best << " moves\n";
            } else {
                std::cout << "second-best: none within " << options.beyond
                          << " moves of the optimum\n";
            }
        } else {
            std::cout << "no solution\n";
        }
        break;
    }
    // Stays empty without --summons, so nothing is printed then.
    for (const auto& [name, optimum] : r.with_summons) {
        std::cout << "with the " << name << ": ";
        if (optimum) {
            std::cout << *optimum << " moves\n";
        } else {
            std::cout << "no solution, or not available\n";
        }
    }
    std::cout << "states: " << r.states << "\n";
    if (r.unsettled != 0) {
        std::cout << "moves that never came to rest: " << r.unsettled << "\n";
    }
    char time[32];
    std::snprintf(time, sizeof time, "%.3f", r.seconds);
    std::cout << "time: " << time << " s\n";
    return 0;
}
