/*
 * Checks the level parser on texts held in memory, on paths that cannot be read and on the level
 * files of the six rooms. Many tests start from one small valid text: replaced edits a copy of it,
 * parse runs the copy under a fixed file name, and the test then looks at the level or at the list
 * of errors. Expected line and column numbers are counted in that edited text, so adding or
 * removing a line in the base text shifts the numbers in many cases.
 */
#include "tests/levels/level_support.hpp"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using game::LevelMove;
using game::LevelResult;

// 8 x 4 tiles: the HUD columns, a red dragon one slide from its exit, and a light on a
// second layer. Line numbers in the cases below refer to this text.
const std::string good = R"(room test_room
level 1
moves_gold 3
moves_silver 5
size 512 256
floor 1
status draft

legend
W obj_wall
R obj_dragon_red
r obj_exit_red
L obj_light1

layer
WWWWWWWW
WWW.R.rW
WWW....W
WWWWWWWW

layer
........
......L.
........
........

solution
red right
)";

// The name is only a label for messages, since the text comes from memory; the expected error
// texts begin with it.
LevelResult parse(const std::string& text) {
    return game::parse_level(text, "test.level", test::known_level_type);
}

// Joins the errors in the order the parser left them, without sorting. Most tests use the result
// as failure output, but AllErrorsOfAFileAreReportedInFileOrder compares it whole, so the line
// break after each error is part of what that test expects.
std::string all_errors(const LevelResult& r) {
    std::string s;
    for (const auto& e : r.errors) {
        s += e.text() + "\n";
    }
    return s;
}

TEST(LevelFile, GoodFileGivesHeaderPlacementsAndSolution) {
    const auto r = parse(good);
    // An ASSERT, because everything below reads through the optional and would have nothing to
    // read if parsing failed.
    ASSERT_TRUE(r.level) << all_errors(r);
    EXPECT_TRUE(r.errors.empty());
    const auto& d = *r.level;
    EXPECT_EQ(d.file, "test.level");
    EXPECT_EQ(d.room, "test_room");
    EXPECT_EQ(d.level, 1);
    EXPECT_EQ(d.moves_gold, 3);
    EXPECT_EQ(d.moves_silver, 5);
    // Sizes are in pixels. With tiles of 64 px, 512 x 256 gives the grid of 8 columns and 4 rows.
    EXPECT_EQ(d.width, 512);
    EXPECT_EQ(d.height, 256);
    EXPECT_EQ(d.floor_style, 1);
    // A tint that the file does not set stays an empty optional, which is different from a tint of
    // value 0.
    EXPECT_FALSE(d.wall_tint);
    EXPECT_FALSE(d.floor_tint);
    EXPECT_FALSE(d.final);

    // Layer 0 row by row (8 + 6 + 4 + 8 tiles), then the light of layer 1.
    ASSERT_EQ(d.placements.size(), 27u);
    // Strictly rising tuples prove both the order and that no tile of a layer appears twice. The
    // layer is compared first: the last wall (0, 3, 7) comes before the light (1, 1, 6) although
    // the light's row is smaller.
    for (std::size_t i = 1; i < d.placements.size(); ++i) {
        const auto& a = d.placements[i - 1];
        const auto& b = d.placements[i];
        EXPECT_LT(std::tuple(a.layer, a.row, a.col), std::tuple(b.layer, b.row, b.col)) << i;
    }
    // Empty tiles make no placement, so the index counts only filled ones: 8 walls of row 0 and 3
    // of row 1 come first, which puts the dragon at 11 and its exit at 12.
    const auto& dragon = d.placements[11];
    EXPECT_EQ(dragon.type, "obj_dragon_red");
    EXPECT_EQ(std::tuple(dragon.col, dragon.row, dragon.layer), std::tuple(4, 1, 0));
    // Positions are the tile's column and row times 64: 4 * 64 = 256 and 1 * 64 = 64.
    EXPECT_EQ(dragon.x, 256.0);
    EXPECT_EQ(dragon.y, 64.0);
    EXPECT_EQ(d.placements[12].type, "obj_exit_red");
    const auto& light = d.placements.back();
    EXPECT_EQ(light.type, "obj_light1");
    EXPECT_EQ(std::tuple(light.col, light.row, light.layer), std::tuple(6, 1, 1));
    EXPECT_EQ(light.x, 384.0);
    EXPECT_EQ(light.y, 64.0);

    ASSERT_EQ(d.solution.size(), 1u);
    EXPECT_EQ(d.solution[0].kind, LevelMove::Kind::slide);
    // Colours and directions are stored as codes that start at 1; red and right are both 1, and
    // the paint test below shows blue as 3.
    EXPECT_EQ(d.solution[0].colour, 1);
    EXPECT_EQ(d.solution[0].direction, 1);
    EXPECT_EQ(d.solution[0].line, 28);
}

// Takes the text by value and returns the edited copy, so the shared base text stays as it is. The
// edits run in the given order, and each changes only the first match in the text as the earlier
// edits left it; a pattern must therefore be long enough to hit the intended place. "layer\n", for
// instance, reaches the first layer and not the second.
std::string replaced(std::string text,
                     const std::vector<std::pair<std::string, std::string>>& edits) {
    for (const auto& [from, to] : edits) {
        const auto at = text.find(from);
        // An edit that matches nothing would leave the text unchanged and test the wrong input, so
        // it is reported as a failure with the pattern it looked for.
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) {
            text.replace(at, from.size(), to);
        }
    }
    return text;
}

TEST(LevelFile, PaintDropsReadWithTheirTile) {
    const auto painted = parse(replaced(good, {{"red right", "paint blue 7 4\nred right"}}));
    ASSERT_TRUE(painted.level) << all_errors(painted);
    const LevelMove& paint = painted.level->solution.at(0);
    EXPECT_EQ(paint.kind, LevelMove::Kind::paint);
    // Column and row are stored with the numbers written in the file, 7 and 4, without conversion
    // to pixels.
    EXPECT_EQ(std::tuple(paint.colour, paint.col, paint.row, paint.line), std::tuple(3, 7, 4, 28));
}

TEST(LevelFile, OptionalFieldsAndLooserSpelling) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> edits;
    };
    // The variants differ in spelling or layout but not in content, so the loop below expects the
    // same 27 placements and single move from each. The first two entries are also read by index
    // after the loop and must keep their places.
    const std::vector<Case> cases{
        {"tints, either case", {{"floor 1\n", "floor 1\nwall_tint #FFcc99\nfloor_tint #8f8f55\n"}}},
        {"final status", {{"status draft", "status final"}}},
        {"CRLF line ends", {}},
        {"comments and tabs",
         {{"legend\n", "# the legend\nlegend\n# walls\n"}, {"size 512 256", "size\t512   256  "}}},
        {"blank lines inside the solution", {{"red right", "\n\nred right\n\n"}}},
        {"sections in another order",
         {{"\nlegend", "\nsolution\nred right\n\nlegend"}, {"\nsolution\nred right\n", "\n"}}},
    };
    for (const auto& c : cases) {
        std::string text = replaced(good, c.edits);
        // Line ends cannot be changed by a single edit, because replaced touches only the first
        // match. This case therefore has no edits and is picked out by its name; if the name here
        // and in the table differ, it would test plain line ends and still pass.
        if (std::string(c.name) == "CRLF line ends") {
            std::string crlf;
            for (char ch : text) {
                // Only line feeds gain a carriage return; other characters are copied one by one.
                crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
            }
            text = crlf;
        }
        const auto r = parse(text);
        ASSERT_TRUE(r.level) << c.name << "\n" << all_errors(r);
        EXPECT_EQ(r.level->placements.size(), 27u) << c.name;
        EXPECT_EQ(r.level->solution.size(), 1u) << c.name;
    }
    // Parsed again because the loop checks only counts. "#FFcc99" and "#8f8f55" must give the same
    // numbers as their upper-case spellings.
    const auto tinted = parse(replaced(good, cases[0].edits));
    EXPECT_EQ(tinted.level->wall_tint, 0xFFCC99u);
    EXPECT_EQ(tinted.level->floor_tint, 0x8F8F55u);
    EXPECT_TRUE(parse(replaced(good, cases[1].edits)).level->final);
}

// A room 720 pixels high has 12 rows, the last one half below the room.
TEST(LevelFile, StandardRoomHeightHasTwelveRows) {
    std::string text =
        "room r\nlevel 2\nmoves_gold 1\nmoves_silver 1\nsize 1280 720\nfloor 0\n"
        "status draft\nlegend\nW obj_wall\nR obj_dragon_red\nr obj_exit_red\n\nlayer\n";
    for (int row = 0; row < 11; ++row) {
        // The dragon and its exit share row 5 and stay clear of columns 0 to 2, so that the number
        // of rows is the only thing left to complain about.
        text += row == 5 ? "WWW.R.....r.........\n" : "WWW.................\n";
    }
    const auto eleven = parse(text);
    ASSERT_FALSE(eleven.level);
    EXPECT_EQ(eleven.errors.at(0).text(),
              "test.level:13:1: the layer has 11 rows; 12 are expected");

    const auto r = parse(text + "WWWWWWWWWWWWWWWWWWWW\n");
    ASSERT_TRUE(r.level) << all_errors(r);
    EXPECT_EQ(r.level->placements.back().type, "obj_wall");
    EXPECT_EQ(r.level->placements.back().row, 11);
    // Row 11 starts at 11 * 64 = 704, which is inside a room 720 px high, while its tiles reach
    // down to 768.
    EXPECT_EQ(r.level->placements.back().y, 704);
    // Eleven rows with 3 walls each make 33, the dragon and exit make 35, and the full bottom row
    // of 20 brings the total to 55.
    EXPECT_EQ(r.level->placements.size(), 55u);
    EXPECT_EQ(r.level->height, 720);

    const auto thirteen = parse(text + "WWW.................\nWWW.................\n");
    ASSERT_FALSE(thirteen.level);
    EXPECT_EQ(thirteen.errors.at(0).text(),
              "test.level:26:1: the layer has 13 rows; 12 are expected");
}

// One faulty input made by editing the good text, with the single error it must cause. Line and
// column both count from 1, and the line is that of the edited text, not of the original.
struct BadCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> edits;
    int line;
    int column;
    std::string message;
};

TEST(LevelFile, EachBadInputIsReportedWhereItStands) {
    // With its '#' the line has 5001 characters. It shows that the length limit holds for comments
    // too, and the error stands at column 4097, the first character beyond the 4096 allowed.
    const std::string long_comment = "#" + std::string(5000, 'x') + "\n";
    std::string seven_empty_layers;
    for (int i = 0; i < 7; ++i) {
        seven_empty_layers += "layer\n........\n........\n........\n........\n\n";
    }
    const std::vector<BadCase> cases{
        // header
        {"unknown keyword",
         {{"status draft\n", "status draft\ncolour 3\n"}},
         8,
         1,
         "unknown header keyword 'colour'"},
        {"unknown section",
         {{"\nlegend\n", "\nobjects\nlegend\n"}},
         9,
         1,
         "unknown section 'objects': legend, layer or solution"},
        {"missing field", {{"level 1\n", ""}}, 1, 1, "missing 'level' in the header"},
        {"missing optional-looking field",
         {{"status draft\n", ""}},
         1,
         1,
         "missing 'status' in the header"},
        {"field twice",
         {{"floor 1\n", "floor 1\nfloor 2\n"}},
         7,
         1,
         "'floor' again (first at line 6)"},
        {"too few values", {{"size 512 256", "size 512"}}, 5, 1, "'size' takes 2 values"},
        {"too many values", {{"level 1", "level 1 2"}}, 2, 1, "'level' takes 1 value"},
        {"letters in a number",
         {{"moves_gold 3", "moves_gold 3x"}},
         3,
         12,
         "bad number '3x': a whole number is expected"},
        {"negative number",
         {{"moves_gold 3", "moves_gold -3"}},
         3,
         12,
         "bad number '-3': a whole number is expected"},
        {"huge number",
         {{"moves_gold 3", "moves_gold 99999999999999999999"}},
         3,
         12,
         "number '99999999999999999999' is too large"},
        {"no gold moves",
         {{"moves_gold 3", "moves_gold 0"}},
         3,
         12,
         "moves_gold must be at least 1"},
        {"silver below gold",
         {{"moves_silver 5", "moves_silver 2"}},
         4,
         14,
         "moves_silver 2 is below moves_gold 3"},
        {"level out of range", {{"level 1", "level 7"}}, 2, 7, "level 7 is not 1 to 6"},
        {"width off the grid",
         {{"size 512", "size 500"}},
         5,
         6,
         "room width 500 is not a multiple of 64 from 64 to 4096"},
        {"room too large",
         {{"size 512", "size 8192"}},
         5,
         6,
         "room width 8192 is not a multiple of 64 from 64 to 4096"},
        {"height off the grid",
         {{"size 512 256", "size 512 700"}},
         5,
         10,
         "room height 700 is neither 720 nor a multiple of 64 from 64 to 4096"},
        {"floor style", {{"floor 1", "floor 3"}}, 6, 7, "floor style 3 is not 0, 1 or 2"},
        {"short tint",
         {{"floor 1\n", "floor 1\nwall_tint #FFCC9\n"}},
         7,
         11,
         "bad colour '#FFCC9': #RRGGBB is expected"},
        {"tint without #",
         {{"floor 1\n", "floor 1\nfloor_tint 8F8F55A\n"}},
         7,
         12,
         "bad colour '8F8F55A': #RRGGBB is expected"},
        {"tint not hex",
         {{"floor 1\n", "floor 1\nfloor_tint #8F8G55\n"}},
         7,
         12,
         "bad colour '#8F8G55': #RRGGBB is expected"},
        {"status word",
         {{"status draft", "status drafty"}},
         7,
         8,
         "bad status 'drafty': draft or final"},
        {"room name",
         {{"room test_room", "room test-room"}},
         1,
         6,
         "bad room name 'test-room': letters, digits and '_' only"},
        {"overlong line",
         {{"room", long_comment + "room"}},
         1,
         4097,
         "the line is longer than 4096 characters"},
        // sections and legend
        {"section with a value", {{"layer\n", "layer 2\n"}}, 15, 7, "'layer' takes no values"},
        {"second legend",
         {{"\nsolution\n", "\nlegend\nsolution\n"}},
         27,
         1,
         "a second 'legend' section"},
        {"legend character twice",
         {{"L obj_light1\n", "L obj_light1\nR obj_wall\n"}},
         14,
         1,
         "legend character 'R' again (first at line 11)"},
        {"legend dot",
         {{"L obj_light1\n", "L obj_light1\n. obj_wall\n"}},
         14,
         1,
         "legend character '.' is reserved ('.' is an empty tile; space and '#' are not allowed)"},
        {"legend space",
         {{"L obj_light1\n", "L obj_light1\n  obj_wall\n"}},
         14,
         1,
         "legend character ' ' is reserved ('.' is an empty tile; space and '#' are not allowed)"},
        {"legend control byte",
         {{"L obj_light1\n", "L obj_light1\n\x01 obj_wall\n"}},
         14,
         1,
         "legend character '\\x01' is not a printable ASCII character"},
        {"legend unknown type",
         {{"L obj_light1\n", "L obj_light1\nX obj_nothing\n"}},
         14,
         3,
         "unknown object type 'obj_nothing'"},
        {"unknown type used in a grid",
         {{"L obj_light1", "L obj_lamp"}},
         13,
         3,
         "unknown object type 'obj_lamp'"},
        {"legend two characters",
         {{"L obj_light1\n", "L obj_light1\nXY obj_wall\n"}},
         14,
         1,
         "a legend line is '<character> <object type>'"},
        {"legend without type",
         {{"L obj_light1\n", "L obj_light1\nX\n"}},
         14,
         1,
         "a legend line is '<character> <object type>'"},
        // grids
        {"unknown grid character",
         {{"WWW....W", "WWW..Q.W"}},
         18,
         6,
         "unknown character 'Q' in the grid (not in the legend)"},
        {"space in a grid",
         {{"WWW....W", "WWW.. .W"}},
         18,
         6,
         "unknown character ' ' in the grid (a grid has no blanks: '.' is an empty tile)"},
        {"'#' in a grid",
         {{"WWW....W", "WWW..#.W"}},
         18,
         6,
         "unknown character '#' in the grid ('#' starts a comment and cannot stand for a type)"},
        {"row too short",
         {{"WWW....W", "WWW...W"}},
         18,
         8,
         "the row has 7 characters; 8 are expected"},
        {"row too long",
         {{"WWW....W", "WWW....WW"}},
         18,
         9,
         "the row has 9 characters; 8 are expected"},
        {"too few rows", {{"WWW....W\n", ""}}, 15, 1, "the layer has 3 rows; 4 are expected"},
        {"too many rows",
         {{"WWW....W\n", "WWW....W\nWWW....W\n"}},
         20,
         1,
         "the layer has 5 rows; 4 are expected"},
        {"ninth layer",
         {{"\nsolution", "\n" + seven_empty_layers + "solution"}},
         63,
         1,
         "a level has at most 8 layers"},
        {"no layer",
         {{"\nlayer\nWWWWWWWW\nWWW.R.rW\nWWW....W\nWWWWWWWW\n\nlayer\n........\n......L.\n........"
           "\n"
           "........\n",
           ""}},
         1,
         1,
         "no 'layer': a level needs at least one grid"},
        // whole-level rules
        {"two dragons of a colour",
         {{"WWW....W", "WWWR...W"}},
         18,
         4,
         "a second obj_dragon_red (first at 17:5): a level holds at most one dragon of each "
         "colour"},
        {"two exits of a colour",
         {{"WWW....W", "WWW..r.W"}},
         18,
         6,
         "a second obj_exit_red (first at 17:7): a level holds one exit for each dragon"},
        {"dragon without exit",
         {{"WWW.R.rW", "WWW.R..W"}},
         17,
         5,
         "obj_dragon_red has no obj_exit_red"},
        {"exit without dragon",
         {{"L obj_light1\n", "L obj_light1\nb obj_exit_blue\n"}, {"WWW....W", "WWW.b..W"}},
         19,
         5,
         "obj_exit_blue has no obj_dragon_blue"},
        {"dragon on the second layer without exit",
         {{"L obj_light1\n", "L obj_light1\nY obj_dragon_yellow\n"}, {"......L.", "...Y..L."}},
         24,
         4,
         "obj_dragon_yellow has no obj_exit_yellow"},
        {"no dragon at all", {{"WWW.R.rW", "WWW....W"}}, 1, 1, "the level holds no dragon"},
        {"light in the HUD column",
         {{"......L.", "..L....."}},
         23,
         3,
         "'obj_light1' stands in the HUD column (columns 0 to 2 take only obj_wall)"},
        {"exit in the HUD column",
         {{"WWW.R.rW", "WWrWR..W"}},
         17,
         3,
         "'obj_exit_red' stands in the HUD column (columns 0 to 2 take only obj_wall)"},
        // solution
        {"unknown colour",
         {{"red right", "pink right"}},
         28,
         1,
         "unknown colour 'pink': red, green, blue or yellow"},
        {"unknown direction",
         {{"red right", "red sideways"}},
         28,
         5,
         "unknown direction 'sideways': left, right, up or down"},
        {"slide without direction",
         {{"red right", "red"}},
         28,
         1,
         "a slide is '<colour> <direction>'"},
        {"slide with extra word",
         {{"red right", "red right twice"}},
         28,
         1,
         "a slide is '<colour> <direction>'"},
        {"paint of no colour",
         {{"red right", "paint pink 4 1"}},
         28,
         1,
         "a paint drop is 'paint <colour> <column> <row>'"},
        {"paint without its tile",
         {{"red right", "paint red 4"}},
         28,
         1,
         "a paint drop is 'paint <colour> <column> <row>'"},
        {"paint on no number",
         {{"red right", "paint red 4 x"}},
         28,
         13,
         "bad number 'x': a whole number is expected"},
    };
    for (const auto& c : cases) {
        const auto r = parse(replaced(good, c.edits));
        EXPECT_FALSE(r.level) << c.name;
        // Exactly one error, so a fault must not cause follow-up complaints. With "L obj_lamp" the
        // legend line is reported, but the L in the grid is not called unknown as well; without
        // any layer, the missing dragon is not mentioned. The ASSERT also guards the access to the
        // first error below.
        ASSERT_EQ(r.errors.size(), 1u) << c.name << "\n" << all_errors(r);
        const auto& e = r.errors[0];
        EXPECT_EQ(e.message, c.message) << c.name;
        EXPECT_EQ(e.line, c.line) << c.name;
        EXPECT_EQ(e.column, c.column) << c.name;
        EXPECT_EQ(e.file, "test.level") << c.name;
    }
}

TEST(LevelFile, AllErrorsOfAFileAreReportedInFileOrder) {
    const auto r = parse(replaced(good, {{"floor 1", "floor 9"},
                                         {"WWW....W", "WWW.Q..W"},
                                         {"level 1\n", ""},
                                         {"red right", "red nowhere"}}));
    ASSERT_FALSE(r.level);
    EXPECT_EQ(all_errors(r),
              "test.level:1:1: missing 'level' in the header\n"
              "test.level:5:7: floor style 9 is not 0, 1 or 2\n"
              "test.level:17:5: unknown character 'Q' in the grid (not in the legend)\n"
              "test.level:27:5: unknown direction 'nowhere': left, right, up or down\n");
}

TEST(LevelFile, ErrorFloodIsCappedWithACount) {
    std::string text = good;
    for (int i = 0; i < 250; ++i) {
        text += "purple up\n";
    }
    const auto r = parse(text);
    // The first 100 errors are kept and one closing entry tells how many were left out: 250 - 100
    // = 150.
    ASSERT_EQ(r.errors.size(), 101u);
    EXPECT_EQ(r.errors[99].line, 128);
    EXPECT_EQ(r.errors.back().text(), "test.level: 150 more errors are not shown");
}

TEST(LevelFile, HostileInputsAreRefusedCheaply) {
    // One byte above 1 MiB, 1048576 + 1. The single error shows that the size is refused before
    // the content is judged, as a line this long would otherwise break the line limit too.
    const auto huge = parse(std::string((1u << 20) + 1, '.'));
    ASSERT_EQ(huge.errors.size(), 1u);
    EXPECT_EQ(huge.errors[0].text(),
              "test.level: the file has 1048577 bytes; at most 1 MiB is read");

    const auto empty = parse("");
    EXPECT_FALSE(empty.level);
    // The count also shows what is not reported for an empty text: there is no separate error for
    // the legend, the solution or the dragon.
    EXPECT_EQ(empty.errors.size(), 8u) << all_errors(empty); // 7 header fields and the layer

    // Binary junk with NUL bytes reads as lines of unknown keywords, escaped in messages.
    const auto junk = parse(std::string("\0\xff\x7f z\n", 6));
    // The length 6 is passed to the string explicitly, because the first byte is NUL and a
    // constructor that looks for the end would produce an empty text. The blank ends the keyword,
    // so "z" is not part of the message.
    ASSERT_FALSE(junk.level);
    EXPECT_EQ(junk.errors.front().message, "unknown header keyword '\\x00\\xFF\\x7F'");

    // A predicate that throws does not take the parser down with it.
    const auto thrown = game::parse_level(
        good, "t", [](std::string_view) -> bool { throw std::runtime_error("registry gone"); });
    // The exception comes back as an ordinary error that carries its text, and no half-built level
    // is handed out. The error is looked up at the end of the list, so others may stand before it.
    EXPECT_FALSE(thrown.level);
    ASSERT_FALSE(thrown.errors.empty());
    EXPECT_EQ(thrown.errors.back().text(), "t: cannot parse: registry gone");
}

TEST(LevelFile, UnreadableFilesAreNamed) {
    // The name is the path itself here, and the reason after the colon is the system's own wording
    // for a missing file.
    const auto missing = game::load_level_file("/nonexistent/dir/x.level", test::known_level_type);
    ASSERT_EQ(missing.errors.size(), 1u);
    EXPECT_EQ(missing.errors[0].text(),
              "/nonexistent/dir/x.level: cannot read the level file: No such file or directory");
    const auto dir = game::load_level_file(test::levels_dir().string(), test::known_level_type);
    ASSERT_EQ(dir.errors.size(), 1u);
    // Only the message is compared, since the path of the levels directory depends on where the
    // tests run.
    EXPECT_EQ(dir.errors[0].message, "cannot read the level file: it is a directory");
}

// The shipped rooms: each loads cleanly and carries the limits and tints of its level.
TEST(LevelFile, TheSixLevelsLoad) {
    struct Expect {
        int gold, silver;
        // Empty means that the file must set no tint; the comparison below fails on an unexpected
        // tint as well as on a missing or different one.
        std::optional<std::uint32_t> wall, floor;
    };
    // Entry i belongs to room i of test::level_rooms, and the loop runs over that list. A room
    // added there needs an entry here, and a change of order must be made in both.
    const std::array<Expect, 6> expect{{{8, 10, {}, {}},
                                        {36, 43, {}, {}},
                                        {30, 34, 0xFFCC99, 0x8F8F55},
                                        {33, 35, {}, {}},
                                        {40, 46, 0xCCFFCC, 0x6F886F},
                                        {68, 71, {}, {}}}};
    for (std::size_t i = 0; i < test::level_rooms.size(); ++i) {
        const auto room = test::level_rooms[i];
        // These files are checked with known_game_type, while the made-up texts above use
        // known_level_type.
        const auto r = game::load_level_file(test::level_path(room), test::known_game_type);
        ASSERT_TRUE(r.level) << room << "\n" << all_errors(r);
        const auto& d = *r.level;
        EXPECT_EQ(d.room, room);
        // A room's place in the list decides its level number: index 0 must hold level 1, and
        // index 5 level 6.
        EXPECT_EQ(d.level, static_cast<int>(i) + 1) << room;
        EXPECT_EQ(d.moves_gold, expect[i].gold) << room;
        EXPECT_EQ(d.moves_silver, expect[i].silver) << room;
        EXPECT_EQ(d.wall_tint, expect[i].wall) << room;
        EXPECT_EQ(d.floor_tint, expect[i].floor) << room;
        EXPECT_EQ(d.width, 1280) << room;
        EXPECT_EQ(d.height, 720) << room;
        // Needed as a check of its own, because the parser accepts a draft that has no solution.
        EXPECT_FALSE(d.solution.empty()) << room;
    }
}

} // namespace
