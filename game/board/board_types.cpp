/*
 * Holds the one BoardTypes table, created on the first call and shared by every caller.
 */
#include "game/board/board_types.hpp"

namespace game {

BoardTypes& board_types() {
    static BoardTypes types;
    return types;
}

} // namespace game
