#pragma once

#include "engine/runtime/world.hpp"
#include "game/levels/level_file.hpp"

namespace game {

// obj_level_menu: the level controller. It lives exactly as long as its level room.
class LevelMenu : public engine::Object<LevelMenu> {
public:
    int ink_slot_y = 288; // the next free ink slot while the HUD is laid out

    void on_create() override;
    void on_timer(int index) override;
    void on_held_anywhere() override;
    void on_counter_zero() override;
    void on_key_release(engine::Key key) override;
    void on_draw(engine::Canvas& canvas) override;
};

// Ends the level's particle systems that still exist (every way out of a level).
void end_level_particles(engine::World& w);

// The start code of a level room: move limits, the level controller, tints, number.
std::function<void(engine::World&)> level_start_code(const LevelData& level);

void register_level_menu_types(engine::TypeRegistry& types);

} // namespace game
