#include "game/board/placeholders.hpp"

namespace game {

void register_placeholder_types(engine::TypeRegistry& types) {
    // The HUD buttons and the hint whose families are not built yet.
    for (const char* name :
         {"obj_button_help", "obj_button_magic", "obj_button_rewind", "obj_help_pointer"}) {
        if (types.find(name) == engine::no_type) {
            types.add<Inert>(name, {});
        }
    }
}

} // namespace game
