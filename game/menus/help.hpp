#pragma once

#include "engine/runtime/world.hpp"
#include "game/menus/back_button.hpp"

namespace game {

// obj_button_help: the second HUD button. A click or H pauses the board 6 frames later
// and opens the help over it.
class ButtonHelp : public engine::Object<ButtonHelp> {
public:
    int mouse_on = 0;
    int mouse_pressed = 0; // from an accepted click until the help opens

    void on_create() override;
    void on_enter() override;
    void on_leave() override;
    void on_step() override;
    void on_click() override;
    void on_key_release(engine::Key key) override;
    void on_timer(int index) override;

    // Shut while the help is open, paint mode is on, a summon is cast, aiming arrows
    // stand or anything else holds the board paused.
    bool takes_click() const;
};

// obj_demo_help: the two pages; a click turns to the other one.
class DemoHelp : public engine::Object<DemoHelp> {
public:
    void on_create() override;
    void on_click() override;
};

// obj_button_help_back: closes the help and resumes the board 6 frames after its click.
class ButtonHelpBack : public engine::Object<ButtonHelpBack, BackButton> {
public:
    void on_timer(int index) override;
    void on_draw(engine::Canvas& canvas) override;
};

// obj_help_pointer: the hint at the help button on the first level of a run; fades in,
// stays, fades out and is gone 198 frames after it appeared, or at once when pressed.
class HelpPointer : public engine::Object<HelpPointer> {
public:
    double my_alpha = 0;
    double alpha_step = 0.05;

    void on_create() override;
    void on_press() override;
    void on_timer(int index) override;
    void on_draw(engine::Canvas& canvas) override;
};

void register_help_types(engine::TypeRegistry& types);

} // namespace game
