/*
 * Fills a sprite registry with the terrain group by running its three part registrars in turn.
 */
#include "assets/sprites/terrain/terrain.hpp"

#include "assets/sprites/sprites.hpp"

namespace assets {

void register_terrain_sprites(engine::SpriteRegistry& reg) {
    terrain::register_blocks(reg);
    terrain::register_pieces(reg);
    terrain::register_effects(reg);
}

} // namespace assets
