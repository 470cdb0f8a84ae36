#pragma once

#include "engine/runtime/world.hpp"
#include "game/menus/options.hpp"

#include <cstdint>

namespace game {

// obj_button_popup: the top HUD button. A click freezes the board and unfolds five
// entries below it; once fully open, any release or Backspace folds it up again unless
// a dialog or the options window is open (`confirm_action` not 0).
class ButtonPopup : public engine::Object<ButtonPopup> {
public:
    int menu_on = 0;            // from an accepted click until the board resumes
    int menu_full = 0;          // fully open: only now can it close
    int menu_button_appear = 0; // slot-opening animations made so far
    int menu_button = 0;        // entries made so far
    int mouse_on = 0;

    void on_create() override;
    void on_enter() override;
    void on_leave() override;
    void on_click() override;
    void on_release_anywhere() override;
    void on_key_release(engine::Key key) override;
    void on_timer(int index) override;
    void on_animation_end() override;
    void on_draw(engine::Canvas& canvas) override;

    // Paint mode, a summon being cast and aiming arrows keep the HUD buttons shut.
    bool takes_click() const;

private:
    void start_closing();
};

// The popup's entries by slot: 1 restart, 2 options, 3 level select (shown disabled),
// 4 main menu, 5 quit. An entry's slot is also the confirm code it opens.
class PopupEntry : public engine::Object<PopupEntry>, public OptionsOpener {
public:
    explicit PopupEntry(int slot = 1) : slot_(slot) {}

    int mouse_pressed = 0;
    int closing = 0; // the menu has begun to fold: no more clicks

    int slot() const { return slot_; }
    bool enabled() const { return slot_ != 3; }

    void on_create() override;
    void on_click() override;
    void on_timer(int index) override;
    void on_animation_end() override;
    void on_draw(engine::Canvas& canvas) override;

    // Its dialog or window was closed: the press plays back and the idle image returns.
    void let_go();
    void options_closed() override { let_go(); }

private:
    int slot_;
};

// obj_popup_appear, obj_confirm_appear: play once, then hold the last image and fade.
// The dialog's one puts up the window with Yes and No when it has played.
class MenuAppear : public engine::Object<MenuAppear> {
public:
    enum class Kind : std::uint8_t { slot, dialog };
    explicit MenuAppear(Kind kind = Kind::slot) : kind_(kind) {}

    double my_alpha = 1;
    double alpha_step = 0.2;
    int alpha_dec = 0;

    void on_create() override;
    void on_step() override;
    void on_animation_end() override;
    void on_draw(engine::Canvas& canvas) override;

private:
    Kind kind_;
};

// obj_popup_disappear, obj_confirm_disappear: grow opaque over what closes, then play
// (a slot) or stretch away (the dialog).
class MenuDisappear : public engine::Object<MenuDisappear> {
public:
    using Kind = MenuAppear::Kind;
    explicit MenuDisappear(Kind kind = Kind::slot) : kind_(kind) {}

    double my_alpha = 0.25;
    double alpha_step = 0.25;
    int alpha_dec = 0;
    double my_yscale = 1;

    void on_create() override;
    void on_step() override;
    void on_timer(int index) override;
    void on_animation_end() override;
    void on_draw(engine::Canvas& canvas) override;

private:
    Kind kind_;
};

// obj_confirm_window: the question of the code it was opened for.
class ConfirmWindow : public engine::Object<ConfirmWindow> {
public:
    int my_code = 0;
    void on_create() override;
    void on_draw(engine::Canvas& canvas) override;
};

// obj_confirm_yes, obj_confirm_no: the dialog takes one answer, acted on 6 frames
// after its click. Backspace answers No.
class ConfirmButton : public engine::Object<ConfirmButton> {
public:
    enum class Answer : std::uint8_t { yes, no };
    explicit ConfirmButton(Answer answer = Answer::no) : answer_(answer) {}

    int mouse_pressed = 0;

    void on_create() override;
    void on_click() override;
    void on_key_release(engine::Key key) override;
    void on_timer(int index) override;
    void on_animation_end() override;
    void on_draw(engine::Canvas& canvas) override;

private:
    Answer answer_;
};

void register_popup_types(engine::TypeRegistry& types);

} // namespace game
