#pragma once

#include "game/board/board_types.hpp"
#include "game/board/dragons.hpp"
#include "tests/support/harness.hpp"

namespace test {

inline game::Dragon& dragon(Harness& h, game::Colour c) {
    return dynamic_cast<game::Dragon&>(*h.world().first(game::board_types().dragon_of(c)));
}

// A flick from the dragon's centre two tiles towards (dx, dy), as a player makes it.
inline void flick(Harness& h, game::Colour c, int dx, int dy) {
    const game::Dragon& d = dragon(h, c);
    h.press(d.x + 32, d.y + 32);
    h.run();
    h.release(d.x + 32 + 128 * dx, d.y + 32 + 128 * dy);
    h.run();
}

} // namespace test
