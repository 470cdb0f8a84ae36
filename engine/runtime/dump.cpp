/*
 * Serialises a world into one JSON string by driving a local JsonWriter from the top-level fields
 * down to an array with one object per instance. The game's callback writes into the same open
 * object between the two.
 */
#include "engine/runtime/dump.hpp"

namespace engine {

std::string dump_world(const World& world, const std::function<void(JsonWriter&)>& write_globals) {
    JsonWriter j;
    j.begin_object();
    j.field("frame", static_cast<unsigned long long>(world.frame_number()));
    j.field("room", world.room_name());
    j.field("counter", world.counter());
    // The callback must write key and value pairs and close whatever it opens; an empty function
    // is skipped.
    if (write_globals) {
        write_globals(j);
    }
    j.key("instances").begin_array();
    const SpriteRegistry& sprites = SpriteRegistry::global();
    for (const Instance* inst : world.all_instances()) {
        j.begin_object();
        j.field("id", static_cast<unsigned long long>(inst->id()));
        j.field("type", inst->type_info().name);
        j.field("x", inst->x);
        j.field("y", inst->y);
        j.field("speed", inst->speed);
        j.field("direction", inst->direction);
        // An instance without a valid sprite gets an empty string, so the key is present either
        // way.
        j.field("sprite", sprites.valid(inst->sprite_index)
                              ? std::string_view(sprites.get(inst->sprite_index).name)
                              : std::string_view());
        j.field("image_index", inst->image_index);
        j.field("depth", inst->depth());
        j.field("suspended", inst->suspended());
        j.end_object();
    }
    j.end_array();
    j.end_object();
    return j.str();
}

} // namespace engine
