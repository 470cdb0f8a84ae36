#pragma once

#include <string_view>
#include <vector>

namespace game {

struct EmbeddedLevel {
    std::string_view file; // "levels/NAME.level", for messages
    std::string_view text;
};

// The level files as they were when the game was built.
const std::vector<EmbeddedLevel>& embedded_levels();

} // namespace game
