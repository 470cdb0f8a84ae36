/*
 * Shows the help pages over a paused board and takes them away again. An accepted click or H on
 * the HUD button runs its press images, and when its timer ends it pauses the board and creates
 * the pages, which in turn create their Back button. Back's timer resumes the board, destroys the
 * pages and then itself. A separate hint pointer fades in and out on timers of its own.
 * Registration fills the type ids that the creating and searching calls share, so it has to run
 * before any of them.
 */
#include "game/menus/help.hpp"

#include "game/board/board_types.hpp"
#include "game/board/globals.hpp"
#include "game/board/pause.hpp"
#include "game/board/sound.hpp"

namespace game {

namespace {

constexpr int press_delay = 6; // frames from a click to its action
constexpr int back_from_bottom = 60;
constexpr engine::Key key_help = 'h';

struct HelpTypes {
    engine::TypeId screen = engine::no_type;
    engine::TypeId back = engine::no_type;
};
HelpTypes help_types;

void still(engine::Instance& i, int frame) {
    i.image_index = frame;
    i.image_speed = 0;
}

} // namespace

// ------------------------------------------------------------------ the HUD button

void ButtonHelp::on_create() {
    still(*this, 0);
}

void ButtonHelp::on_enter() {
    mouse_on = 1;
}

void ButtonHelp::on_leave() {
    mouse_on = 0;
    // While a press is running its images go on even if the pointer leaves; the timer puts the
    // idle image back.
    if (mouse_pressed == 0) {
        still(*this, 0);
    }
}

void ButtonHelp::on_step() {
    // Tested again at each step, so if the pointer still counts as over the button after the timer
    // has shown the idle image, the hover image comes back by itself.
    if (mouse_on == 1 && mouse_pressed == 0) {
        still(*this, 1);
    }
}

bool ButtonHelp::takes_click() const {
    const engine::World& w = world();
    const Globals& g = globals(w);
    // A sliding dragon does not keep the help shut.
    return mouse_pressed == 0 && !w.exists(help_types.screen) && g.paused == 0 &&
           g.red_paint == 0 && g.green_paint == 0 && g.blue_paint == 0 && g.yellow_paint == 0 &&
           g.summon_casting == 0 && !w.exists(board_types().select_arrows);
}

void ButtonHelp::on_click() {
    if (!takes_click()) {
        return;
    }
    // From here takes_click refuses, so a second click or H within the delay cannot restart the
    // timer.
    mouse_pressed = 1;
    // Images 0 and 1 are the idle and hover ones; the press runs on from 2.
    image_index = 2;
    image_speed = 1;
    set_timer(0, press_delay);
}

void ButtonHelp::on_key_release(engine::Key key) {
    if (key == key_help) {
        on_click();
    }
}

void ButtonHelp::on_timer(int index) {
    if (index != 0) {
        return;
    }
    still(*this, 0);
    // Left at 1, this would make takes_click refuse every later click.
    mouse_pressed = 0;
    script_pause(*this);
    world().create(help_types.screen, 0, 0);
}

// ------------------------------------------------------------------ the pages

void DemoHelp::on_create() {
    still(*this, 0);
    engine::World& w = world();
    w.create(help_types.back, w.room_width() / 2.0, w.room_height() - back_from_bottom);
}

void DemoHelp::on_click() {
    still(*this, image_index < 0.5 ? 1 : 0);
}

// ------------------------------------------------------------------ Back

void ButtonHelpBack::on_timer(int index) {
    if (index != 2) {
        return;
    }
    engine::World& w = world();
    script_unpause(w);
    // Back keeps no link to the pages, so it finds them by their type.
    w.for_each(help_types.screen, [](engine::Instance& i) { i.destroy(); });
    destroy();
}

void ButtonHelpBack::on_draw(engine::Canvas& canvas) {
    canvas.sprite({.sprite = sprite_index,
                   .frame = image_index,
                   .x = x,
                   .y = y,
                   .xscale = 1.1,
                   .yscale = 1.1,
                   .tint = engine::black,
                   .alpha = 0.5});
    draw_self(canvas);
}

// ------------------------------------------------------------------ the hint pointer

void HelpPointer::on_create() {
    image_index = 0;
    image_speed = 0.025;
    my_alpha = 0;
    alpha_step = 0.05;
    set_timer(0, 180);
}

void HelpPointer::on_press() {
    destroy();
}

void HelpPointer::on_timer(int index) {
    if (index == 0) {
        alpha_step = -0.05;
        // Anything below 1 sends on_draw back to its stepping branch; at 1 the fade would never
        // start. From 0.95, 18 steps of 0.05 leave about 0.05, and timer 1 then removes the
        // pointer.
        my_alpha = 0.95;
        set_timer(1, 18);
    } else if (index == 1) {
        destroy();
    }
}

void HelpPointer::on_draw(engine::Canvas& canvas) {
    // The fade advances once per draw: from 0, steps of 0.05 take about 20 draws to reach 1. After
    // that alpha stands still until timer 0 lowers it.
    if (my_alpha < 1) {
        my_alpha += alpha_step;
        canvas.sprite(
            {.sprite = sprite_index, .frame = image_index, .x = x, .y = y, .alpha = my_alpha});
    } else {
        draw_self(canvas);
    }
}

// ------------------------------------------------------------------ registration

namespace {

engine::MaskRect sprite_box(const char* sprite) {
    const engine::SpriteRegistry& reg = engine::SpriteRegistry::global();
    return reg.get(reg.require(sprite)).collision_box();
}

// Back over the pages, the pages over the HUD, the hint over its button.
constexpr int depth_back = -210;
constexpr int depth_screen = -200;
constexpr int depth_pointer = -146;
constexpr int depth_button = -145;

} // namespace

void register_help_types(engine::TypeRegistry& types) {
    const auto spec = [](int depth, const char* sprite) {
        engine::TypeSpec s;
        s.depth = depth;
        s.sprite = sprite;
        s.mask = sprite_box(sprite);
        return s;
    };
    types.add<ButtonHelp>("obj_button_help", spec(depth_button, "spr_button_help"));
    help_types.screen = types.add<DemoHelp>("obj_demo_help", spec(depth_screen, "spr_demo_help"));
    help_types.back =
        types.add<ButtonHelpBack>("obj_button_help_back", spec(depth_back, "spr_button_back1"));
    types.add<HelpPointer>("obj_help_pointer", spec(depth_pointer, "spr_help_pointer"));
}

} // namespace game
