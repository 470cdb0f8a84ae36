/*
 * Feeds seeded random input to each level in turn and checks the move count, the world's counter,
 * the action log's index and the terrain after each frame. A level ends when its frames are used
 * up or the world has gone to another room.
 */
#include "game/board/globals.hpp"
#include "game/game.hpp"
#include "tests/support/board.hpp"

#include <gtest/gtest.h>

namespace {

// Random pointer and key input over every level: nothing may crash or corrupt the
// log, the counters stay within their ranges, and fixed terrain keeps still. Run under
// the sanitizers in CI.
TEST(RandomPlay, EveryLevelSurvivesRandomInput) {
    const game::Definition& d = game::definition();
    const int frames_per_level = 100000 / static_cast<int>(d.levels.size());
    // One generator serves all levels, so a level that ends sooner or later than before shifts the
    // input of those after it.
    engine::Rng input(2027);
    for (const game::LevelData& level : d.levels) {
        auto world = game::make_world(7, level.room);
        engine::World& w = *world;
        double px = 640;
        double py = 360;
        for (int f = 0; f < frames_per_level; ++f) {
            engine::FrameInput in;
            // A single roll picks at most one event, against cumulative limits: 0.07 is a release,
            // 0.11 a move, and from 0.13 up the frame has no input. Presses and releases are not
            // paired, and may lie up to 50 pixels outside the 1280 x 720 room.
            const double roll = input.unit();
            if (roll < 0.05) {
                px = input.range(-50, 1330);
                py = input.range(-50, 770);
                in.press(px, py);
            } else if (roll < 0.10) {
                px = input.range(-50, 1330);
                py = input.range(-50, 770);
                in.release(px, py);
            } else if (roll < 0.12) {
                in.move(input.range(0, 1280), input.range(0, 720));
            } else if (roll < 0.125) {
                const engine::Key keys[] = {'c',
                                            'h',
                                            's',
                                            'z',
                                            engine::key_backspace,
                                            engine::key_escape,
                                            engine::key_ctrl};
                // The bounds are the first and last index of the seven keys; a key added to the
                // array needs the 6 raised.
                in.key_down(keys[input.irange(0, 6)]);
            } else if (roll < 0.13) {
                in.key_up(engine::key_ctrl);
            }
            w.frame(in);
            if (w.room_name() != level.room) {
                break; // won, or left: this level is done
            }
            const game::Globals& g = game::globals(w);
            // A failed assertion here ends the whole test, leaving the remaining levels unplayed.
            ASSERT_GE(g.movesnumber, 0);
            ASSERT_GE(w.counter(), 0);
            ASSERT_GE(g.last_action.last_action_index1, 0);
            ASSERT_LT(g.last_action.last_action_index1, game::ActionLog::rows);
            ASSERT_EQ(test::restless_terrain(w), "") << "frame " << f;
        }
    }
}

} // namespace
