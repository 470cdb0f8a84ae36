/*
 * Fills the caller's registry with the board's sprites by running its four registration functions
 * in turn.
 */
#include "assets/sprites/board/board.hpp"

#include "assets/sprites/sprites.hpp"

namespace assets {

void register_board_sprites(engine::SpriteRegistry& reg) {
    board::register_dragons(reg);
    board::register_exits(reg);
    board::register_dragon_trails(reg);
    board::register_markers(reg);
}

} // namespace assets
