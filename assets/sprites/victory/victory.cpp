/*
 * Passes one registry through every part of the group; a new part needs its call here.
 */
#include "assets/sprites/victory/victory.hpp"

#include "assets/sprites/sprites.hpp"

namespace assets {

void register_victory_sprites(engine::SpriteRegistry& reg) {
    victory::register_panel(reg);
    victory::register_stars(reg);
    victory::register_buttons(reg);
    victory::register_results(reg);
}

} // namespace assets
