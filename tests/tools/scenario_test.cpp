#include "game/scenario.hpp"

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

} // namespace
