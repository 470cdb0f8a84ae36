#include "assets/sprites/sprites.hpp"

#include "engine/particles/particles.hpp"

namespace assets {

void register_sprites(engine::SpriteRegistry& registry) {
    if (&registry == &engine::SpriteRegistry::global()) {
        engine::register_particle_shapes(); // the engine keeps these in the global one
    }
#define DS_CALL_SPRITE_GROUP(group) register_##group##_sprites(registry);
    DS_SPRITE_GROUPS(DS_CALL_SPRITE_GROUP)
#undef DS_CALL_SPRITE_GROUP
}

} // namespace assets
