#include "assets/sprites/board/board.hpp"

#include "assets/sprites/sprites.hpp"

namespace assets {

void register_board_sprites() {
    board::register_dragons();
    board::register_exits();
    board::register_dragon_trails();
    board::register_markers();
}

} // namespace assets
