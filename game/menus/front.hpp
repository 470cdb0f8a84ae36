#pragma once

#include "engine/runtime/world.hpp"
#include "game/board/particle_types.hpp"
#include "game/menus/options.hpp"

#include <cstdint>

// The front end around the levels: the logo, the main menu with its welcome window,
// butterflies and credits, and the results screen's OK.
namespace game {

// obj_logo: waits 15 frames, plays the logo strip, holds it, fades out and moves on at
// frame 90; any release skips straight to the next room. Reached on the way to the
// background, it starts only once the player is back.
class Logo : public engine::Object<Logo> {
public:
    double my_alpha = 1;
    int fading = 0;  // 1 from frame 75
    int waiting = 0; // 1 while the application is in the background

    void on_create() override;
    void on_timer(int index) override;
    void on_step() override;
    void on_animation_end() override;
    void on_release_anywhere() override;
    void on_draw(engine::Canvas& canvas) override;
};

// obj_controller_mm: opens the main menu (fade-in, the welcome window on a first run,
// the front end's particles, ratings back to zero) and draws the "Demo" caption.
class ControllerMm : public engine::Object<ControllerMm> {
public:
    // Where a window's closing left the pointer, and the frame from which the button
    // there takes taps again (see menu_window_closed).
    double closed_at_x = 0;
    double closed_at_y = 0;
    std::uint64_t closed_until = 0;

    void on_create() override;
    void on_key_release(engine::Key key) override;
    void on_draw(engine::Canvas& canvas) override;
};

// What every front-end button shares: one press strip held on its last image, the
// splash sound, the action on timer 2, and a black copy beneath.
class FrontButton : public engine::Instance {
public:
    int mouse_pressed = 0;

    void on_animation_end() override;
    void on_draw(engine::Canvas& canvas) override;

protected:
    // Shows the idle image, still.
    void show_idle();
    // The accepted click: press strip, snd_splash, timer 2 in `delay` frames.
    void press(int delay = 6);

    const char* idle_ = "";
    const char* press_ = "";
    double shadow_dy_ = 5;
    double shadow_alpha_ = 0.4;
};

// obj_button_start, obj_button_options, obj_button_credits, obj_button_quit.
class MenuButton : public engine::Object<MenuButton, FrontButton>, public OptionsOpener {
public:
    enum class Kind : std::uint8_t { start, options, credits, quit };

    explicit MenuButton(Kind kind = Kind::start);

    Kind kind() const { return kind_; }
    // The options window has closed: the button shows its idle image again.
    void options_closed() override;

    void on_create() override;
    void on_click() override;
    void on_key_release(engine::Key key) override;
    void on_timer(int index) override;

private:
    void act();

    Kind kind_;
};

// obj_demo_start_window: the welcome window; it grows in under butterflies and waits
// for its OK.
class DemoStartWindow : public engine::Object<DemoStartWindow> {
public:
    double my_alpha = 0;
    double my_size = 0.1;
    int my_blend = 0;
    ButterTypes butter;
    engine::ParticleEmitterId emitter = engine::no_particle_emitter;

    void on_create() override;
    void on_timer(int index) override;
    void on_draw(engine::Canvas& canvas) override;
};

// obj_button_demostart_ok: dismisses the welcome window (also on Backspace).
class DemoStartOk : public engine::Object<DemoStartOk, FrontButton> {
public:
    ButterTypes butter;
    engine::ParticleEmitterId emitter = engine::no_particle_emitter;

    void on_create() override;
    void on_click() override;
    void on_key_release(engine::Key key) override;
    void on_timer(int index) override;
};

// obj_se_butter: a butterfly flying in toward the room's centre for 30 frames.
class SeButter : public engine::Object<SeButter> {
public:
    double my_size = 1;
    int wing_step = 1; // the way the wings swing, one image a frame
    ButterTypes butter;
    engine::ParticleEmitterId emitter = engine::no_particle_emitter;

    void on_create() override;
    void on_timer(int index) override;
    void on_step() override;
    void on_draw(engine::Canvas& canvas) override;
};

// obj_window_credits: the credits picture over a dark veil, closed by any release or Esc.
class WindowCredits : public engine::Object<WindowCredits> {
public:
    void on_create() override;
    void on_release_anywhere() override;
    void on_key_release(engine::Key key) override;
    void on_draw(engine::Canvas& canvas) override;

private:
    void close();
};

// obj_button_demoend_ok: the results screen's OK, back to the main menu (also on
// Backspace).
class DemoEndOk : public engine::Object<DemoEndOk, FrontButton> {
public:
    void on_create() override;
    void on_click() override;
    void on_key_release(engine::Key key) override;
    void on_timer(int index) override;
};

// A window over the main menu has closed. Its closing tap is often doubled, and the
// second tap would land on the menu's button under it: that button waits a moment.
void menu_window_closed(engine::World& w);

// Ends `seParticles` with the emitters and particle types of everything that uses it.
// Every way out of the main menu calls it: Start, Quit and the room-skip keys.
void end_front_particles(engine::World& w);

// The main menu's picture, drawn before its instances.
void draw_main_menu_background(const engine::World& w, engine::Canvas& canvas);

// Where the front-end rooms put things.
struct FrontLayout {
    static constexpr double button_x = 640;
    static constexpr double first_button_y = 300;
    static constexpr double button_gap = 92;
    static constexpr double caption_y = 168; // top of "Demo"
};

void register_front_types(engine::TypeRegistry& types);

} // namespace game
