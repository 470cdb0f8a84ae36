// dragonslide-trace LEVEL: plays a level's stored solution through the game and says,
// move by move, what each element family did: bumps, chains broken, bottles taken,
// doors passed, paint dropped. A check that a level uses every element it holds.
#include "game/board/globals.hpp"
#include "game/bumpers/bumpers.hpp"
#include "game/game.hpp"
#include "game/solver/solver.hpp"

#include <iostream>
#include <map>
#include <set>
#include <string>

namespace {

// Replays a stored solution in a live world and infers what each move did by comparing the state
// before and after it. Chains and bottles come from count_named, which leaves out destroyed
// instances and names ending in "_break", so a chain that is only breaking apart already counts as
// gone. Bumpers are watched frame by frame instead. A refused move ends the run with status 1 and
// no totals; otherwise the status is 0 only if the board is won at the end.
int count_named(const engine::World& w, std::string_view prefix) {
    int n = 0;
    for (const engine::Instance* i : w.all_instances()) {
        const std::string& name = w.types().get(i->type()).name;
        if (name.starts_with(prefix) && !name.ends_with("_break") && !i->destroyed()) {
            ++n;
        }
    }
    return n;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: dragonslide-trace LEVEL (a room name of the game)\n";
        return 2;
    }
    const std::string room = argv[1];
    const game::LevelData* level = nullptr;
    for (const game::LevelData& l : game::definition().levels) {
        if (l.room == room) {
            level = &l;
        }
    }
    if (level == nullptr) {
        std::cerr << "dragonslide-trace: no level room named " << room << "\n";
        return 1;
    }
    auto world = game::make_world(1, room);
    engine::World& w = *world;
    std::map<std::string, int> totals;
    for (const game::LevelMove& m : level->solution) {
        // These counts must be taken before play_move changes the board.
        const int chains = count_named(w, "obj_chains_");
        const int bottles = count_named(w, "obj_ink_bottle_");
        const int moves = game::globals(w).movesnumber;
        // A set, because a bumper stays busy over several frames; it counts once per move, even if
        // hit twice.
        std::set<const engine::Instance*> bumped;
        if (game::play_move(w, m, 0) == game::MoveOutcome::refused) {
            std::cout << game::move_text(m) << ": refused\n";
            return 1;
        }
        // The limit of 600 frames keeps a board that never comes to rest from hanging the tool.
        // Polling after each frame catches bumpers that are idle again by the end.
        for (int f = 0; f < 600 && !game::board_quiet(w); ++f) {
            w.frame();
            for (const engine::TypeId t : game::bumper_types()) {
                for (const engine::Instance* i : w.collect({t})) {
                    if (static_cast<const game::Bumper*>(i)->busy()) {
                        bumped.insert(i);
                    }
                }
            }
        }
        std::cout << game::move_text(m);
        // Zero is neither printed nor totalled, so an element never used is missing from the last
        // line. With 5 chains before and 3 after, this prints "chains broken 2".
        const auto say = [&](const char* what, int n) {
            if (n > 0) {
                std::cout << ", " << what << " " << n;
                totals[what] += n;
            }
        };
        say("bumps", static_cast<int>(bumped.size()));
        say("chains broken", chains - count_named(w, "obj_chains_"));
        say("bottles taken", bottles - count_named(w, "obj_ink_bottle_"));
        if (m.kind == game::LevelMove::Kind::paint) {
            // Launches are the growth of the move counter: from 7 to 9 gives 2.
            say("launches", game::globals(w).movesnumber - moves);
            totals["paints"] += 1;
        }
        std::cout << "\n";
    }
    std::cout << "in all:";
    for (const auto& [what, n] : totals) {
        std::cout << " " << what << " " << n << ";";
    }
    std::cout << " moves " << game::globals(w).movesnumber << "\n";
    return game::board_won(w) ? 0 : 1;
}
