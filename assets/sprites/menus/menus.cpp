/*
 * Fills the caller's registry with the options window's sprites, then its controls.
 */
#include "assets/sprites/menus/menus.hpp"

#include "assets/sprites/sprites.hpp"

namespace assets {

void register_menus_sprites(engine::SpriteRegistry& reg) {
    menus::register_options_window(reg);
    menus::register_options_controls(reg);
}

} // namespace assets
