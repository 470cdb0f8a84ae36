#pragma once

#include "engine/runtime/world.hpp"

namespace game {

// obj_wall: stops every dragon.
class Wall : public engine::Object<Wall> {
public:
    void on_draw(engine::Canvas& canvas) override;
};

void register_terrain_types(engine::TypeRegistry& types);

} // namespace game
