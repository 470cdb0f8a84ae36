#include "tests/levels/level_support.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <string>

// Deterministic damage to the shipped level files: whatever comes out, the parser
// answers with a level or with well-formed errors. Under the sanitizer build this is
// the everyday stand-in for the fuzzer.

namespace {

// The engine's raw output is the same everywhere (unlike the standard distributions).
class Dice {
public:
    explicit Dice(std::uint32_t seed) : engine_(seed) {}
    std::size_t below(std::size_t n) { return n == 0 ? 0 : engine_() % n; }
    char byte() { return static_cast<char>(engine_() & 0xFF); }

private:
    std::mt19937 engine_;
};

std::string mutated(std::string text, Dice& dice) {
    const std::size_t steps = 1 + dice.below(3);
    for (std::size_t s = 0; s < steps; ++s) {
        const std::size_t at = dice.below(text.size() + 1);
        const std::size_t len = 1 + dice.below(24);
        switch (dice.below(7)) {
        case 0: // flip a byte
            if (at < text.size()) {
                text[at] = dice.byte();
            }
            break;
        case 1: // delete a run
            text.erase(at, len);
            break;
        case 2: // duplicate a run, possibly whole lines
            text.insert(at, text.substr(at, len * 4));
            break;
        case 3: // truncate
            text.resize(at);
            break;
        case 4: { // random garbage
            std::string junk;
            for (std::size_t i = 0; i < len; ++i) {
                junk += dice.byte();
            }
            text.insert(at, junk);
            break;
        }
        case 5: // a digit where a word was, or a long number
            text.insert(at, dice.below(2) == 0 ? "9999999999" : "0");
            break;
        default: // a line of separators: blank, comment or section word
            text.insert(
                at, std::array<const char*, 4>{"\n", "\n#", "\nlayer\n", "\r\n"}[dice.below(4)]);
            break;
        }
    }
    return text;
}

std::size_t line_count(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
}

TEST(LevelMutation, DamagedFilesGiveALevelOrWellFormedErrors) {
    int levels = 0;
    int failures = 0;
    for (std::size_t f = 0; f < test::level_rooms.size(); ++f) {
        const std::string original = test::read_text(test::level_path(test::level_rooms[f]));
        ASSERT_FALSE(original.empty());
        Dice dice(static_cast<std::uint32_t>(1000 + f));
        for (int i = 0; i < 600; ++i) {
            const std::string text = mutated(original, dice);
            const auto r = game::parse_level(text, "m.level", test::known_game_type);
            ASSERT_EQ(r.level.has_value(), r.errors.empty()) << f << "/" << i;
            ASSERT_LE(r.errors.size(), 101u);
            for (const auto& e : r.errors) {
                EXPECT_EQ(e.file, "m.level");
                ASSERT_FALSE(e.message.empty());
                for (char c : e.message) {
                    ASSERT_TRUE(c >= 0x20 && c < 0x7F) << "unprintable byte in " << e.message;
                }
                if (e.line == 0) {
                    EXPECT_EQ(e.column, 0);
                } else {
                    ASSERT_GE(e.column, 1) << e.text();
                    ASSERT_LE(static_cast<std::size_t>(e.line), line_count(text)) << e.text();
                }
            }
            if (r.level) {
                ++levels;
                for (const auto& p : r.level->placements) {
                    ASSERT_LT(p.col, r.level->width / 64);
                    ASSERT_LT(p.row, (r.level->height + 63) / 64);
                    ASSERT_EQ(p.x, 64.0 * p.col);
                }
                for (const auto& m : r.level->solution) {
                    ASSERT_TRUE(m.colour >= 1 && m.colour <= 4);
                    if (m.kind == game::LevelMove::Kind::slide) {
                        ASSERT_TRUE(m.direction >= 1 && m.direction <= 4);
                    }
                }
            } else {
                ++failures;
            }
        }
    }
    // Both outcomes must occur, or the mutations are too weak or too strong to test much.
    EXPECT_GT(levels, 100);
    EXPECT_GT(failures, 1000);
}

} // namespace
