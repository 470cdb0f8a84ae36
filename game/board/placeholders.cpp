#include "game/board/placeholders.hpp"

#include "game/board/colour.hpp"

namespace game {

void register_placeholder_types(engine::TypeRegistry& types) {
    for (const char* name :
         {"obj_fade_in", "obj_fade_out", "obj_light2", "obj_random_bg", "obj_button_popup",
          "obj_button_help", "obj_button_magic", "obj_button_rewind", "obj_help_pointer",
          "obj_menu_victory", "obj_floor_tint", "obj_select_arrows", "obj_sleep_z"}) {
        if (types.find(name) == engine::no_type) {
            types.add<Inert>(name, {});
        }
    }
    for (const Colour c : dragon_colours) {
        const std::string icon = coloured("obj_bottle_", c, "_menu");
        if (types.find(icon) == engine::no_type) {
            types.add<Inert>(icon, {});
        }
    }
}

} // namespace game
