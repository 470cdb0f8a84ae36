#pragma once

#include "engine/runtime/world.hpp"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace game {

// One parsed scenario command.
struct ScenarioCommand {
    enum class Kind { seed, room, level, move, press, release, key_down, key_up, frames, dump };
    Kind kind;
    int line = 0;
    double x = 0;
    double y = 0;
    long long number = 0;
    engine::Key key = 0;
    std::string text;
};

struct ScenarioError {
    std::string message; // "FILE:LINE: problem"
};

// Parses a scenario: one command a line, '#' starts a comment.
std::vector<ScenarioCommand> parse_scenario(const std::string& text, const std::string& file,
                                            std::vector<ScenarioError>& errors);

// The key a scenario names: a letter, a digit, backspace, escape, shift or ctrl.
std::optional<engine::Key> key_by_name(const std::string& name);

// Runs the commands headless and writes one JSON line per dump. Returns false and
// writes a message to `err` when a command cannot run (an unknown room, say). Every
// `level PATH` (relative to the scenario's folder) is loaded first: it then plays in
// place of the game's level of its number. A file with errors stops the run before
// its first command, with the loader's FILE:LINE:COLUMN messages.
bool run_scenario(const std::vector<ScenarioCommand>& commands, const std::string& file,
                  std::ostream& out, std::ostream& err);

} // namespace game
