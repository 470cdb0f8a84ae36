#include "game/board/terrain.hpp"

#include "game/board/board_types.hpp"

namespace game {

void Wall::on_draw(engine::Canvas& canvas) {
    if (sprite_index != engine::no_sprite) {
        draw_self(canvas);
        return;
    }
    // Plain stone until the tiled art exists: light and neutral, so tints show.
    const engine::Colour stone{static_cast<std::uint8_t>(image_blend.r * 150 / 255),
                               static_cast<std::uint8_t>(image_blend.g * 142 / 255),
                               static_cast<std::uint8_t>(image_blend.b * 134 / 255)};
    canvas.rect(x, y, x + 63, y + 63, stone, 1);
}

void register_terrain_types(engine::TypeRegistry& types) {
    engine::TypeSpec wall;
    wall.depth = 100;
    wall.mask = {0, 0, 63, 63};
    board_types().wall = types.add<Wall>("obj_wall", wall);
}

} // namespace game
