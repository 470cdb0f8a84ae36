#pragma once

namespace assets {

// Every sprite group, one line each: X(board) declares register_board_sprites(),
// defined in assets/sprites/board/, and makes register_sprites() call it.
#define DS_SPRITE_GROUPS(X) X(board)

#define DS_DECLARE_SPRITE_GROUP(group) void register_##group##_sprites();
DS_SPRITE_GROUPS(DS_DECLARE_SPRITE_GROUP)
#undef DS_DECLARE_SPRITE_GROUP

// Registers every sprite of the game into engine::SpriteRegistry::global(). Metadata
// only: nothing is drawn until a renderer rasterizes a frame. Safe to call twice.
void register_sprites();

} // namespace assets
