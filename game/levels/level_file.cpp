/*
 * Turns the text of a level file into a LevelData, or into a list of errors with line and column.
 * Parser first sorts the lines into header fields, legend entries, layer rows and solution moves;
 * only when the whole text is read does it check the header values, place the grid characters as
 * objects and run the whole-level checks through Board. Parsing goes on after most errors so that
 * one run can report many, and a single error is enough to withhold the level. parse_level() works
 * on text in memory; load_level_file() reads a file and hands its text on.
 */
#include "game/levels/level_file.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <span>
#include <system_error>
#include <utility>

namespace game {

namespace {

// Limits that keep any input cheap: a hostile file costs at most a few megabytes.
constexpr std::size_t max_file_bytes = std::size_t{1} << 20;
constexpr std::size_t max_line_chars = 4096;
// Errors past this number are counted, not stored; finish() then adds one line with that count, so
// a run leaves at most 101 entries.
constexpr std::size_t max_errors = 100;
constexpr int tile = 64;
constexpr int max_room_pixels = 64 * tile;
constexpr std::size_t max_layers = 8;
constexpr int hud_columns = 3; // x < 192 belongs to the HUD
// read_level() spells the range out in its message, so that text changes with this number.
constexpr int level_count = 6;

// Index + 1 is the colour code of the action log.
constexpr std::array<std::string_view, 4> colour_words{"red", "green", "blue", "yellow"};
// Index + 1 is the movement code.
constexpr std::array<std::string_view, 4> direction_words{"right", "left", "down", "up"};

// Characters as a message shows them: control and high bytes escaped, so an error
// line stays one printable line whatever the file holds.
std::string shown(std::string_view s, std::size_t limit = 40) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < s.size() && i < limit; ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            // Two hex digits, from the high and the low half of the byte: a tab becomes \x09.
            // Bytes are escaped, not characters, so a two-byte UTF-8 letter gives two such groups.
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    if (s.size() > limit) {
        out += "...";
    }
    return out;
}

std::string in_quotes(std::string_view s) {
    return "'" + shown(s) + "'";
}

// text is a view into the input, so a token is usable only while that text lives. column counts
// bytes from 1, the way error messages show it.
struct Token {
    std::string_view text;
    int column = 0;
};

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

// Runs of spaces and tabs separate tokens, and no token is ever empty, which is why callers may
// look at text[0] unchecked. "red  left" with two spaces gives columns 1 and 6.
std::vector<Token> split(std::string_view line) {
    std::vector<Token> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && is_blank(line[i])) {
            ++i;
        }
        const std::size_t start = i;
        while (i < line.size() && !is_blank(line[i])) {
            ++i;
        }
        if (i > start) {
            out.push_back({line.substr(start, i - start), static_cast<int>(start) + 1});
        }
    }
    return out;
}

class Errors {
public:
    Errors(std::string_view file, std::vector<LevelError>& out) : file_(file), out_(out) {}

    void add(int line, int column, std::string message) {
        if (out_.size() < max_errors) {
            out_.push_back({file_, line, column, std::move(message)});
        } else {
            ++dropped_;
        }
    }
    void add(int line, const Token& at, std::string message) {
        add(line, at.column, std::move(message));
    }
    bool any() const { return !out_.empty(); }

    // In file order, as an editor walks them.
    void finish() {
        // Stable, so errors at the same place keep the order in which they were found. The sort is
        // needed because header values and grids are checked only after all lines have been read.
        std::stable_sort(out_.begin(), out_.end(), [](const LevelError& a, const LevelError& b) {
            return a.line != b.line ? a.line < b.line : a.column < b.column;
        });
        if (dropped_ > 0) {
            out_.push_back({file_, 0, 0, std::to_string(dropped_) + " more errors are not shown"});
        }
    }

private:
    std::string file_;
    std::vector<LevelError>& out_;
    std::size_t dropped_ = 0;
};

// A whole number without sign; nullopt (and an error) otherwise.
std::optional<int> whole_number(int line, const Token& t, Errors& errors) {
    // The limit is tested after each digit, so v stays below about ten billion and cannot
    // overflow, however many digits there are. The largest accepted value, 1000000000, fits an
    // int.
    long long v = 0;
    for (char c : t.text) {
        if (c < '0' || c > '9') {
            errors.add(line, t, "bad number " + in_quotes(t.text) + ": a whole number is expected");
            return std::nullopt;
        }
        v = v * 10 + (c - '0');
        if (v > 1'000'000'000) {
            errors.add(line, t, "number " + in_quotes(t.text) + " is too large");
            return std::nullopt;
        }
    }
    return static_cast<int>(v);
}

std::optional<std::uint32_t> rgb_colour(int line, const Token& t, Errors& errors) {
    const auto bad = [&] {
        errors.add(line, t, "bad colour " + in_quotes(t.text) + ": #RRGGBB is expected");
        return std::nullopt;
    };
    if (t.text.size() != 7 || t.text[0] != '#') {
        return bad();
    }
    std::uint32_t v = 0;
    for (char c : t.text.substr(1)) {
        std::uint32_t d = 0;
        if (c >= '0' && c <= '9') {
            d = static_cast<std::uint32_t>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            d = static_cast<std::uint32_t>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            d = static_cast<std::uint32_t>(c - 'A' + 10);
        } else {
            return bad();
        }
        // Each hex digit adds four bits, so six digits fill 24: "#0A1020" gives 0x0A1020, with red
        // in the top byte.
        v = v * 16 + d;
    }
    return v;
}

// The header: one line per field, "<keyword> <values>". Each field's reader checks
// and stores its values; a new field is one more row of the table.
struct Field {
    int line = 0;
    Token keyword;
    std::vector<Token> values;
    bool usable = true; // false when the count of values was wrong (already reported)
};

// values is the exact number of values the keyword takes. read is called only for a line with that
// many, so a reader may index f.values without a check.
struct HeaderKeyword {
    std::string_view name;
    std::size_t values;
    bool required;
    void (*read)(const Field&, LevelData&, Errors&);
};

void read_room(const Field& f, LevelData& d, Errors& errors) {
    const Token& t = f.values[0];
    for (char c : t.text) {
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) {
            errors.add(f.line, t,
                       "bad room name " + in_quotes(t.text) + ": letters, digits and '_' only");
            return;
        }
    }
    d.room = std::string(t.text);
}

void read_level(const Field& f, LevelData& d, Errors& errors) {
    if (auto v = whole_number(f.line, f.values[0], errors)) {
        if (*v < 1 || *v > level_count) {
            errors.add(f.line, f.values[0], "level " + std::to_string(*v) + " is not 1 to 6");
        } else {
            d.level = *v;
        }
    }
}

void read_moves_gold(const Field& f, LevelData& d, Errors& errors) {
    if (auto v = whole_number(f.line, f.values[0], errors)) {
        if (*v < 1) {
            errors.add(f.line, f.values[0], "moves_gold must be at least 1");
        } else {
            d.moves_gold = *v;
        }
    }
}

// The fields are read in table order, so moves_gold is known here (0 if it was bad).
void read_moves_silver(const Field& f, LevelData& d, Errors& errors) {
    if (auto v = whole_number(f.line, f.values[0], errors)) {
        if (d.moves_gold > 0 && *v < d.moves_gold) {
            errors.add(f.line, f.values[0],
                       "moves_silver " + std::to_string(*v) + " is below moves_gold " +
                           std::to_string(d.moves_gold));
        } else {
            d.moves_silver = *v;
        }
    }
}

// Rooms are whole tiles, except the standard 720-pixel height, whose twelfth row
// hangs half below the room.
void read_size(const Field& f, LevelData& d, Errors& errors) {
    const auto w = whole_number(f.line, f.values[0], errors);
    const auto h = whole_number(f.line, f.values[1], errors);
    // Width and height are judged apart, so one bad value does not hide an error in the other.
    // 1280 passes as 20 tiles; 1000 fails, since 1000 % 64 is 40.
    if (w && (*w < tile || *w > max_room_pixels || *w % tile != 0)) {
        errors.add(f.line, f.values[0],
                   "room width " + std::to_string(*w) + " is not a multiple of 64 from 64 to " +
                       std::to_string(max_room_pixels));
    } else if (w) {
        d.width = *w;
    }
    // 720 needs its own exception: 720 % 64 is 16, so the tile test alone would refuse it.
    if (h && *h != 720 && (*h < tile || *h > max_room_pixels || *h % tile != 0)) {
        errors.add(f.line, f.values[1],
                   "room height " + std::to_string(*h) +
                       " is neither 720 nor a multiple of 64 from 64 to " +
                       std::to_string(max_room_pixels));
    } else if (h) {
        d.height = *h;
    }
}

void read_floor(const Field& f, LevelData& d, Errors& errors) {
    if (auto v = whole_number(f.line, f.values[0], errors)) {
        // Only the upper end needs a test, as whole_number() accepts no minus sign.
        if (*v > 2) {
            errors.add(f.line, f.values[0],
                       "floor style " + std::to_string(*v) + " is not 0, 1 or 2");
        } else {
            d.floor_style = *v;
        }
    }
}

void read_wall_tint(const Field& f, LevelData& d, Errors& errors) {
    d.wall_tint = rgb_colour(f.line, f.values[0], errors);
}

void read_floor_tint(const Field& f, LevelData& d, Errors& errors) {
    d.floor_tint = rgb_colour(f.line, f.values[0], errors);
}

void read_status(const Field& f, LevelData& d, Errors& errors) {
    const std::string_view s = f.values[0].text;
    if (s == "final" || s == "draft") {
        d.final = s == "final";
    } else {
        errors.add(f.line, f.values[0], "bad status " + in_quotes(s) + ": draft or final");
    }
}

// The row order is the order in which finish_header() runs the readers, whatever order the file
// uses, so moves_gold must stay above moves_silver. Parser::fields_ runs parallel to this table:
// the index of a row is also the index of its field.
constexpr std::array<HeaderKeyword, 9> header_keywords{{
    {"room", 1, true, read_room},
    {"level", 1, true, read_level},
    {"moves_gold", 1, true, read_moves_gold},
    {"moves_silver", 1, true, read_moves_silver},
    {"size", 2, true, read_size},
    {"floor", 1, true, read_floor},
    {"wall_tint", 1, false, read_wall_tint},
    {"floor_tint", 1, false, read_floor_tint},
    {"status", 1, true, read_status},
}};

// A solution line. Every kind of action is one reader; a reader that does not know
// the line's first word answers false and the next one is asked.
struct MoveReader {
    bool (*read)(int line, std::span<const Token>, std::vector<LevelMove>&, Errors&);
};

// Position in the list plus one, with 0 kept free for a word that is not there: in direction_words
// "left" gives 2. The match is exact, so "Left" gives 0.
int word_code(std::span<const std::string_view> words, std::string_view w) {
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i] == w) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

// Answers true once the first word is a colour, even when the rest is wrong: the error is then
// already reported, and false would let solution_line() add a misleading one about the colour.
// "blue up" gives colour 3 and direction 4.
bool read_slide(int line, std::span<const Token> t, std::vector<LevelMove>& out, Errors& errors) {
    const int colour = word_code(colour_words, t[0].text);
    if (colour == 0) {
        return false;
    }
    if (t.size() != 2) {
        errors.add(line, t[0], "a slide is '<colour> <direction>'");
        return true;
    }
    const int direction = word_code(direction_words, t[1].text);
    if (direction == 0) {
        errors.add(line, t[1],
                   "unknown direction " + in_quotes(t[1].text) + ": left, right, up or down");
        return true;
    }
    out.push_back({LevelMove::Kind::slide, colour, direction, line});
    return true;
}

bool read_paint(int line, std::span<const Token> t, std::vector<LevelMove>& out, Errors& errors) {
    if (t[0].text != "paint") {
        return false;
    }
    // The count is tested first because t[1] to t[3] exist only with four tokens. A wrong count
    // and an unknown colour both end up as 0 and share one message.
    const int colour = t.size() == 4 ? word_code(colour_words, t[1].text) : 0;
    if (colour == 0) {
        errors.add(line, t[0], "a paint drop is 'paint <colour> <column> <row>'");
        return true;
    }
    const auto col = whole_number(line, t[2], errors);
    const auto row = whole_number(line, t[3], errors);
    if (col && row) {
        out.push_back({LevelMove::Kind::paint, colour, 0, line, *col, *row});
    }
    return true;
}

constexpr std::array<MoveReader, 2> move_readers{{{read_slide}, {read_paint}}};

// Where a placement came from, for messages about it.
struct Source {
    int line = 0;
    int column = 0;
};

// What the whole-level checks see: every placement with its source.
class Board {
public:
    // at runs parallel to level.placements: entry i of one is the source of entry i of the other.
    // Board copies neither, so the level, the sources and the errors must outlive it, as they do
    // in Parser::run().
    Board(const LevelData& level, std::span<const Source> at, Errors& errors)
        : level_(level), at_(at), errors_(errors) {}

    const std::vector<LevelPlacement>& placements() const { return level_.placements; }

    // Indices come in placement order: by layer, then row, then column. That order decides which
    // one a message calls the first.
    std::vector<std::size_t> all_of(std::string_view type) const {
        std::vector<std::size_t> out;
        for (std::size_t i = 0; i < level_.placements.size(); ++i) {
            if (level_.placements[i].type == type) {
                out.push_back(i);
            }
        }
        return out;
    }
    std::string where(std::size_t i) const {
        return std::to_string(at_[i].line) + ":" + std::to_string(at_[i].column);
    }
    void error(std::size_t i, std::string message) {
        errors_.add(at_[i].line, at_[i].column, std::move(message));
    }
    void error_in_file(std::string message) { errors_.add(1, 1, std::move(message)); }

private:
    const LevelData& level_;
    std::span<const Source> at_;
    Errors& errors_;
};

void check_hud_column(Board& b) {
    const auto& p = b.placements();
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (p[i].col < hud_columns && p[i].type != "obj_wall") {
            b.error(i, in_quotes(p[i].type) +
                           " stands in the HUD column (columns 0 to 2 take only obj_wall)");
        }
    }
}

// At most one of a type; the later ones are the errors.
void check_single(Board& b, const std::vector<std::size_t>& found, std::string_view why) {
    // Starts at 1, so an empty list and a list of one pass. Three of a type give two errors, both
    // naming found[0].
    for (std::size_t k = 1; k < found.size(); ++k) {
        b.error(found[k], "a second " + b.placements()[found[k]].type + " (first at " +
                              b.where(found[0]) + "): " + std::string(why));
    }
}

// Each dragon needs its exit and each exit its dragon, one of each per colour.
void check_dragons_and_exits(Board& b) {
    bool any_dragon = false;
    for (std::string_view colour : colour_words) {
        const std::string dragon = "obj_dragon_" + std::string(colour);
        const std::string exit = "obj_exit_" + std::string(colour);
        const auto dragons = b.all_of(dragon);
        const auto exits = b.all_of(exit);
        check_single(b, dragons, "a level holds at most one dragon of each colour");
        check_single(b, exits, "a level holds one exit for each dragon");
        if (!dragons.empty() && exits.empty()) {
            b.error(dragons[0], dragon + " has no " + exit);
        }
        if (!exits.empty() && dragons.empty()) {
            b.error(exits[0], exit + " has no " + dragon);
        }
        any_dragon = any_dragon || !dragons.empty();
    }
    // A level without dragons and exits passes the checks of every colour, so this case needs an
    // error of its own.
    if (!any_dragon) {
        b.error_in_file("the level holds no dragon");
    }
}

// ---- Teleports: a part (colour and opening side) and a rune share a tile.

constexpr std::array<std::string_view, 5> gate_colours{"red", "green", "blue", "yellow", "grey"};
// Index + 1 is the opening side; with the offset of the tile in front of it.
struct Opening {
    std::string_view word;
    int dcol;
    int drow;
};
constexpr std::array<Opening, 4> openings{
    {{"top", 0, -1}, {"bottom", 0, 1}, {"left", -1, 0}, {"right", 1, 0}}};
// rune_of() reads the pair as one digit, so this cannot grow past 9 without a new name format.
constexpr int rune_pairs = 9;

// The opening of a teleport part type, or none.
const Opening* part_opening(std::string_view type) {
    for (std::string_view colour : gate_colours) {
        for (const Opening& o : openings) {
            if (type == "obj_tp_" + std::string(colour) + "_" + std::string(o.word)) {
                return &o;
            }
        }
    }
    return nullptr;
}

// A paired rune's pair (1 to 9) and half (1 or 2); pair 0 for the bare rune; none for
// any other type.
std::optional<std::pair<int, int>> rune_of(std::string_view type) {
    if (type == "obj_tp_rune_base") {
        return std::pair{0, 0};
    }
    constexpr std::string_view prefix = "obj_tp_rune";
    // The size test comes first, so the positions after the prefix exist. In "obj_tp_rune3_2" the
    // prefix takes 11 characters; the pair is at index 11, the underscore at 12 and the half at
    // 13.
    if (type.size() != prefix.size() + 3 || type.substr(0, prefix.size()) != prefix ||
        type[prefix.size() + 1] != '_') {
        return std::nullopt;
    }
    // A character that is no digit falls outside the ranges tested below: 'a' - '0' is 49.
    const int pair = type[prefix.size()] - '0';
    const int half = type[prefix.size() + 2] - '0';
    if (pair < 1 || pair > rune_pairs || half < 1 || half > 2) {
        return std::nullopt;
    }
    return std::pair{pair, half};
}

std::string rune_name(int pair, int half) {
    return "obj_tp_rune" + std::to_string(pair) + "_" + std::to_string(half);
}

// Every rune stands on a part and every part holds one rune; each pair has exactly one
// of each half; an opening faces a tile a dragon can come out on.
void check_teleports(Board& b) {
    const auto& p = b.placements();
    std::vector<std::size_t> parts;
    std::vector<std::size_t> runes;
    // Indexed by pair and half, so the numbers in a name are used as they are. Bare runes land in
    // halves[0][0], which the loop over the pairs, starting at 1, does not look at.
    std::array<std::array<std::vector<std::size_t>, 3>, rune_pairs + 1> halves;
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (part_opening(p[i].type) != nullptr) {
            parts.push_back(i);
        } else if (const auto r = rune_of(p[i].type)) {
            runes.push_back(i);
            halves[static_cast<std::size_t>(r->first)][static_cast<std::size_t>(r->second)]
                .push_back(i);
        }
    }
    const auto same_tile = [&](std::size_t i, std::size_t j) {
        return p[i].col == p[j].col && p[i].row == p[j].row;
    };
    // One member of the list must share a tile with i; otherwise find_if gives end(), which must
    // not be dereferenced. The calls below pass a member of the list, so the search finds at worst
    // i itself.
    const auto first_on_tile = [&](const std::vector<std::size_t>& of, std::size_t i) {
        return *std::find_if(of.begin(), of.end(), [&](std::size_t j) { return same_tile(i, j); });
    };
    for (const std::size_t r : runes) {
        // Only column and row are compared, not the layer, since a rune and its part lie on
        // different layers of one tile. A rune without a part gets this error alone and is not
        // also checked as a second rune.
        if (std::none_of(parts.begin(), parts.end(),
                         [&](std::size_t k) { return same_tile(r, k); })) {
            b.error(r, p[r].type + " stands on no teleport part (obj_tp_<colour>_<side>)");
        } else if (const std::size_t first = first_on_tile(runes, r); first != r) {
            b.error(r, "a second rune on the tile of " + p[first].type + " (at " + b.where(first) +
                           ")");
        }
    }
    for (const std::size_t k : parts) {
        // A part that comes second on its tile is not also blamed for a missing rune. Two runes on
        // one part were reported in the loop above.
        if (const std::size_t first = first_on_tile(parts, k); first != k) {
            b.error(k, "a second teleport part on the tile of " + p[first].type + " (at " +
                           b.where(first) + ")");
        } else if (std::none_of(runes.begin(), runes.end(),
                                [&](std::size_t r) { return same_tile(r, k); })) {
            b.error(k, p[k].type + " has no rune on its tile (obj_tp_rune<1-9>_<1|2> or "
                                   "obj_tp_rune_base, on another layer)");
        }
        const Opening& o = *part_opening(p[k].type);
        // Checked for each part, even one already reported. A left opening at column 5, row 4
        // looks at column 4, row 4; at column 3 it would look at column 2, which belongs to the
        // HUD and counts as blocked.
        const int col = p[k].col + o.dcol;
        const int row = p[k].row + o.drow;
        const bool walled = std::any_of(p.begin(), p.end(), [&](const LevelPlacement& q) {
            return q.col == col && q.row == row && (q.type == "obj_wall" || q.type == "obj_deny");
        });
        if (walled || col < hud_columns || row < 0) {
            b.error(k, p[k].type + " opens onto a wall: the tile in front of its opening must be "
                                   "passable");
        }
    }
    // A pair with neither half passes, so the numbers in use need not be consecutive.
    for (int pair = 1; pair <= rune_pairs; ++pair) {
        const auto& h = halves[static_cast<std::size_t>(pair)];
        for (int half = 1; half <= 2; ++half) {
            const auto& mine = h[static_cast<std::size_t>(half)];
            const auto& other = h[static_cast<std::size_t>(3 - half)];
            for (std::size_t k = 1; k < mine.size(); ++k) {
                b.error(mine[k], "a second " + rune_name(pair, half) + " (first at " +
                                     b.where(mine[0]) + "): a pair has one rune of each half");
            }
            if (!mine.empty() && other.empty()) {
                b.error(mine[0], rune_name(pair, half) + " has no partner " +
                                     rune_name(pair, 3 - half) +
                                     " (a rune alone is obj_tp_rune_base)");
            }
        }
    }
}

// Rules about the level as a whole; element families that need one add a function here.
constexpr std::array<void (*)(Board&), 3> level_checks{check_hud_column, check_dragons_and_exits,
                                                       check_teleports};

struct Line {
    int number = 0;
    std::string_view text;
};

// A line over the length limit stays in its layer as a marked row, so the row count and the
// positions of the rows below it remain right.
struct Row {
    Line line;
    bool too_long = false;
};

struct Layer {
    int line = 0;
    std::vector<Row> rows;
};

// header is also the state between sections: a blank line ends a legend or a grid and returns
// there, so more header fields may follow. A solution runs on over blank lines until the next
// section word.
enum class Section { header, legend, layer, solution };

// section_start() switches on index + 1, so the order here and its cases belong together: 1 is
// legend, 2 is layer and the rest is solution.
constexpr std::array<std::string_view, 3> section_words{"legend", "layer", "solution"};

// Serves a single run(), as the fields, legend and layers it gathers are never reset. They hold
// views of the input text, which must stay alive until run() returns.
class Parser {
public:
    Parser(std::string_view file, const KnownType& known, std::vector<LevelError>& out)
        : file_(file), known_(known), errors_(file, out) {}

    std::optional<LevelData> run(std::string_view text);

private:
    void line(const Line& l, bool too_long);
    bool section_start(const Line& l, const std::vector<Token>& t);
    void header_line(const Line& l, const std::vector<Token>& t);
    void legend_line(const Line& l);
    void solution_line(const Line& l, const std::vector<Token>& t);
    void finish_header(LevelData& d);
    void place_layers(LevelData& d, std::vector<Source>& at);

    std::string_view file_;
    const KnownType& known_;
    Errors errors_;
    Section section_ = Section::header;
    std::array<std::optional<Field>, header_keywords.size()> fields_;
    // Indexed by the byte as unsigned char, so 256 entries cover any input. An empty type together
    // with a set legend_line_ marks a character whose type was unknown.
    std::array<std::string, 256> legend_; // empty for an unknown type
    std::array<int, 256> legend_line_{};  // 0 for a character without an entry
    bool seen_legend_ = false;
    bool seen_solution_ = false;
    std::vector<Layer> layers_;
    std::vector<LevelMove> solution_;
};

std::optional<LevelData> Parser::run(std::string_view text) {
    // Returns without finish(), as a single error needs no sorting. load_level_file() has its own
    // size test; this one covers text passed straight to parse_level().
    if (text.size() > max_file_bytes) {
        errors_.add(
            0, 0, "the file has " + std::to_string(text.size()) + " bytes; at most 1 MiB is read");
        return std::nullopt;
    }
    int number = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view s = text.substr(pos, end - pos);
        // Steps over the newline. If the last line has none, pos becomes size() + 1 and the loop
        // ends; a final newline likewise opens no extra empty line.
        pos = end + 1;
        // Drops the \r of a CRLF ending, which would otherwise count as one more character in
        // every grid row.
        if (!s.empty() && s.back() == '\r') {
            s.remove_suffix(1);
        }
        ++number;
        const bool too_long = s.size() > max_line_chars;
        if (too_long) {
            errors_.add(number, static_cast<int>(max_line_chars) + 1,
                        "the line is longer than " + std::to_string(max_line_chars) +
                            " characters");
        }
        line({number, s}, too_long);
    }

    LevelData d;
    d.file = std::string(file_);
    // The header goes first because place_layers() takes the grid size from it. By now the whole
    // text is read, so a legend may stand after the layers that use it.
    finish_header(d);
    std::vector<Source> at;
    place_layers(d, at);
    // Without a layer nothing is placed, and the checks would only add a missing dragon to the
    // error already given for the missing grid.
    if (!layers_.empty()) {
        Board board(d, at, errors_);
        for (auto check : level_checks) {
            check(board);
        }
    }
    d.solution = std::move(solution_);
    errors_.finish();
    if (errors_.any()) {
        return std::nullopt;
    }
    return d;
}

void Parser::line(const Line& l, bool too_long) {
    const auto t = split(l.text);
    if (section_ == Section::layer) {
        // Inside a grid every line is a row until a blank line or the next section.
        if (t.empty()) {
            section_ = Section::header;
            return;
        }
        // Section words are looked for inside a grid too, so the next section needs no blank line
        // before it. '#' starts no comment here; place_layers() reports it as a bad character.
        if (!too_long && section_start(l, t)) {
            return;
        }
        layers_.back().rows.push_back({l, too_long});
        return;
    }
    if (too_long) {
        return;
    }
    if (t.empty()) {
        if (section_ == Section::legend) {
            section_ = Section::header;
        }
        return;
    }
    // Tested before the legend is read, so a legend line for '#' is skipped as a comment and the
    // character never gets an entry. Only the first visible character of a line counts; a '#'
    // behind values starts no comment.
    if (t[0].text[0] == '#') {
        return;
    }
    if (section_start(l, t)) {
        return;
    }
    switch (section_) {
    case Section::header:
        header_line(l, t);
        break;
    case Section::legend:
        legend_line(l);
        break;
    case Section::solution:
        solution_line(l, t);
        break;
    case Section::layer:
        break;
    }
}

bool Parser::section_start(const Line& l, const std::vector<Token>& t) {
    const int which = word_code(section_words, t[0].text);
    if (which == 0) {
        return false;
    }
    // Extra values are an error, but the section still opens, so the lines after it are not
    // misread as header fields.
    if (t.size() > 1) {
        errors_.add(l.number, t[1], "'" + std::string(t[0].text) + "' takes no values");
    }
    const auto again = [&](bool& seen) {
        if (seen) {
            errors_.add(l.number, t[0], "a second '" + std::string(t[0].text) + "' section");
        }
        seen = true;
    };
    switch (which) {
    case 1:
        again(seen_legend_);
        section_ = Section::legend;
        break;
    case 2:
        // Equality rather than >= reports only the ninth layer. That one and later ones are still
        // stored, so that their rows have a place to go; place_layers() skips them.
        if (layers_.size() == max_layers) {
            errors_.add(l.number, t[0],
                        "a level has at most " + std::to_string(max_layers) + " layers");
        }
        layers_.push_back({l.number, {}});
        section_ = Section::layer;
        break;
    default:
        again(seen_solution_);
        section_ = Section::solution;
        break;
    }
    return true;
}

void Parser::header_line(const Line& l, const std::vector<Token>& t) {
    for (std::size_t k = 0; k < header_keywords.size(); ++k) {
        const HeaderKeyword& kw = header_keywords[k];
        if (t[0].text != kw.name) {
            continue;
        }
        if (fields_[k]) {
            errors_.add(l.number, t[0],
                        "'" + std::string(kw.name) + "' again (first at line " +
                            std::to_string(fields_[k]->line) + ")");
        } else {
            // Stored even with a wrong count, so finish_header() does not call the field missing
            // as well. "size 1280" has one value where two are needed: it is marked unusable and
            // its value is never read.
            fields_[k] = Field{l.number, t[0], {t.begin() + 1, t.end()}, t.size() - 1 == kw.values};
            if (!fields_[k]->usable) {
                errors_.add(l.number, t[0],
                            "'" + std::string(kw.name) + "' takes " + std::to_string(kw.values) +
                                (kw.values == 1 ? " value" : " values"));
            }
        }
        return;
    }
    if (t.size() == 1) {
        errors_.add(l.number, t[0],
                    "unknown section " + in_quotes(t[0].text) + ": legend, layer or solution");
    } else {
        errors_.add(l.number, t[0], "unknown header keyword " + in_quotes(t[0].text));
    }
}

// "<char> <type>": the character is the line's first byte, so a line that starts
// with a blank names the space, which is reserved like '.'.
void Parser::legend_line(const Line& l) {
    const char c = l.text[0];
    const auto uc = static_cast<unsigned char>(c);
    const std::string shown_char = in_quotes(l.text.substr(0, 1));
    if (c == '.' || is_blank(c)) {
        errors_.add(l.number, 1,
                    "legend character " + shown_char +
                        " is reserved ('.' is an empty tile; space and '#' are not allowed)");
        return;
    }
    const auto rest = split(l.text.substr(1));
    // A blank must follow the character directly, so "WW obj_wall" is refused and not read as an
    // entry for W.
    if (l.text.size() < 2 || !is_blank(l.text[1]) || rest.size() != 1) {
        errors_.add(l.number, 1, "a legend line is '<character> <object type>'");
        return;
    }
    // rest was split from the second byte on, so its columns are one short: in "W obj_wall" the
    // type is at 2 there and at 3 in the line.
    const Token type{rest[0].text, rest[0].column + 1};
    if (uc < 0x21 || uc > 0x7E) {
        errors_.add(l.number, 1,
                    "legend character " + shown_char + " is not a printable ASCII character");
        return;
    }
    if (legend_line_[uc] != 0) {
        errors_.add(l.number, 1,
                    "legend character " + shown_char + " again (first at line " +
                        std::to_string(legend_line_[uc]) + ")");
        return;
    }
    // An unknown type still claims its character, so its grid uses are not errors too.
    legend_line_[uc] = l.number;
    if (!known_(type.text)) {
        errors_.add(l.number, type, "unknown object type " + in_quotes(type.text));
        return;
    }
    legend_[uc] = std::string(type.text);
}

void Parser::solution_line(const Line& l, const std::vector<Token>& t) {
    for (const auto& reader : move_readers) {
        if (reader.read(l.number, t, solution_, errors_)) {
            return;
        }
    }
    errors_.add(l.number, t[0],
                "unknown colour " + in_quotes(t[0].text) + ": red, green, blue or yellow");
}

void Parser::finish_header(LevelData& d) {
    for (std::size_t k = 0; k < header_keywords.size(); ++k) {
        const HeaderKeyword& kw = header_keywords[k];
        if (fields_[k]) {
            if (fields_[k]->usable) {
                kw.read(*fields_[k], d, errors_);
            }
        } else if (kw.required) {
            errors_.add(1, 1, "missing '" + std::string(kw.name) + "' in the header");
        }
    }
}

void Parser::place_layers(LevelData& d, std::vector<Source>& at) {
    if (layers_.empty()) {
        errors_.add(1, 1, "no 'layer': a level needs at least one grid");
        return;
    }
    // Without a valid size the rows are still read, within the largest room, so that
    // their characters and the board rules get checked too.
    const bool sized = d.width > 0 && d.height > 0;
    // A room of 1280 by 720 gets 1280 / 64 = 20 columns and (720 + 63) / 64 = 12 rows. Without a
    // valid size the bounds are 64 by 64.
    const std::size_t cols = static_cast<std::size_t>((sized ? d.width : max_room_pixels) / tile);
    // A partly shown last row still gets its tiles, so that no strip of floor shows
    // under the bottom wall.
    const std::size_t rows =
        static_cast<std::size_t>(((sized ? d.height : max_room_pixels) + tile - 1) / tile);
    for (std::size_t li = 0; li < layers_.size() && li < max_layers; ++li) {
        const Layer& layer = layers_[li];
        if (sized && layer.rows.size() != rows) {
            // With too many rows the error points to the first surplus one; with too few it points
            // to the 'layer' line.
            const int line = layer.rows.size() > rows ? layer.rows[rows].line.number : layer.line;
            errors_.add(line, 1,
                        "the layer has " + std::to_string(layer.rows.size()) + " rows; " +
                            std::to_string(rows) + " are expected");
        }
        for (std::size_t r = 0; r < layer.rows.size(); ++r) {
            const Row& row = layer.rows[r];
            if (row.too_long) {
                continue;
            }
            const std::string_view s = row.line.text;
            if (sized && s.size() != cols) {
                // The column just past the matching part: where 20 characters are expected, a row
                // of 18 gives column 19 and a row of 23 gives 21.
                errors_.add(row.line.number, static_cast<int>(std::min(s.size(), cols)) + 1,
                            "the row has " + std::to_string(s.size()) + " characters; " +
                                std::to_string(cols) + " are expected");
            }
            for (std::size_t c = 0; c < s.size(); ++c) {
                const auto uc = static_cast<unsigned char>(s[c]);
                const int column = static_cast<int>(c) + 1;
                if (s[c] == '.') {
                    continue;
                }
                // Asks legend_line_ and not legend_, because a character with an unknown type has
                // a line but no type, and its error already stands at the legend.
                if (legend_line_[uc] == 0) {
                    std::string m =
                        "unknown character " + in_quotes(s.substr(c, 1)) + " in the grid";
                    if (is_blank(s[c])) {
                        m += " (a grid has no blanks: '.' is an empty tile)";
                    } else if (s[c] == '#') {
                        m += " ('#' starts a comment and cannot stand for a type)";
                    } else {
                        m += " (not in the legend)";
                    }
                    errors_.add(row.line.number, column, std::move(m));
                    continue;
                }
                // Surplus characters have been checked against the legend by now, but they are not
                // placed.
                if (legend_[uc].empty() || c >= cols || r >= rows) {
                    continue;
                }
                const int col = static_cast<int>(c);
                const int rr = static_cast<int>(r);
                // Both lists grow together, one entry each, which Board relies on. Column 5, row 2
                // gives the pixel position 320, 128.
                d.placements.push_back({legend_[uc], col, rr, static_cast<int>(li),
                                        double{tile} * col, double{tile} * rr});
                at.push_back({row.line.number, column});
            }
        }
    }
}

} // namespace

std::string LevelError::text() const {
    if (line <= 0) {
        return file + ": " + message;
    }
    return file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message;
}

LevelResult parse_level(std::string_view text, std::string_view file_name,
                        const KnownType& known_type) {
    LevelResult result;
    try {
        Parser parser(file_name, known_type, result.errors);
        result.level = parser.run(text);
    } catch (const std::exception& e) {
        result.level.reset();
        result.errors.push_back(
            {std::string(file_name), 0, 0, std::string("cannot parse: ") + e.what()});
    }
    return result;
}

LevelResult load_level_file(const std::string& path, const KnownType& known_type) {
    LevelResult result;
    const auto fail = [&](const std::string& why) {
        result.errors.push_back({path, 0, 0, "cannot read the level file: " + why});
        return result;
    };
    try {
        std::error_code ec;
        // On some systems a directory opens as a stream and fails only when read, so it is ruled
        // out first, with a clearer message. With ec given, a file system error here is not
        // thrown.
        if (std::filesystem::is_directory(path, ec)) {
            return fail("it is a directory");
        }
        // Binary, so the size tested is the size on disk; Parser::run() drops the \r itself.
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            return fail(std::generic_category().message(errno));
        }
        // One byte past the limit is enough to tell a file that is too large.
        std::string text(max_file_bytes + 1, '\0');
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        // Reaching the end early is the normal case and sets eofbit and failbit, so only badbit
        // counts as a read error. gcount() then tells how much of the buffer is real text.
        if (in.bad()) {
            return fail("read error");
        }
        text.resize(static_cast<std::size_t>(in.gcount()));
        if (text.size() > max_file_bytes) {
            return fail("it is larger than 1 MiB");
        }
        return parse_level(text, path, known_type);
    } catch (const std::exception& e) {
        return fail(e.what());
    }
}

} // namespace game
