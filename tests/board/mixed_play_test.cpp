#include "game/board/board_types.hpp"
#include "game/board/globals.hpp"
#include "game/elements/ink.hpp"
#include "game/game.hpp"
#include "game/solver/solver.hpp"
#include "tests/rewind/picture.hpp"
#include "tests/support/board.hpp"
#include "tests/support/flick.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using game::Colour;

// A player who does everything at once: flicks and one-frame taps, paint drops, the
// summon circle and its aims, rewinds by key and by button, help, the in-level menu and
// restarts, each at a random moment of whatever is running - a slide, a wind-up, a
// cutscene, a sweep.
class MixedPlayer {
public:
    MixedPlayer(test::Harness& h, std::uint64_t seed) : h_(h), rng_(seed) {}

    void act() {
        const double roll = rng_.unit();
        if (roll < 0.45) {
            flick();
        } else if (roll < 0.53) {
            test::ctrl_z(h_);
        } else if (roll < 0.56) {
            tap_centre("obj_button_rewind");
        } else if (roll < 0.68) {
            paint();
        } else if (roll < 0.71) {
            h_.key_tap('s');
        } else if (roll < 0.77) {
            // An icon of the circle (open or not), then aim somewhere on the board.
            static constexpr double icons[3][2] = {{494, 306}, {726, 490}, {520, 100}};
            const auto* p = icons[rng_.irange(0, 2)];
            h_.tap(p[0], p[1]);
        } else if (roll < 0.86) {
            h_.tap(64.0 * rng_.irange(3, 19) + 32, 64.0 * rng_.irange(0, 10) + 32);
        } else if (roll < 0.88) {
            h_.key_tap('h');
        } else if (roll < 0.91) {
            // Back, which opens the in-level menu on the board and closes a window.
            h_.key_tap(engine::key_backspace);
        } else if (roll < 0.92) {
            h_.key_tap(engine::key_escape);
        } else if (roll < 0.93) {
            h_.key_tap('c');
        } else if (roll < 0.99) {
            h_.tap(rng_.range(0, 1280), rng_.range(0, 720));
        } else {
            h_.world().restart_room();
        }
        h_.run(1 + rng_.irange(0, 1) * rng_.irange(0, 40));
    }

private:
    void flick() {
        const std::vector<Colour> in_play = test::dragons_in_play(h_.world());
        if (in_play.empty()) {
            return;
        }
        const engine::Instance& d =
            test::dragon(h_, in_play[static_cast<std::size_t>(
                                 rng_.irange(0, static_cast<int>(in_play.size()) - 1))]);
        static constexpr int dirs[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        const auto* dir = dirs[rng_.irange(0, 3)];
        const double x = d.x + 32;
        const double y = d.y + 32;
        h_.press(x, y);
        // Held for zero to two frames: a tap within one frame as well as a drag.
        h_.run(rng_.irange(0, 2));
        h_.release(x + 128.0 * dir[0], y + 128.0 * dir[1]);
    }

    void paint() {
        engine::World& w = h_.world();
        std::vector<const engine::Instance*> icons;
        for (const Colour c : game::dragon_colours) {
            if (const engine::Instance* icon = game::bottle_icon(w, c)) {
                icons.push_back(icon);
            }
        }
        if (icons.empty()) {
            return;
        }
        const engine::Instance& icon =
            *icons[static_cast<std::size_t>(rng_.irange(0, static_cast<int>(icons.size()) - 1))];
        h_.press(icon.x + 32, icon.y + 32);
        h_.run(1 + rng_.irange(0, 3));
        h_.release(64.0 * rng_.irange(3, 19) + 32, 64.0 * rng_.irange(0, 10) + 32);
    }

    void tap_centre(const char* type) {
        const engine::Instance* b = h_.world().first(h_.world().types().require(type));
        if (b != nullptr) {
            const engine::MaskRect& m = b->mask();
            h_.tap(b->x + (m.left + m.right) / 2.0, b->y + (m.top + m.bottom) / 2.0);
        }
    }

    test::Harness& h_;
    engine::Rng rng_;
};

// What must hold after every frame, whatever the player did.
void check_frame(const engine::World& w) {
    const game::Globals& g = game::globals(w);
    const game::ActionLog& log = g.last_action;
    ASSERT_GE(g.movesnumber, 0);
    ASSERT_GE(w.counter(), 0);
    for (const int cursor : {log.last_action_index1, log.last_action_index2}) {
        ASSERT_GE(cursor, 0);
        ASSERT_LT(cursor, game::ActionLog::rows);
    }
    if (log.last_action_index_over99 == 0) {
        ASSERT_LE(log.last_action_index2, log.last_action_index1);
    }
    if (!game::board_quiet(w)) {
        return;
    }
    for (const Colour c : test::dragons_in_play(w)) {
        const engine::Instance* d = w.first(game::board_types().dragon_of(c));
        ASSERT_EQ(std::fmod(d->x, 64.0), 0.0) << d->type_info().name << " at " << d->x;
        ASSERT_EQ(std::fmod(d->y, 64.0), 0.0) << d->type_info().name << " at " << d->y;
        ASSERT_TRUE(d->x >= 0 && d->x < w.room_width() && d->y >= 0 && d->y < w.room_height())
            << d->type_info().name << " at " << d->x << "," << d->y;
    }
}

// Closes whatever window, circle or aim is open and lets every cutscene play out;
// answers whether the board is left running and at rest.
bool calm_down(test::Harness& h) {
    for (int round = 0; round < 8; ++round) {
        h.run(700);
        if (game::globals(h.world()).paused == 0 && test::settle(h) &&
            (!test::g(h).last_action.can_undo() || test::rewind_button(h).takes_click())) {
            return true;
        }
        // A miss for any aim (the bottom right wall), then Back.
        h.tap(1270, 710);
        h.run(30);
        h.key_tap(engine::key_backspace);
    }
    return false;
}

TEST(MixedPlay, EveryLevelSurvivesEverythingAtOnceAndRewindsToItsStart) {
    const game::Definition& d = game::definition();
    for (const std::uint64_t seed : {3u, 4u}) {
        for (const game::LevelData& level : d.levels) {
            SCOPED_TRACE(level.room + " seed " + std::to_string(seed));
            test::Harness h(game::make_world(seed, level.room));
            ASSERT_TRUE(test::settle(h));
            const test::Picture start = test::picture(h.world());
            MixedPlayer player(h, seed * 100 + static_cast<std::uint64_t>(level.level));
            for (int step = 0; step < 1000 && h.world().room_name() == level.room; ++step) {
                player.act();
                check_frame(h.world());
                if (HasFatalFailure()) {
                    return;
                }
            }
            if (h.world().room_name() != level.room || !calm_down(h)) {
                continue; // won, or still in some window: nothing to rewind
            }
            const game::ActionLog& log = test::g(h).last_action;
            if (log.last_action_index_over99 != 0) {
                continue; // the oldest records are gone
            }
            while (test::g(h).last_action.can_undo()) {
                const int depth = test::g(h).last_action.depth();
                ASSERT_TRUE(test::rewind_once(h));
                ASSERT_LT(test::g(h).last_action.depth(), depth);
            }
            const test::Picture end = test::picture(h.world());
            EXPECT_TRUE(end == start) << test::difference(end, start);
        }
    }
}

} // namespace
