#pragma once

#include "engine/runtime/world.hpp"
#include "game/board/colour.hpp"

#include <cstdint>
#include <vector>

namespace game {

// obj_door_red and its colours: a door filling one corridor tile. It opens for the
// sliding dragon of its colour and closes behind it; to every other dragon it is a wall,
// open or closed (the dragons' blocker lists). The grey door never opens. Its state is
// its image (0 closed ... last open) and animation speed (0, 1 opening, -1 closing).
class Door : public engine::Object<Door> {
public:
    explicit Door(Colour c) : colour(c) {}

    Colour colour;
    // 0 while its dragon opens it or holds it open: paint is refused then.
    int paintable = 1;

    bool closed() const;
    bool open() const;

    void on_create() override;
    void on_step() override;
    void on_timer(int index) override;
    void on_click() override;
    void on_draw(engine::Canvas& canvas) override;
};

engine::TypeId door_type(Colour c);

// For the solver: no door is opening or closing, and none stands open without its dragon.
bool doors_quiet(const engine::World& w);
// For the solver: every door's tile, type and image, sorted.
void key_doors(const engine::World& w, std::vector<std::int32_t>& key);

void register_door_types(engine::TypeRegistry& types);

} // namespace game
