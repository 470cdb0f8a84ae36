#include "assets/sprites/sprites.hpp"

namespace assets {

void register_sprites() {
#define DS_CALL_SPRITE_GROUP(group) register_##group##_sprites();
    DS_SPRITE_GROUPS(DS_CALL_SPRITE_GROUP)
#undef DS_CALL_SPRITE_GROUP
}

} // namespace assets
