#pragma once

#include "engine/runtime/world.hpp"
#include "game/board/globals.hpp"

#include <cstdint>
#include <optional>

namespace game {

enum class SummonKind : std::uint8_t { golem, minotaur, salamander };

// A summon can be chosen while its flag is 0 (the minotaur's is -1 without chains).
bool summon_usable(const Globals& g, SummonKind kind);

// The hand-over once a chosen icon has flown to (x, y): the golem and the minotaur get
// their aiming pointer (obj_summon_g_pointer, obj_summon_m_pointer) there and the board
// resumes; the salamander's cutscene (obj_summon_salamander_base) starts at the room
// centre on the still-paused board. Those types belong to the summons themselves and
// are created only once registered; from here on they own `summon_casting`.
void begin_summon(engine::World& w, SummonKind kind, double x, double y);

// obj_button_magic: the third HUD button. A click pauses the board 6 frames later and
// opens the summon circle; it is refused, and drawn dark, while a dragon moves, paint
// mode or a cast is on or arrows are shown, and for 5 frames after.
class ButtonMagic : public engine::Object<ButtonMagic> {
public:
    int mouse_on = 0;
    int mouse_pressed = 0; // from an accepted click until the circle closes
    int denied = 0;        // 0 to 5; clicks only at 0

    void on_create() override;
    void on_step() override;
    void on_enter() override;
    void on_leave() override;
    void on_click() override;
    void on_timer(int index) override;
    void on_key_release(engine::Key key) override;
    void on_animation_end() override;
    void on_draw(engine::Canvas& canvas) override;

    // The conditions that keep the button shut at this moment.
    static bool refusing(const engine::World& w);
};

// obj_summon_circle: fades in at the room centre, brings the fourteen icons after 10
// frames, and closes 10 frames after the last press anywhere (or Backspace).
class SummonCircle : public engine::Object<SummonCircle> {
public:
    int appear = 1;
    int disappear = 0;
    double my_alpha = 0.1;

    void on_create() override;
    void on_step() override;
    void on_timer(int index) override;
    void on_press_anywhere() override;
    void on_key_release(engine::Key key) override;
    void on_draw(engine::Canvas& canvas) override;
};

// obj_summon_g_icon, obj_summon_m_icon, obj_summon_sl_icon and obj_summon_locked_icon
// (no summon): open in a light circle, fly to the pointer when a usable summon is
// pressed, or shrink away on any other press.
class SummonIcon : public engine::Object<SummonIcon> {
public:
    explicit SummonIcon(std::optional<SummonKind> kind = std::nullopt) : kind_(kind) {}

    double circle_size = 4;
    double circle_alpha = 1;
    int icon_appear = 1;
    int icon_pressed = 0;
    int icon_disappear = 0;
    int mouse_on = 0;

    std::optional<SummonKind> kind() const { return kind_; }
    bool usable() const;

    void on_create() override;
    void on_step() override;
    void on_press() override;
    void on_press_anywhere() override;
    void on_enter() override;
    void on_leave() override;
    void on_animation_end() override;
    void on_timer(int index) override;
    void on_key_release(engine::Key key) override;
    void on_draw(engine::Canvas& canvas) override;

private:
    void draw_icon(engine::Canvas& canvas) const;
    void draw_light(engine::Canvas& canvas) const;

    std::optional<SummonKind> kind_;
};

void register_magic_types(engine::TypeRegistry& types);

} // namespace game
