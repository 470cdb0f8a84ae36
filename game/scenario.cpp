/*
 * Turns a scenario's text into a list of commands and plays them against a world without a window.
 * Parsing comes first and collects an error for each bad line instead of stopping at the first. A
 * run then loads the level files the commands name, builds the world and walks the commands in
 * order. Pointer and key commands only gather input, which the world receives at the next frame
 * that is run. Dumps go to one stream and messages to another, and the first command that cannot
 * run ends the run.
 */
#include "game/scenario.hpp"

#include "engine/runtime/dump.hpp"
#include "game/game.hpp"
#include "game/levels/rooms.hpp"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <sstream>

namespace game {

namespace {

// Any run of whitespace separates words, so a room name or path containing a space comes out as
// several words and fails the caller's word count. A carriage return at the end of a line is
// dropped the same way.
std::vector<std::string> words_of(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;) {
        words.push_back(w);
    }
    return words;
}

bool parse_number(const std::string& s, double& out) {
    const char* end = s.data() + s.size();
    const auto r = std::from_chars(s.data(), end, out);
    // The whole word must be used up: "12x" stops at the x and is refused. from_chars also reads
    // "inf" and "nan", which is why the finite test is needed.
    return r.ec == std::errc() && r.ptr == end && std::isfinite(out);
}

bool parse_whole(const std::string& s, long long& out) {
    const char* end = s.data() + s.size();
    const auto r = std::from_chars(s.data(), end, out);
    // "2.5" is refused because reading stops at the point, and a value too large for long long is
    // refused through the error code.
    return r.ec == std::errc() && r.ptr == end;
}

// A relative level path is read from the scenario's own folder.
std::string level_path(const std::string& scenario_file, const std::string& path) {
    const std::filesystem::path p(path);
    if (p.is_absolute()) {
        return path;
    }
    // For the scenario "runs/a.txt", the path "b.lvl" becomes "runs/b.lvl". A scenario named
    // without a folder has an empty parent, which leaves the path relative to the working
    // directory.
    return (std::filesystem::path(scenario_file).parent_path() / p).string();
}

// Every level file the scenario names, in command order; false after writing the
// loader's errors, so that a bad file stops the run before anything of it runs.
bool load_scenario_levels(const std::vector<ScenarioCommand>& commands, const std::string& file,
                          std::vector<LevelData>& levels, std::ostream& err) {
    const engine::TypeRegistry& types = game_types();
    const KnownType known = [&](std::string_view name) {
        return types.find(name) != engine::no_type;
    };
    bool ok = true;
    for (const ScenarioCommand& c : commands) {
        if (c.kind != ScenarioCommand::Kind::level) {
            continue;
        }
        LevelResult r = load_level_file(level_path(file, c.text), known);
        for (const LevelError& e : r.errors) {
            err << e.text() << "\n";
        }
        if (r.level) {
            levels.push_back(std::move(*r.level));
        } else {
            // The loop goes on after a bad file so that one run reports the errors of them all.
            // The list is then shorter than the number of level commands, so the caller must not
            // use it after false.
            ok = false;
        }
    }
    return ok;
}

} // namespace

// A single letter is accepted in either case and gives the lower-case code: 'Q' becomes 81 - 65 +
// 97 = 113, which is 'q'. The longer names match in lower case only.
std::optional<engine::Key> key_by_name(const std::string& name) {
    if (name.size() == 1) {
        const char c = name[0];
        if (c >= 'a' && c <= 'z') {
            return c;
        }
        if (c >= 'A' && c <= 'Z') {
            return c - 'A' + 'a';
        }
        if (c >= '0' && c <= '9') {
            return c;
        }
    }
    if (name == "backspace") {
        return engine::key_backspace;
    }
    if (name == "escape") {
        return engine::key_escape;
    }
    if (name == "shift") {
        return engine::key_shift;
    }
    if (name == "ctrl") {
        return engine::key_ctrl;
    }
    return std::nullopt;
}

// A faulty line adds an error and no command, while later lines are still parsed. The caller
// therefore has to look at `errors` before running the result, which may lack steps.
std::vector<ScenarioCommand> parse_scenario(const std::string& text, const std::string& file,
                                            std::vector<ScenarioError>& errors) {
    std::vector<ScenarioCommand> commands;
    std::istringstream in(text);
    int line_no = 0;
    for (std::string line; std::getline(in, line);) {
        ++line_no;
        // The comment is cut after the line has been counted, so error messages keep the file's
        // own numbering. A '#' inside a name or path cuts it short too.
        if (const auto hash = line.find('#'); hash != std::string::npos) {
            line.erase(hash);
        }
        const auto w = words_of(line);
        if (w.empty()) {
            continue;
        }
        auto fail = [&](const std::string& what) {
            errors.push_back({file + ":" + std::to_string(line_no) + ": " + what});
        };
        using K = ScenarioCommand::Kind;
        // The kind here is a placeholder; each branch sets the real one once its arguments have
        // passed.
        ScenarioCommand c{K::dump, line_no, 0, 0, 0, 0, {}};
        const std::string& verb = w[0];
        if (verb == "seed" || verb == "frames") {
            // The word count is tested first, which keeps w[1] from being read when it is absent.
            if (w.size() != 2 || !parse_whole(w[1], c.number) || c.number < 0) {
                fail(verb + " takes one whole number of 0 or more");
                continue;
            }
            c.kind = verb == "seed" ? K::seed : K::frames;
        } else if (verb == "room" || verb == "level") {
            if (w.size() != 2) {
                fail(verb + " takes one " + (verb == "room" ? "room name" : "file path"));
                continue;
            }
            c.kind = verb == "room" ? K::room : K::level;
            c.text = w[1];
        } else if (verb == "move" || verb == "press" || verb == "release") {
            if (w.size() != 3 || !parse_number(w[1], c.x) || !parse_number(w[2], c.y)) {
                fail(verb + " takes two numbers: X Y");
                continue;
            }
            c.kind = verb == "move" ? K::move : verb == "press" ? K::press : K::release;
        } else if (verb == "key") {
            if (w.size() != 3 || (w[1] != "down" && w[1] != "up")) {
                fail("key takes 'down' or 'up' and a key name");
                continue;
            }
            const auto key = key_by_name(w[2]);
            if (!key) {
                fail("unknown key '" + w[2] +
                     "' (letters, digits, backspace, escape, shift, ctrl)");
                continue;
            }
            c.kind = w[1] == "down" ? K::key_down : K::key_up;
            c.key = *key;
        } else if (verb == "dump") {
            if (w.size() != 1) {
                fail("dump takes nothing");
                continue;
            }
            c.kind = K::dump;
        } else {
            fail("unknown command '" + verb + "'");
            continue;
        }
        commands.push_back(c);
    }
    return commands;
}

bool run_scenario(const std::vector<ScenarioCommand>& commands, const std::string& file,
                  std::ostream& out, std::ostream& err) {
    std::vector<LevelData> levels;
    if (!load_scenario_levels(commands, file, levels, err)) {
        return false;
    }
    std::unique_ptr<engine::World> world = make_world(1);
    // A level file takes the place of the game's level of its number.
    std::vector<int> level_rooms(definition().levels.size(), -1);
    // Entry n - 1 holds the room index of level n. Numbers outside the table are skipped, and
    // slots left at -1 mark levels that cannot be replaced.
    for (const LevelData& l : definition().levels) {
        if (l.level >= 1 && static_cast<std::size_t>(l.level) <= level_rooms.size()) {
            level_rooms[static_cast<std::size_t>(l.level - 1)] = world->room_index(l.room);
        }
    }
    // Loading succeeded for every level command in order, so taking one entry per level command
    // keeps the two lists in step and never runs past the end.
    auto next_level = levels.begin();
    engine::FrameInput pending;
    using K = ScenarioCommand::Kind;
    for (const ScenarioCommand& c : commands) {
        const std::string where = file + ":" + std::to_string(c.line) + ": ";
        switch (c.kind) {
        case K::seed:
            // The parser refuses negative numbers, so the cast keeps the value.
            world->seed(static_cast<std::uint64_t>(c.number));
            break;
        case K::room:
            if (world->room_index(c.text) < 0) {
                err << where << "no room named '" << c.text << "'\n";
                // Dumps written by earlier commands stay in `out` when the run ends here.
                return false;
            }
            world->start_room(c.text);
            break;
        case K::level: {
            const LevelData& level = *next_level++;
            // Level 0 gives -1, which wraps to the largest size_t, so the range test below refuses
            // it without a separate test for numbers under 1.
            const auto n = static_cast<std::size_t>(level.level - 1);
            if (n >= level_rooms.size() || level_rooms[n] < 0) {
                err << where << "the game has no level " << level.level << "\n";
                return false;
            }
            // The room is replaced before it is started, so that the start uses the file's
            // content.
            world->replace_room(level_rooms[n], game_level_room(level));
            world->start_room(level_rooms[n]);
            break;
        }
        case K::move:
            // Input piles up across commands until a frame runs. With `frames 0`, or no `frames`
            // after it, it does not reach the world.
            pending.move(c.x, c.y);
            break;
        case K::press:
            pending.press(c.x, c.y);
            break;
        case K::release:
            pending.release(c.x, c.y);
            break;
        case K::key_down:
            pending.key_down(c.key);
            break;
        case K::key_up:
            pending.key_up(c.key);
            break;
        case K::frames:
            for (long long i = 0; i < c.number; ++i) {
                world->frame(pending);
                // The events go to the first frame only; without this, one press would be repeated
                // in each frame of the command. Just the event list is emptied, and `pending`
                // itself lives on between commands.
                pending.events.clear();
                // A headless run has no window to hide: the player is back at once.
                if (world->take_background_request()) {
                    world->return_from_background();
                }
            }
            break;
        case K::dump:
            // The dump shows the world as the last frame left it, without input still waiting in
            // `pending`.
            out << engine::dump_world(*world, [&](engine::JsonWriter& j) {
                write_globals(*world, j);
            }) << '\n';
            break;
        }
    }
    return true;
}

} // namespace game
