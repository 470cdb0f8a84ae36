/*
 * Feeds scenario text through game::parse_scenario and, outside the parser test, hands the
 * commands to game::run_scenario, then checks the two string streams the run wrote to: JSON dumps
 * in one, error text in the other. The file name given to both calls counts twice, as it starts
 * the messages and its folder is where level paths are looked up. LevelScenario provides such a
 * folder on disk, holding one board file, for the tests that load a level.
 */
#include "game/scenario.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

TEST(Scenario, ParseErrorsNameTheFileAndLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"frames x", "s.txt:1: frames takes one whole number of 0 or more"},
        {"\n\npress 1", "s.txt:3: press takes two numbers: X Y"},
        {"key down f1", "s.txt:1: unknown key 'f1' (letters, digits, backspace, escape, shift, "
                        "ctrl)"},
        {"key sideways a", "s.txt:1: key takes 'down' or 'up' and a key name"},
        {"jump 3", "s.txt:1: unknown command 'jump'"},
        {"dump now", "s.txt:1: dump takes nothing"},
        {"seed -4", "s.txt:1: seed takes one whole number of 0 or more"},
    };
    for (const Case& c : cases) {
        std::vector<game::ScenarioError> errors;
        game::parse_scenario(c.text, "s.txt", errors);
        // A failed ASSERT leaves the test at once, which keeps errors[0] from being read when the
        // list is empty.
        ASSERT_EQ(errors.size(), 1u) << c.text;
        EXPECT_EQ(errors[0].message, c.message);
    }
}

TEST(Scenario, RunsALevelAndDumpsItsState) {
    const std::string text = "# a slide in the first level\n"
                             "seed 3\n"
                             "room g_4c_1i\n"
                             "frames 2\n"
                             "dump\n"
                             "key down shift   # held keys carry over\n"
                             "frames 1\n"
                             "dump\n";
    std::vector<game::ScenarioError> errors;
    const auto commands = game::parse_scenario(text, "t.scn", errors);
    ASSERT_TRUE(errors.empty());
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_TRUE(game::run_scenario(commands, "t.scn", out, err)) << err.str();
    std::istringstream lines(out.str());
    std::string first;
    std::string second;
    std::getline(lines, first);
    std::getline(lines, second);
    EXPECT_NE(first.find("\"room\":\"g_4c_1i\""), std::string::npos);
    EXPECT_NE(first.find("\"moves_gold\":8"), std::string::npos);
    EXPECT_NE(first.find("\"last_action\":[["), std::string::npos);
    EXPECT_NE(first.find("\"type\":\"obj_dragon_green\""), std::string::npos);
    // Frames are counted on through a dump: 2 before the first and 1 after it make 3.
    EXPECT_NE(second.find("\"frame\":3"), std::string::npos);
}

TEST(Scenario, AnUnknownRoomStopsTheRunWithItsLine) {
    std::vector<game::ScenarioError> errors;
    const auto commands = game::parse_scenario("frames 1\nroom nowhere\n", "u.scn", errors);
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_FALSE(game::run_scenario(commands, "u.scn", out, err));
    EXPECT_EQ(err.str(), "u.scn:2: no room named 'nowhere'\n");
}

// A scenario file and a level file side by side in a folder of the test's own.
struct LevelScenario {
    // The folder is named after the running test, so this must be built inside a test, and tests
    // with different names don't share files. The unnamed stream closes at the end of its
    // statement, which puts the level text on disk before run() needs it.
    explicit LevelScenario(const std::string& level_text) {
        dir = std::filesystem::temp_directory_path() /
              ("ds_scenario_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "board.level") << level_text;
    }
    ~LevelScenario() { std::filesystem::remove_all(dir); }
    LevelScenario(const LevelScenario&) = delete;
    LevelScenario& operator=(const LevelScenario&) = delete;

    bool run(const std::string& text) {
        // s.scn is never written; its path only tells the run which folder to resolve level paths
        // against.
        const std::string file = (dir / "s.scn").string();
        std::vector<game::ScenarioError> errors;
        const auto commands = game::parse_scenario(text, file, errors);
        // ASSERT_TRUE would return without a value, which a bool function can't do, so a parse
        // error is recorded here and the run still goes ahead.
        EXPECT_TRUE(errors.empty());
        return game::run_scenario(commands, file, out, err);
    }

    std::filesystem::path dir;
    std::ostringstream out;
    std::ostringstream err;
};

constexpr const char* board_header = "room test_board\n"
                                     "level 2\n"
                                     "moves_gold 3\n"
                                     "moves_silver 5\n"
                                     "size 448 192\n"
                                     "floor 0\n"
                                     "status draft\n";
// Seven columns by three rows fill the header's 448 by 192 at 64 pixels a cell. The dragon stands
// in column 4 counted from 0, with one free cell between it and its exit in column 6.
constexpr const char* board_body = "legend\n"
                                   "W obj_wall\n"
                                   "G obj_dragon_green\n"
                                   "g obj_exit_green\n"
                                   "\n"
                                   "layer\n"
                                   "WWWWWWW\n"
                                   "WWWWG.g\n"
                                   "WWWWWWW\n";

TEST(Scenario, ALevelFilePlaysAsTheLevelOfItsNumber) {
    LevelScenario s(std::string(board_header) + "\n" + board_body);
    // The path is the scenario's folder's; the room before it does not matter.
    ASSERT_TRUE(s.run("seed 2\nroom main_menu\nlevel board.level\nframes 2\ndump\n"))
        << s.err.str();
    const std::string dump = s.out.str();
    EXPECT_NE(dump.find("\"room\":\"test_board\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"moves_gold\":3"), std::string::npos);
    EXPECT_NE(dump.find("\"current_level\":2"), std::string::npos);
    EXPECT_NE(dump.find("\"type\":\"obj_dragon_green\""), std::string::npos);
}

TEST(Scenario, ALevelFileWithErrorsStopsTheRunBeforeAnythingRuns) {
    LevelScenario s(std::string(board_header) + "frobnicate 7\n\n" + board_body);
    EXPECT_FALSE(s.run("dump\nlevel board.level\ndump\n"));
    EXPECT_EQ(s.out.str(), "");
    const std::string where = (s.dir / "board.level").string() + ":8:1: ";
    EXPECT_EQ(s.err.str().rfind(where, 0), 0u) << s.err.str();

    EXPECT_FALSE(s.run("dump\nlevel missing.level\n"));
    // Both runs share the streams, so this also covers the first one, while err still holds the
    // earlier message and is searched rather than compared from its start.
    EXPECT_EQ(s.out.str(), "");
    EXPECT_NE(s.err.str().find((s.dir / "missing.level").string()), std::string::npos);
}

} // namespace
