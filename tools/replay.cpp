// dragonslide-replay SCENARIO: runs a scenario headless and prints a JSON line per dump.
#include "game/scenario.hpp"

#include <fstream>
#include <iostream>
#include <sstream>

int main(int argc, char** argv) {
    if (argc != 2 || std::string(argv[1]) == "--help") {
        std::cerr << "usage: dragonslide-replay SCENARIO\n"
                     "Runs the scenario headless and prints one JSON object per 'dump'.\n"
                     "Commands, one a line ('#' starts a comment):\n"
                     "  seed N | room NAME | level PATH | move X Y | press X Y | release X Y\n"
                     "  key down|up KEY | frames N | dump\n"
                     "'level PATH' plays a level file (relative to the scenario's folder) in\n"
                     "place of the game's level of its number; a file with errors stops the\n"
                     "run before anything runs.\n";
        // With two arguments only --help gets here, which is a success; a wrong number of
        // arguments answers 2.
        return argc == 2 ? 0 : 2;
    }
    const std::string file = argv[1];
    std::ifstream in(file);
    if (!in) {
        std::cerr << "dragonslide-replay: cannot read " << file << "\n";
        return 1;
    }
    std::stringstream text;
    // The whole file is copied in one go. An empty file leaves text empty, and the parser is then
    // given an empty string.
    text << in.rdbuf();
    std::vector<game::ScenarioError> errors;
    const auto commands = game::parse_scenario(text.str(), file, errors);
    // Every parse error is printed before giving up, and no command has run by then.
    for (const auto& e : errors) {
        std::cerr << e.message << "\n";
    }
    if (!errors.empty()) {
        return 1;
    }
    // The path goes along with the commands because level paths are relative to its folder.
    return game::run_scenario(commands, file, std::cout, std::cerr) ? 0 : 1;
}
