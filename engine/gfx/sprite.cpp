/*
 * Turns a sprite's origin and frame size into a collision box, and keeps one process-wide table
 * where definitions sit in a vector indexed by id while a map leads from name to id.
 */
#include "engine/gfx/sprite.hpp"

#include <cstdio>
#include <cstdlib>

namespace engine {

MaskRect SpriteDef::collision_box() const {
    switch (mask_kind) {
    case MaskKind::none:
        return {};
    case MaskKind::rect:
        return mask;
    case MaskKind::frame:
        break;
    }
    // A 32x32 frame with origin (16, 16) gives {-16, -16, 15, 15}; the casts drop any fraction of
    // the origin.
    const int left = static_cast<int>(-origin_x);
    const int top = static_cast<int>(-origin_y);
    return {left, top, left + width - 1, top + height - 1};
}

SpriteRegistry& SpriteRegistry::global() {
    static SpriteRegistry registry;
    return registry;
}

SpriteId SpriteRegistry::add(SpriteDef def) {
    ++generation_;
    if (const SpriteId existing = find(def.name); existing != no_sprite) {
        sprites_[static_cast<std::size_t>(existing)] = std::move(def);
        return existing;
    }
    const auto id = static_cast<SpriteId>(sprites_.size());
    // Must come before the move below, which leaves def.name unspecified.
    index_.emplace(def.name, id);
    sprites_.push_back(std::move(def));
    return id;
}

SpriteId SpriteRegistry::find(std::string_view name) const {
    const auto it = index_.find(std::string(name));
    return it == index_.end() ? no_sprite : it->second;
}

SpriteId SpriteRegistry::require(std::string_view name) const {
    const SpriteId id = find(name);
    if (id == no_sprite) {
        std::fprintf(stderr, "dragonslide: sprite '%.*s' is not defined\n",
                     static_cast<int>(name.size()), name.data());
        std::abort();
    }
    return id;
}

} // namespace engine
