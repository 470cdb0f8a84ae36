#include "game/board/placeholders.hpp"

namespace game {

void register_placeholder_types(engine::TypeRegistry& types) {
    // The HUD buttons whose families are not built yet.
    for (const char* name : {"obj_button_rewind"}) {
        if (types.find(name) == engine::no_type) {
            types.add<Inert>(name, {});
        }
    }
}

} // namespace game
