/*
 * Draws the move counter into a recording canvas and checks the footprint, stars, limit texts and
 * number that come out. The look helper turns one draw into a HudLook, reading the calls back by
 * sprite, font and text. Most tests write the globals directly and call look without running a
 * frame in between, so the drawing code alone reacts to them. The last one attaches a canvas to
 * the world and lets a real frame draw.
 */
#include "engine/gfx/recording_canvas.hpp"
#include "game/board/hud.hpp"
#include "tests/support/board.hpp"

#include <gtest/gtest.h>

namespace {

using test::g;

constexpr engine::Colour lit = engine::white;
constexpr engine::Colour dark = engine::Colour::rgb(0x404040);
constexpr engine::Colour gold_bright = engine::Colour::rgb(0xFFC050);
constexpr engine::Colour gold_dark = engine::Colour::rgb(0xBF8010);
constexpr engine::Colour silver_bright = engine::Colour::rgb(0xA0B0E0);
constexpr engine::Colour silver_dark = engine::Colour::rgb(0x6070A0);

// What the counter group shows in one drawn frame.
struct HudLook {
    // Stays -1 when no footprint was drawn, which matches none of the expected frames 0, 1 and 2.
    int footprint = -1;
    engine::Colour gold_star{};
    engine::Colour silver_star{};
    std::string count;
    engine::Colour gold_limit{};
    engine::Colour silver_limit{};
};

HudLook look(test::Harness& h) {
    engine::RecordingCanvas canvas;
    engine::World& w = h.world();
    game::draw_hud(w, canvas);
    HudLook l;
    for (const engine::DrawCall* c :
         canvas.sprites_of(engine::sprite_id("spr_menu_moves_footprint"))) {
        l.footprint = static_cast<int>(c->sprite.frame);
    }
    // Frame 0 of the star sprite is the gold star, any other frame the silver one.
    for (const engine::DrawCall* c : canvas.sprites_of(engine::sprite_id("spr_menu_moves_star"))) {
        (c->sprite.frame == 0 ? l.gold_star : l.silver_star) = c->sprite.tint;
    }
    // The limits are recognised by their text, so the two must differ: with equal limits the gold
    // branch would take both and silver_limit would keep its default.
    const std::string gold = std::to_string(g(h).moves_gold);
    const std::string silver = std::to_string(g(h).moves_silver);
    for (const engine::DrawCall& c : canvas.calls()) {
        if (c.kind != engine::DrawCall::Kind::text) {
            continue;
        }
        // The font is tested first, so a count that happens to read 8 or 10 is not mistaken for a
        // limit.
        if (c.font == engine::Font::sans_bold) {
            l.count = c.text;
        } else if (c.text == gold) {
            l.gold_limit = c.colour;
        } else if (c.text == silver) {
            l.silver_limit = c.colour;
        }
    }
    return l;
}

const std::vector<std::string> room = {"####################", "###R......r........#",
                                       "####################"};

// Both limits are inclusive: 8 moves keep gold, 9 and 10 cost the gold star only, and 11 costs
// both.
TEST(HudCounter, EachStateHasItsFootprintStarsAndLimitColours) {
    struct Case {
        int moves;
        int footprint;
        engine::Colour gold_star, silver_star, gold_limit, silver_limit;
    };
    // Level 1's limits: 8 and 10.
    const Case cases[] = {
        {0, 0, lit, lit, gold_bright, silver_bright}, {8, 0, lit, lit, gold_bright, silver_bright},
        {9, 1, dark, lit, gold_dark, silver_bright},  {10, 1, dark, lit, gold_dark, silver_bright},
        {11, 2, dark, dark, gold_dark, silver_dark},
    };
    test::Harness h = test::board(room, 8, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moves);
        g(h).movesnumber = c.moves;
        const HudLook l = look(h);
        EXPECT_EQ(l.footprint, c.footprint);
        EXPECT_EQ(l.gold_star, c.gold_star);
        EXPECT_EQ(l.silver_star, c.silver_star);
        EXPECT_EQ(l.gold_limit, c.gold_limit);
        EXPECT_EQ(l.silver_limit, c.silver_limit);
        EXPECT_EQ(l.count, std::to_string(c.moves));
    }
}

TEST(HudCounter, AnyUsedSummonCostsTheStarsButAChainlessMinotaurDoesNot) {
    struct Case {
        int golem, minotaur, salamander;
        int footprint;
    };
    // The fourth case has the value for a board without chains, -1, which must look like 0;
    // treating every non-zero flag as a used summon would fail it.
    const Case cases[] = {
        {1, 0, 0, 2}, {0, 1, 0, 2}, {0, 0, 1, 2}, {0, -1, 0, 0}, {0, 0, 0, 0},
    };
    test::Harness h = test::board(room, 8, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.golem << c.minotaur << c.salamander);
        // The harness is shared, so all three flags are written each time, or one would leak into
        // the next case.
        g(h).golem_summoned = c.golem;
        g(h).minotaur_summoned = c.minotaur;
        g(h).salamander_summoned = c.salamander;
        const HudLook l = look(h);
        EXPECT_EQ(l.footprint, c.footprint);
        EXPECT_EQ(l.count, "0");
        EXPECT_EQ(l.gold_star, c.footprint == 0 ? lit : dark);
        EXPECT_EQ(l.silver_limit, c.footprint == 0 ? silver_bright : silver_dark);
        // The stored rating never looks at summons.
        EXPECT_EQ(game::moves_rating(g(h)), game::Rating::gold);
    }
}

TEST(HudCounter, CountsAbove99ShowAsNinetyNinePlus) {
    test::Harness h = test::board(room, 8, 10);
    for (const auto& [moves, shown] :
         {std::pair{99, "99"}, std::pair{100, "99+"}, std::pair{250, "99+"}}) {
        g(h).movesnumber = moves;
        EXPECT_EQ(look(h).count, shown) << moves;
    }
}

TEST(HudCounter, TheLevelControllerDrawsTheColumnDownTheWholeRoom) {
    test::Harness h = test::board(room, 8, 10);
    engine::RecordingCanvas canvas;
    h.world().set_canvas(&canvas);
    h.run();
    const auto tiles = canvas.sprites_of(engine::sprite_id("spr_menu_black"));
    ASSERT_EQ(tiles.size(), 12u); // 720 pixels in 64-pixel pieces, the last one cut
    EXPECT_EQ(tiles.front()->sprite.y, 0);
    // Eleven full pieces end at 11 * 64 = 704, so the twelfth starts there with 16 pixels left to
    // cover.
    EXPECT_EQ(tiles.back()->sprite.y, 704);
    EXPECT_NE(canvas.find_text("0"), nullptr);
}

} // namespace
