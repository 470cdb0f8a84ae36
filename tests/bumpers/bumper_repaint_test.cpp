#include "game/board/board_types.hpp"
#include "game/board/dragons.hpp"
#include "game/bumpers/bumpers.hpp"
#include "game/elements/chains.hpp"
#include "game/elements/ink.hpp"
#include "tests/support/board.hpp"
#include "tests/support/flick.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using game::BumperKind;
using game::Colour;
using test::dragon;
using test::g;

constexpr double tile = 64;

// A closed 7 x 7 room, columns 7 to 13 and rows 2 to 8, around C = (10, 5); a bottle of
// each paint sits walled in above it, so every HUD icon exists.
constexpr int cx = 10;
constexpr int cy = 5;
std::vector<std::string> room() {
    return {
        "#1234###############", "####################", "#######.......######",
        "#######.......######", "#######.......######", "#######.......######",
        "#######.......######", "#######.......######", "#######.......######",
        "####################", "####################",
    };
}
void put(std::vector<std::string>& rows, int col, int row, char ch) {
    rows.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(col)) = ch;
}

test::Harness board(const std::vector<std::string>& rows) {
    test::Harness h = test::board(rows);
    for (const Colour c : game::dragon_colours) {
        game::bottle_icon(h.world(), c)->fill();
    }
    return h;
}

game::Bumper& place(test::Harness& h, Colour c, BumperKind k, int col, int row) {
    return h.world().create_as<game::Bumper>(game::bumper_type(c, k), tile * col, tile * row);
}

// The middle of the bumper's drawn pad.
double hit_x(const game::Bumper& b) {
    return b.x + (b.pointer_box().left + b.pointer_box().right) / 2;
}
double hit_y(const game::Bumper& b) {
    return b.y + (b.pointer_box().top + b.pointer_box().bottom) / 2;
}

// Press on the full icon; the drop itself is the release.
void pick(test::Harness& h, Colour paint) {
    const engine::Instance* icon = game::bottle_icon(h.world(), paint);
    h.press(icon->x + 32, icon->y + 32);
    h.run();
}
void release_on(test::Harness& h, const game::Bumper& b) {
    h.release(hit_x(b), hit_y(b));
    h.run();
}
// The whole drop, two frames; the release frame is the click.
void drop(test::Harness& h, Colour paint, const game::Bumper& b) {
    pick(h, paint);
    release_on(h, b);
}

// The bumper standing at a tile corner, if any.
const game::Bumper* bumper_at(test::Harness& h, double x, double y) {
    const game::Bumper* found = nullptr;
    h.world().for_each(engine::Types(game::bumper_types()), [&](const engine::Instance& i) {
        if (i.x == x && i.y == y) {
            found = static_cast<const game::Bumper*>(&i);
        }
    });
    return found;
}

std::vector<int> row(test::Harness& h, int r, std::size_t n = 7) {
    const std::vector<int>& all = g(h).last_action.row(r);
    return {all.begin(), all.begin() + static_cast<long>(n)};
}

struct KindCase {
    const char* name;
    BumperKind kind;
    int paint_kind;
    int effect_base;
};
constexpr KindCase kind_cases[] = {
    {"bottom", BumperKind::bot, 4, game::effect_bumper_bot},
    {"top", BumperKind::top, 3, game::effect_bumper_top},
    {"side", BumperKind::side, 5, game::effect_bumper_side},
};

TEST(BumperRepaint, WhileAllStandAPaintRecordThenTheNewColourThreeFramesLater) {
    struct ColourCase {
        Colour from, paint;
        int code;
    };
    const ColourCase colours[] = {{Colour::blue, Colour::red, 3},
                                  {Colour::grey, Colour::yellow, 5},
                                  {Colour::red, Colour::green, 1}};
    for (const KindCase& k : kind_cases) {
        for (const ColourCase& c : colours) {
            SCOPED_TRACE(std::string(k.name) + " " + std::string(game::colour_name(c.from)) +
                         " painted " + std::string(game::colour_name(c.paint)));
            std::vector<std::string> rows = room();
            put(rows, cx - 3, cy + 3, 'R'); // the red dragon stands out of the way
            test::Harness h = board(rows);
            const game::Bumper& b = place(h, c.from, k.kind, cx, cy - 2);
            const double bx = b.x;
            const double by = b.y;
            drop(h, c.paint, b);
            EXPECT_EQ(row(h, 0), (std::vector<int>{5, static_cast<int>(bx), static_cast<int>(by),
                                                   k.paint_kind, c.code, 0, 0}));
            EXPECT_EQ(g(h).last_action.last_action_index1, 1);
            EXPECT_EQ(g(h).movesnumber, 0);
            // A second drop inside the delay is refused: its recolour would replace the
            // pending one while the first record stays.
            drop(h, Colour::blue == c.paint ? Colour::green : Colour::blue, b);
            EXPECT_EQ(g(h).last_action.last_action_index1, 1);
            EXPECT_EQ(bumper_at(h, bx, by)->colour, c.from); // two frames after the click
            h.run();
            const game::Bumper* fresh = bumper_at(h, bx, by);
            ASSERT_NE(fresh, nullptr);
            EXPECT_EQ(fresh->colour, c.paint);
            EXPECT_EQ(fresh->kind, k.kind);
            EXPECT_EQ(fresh->bumping, 0);
            EXPECT_EQ(fresh->paintable, 1);
            EXPECT_EQ(h.world().count(engine::Types(game::bumper_types())), 1);
        }
    }
}

TEST(BumperRepaint, OwnColourPaintDoesNothing) {
    test::Harness h = board(room());
    const game::Bumper& b = place(h, Colour::green, BumperKind::bot, cx, cy);
    drop(h, Colour::green, b);
    h.run(5);
    EXPECT_EQ(g(h).last_action.last_action_index1, 0);
    EXPECT_EQ(bumper_at(h, tile * cx, tile * cy)->colour, Colour::green);
}

TEST(BumperRepaint, DuringASlideTheFamilyCodeJoinsTheSlideRecord) {
    for (const KindCase& k : kind_cases) {
        SCOPED_TRACE(k.name);
        std::vector<std::string> rows = room();
        put(rows, cx - 3, cy + 3, 'R');
        test::Harness h = board(rows);
        const game::Bumper& b = place(h, Colour::grey, k.kind, cx, cy - 2);
        const double bx = b.x;
        const double by = b.y;
        game::Dragon& red = dragon(h, Colour::red);
        h.press(red.x + 32, red.y + 32);
        h.run();
        h.release(red.x + 32 + 128, red.y + 32);
        ASSERT_TRUE(h.run_until([&] { return red.speed > 0; }, 60));
        drop(h, Colour::yellow, b);
        EXPECT_EQ(row(h, 0, 7),
                  (std::vector<int>{1, (cx - 3) * 64, (cy + 3) * 64, 1, k.effect_base + 4,
                                    static_cast<int>(bx), static_cast<int>(by)}));
        EXPECT_EQ(g(h).last_action.last_action_index1, 1);
        EXPECT_EQ(g(h).movesnumber, 1);
    }
}

TEST(BumperRepaint, RefusedFromTheBumpToTheReversalTest) {
    std::vector<std::string> rows = room();
    put(rows, cx - 3, cy, 'R');
    put(rows, cx, cy + 1, '#'); // the push is blocked: the red dragon stays pinned
    test::Harness h = board(rows);
    const game::Bumper& b = place(h, Colour::grey, BumperKind::bot, cx, cy);
    game::Dragon& red = dragon(h, Colour::red);
    h.press(red.x + 32, red.y + 32);
    h.run();
    h.release(red.x + 32 + 128, red.y + 32);
    h.run();
    pick(h, Colour::blue); // held until the bump
    ASSERT_TRUE(h.run_until([&] { return b.busy(); }, 120));
    release_on(h, b);
    EXPECT_EQ(g(h).last_action.last_action_index1, 1);
    EXPECT_EQ(g(h).last_action.row(0)[3], 0);
    for (int t = 1; t <= 4; ++t) {
        EXPECT_LE(b.timer(t), 0);
    }
    // From the frame of the reversal test on it takes paint again, bump sprite and all.
    pick(h, Colour::blue);
    ASSERT_TRUE(h.run_until([&] { return b.timer(7) == 1; }, 10));
    release_on(h, b);
    EXPECT_FALSE(b.busy());
    EXPECT_EQ(b.bumping, 1);
    EXPECT_GT(b.timer(1), 0);
}

// Where a bumper of each kind stands to let the dragon on C be, and where it pushes.
struct OwnCase {
    const char* name;
    BumperKind kind;
    int col, row;
    bool wall_right;
    int effect;
    int end_dx, end_dy; // tiles the dragon ends from C
};

TEST(BumperRepaint, UnderItsOwnStandingDragonWritesTheSlideAndLaunchesIt) {
    const OwnCase cases[] = {
        {"bottom", BumperKind::bot, cx, cy, false, 6, 0, 3},
        {"top", BumperKind::top, cx, cy + 1, false, 11, 0, -3},
        {"side facing right", BumperKind::side, cx, cy, false, 16, 3, 0},
        {"side facing left", BumperKind::side, cx + 1, cy, true, 16, -3, 0},
    };
    for (const OwnCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> rows = room();
        put(rows, cx, cy, 'B');
        put(rows, cx - 3, cy + 3, 'R');
        if (c.wall_right) {
            put(rows, cx + 1, cy, '#');
        }
        test::Harness h = board(rows);
        const game::Bumper& b = place(h, Colour::blue, c.kind, c.col, c.row);
        const game::Bumper& far = place(h, Colour::grey, BumperKind::bot, cx - 3, cy - 3);
        const int bx = static_cast<int>(b.x);
        const int by = static_cast<int>(b.y);
        const int fx = static_cast<int>(far.x);
        const int fy = static_cast<int>(far.y);
        h.run(3);
        game::Dragon& blue = dragon(h, Colour::blue);
        EXPECT_EQ(blue.speed, 0); // its own colour lets it be

        drop(h, Colour::red, b);
        EXPECT_EQ(row(h, 0), (std::vector<int>{3, cx * 64, cy * 64, 1, c.effect, bx, by}));
        EXPECT_EQ(g(h).movesnumber, 1);
        EXPECT_EQ(g(h).last_action.last_action_index1, 1);

        // Until the push the dragon counts as moving: another paint joins its record
        // and no other dragon may be taken up.
        EXPECT_TRUE(g(h).any_dragon_moving());
        drop(h, Colour::green, far);
        EXPECT_EQ(row(h, 0, 10), (std::vector<int>{3, cx * 64, cy * 64, 2, c.effect, bx, by,
                                                   game::effect_bumper_bot + 4, fx, fy}));
        EXPECT_EQ(g(h).last_action.last_action_index1, 1);
        game::Dragon& red = dragon(h, Colour::red);
        h.press(red.x + 32, red.y + 32);
        h.run();
        EXPECT_EQ(red.mouseon, 0);
        h.release(red.x + 32 + 128, red.y + 32);
        for (int f = 0; g(h).blue_movement == 0; ++f) {
            ASSERT_TRUE(g(h).any_dragon_moving());
            ASSERT_LT(f, 20);
            h.run();
        }
        ASSERT_TRUE(h.run_until([&] { return !g(h).any_dragon_moving(); }, 300));
        EXPECT_EQ(static_cast<int>(std::lround(blue.x / tile)) - cx, c.end_dx);
        EXPECT_EQ(static_cast<int>(std::lround(blue.y / tile)) - cy, c.end_dy);
        EXPECT_EQ(red.x, (cx - 3) * tile); // never took off
        EXPECT_EQ(g(h).movesnumber, 1);
        EXPECT_EQ(g(h).last_action.last_action_index1, 1);
        EXPECT_EQ(g(h).bumper_launch, 0);
    }
}

// Its own dragon beside it rather than on the tile it acts on: the new colour would not
// push it, so the repaint is a plain paint record, with no move and no launch.
TEST(BumperRepaint, UnderItsOwnDragonOutsideItsTriggerZoneIsAPlainPaint) {
    struct Case {
        const char* name;
        BumperKind kind;
        int col, row;
        bool wall_right;
        int dragon_dx, dragon_dy; // from C
        int paint_kind;
    };
    const Case cases[] = {
        {"bottom, dragon above", BumperKind::bot, cx, cy, false, 0, -1, 4},
        {"top on the floor, dragon on it", BumperKind::top, cx, cy + 1, false, 0, 1, 3},
        {"side facing right, dragon left", BumperKind::side, cx, cy, false, -1, 0, 5},
        {"side facing right, dragon below", BumperKind::side, cx, cy, false, 0, 1, 5},
        {"side facing right, dragon below left", BumperKind::side, cx, cy, false, -1, 1, 5},
        {"side facing left, dragon below", BumperKind::side, cx + 1, cy, true, 0, 1, 5},
        {"side facing left, dragon below right", BumperKind::side, cx + 1, cy, true, 1, 1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> rows = room();
        put(rows, cx + c.dragon_dx, cy + c.dragon_dy, 'B');
        put(rows, cx - 3, cy + 3, 'R');
        if (c.wall_right) {
            put(rows, cx + 1, cy, '#');
        }
        test::Harness h = board(rows);
        const game::Bumper& b = place(h, Colour::blue, c.kind, c.col, c.row);
        const int bx = static_cast<int>(b.x);
        const int by = static_cast<int>(b.y);
        const game::Dragon& blue = dragon(h, Colour::blue);
        const double x0 = blue.x;
        const double y0 = blue.y;
        drop(h, Colour::red, b);
        EXPECT_EQ(row(h, 0), (std::vector<int>{5, bx, by, c.paint_kind, 3, 0, 0}));
        EXPECT_EQ(g(h).movesnumber, 0);
        EXPECT_FALSE(g(h).any_dragon_moving());
        h.run(40);
        EXPECT_EQ(bumper_at(h, bx, by)->colour, Colour::red);
        EXPECT_EQ(blue.x, x0);
        EXPECT_EQ(blue.y, y0);
        EXPECT_EQ(g(h).last_action.last_action_index1, 1);
    }
}

// Paint lands where the bumper is drawn: the whole mushroom on the tile it acts on,
// from the wall's face to the cap's rim, and nowhere past it.
TEST(BumperRepaint, TheWholeDrawnPadTakesPaintAndNothingBeyondIt) {
    struct Point {
        int x, y; // from the corner of the tile it acts on
        bool takes;
    };
    struct Case {
        const char* name;
        BumperKind kind;
        int col, row;
        bool wall_right;
        std::vector<Point> points;
    };
    const std::vector<Case> cases = {
        {"bottom",
         BumperKind::bot,
         cx,
         cy,
         false,
         {{6, 2, true},
          {57, 2, true},
          {32, 30, true},
          {32, -3, false},
          {32, 40, false},
          {1, 10, false}}},
        {"top",
         BumperKind::top,
         cx,
         cy + 1,
         false,
         {{6, 61, true},
          {57, 61, true},
          {32, 33, true},
          {32, 67, false},
          {32, 24, false},
          {62, 50, false}}},
        {"side facing right",
         BumperKind::side,
         cx,
         cy,
         false,
         {{2, 6, true},
          {2, 57, true},
          {30, 32, true},
          {-3, 32, false},
          {40, 32, false},
          {10, 1, false}}},
        {"side facing left",
         BumperKind::side,
         cx + 1,
         cy,
         true,
         {{61, 6, true},
          {61, 57, true},
          {33, 32, true},
          {67, 32, false},
          {24, 32, false},
          {50, 62, false}}},
    };
    for (const Case& c : cases) {
        for (const Point& p : c.points) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(p.x) + "," +
                         std::to_string(p.y));
            std::vector<std::string> rows = room();
            if (c.wall_right) {
                put(rows, cx + 1, cy, '#');
            }
            test::Harness h = board(rows);
            const game::Bumper& b = place(h, Colour::blue, c.kind, c.col, c.row);
            pick(h, Colour::red);
            h.release(tile * cx + p.x, tile * cy + p.y);
            h.run();
            EXPECT_EQ(g(h).last_action.last_action_index1, p.takes ? 1 : 0);
            EXPECT_EQ(b.timer(4) > 0, p.takes);
        }
    }
}

// One release repaints one element: grey chains on the tile above a grey bottom bumper
// take a release on their own tile alone, and where two pictures share the pointer
// (chains on the tile the bumper acts on) only one of them takes it.
TEST(BumperRepaint, OneReleasePaintsOneElement) {
    struct Case {
        const char* name;
        int chains_row;
        double at_x, at_y; // from the bumper's position
        bool chains_take;
    };
    const Case cases[] = {{"chains above, on their tile", cy - 1, 32, -4, true},
                          {"chains on the bumper's tile", cy, 32, 16, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::Harness h = board(room());
        const game::Bumper& b = place(h, Colour::grey, BumperKind::bot, cx, cy);
        const auto& chains = h.world().create_as<game::Chains>(game::chains_type(Colour::grey),
                                                               tile * cx, tile * c.chains_row);
        pick(h, Colour::red);
        h.release(b.x + c.at_x, b.y + c.at_y);
        h.run();
        EXPECT_EQ(g(h).last_action.last_action_index1, 1);
        const bool chains_took = chains.timer(4) > 0;
        const bool bumper_took = b.timer(4) > 0;
        EXPECT_NE(chains_took, bumper_took);
        if (c.chains_take) {
            EXPECT_TRUE(chains_took);
        }
    }
}

} // namespace
