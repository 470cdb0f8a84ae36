#include "game/board/board_types.hpp"
#include "game/board/dragons.hpp"
#include "game/bumpers/bumpers.hpp"
#include "game/solver/solver.hpp"
#include "tests/support/board.hpp"
#include "tests/support/flick.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

using game::BumperKind;
using game::Colour;

constexpr double tile = 64;

// An open 31 x 31 floor inside a wall, around the tile C = (16, 16) that the bumper
// acts on: 14 tiles of run-up fit on every side.
constexpr int n = 33;
constexpr int cx = 16;
constexpr int cy = 16;

struct Dir {
    int dx, dy;
    Dir operator-() const { return {-dx, -dy}; }
    bool operator==(const Dir&) const = default;
};
constexpr Dir right{1, 0}, left{-1, 0}, down{0, 1}, up{0, -1};

double angle_of(Dir d) {
    return d == right ? 0 : d == up ? 90 : d == left ? 180 : 270;
}

// A bumper and how it stands to act on C. A mounted one has a wall on the side of C
// opposite its push (the wall it is bolted to); a free-standing one has floor there.
struct Mount {
    const char* name;
    BumperKind kind;
    Dir push;
    bool mounted;
    Dir trigger, confirm; // the zones' offsets from the bumper's position
};
constexpr Dir bot_trigger{0, 32}, bot_confirm{0, 8}, top_trigger{0, -32}, top_confirm{0, 6};
constexpr Dir right_trigger{32, 0}, right_confirm{2, 0}, left_trigger{-32, 0}, left_confirm{-2, 0};
constexpr Mount mounts[] = {
    {"bottom under a wall", BumperKind::bot, down, true, bot_trigger, bot_confirm},
    {"bottom, free-standing", BumperKind::bot, down, false, bot_trigger, bot_confirm},
    {"top on a wall", BumperKind::top, up, true, top_trigger, top_confirm},
    {"top on the floor", BumperKind::top, up, false, top_trigger, top_confirm},
    {"side facing right on a wall", BumperKind::side, right, true, right_trigger, right_confirm},
    {"side facing right, free-standing", BumperKind::side, right, false, right_trigger,
     right_confirm},
    {"side facing left on a wall", BumperKind::side, left, true, left_trigger, left_confirm},
};

// Where the bumper stands: bottom and right-facing side bumpers on C, a top bumper on
// the tile below it, a left-facing side bumper on the wall right of it.
Dir bumper_tile(const Mount& m) {
    if (m.kind == BumperKind::top) {
        return down;
    }
    return m.push == left ? right : Dir{0, 0};
}

void put(std::vector<std::string>& rows, Dir at, char ch) {
    rows[static_cast<std::size_t>(cy + at.dy)][static_cast<std::size_t>(cx + at.dx)] = ch;
}

// The open floor, with the wall a mounted bumper is bolted to.
std::vector<std::string> floor_for(const Mount& m) {
    std::vector<std::string> rows(n, std::string(n, '#'));
    for (int r = 1; r < n - 1; ++r) {
        rows[static_cast<std::size_t>(r)] = "#" + std::string(n - 2, '.') + "#";
    }
    if (m.mounted) {
        put(rows, -m.push, '#');
    }
    return rows;
}

const game::Bumper& place(test::Harness& h, const Mount& m) {
    const Dir at = bumper_tile(m);
    return h.world().create_as<game::Bumper>(game::bumper_type(Colour::grey, m.kind),
                                             tile * (cx + at.dx), tile * (cy + at.dy));
}

int along(Dir a, Dir b) {
    return a.dx * b.dx + a.dy * b.dy;
}

struct Crossing {
    int triggers = 0;
    int bumps = 0;
    Dir at_bump{-99, -99}; // tiles from C where the first bump left the dragon
    double speed = 0;      // at the first trigger
    double direction_after = 0;
    Dir end{}; // tiles from C where it came to rest
};

Dir tile_from_c(double x, double y) {
    return {static_cast<int>(std::lround(x / tile)) - cx,
            static_cast<int>(std::lround(y / tile)) - cy};
}

// The red dragon `distance` tiles from C slides in `arrival` towards and through C.
Crossing cross(const Mount& m, Dir arrival, int distance, bool push_blocked) {
    std::vector<std::string> rows = floor_for(m);
    if (push_blocked) {
        put(rows, m.push, '#');
    }
    put(rows, {-distance * arrival.dx, -distance * arrival.dy}, 'R');
    test::Harness h = test::board(rows);
    const game::Bumper& b = place(h, m);
    EXPECT_EQ(b.leftside, m.push == left ? 1 : 0);
    const game::Dragon& red = test::dragon(h, Colour::red);
    test::flick(h, Colour::red, arrival.dx, arrival.dy);
    Crossing run;
    for (int f = 0; f < 600 && !(f > 60 && game::board_quiet(h.world())); ++f) {
        const bool was_busy = b.busy();
        h.run();
        if (b.timer(5) == 3 && run.triggers++ == 0) { // armed by this frame's trigger test
            run.speed = red.speed;
        }
        if (b.busy() && !was_busy && run.bumps++ == 0) {
            // Where the push left it, before this frame's motion.
            if (red.xprevious == tile * std::round(red.xprevious / tile) &&
                red.yprevious == tile * std::round(red.yprevious / tile)) {
                run.at_bump = tile_from_c(red.xprevious, red.yprevious);
            }
        }
    }
    EXPECT_TRUE(game::board_quiet(h.world()));
    run.direction_after = red.direction;
    run.end = tile_from_c(red.x, red.y);
    return run;
}

// Every bumper turns every dragon that crosses its tile exactly once, snapped onto that
// tile, whatever the speed (8 to 18, from the run-up) and the side it comes from: on in
// its push, or back the way it came when the push is blocked and it came across.
//
// The first look may miss in one case only: a dragon coming against the push while the
// confirm zone lies further along its way beyond the trigger zone than it slides in
// those 3 frames, whatever the mask (top bumpers below 14 pixels a frame, side bumpers
// at 8). The bumper rests a frame later, sees the dragon in its trigger zone again and
// bumps it 3 frames on.
TEST(BumpSweep, EveryCrossingIsBumpedOnceOnItsTileAtEverySpeedFromEverySide) {
    std::set<double> speeds;
    int second_looks = 0;
    for (const Mount& m : mounts) {
        for (const Dir arrival : {right, left, down, up}) {
            if (m.mounted && arrival == m.push) {
                continue; // it would come out of the wall
            }
            const bool across = along(arrival, m.push) == 0;
            const int gap = along(m.confirm, arrival) - along(m.trigger, arrival);
            for (const bool blocked : {false, true}) {
                if (blocked && !across) {
                    continue; // pinned, not crossing
                }
                for (int distance = 1; distance <= 14; ++distance) {
                    SCOPED_TRACE(std::string(m.name) + ", arriving " +
                                 std::to_string(angle_of(arrival)) + (blocked ? ", blocked" : "") +
                                 ", from " + std::to_string(distance) + " tiles");
                    const Crossing run = cross(m, arrival, distance, blocked);
                    EXPECT_EQ(run.bumps, 1);
                    EXPECT_LE(run.triggers, 3 * run.speed < gap ? 2 : 1) << "speed " << run.speed;
                    second_looks += run.triggers - 1;
                    EXPECT_EQ(run.at_bump, (Dir{0, 0}));
                    const Dir away = blocked ? -arrival : m.push;
                    EXPECT_EQ(run.direction_after, angle_of(away));
                    // It slid on to the wall of the room in that direction.
                    EXPECT_EQ(run.end, (Dir{15 * away.dx, 15 * away.dy}));
                    speeds.insert(run.speed);
                }
            }
        }
    }
    // The run-ups give every speed a slide can have.
    for (double v = 8; v <= 18; v += 2) {
        EXPECT_TRUE(speeds.contains(v)) << v;
    }
    EXPECT_GT(second_looks, 0);
}

// Its trigger zone lies on the tile it acts on: a dragon standing on any tile around it
// never arms it (each would start cycles that miss and hold off a real catch).
TEST(BumpSweep, ADragonStandingOnANeighbouringTileNeverArmsIt) {
    for (const Mount& m : mounts) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const Dir at{dx, dy};
                if (at == Dir{0, 0} || (m.mounted && at == -m.push)) {
                    continue;
                }
                SCOPED_TRACE(std::string(m.name) + ", dragon at " + std::to_string(dx) + "," +
                             std::to_string(dy));
                std::vector<std::string> rows = floor_for(m);
                put(rows, at, 'R');
                test::Harness h = test::board(rows);
                const game::Bumper& b = place(h, m);
                for (int f = 0; f < 30; ++f) {
                    h.run();
                    ASSERT_EQ(b.bumping, 0) << "frame " << f;
                }
            }
        }
    }
}

} // namespace
