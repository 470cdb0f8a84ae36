#pragma once

// The level file: a small text format (header, legend, tile layers, solution), parsed
// without touching the runtime. The format is described in levels/README.md.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// One action of a stored solution: a slide, or a paint drop from the HUD bottle of a
// colour onto the element standing on a tile. The solver also knows summons, which
// stored solutions never hold (the rating counts moves without them).
struct LevelMove {
    enum class Kind { slide, paint, summon };
    Kind kind = Kind::slide;
    int colour = 0;    // 1 red, 2 green, 3 blue, 4 yellow: the dragon, or the paint; for a
                       // summon 1 golem, 2 minotaur, 3 salamander
    int direction = 0; // movement code of a slide: 1 right, 2 left, 3 down, 4 up
    int line = 0;      // where it stands in the file
    int col = 0;       // the painted element's tile
    int row = 0;
    bool operator==(const LevelMove& o) const {
        return kind == o.kind && colour == o.colour && direction == o.direction && col == o.col &&
               row == o.row;
    }
};

struct LevelPlacement {
    std::string type;
    int col = 0;
    int row = 0;
    int layer = 0;
    double x = 0; // 64 * col
    double y = 0; // 64 * row
};

struct LevelData {
    std::string file;
    std::string room;
    int level = 0;
    int moves_gold = 0;
    int moves_silver = 0;
    int width = 0;
    int height = 0;
    int floor_style = 0;
    std::optional<std::uint32_t> wall_tint;  // 0xRRGGBB
    std::optional<std::uint32_t> floor_tint; // 0xRRGGBB
    bool final = false;
    // Layer 0 first, row-major within a layer.
    std::vector<LevelPlacement> placements;
    std::vector<LevelMove> solution;
};

struct LevelError {
    std::string file;
    int line = 0;   // 1-based; 0 when the error is about the file as a whole
    int column = 0; // 1-based byte column; 0 with line 0
    std::string message;

    // "file:line:column: message", or "file: message" for a file-wide error.
    std::string text() const;
};

// Either a level (and no errors) or every error found, in file order as far as the
// checks allow.
struct LevelResult {
    std::optional<LevelData> level;
    std::vector<LevelError> errors;
};

using KnownType = std::function<bool(std::string_view)>;

// Never throws; any input gives a level or errors.
LevelResult parse_level(std::string_view text, std::string_view file_name,
                        const KnownType& known_type);

// A missing or unreadable file is an error naming the path.
LevelResult load_level_file(const std::string& path, const KnownType& known_type);

} // namespace game
