#pragma once

#include "game/board/board_types.hpp"
#include "game/board/dragons.hpp"
#include "tests/support/harness.hpp"

#include <vector>

namespace test {

inline game::Dragon& dragon(Harness& h, game::Colour c) {
    return dynamic_cast<game::Dragon&>(*h.world().first(game::board_types().dragon_of(c)));
}

// The dragons still on the board; one that has left waits off the screen, where no
// pointer reaches.
inline std::vector<game::Colour> dragons_in_play(const engine::World& w) {
    std::vector<game::Colour> in_play;
    for (const game::Colour c : game::dragon_colours) {
        const auto* d = static_cast<const game::Dragon*>(w.first(game::board_types().dragon_of(c)));
        if (d != nullptr && d->exitting == 0) {
            in_play.push_back(c);
        }
    }
    return in_play;
}

// A press on the dragon's centre and, a frame later, a release (dx, dy) pixels from it.
inline void drag_from(Harness& h, game::Colour c, double dx, double dy) {
    const game::Dragon& d = dragon(h, c);
    h.press(d.x + 32, d.y + 32);
    h.run();
    h.release(d.x + 32 + dx, d.y + 32 + dy);
    h.run();
}

// A flick from the dragon's centre two tiles towards (dx, dy), as a player makes it.
inline void flick(Harness& h, game::Colour c, int dx, int dy) {
    drag_from(h, c, 128.0 * dx, 128.0 * dy);
}

} // namespace test
