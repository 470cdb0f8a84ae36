/*
 * Turns one drawing function into a sprite definition per hue, each with its own name and a draw
 * function bound to that hue.
 */
#include "engine/art/family.hpp"

namespace engine::art {

std::string family_name(std::string_view pattern, Hue hue) {
    std::string name(pattern);
    const std::string_view key = "{c}";
    for (auto at = name.find(key); at != std::string::npos; at = name.find(key, at)) {
        name.replace(at, key.size(), hue_name(hue));
    }
    return name;
}

void add_family(SpriteRegistry& registry, std::string_view pattern, std::span<const Hue> hues,
                const SpriteDef& shape, const FamilyDrawFn& draw) {
    for (const Hue hue : hues) {
        SpriteDef def = shape;
        def.name = family_name(pattern, hue);
        // Captures draw by value, because the sprite is drawn after this call has returned.
        def.draw = [draw, hue](cairo_t* cr, int frame) { draw(cr, frame, hue); };
        registry.add(std::move(def));
    }
}

} // namespace engine::art
