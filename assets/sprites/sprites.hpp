#pragma once

#include "engine/gfx/sprite.hpp"

namespace assets {

// Every sprite group, one line each: X(board) declares register_board_sprites(),
// defined in assets/sprites/board/, and makes register_sprites() call it.
#define DS_SPRITE_GROUPS(X)                                                                        \
    X(board)                                                                                       \
    X(scenery)                                                                                     \
    X(terrain)                                                                                     \
    X(hud)                                                                                         \
    X(victory)                                                                                     \
    X(popup)                                                                                       \
    X(menus)                                                                                       \
    X(ink)                                                                                         \
    X(front)                                                                                       \
    X(bumpers)                                                                                     \
    X(doors)                                                                                       \
    X(orbs)                                                                                        \
    X(chains)                                                                                      \
    X(help)                                                                                        \
    X(summons)                                                                                     \
    X(summon_effects)                                                                              \
    X(rewind)                                                                                      \
    X(teleports)

#define DS_DECLARE_SPRITE_GROUP(group)                                                             \
    void register_##group##_sprites(engine::SpriteRegistry& registry =                             \
                                        engine::SpriteRegistry::global());
DS_SPRITE_GROUPS(DS_DECLARE_SPRITE_GROUP)
#undef DS_DECLARE_SPRITE_GROUP

// Registers every sprite of the game: the groups above and the engine's particle
// shapes. Metadata only: nothing is drawn until a renderer rasterizes a frame. Calling
// it again redefines the same sprites under the same ids.
void register_sprites(engine::SpriteRegistry& registry = engine::SpriteRegistry::global());

} // namespace assets
