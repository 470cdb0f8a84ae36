#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

typedef struct _cairo cairo_t;

namespace engine {

// A collision box relative to an instance's position, edges included:
// {0, 0, 63, 63} covers x..x+63 and y..y+63.
struct MaskRect {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;
    bool empty() const { return right < left || bottom < top; }
    bool operator==(const MaskRect&) const = default;
};

enum class MaskKind : std::uint8_t { none, frame, rect };

using SpriteId = std::int32_t;
inline constexpr SpriteId no_sprite = -1;

// Draws frame `frame` of a sprite into a cairo context whose origin is the frame's
// top-left corner and whose units are pixels.
using SpriteDrawFn = std::function<void(cairo_t*, int frame)>;

struct SpriteDef {
    std::string name;
    int width = 0;
    int height = 0;
    int frames = 1;
    double origin_x = 0;
    double origin_y = 0;
    MaskKind mask_kind = MaskKind::frame;
    MaskRect mask{}; // used when mask_kind is rect
    SpriteDrawFn draw;

    // The collision box of this sprite relative to an instance placed at its origin.
    MaskRect collision_box() const;
};

// Every sprite of the game, defined once at start-up. Metadata is usable without
// drawing anything; pixels are the renderer's business.
class SpriteRegistry {
public:
    static SpriteRegistry& global();

    // Adds a sprite; a second definition under one name replaces the first.
    SpriteId add(SpriteDef def);
    // The id of a sprite, or no_sprite.
    SpriteId find(std::string_view name) const;
    // The id of a sprite that must exist; aborts with the name when it does not.
    SpriteId require(std::string_view name) const;
    const SpriteDef& get(SpriteId id) const { return sprites_[static_cast<std::size_t>(id)]; }
    bool valid(SpriteId id) const {
        return id >= 0 && static_cast<std::size_t>(id) < sprites_.size();
    }
    std::size_t size() const { return sprites_.size(); }
    // Bumped whenever a sprite is added or replaced, so renderers can drop stale atlases.
    std::uint64_t generation() const { return generation_; }

private:
    std::vector<SpriteDef> sprites_;
    std::unordered_map<std::string, SpriteId> index_;
    std::uint64_t generation_ = 0;
};

inline SpriteId sprite_id(std::string_view name) {
    return SpriteRegistry::global().require(name);
}

// A sprite with no collision mask: decorations, effects, HUD and menu art.
inline SpriteDef unmasked_sprite(std::string name, int width, int height, int frames,
                                 double origin_x, double origin_y, SpriteDrawFn draw) {
    SpriteDef def;
    def.name = std::move(name);
    def.width = width;
    def.height = height;
    def.frames = frames;
    def.origin_x = origin_x;
    def.origin_y = origin_y;
    def.mask_kind = MaskKind::none;
    def.draw = std::move(draw);
    return def;
}

} // namespace engine
