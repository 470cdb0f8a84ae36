#pragma once

#include "engine/runtime/world.hpp"
#include "game/menus/back_button.hpp"

#include <cstdint>

namespace game {

// The options window: music and sound volume, colour-blind symbols. It edits the option
// globals in place and holds no state of its own; every change takes effect at once.

// Sets `confirm_action` to `confirm_code` and starts the opening animation where that
// opener puts it: code 1 (the main menu) 40 pixels above the room's centre, any other
// (2, the popup menu in a level) 80 above. The main menu calls it when its Options
// button's delay runs out, the popup's options entry at its click.
engine::Instance& open_options_window(engine::World& w, int confirm_code);

// What opened the window hears of its closing, 5 frames after Back: the main menu's
// Options button and the popup's options entry implement it.
class OptionsOpener {
public:
    virtual ~OptionsOpener() = default;
    virtual void options_closed() = 0;

protected:
    OptionsOpener() = default;
    OptionsOpener(const OptionsOpener&) = default;
    OptionsOpener& operator=(const OptionsOpener&) = default;
};

// obj_opt_win_appear: plays once, then makes the window at its place and fades out.
class OptWinAppear : public engine::Object<OptWinAppear> {
public:
    double my_alpha = 1;
    double alpha_step = 0.2;
    int alpha_dec = 0; // 1 once the window stands and this fades

    void on_create() override;
    void on_step() override;
    void on_animation_end() override;
    void on_draw(engine::Canvas& canvas) override;
};

// obj_options_menu: the window's picture; it places the controls and takes no input.
class OptionsMenu : public engine::Object<OptionsMenu> {
public:
    void on_create() override;
    void on_draw(engine::Canvas& canvas) override;
};

// The volume rows, and which way an arrow steps.
enum class VolumeRow : std::uint8_t { music, sound };

// The four volume arrows: a press steps the volume by a tenth, 8 frames later again and
// then every 5 frames, until a release over the arrow or the row's limit.
class VolumeArrow : public engine::Object<VolumeArrow> {
public:
    VolumeArrow() = default;
    VolumeArrow(VolumeRow row, int step) : row_(row), step_(step) {}

    int mouse_pressed = 0;

    VolumeRow row() const { return row_; }
    int step() const { return step_; }

    void on_create() override;
    void on_press() override;
    void on_click() override;
    void on_timer(int index) override;

private:
    // Steps once if the limit allows; answers whether it did.
    bool try_step();

    VolumeRow row_ = VolumeRow::music;
    int step_ = -1; // -1 down, +1 up
};

// obj_volume_dot: one tenth of a row's volume, its index found from the dots to its left.
class VolumeDot : public engine::Object<VolumeDot> {
public:
    int image_position = 0;

    void on_create() override;
};

// obj_colorblind_checkbox: toggles `colorblind`.
class ColorblindCheckbox : public engine::Object<ColorblindCheckbox> {
public:
    void on_create() override;
    void on_click() override;
};

// obj_button_options_back: one click (or Backspace), then 6 frames to the closing.
class ButtonOptionsBack : public engine::Object<ButtonOptionsBack, BackButton> {
public:
    void on_timer(int index) override;
    void on_draw(engine::Canvas& canvas) override;
};

// obj_opt_win_disappear: brightens over the window, takes the window away at frame 5,
// then stretches and fades until frame 15.
class OptWinDisappear : public engine::Object<OptWinDisappear> {
public:
    double my_alpha = 0.2;
    double alpha_step = 0.2;
    double my_yscale = 1;

    void on_create() override;
    void on_step() override;
    void on_timer(int index) override;
    void on_draw(engine::Canvas& canvas) override;
};

// A volume as a whole number of tenths, 0 to 10, and back. Volumes only ever hold
// exact tenths, so repeated steps never drift off the eleven values.
int volume_tenths(double volume);
double volume_of_tenths(int tenths);

// The tint of the dot at `index` (0 to 9) in its row: blue through green to red.
engine::Colour volume_dot_tint(int index);

void register_options_types(engine::TypeRegistry& types);

} // namespace game
