/*
 * Runs the level's popup menu. A click on the HUD button pauses the board and timers unfold five
 * entries one after another; a release then folds them up again. Options opens its own window,
 * while restart, main menu and quit go through a dialog with Yes and No. The global
 * `confirm_action` ties the parts together: an entry sets it, the window picks its question by it,
 * Yes leaves the level by it, and while it is not 0 the menu stays open. The type ids in
 * `popup_types` must be registered before the objects here can create one another.
 */
#include "game/menus/popup.hpp"

#include "game/board/board_types.hpp"
#include "game/board/globals.hpp"
#include "game/board/level_menu.hpp"
#include "game/board/pause.hpp"
#include "game/board/scenery.hpp"
#include "game/board/sound.hpp"
#include "game/board/victory.hpp"
#include "game/menus/back_button.hpp"

#include <algorithm>
#include <array>
#include <string_view>

namespace game {

namespace {

constexpr int slot_count = 5;

// Level select repeats its idle picture as its press picture, because that entry refuses clicks
// and has no press to show.
struct Slot {
    double dx;
    double dy;
    const char* type;
    const char* idle;
    const char* press;
};

// Relative to the button, in cascade order; the index + 1 is the slot and its code.
constexpr std::array<Slot, slot_count> slots{{
    {30, 80, "obj_popup_reset", "spr_popup_reset1", "spr_popup_reset3"},
    {40, 180, "obj_popup_options", "spr_popup_options1", "spr_popup_options3"},
    {50, 280, "obj_popup_lvlselect", "spr_popup_lvlselect1", "spr_popup_lvlselect1"},
    {60, 380, "obj_popup_mainmenu", "spr_popup_mainmenu1", "spr_popup_mainmenu3"},
    {70, 480, "obj_popup_quit", "spr_popup_quit1", "spr_popup_quit3"},
}};

// `k` counts from 1 and must lie in 1 to `slot_count`. The index is not checked, and a `k` of 0
// would turn into a huge unsigned index.
const Slot& slot_of(int k) {
    return slots[static_cast<std::size_t>(k - 1)];
}

// These codes equal the slot numbers in the table above, because an entry stores its own slot in
// `confirm_action`. Reordering the table means changing them too. Slot 3 has no code, since it
// cannot be chosen, and 0 stands for no question open.
constexpr int code_restart = 1;
constexpr int code_options = 2;
constexpr int code_main_menu = 4;
constexpr int code_quit = 5;

constexpr engine::Colour disabled_grey = engine::Colour::rgb(0x808080);
constexpr engine::Colour underlight_white = engine::white;

struct PopupTypes {
    engine::TypeId button = engine::no_type;
    engine::TypeId slot_appear = engine::no_type;
    engine::TypeId slot_disappear = engine::no_type;
    std::array<engine::TypeId, slot_count> entries{};
    engine::TypeId entry_family = engine::no_type; // parent of the five entries
    engine::TypeId confirm_appear = engine::no_type;
    engine::TypeId confirm_disappear = engine::no_type;
    engine::TypeId window = engine::no_type;
    engine::TypeId yes = engine::no_type;
    engine::TypeId no = engine::no_type;
};
// Filled by `register_popup_types`. The handlers below create, find and destroy objects through
// these ids, so registration has to come first.
PopupTypes popup_types;

// The three objects a dialog consists of once its opening animation has played; they are removed
// together when it closes.
engine::Types dialog_parts() {
    return {popup_types.window, popup_types.yes, popup_types.no};
}

// Where a dialog or the options window opens: centred, 80 pixels above the middle.
double dialog_x(const engine::World& w) {
    return w.room_width() / 2.0;
}
double dialog_y(const engine::World& w) {
    return w.room_height() / 2.0 - 80;
}

// Draws the instance's current image in black at 40% opacity, moved by (dx, dy). Call it before
// drawing the instance itself, or the shadow lands on top.
void shadow(engine::Canvas& canvas, const engine::Instance& i, double dx, double dy,
            double scale = 1) {
    canvas.sprite({.sprite = i.sprite_index,
                   .frame = i.image_index,
                   .x = i.x + dx,
                   .y = i.y + dy,
                   .xscale = scale,
                   .yscale = scale,
                   .tint = engine::black,
                   .alpha = 0.4});
}

void show_still(engine::Instance& i, const char* sprite) {
    i.set_sprite(engine::sprite_id(sprite));
    i.image_index = 0;
    i.image_speed = 0;
}

// Every way out of a level lets go of what the level holds before the room changes.
void leave_level(engine::World& w, int code) {
    leave_victory(w);
    end_level_particles(w);
    // A code without a case changes no room, though the two calls above have already run by then.
    switch (code) {
    case code_restart:
        w.restart_room();
        break;
    case code_main_menu:
        w.goto_room("main_menu");
        break;
    case code_quit:
        w.goto_room("logo");
        w.request_background();
        break;
    default:
        break;
    }
}

} // namespace

// ------------------------------------------------------------------ the HUD button

void ButtonPopup::on_create() {
    // A Yes leaves `confirm_action` set when the room changes. Without this reset the entries of a
    // restarted level would refuse clicks and the menu would not fold.
    Globals& g = globals(world());
    g.confirm_action = 0;
    g.paused = 0;
    image_index = 0;
    image_speed = 0;
}

void ButtonPopup::on_enter() {
    mouse_on = 1;
    // The hover image is for a closed menu; while it is open the press animation or the resting
    // image stays in place.
    if (menu_on == 0) {
        image_index = 1;
    }
}

void ButtonPopup::on_leave() {
    mouse_on = 0;
    image_index = 0;
    image_speed = 0;
}

// `menu_on` stays 1 through the folding as well, so the button cannot be opened again until the
// board has resumed.
bool ButtonPopup::takes_click() const {
    const engine::World& w = world();
    const Globals& g = globals(w);
    return menu_on == 0 && g.red_paint == 0 && g.green_paint == 0 && g.blue_paint == 0 &&
           g.yellow_paint == 0 && g.summon_casting == 0 && !w.exists(board_types().select_arrows);
}

void ButtonPopup::on_click() {
    if (!takes_click()) {
        return;
    }
    // Both counters start over, or a second opening would find them at 5 and unfold nothing.
    menu_button_appear = 0;
    menu_button = 0;
    script_pause(*this);
    menu_on = 1;
    image_index = 2;
    image_speed = 0.5;
    // Frames counted from the click: the slot animations start at 4, 7, 10, 13 and 16, the entries
    // appear at 18, 21, 24, 27 and 30, and the menu counts as fully open at 32. Closing is refused
    // before that, so it cannot overtake entries still to be made.
    set_timer(0, 4);
    set_timer(1, 18);
    set_timer(2, 32);
}

void ButtonPopup::on_release_anywhere() {
    // The check waits a frame, so an entry clicked by the same release has had time to set
    // `confirm_action` and keep the menu open.
    set_timer(3, 1);
}

void ButtonPopup::on_key_release(engine::Key key) {
    if (key != engine::key_backspace) {
        return;
    }
    // Backspace goes through the same two handlers as the mouse, so the same conditions apply to
    // opening and closing.
    if (menu_on == 0) {
        on_click();
    } else {
        on_release_anywhere();
    }
}

void ButtonPopup::on_timer(int index) {
    engine::World& w = world();
    switch (index) {
    case 0: // one slot opens every 3 frames, five in all
        if (menu_button_appear < slot_count) {
            ++menu_button_appear;
            const Slot& s = slot_of(menu_button_appear);
            w.create(popup_types.slot_appear, x + s.dx, y + s.dy);
            if (menu_button_appear < slot_count) {
                set_timer(0, 3);
            }
        }
        break;
    // Runs like case 0, but creates the entries themselves at the places where the slot animations
    // opened.
    case 1:
        if (menu_button < slot_count) {
            ++menu_button;
            const Slot& s = slot_of(menu_button);
            w.create(popup_types.entries[static_cast<std::size_t>(menu_button - 1)], x + s.dx,
                     y + s.dy);
            if (menu_button < slot_count) {
                set_timer(1, 3);
            }
        }
        break;
    case 2:
        menu_full = 1;
        break;
    case 3:
        // The release of the opening click ends here without effect, as `menu_full` is still 0.
        // With a dialog up, Backspace answers No and also reaches this check, but `confirm_action`
        // is cleared 6 frames after the answer, so the menu stays open.
        if (menu_on == 1 && menu_full == 1 && globals(w).confirm_action == 0) {
            start_closing();
        }
        break;
    case 4:
        // The one place where `menu_on` goes back to 0, together with the board resuming.
        menu_on = 0;
        script_unpause(w);
        break;
    case 5:
        w.for_each(popup_types.entry_family, [](engine::Instance& e) { e.destroy(); });
        break;
    default:
        break;
    }
}

void ButtonPopup::start_closing() {
    engine::World& w = world();
    menu_full = 0;
    // The entries live 3 more frames under the closing animations, so they are told to refuse
    // clicks straight away.
    w.for_each(popup_types.entry_family,
               [](engine::Instance& e) { static_cast<PopupEntry&>(e).closing = 1; });
    for (const Slot& s : slots) {
        w.create(popup_types.slot_disappear, x + s.dx, y + s.dy);
    }
    // After 3 frames the closing animations have become opaque and the entries can vanish unseen
    // behind them. The board resumes at 10, shortly before those animations are destroyed at 13.
    set_timer(5, 3);
    set_timer(4, 10);
}

void ButtonPopup::on_animation_end() {
    if (image_speed > 0) { // the press has played
        image_index = 0;
        image_speed = 0;
    }
}

void ButtonPopup::on_draw(engine::Canvas& canvas) {
    if (menu_on == 1) {
        const engine::World& w = world();
        canvas.rect(0, 0, w.room_width() - 1, w.room_height() - 1, engine::black, 0.6);
    }
    draw_self(canvas);
}

// ------------------------------------------------------------------ the entries

void PopupEntry::on_create() {
    show_still(*this, slot_of(slot_).idle);
    if (!enabled()) {
        image_blend = disabled_grey;
    }
}

void PopupEntry::on_click() {
    engine::World& w = world();
    Globals& g = globals(w);
    if (!enabled() || closing == 1 || g.confirm_action != 0) {
        return;
    }
    // Options has a window of its own and loses no progress, so it skips the Yes and No dialog.
    if (slot_ == code_options) {
        open_options_window(w, code_options);
    } else {
        // Set before the dialog is created, because the window copies the code when it appears and
        // a further click on an entry is refused from here on.
        g.confirm_action = slot_;
        w.create(popup_types.confirm_appear, dialog_x(w), dialog_y(w));
    }
    mouse_pressed = 1;
    set_sprite(engine::sprite_id(slot_of(slot_).press));
    image_index = 0;
    image_speed = 1;
    set_timer(2, 6);
    play_sound(w, "snd_splash", 1);
}

// Plays the press picture backwards from the image it was held on; timer 1 puts the idle picture
// back 6 frames later.
void PopupEntry::let_go() {
    mouse_pressed = 0;
    image_speed = -1;
    set_timer(1, 6);
}

void PopupEntry::on_timer(int index) {
    if (index == 2) {
        hold_last_image(*this);
    } else if (index == 1) {
        show_still(*this, slot_of(slot_).idle);
    }
}

void PopupEntry::on_animation_end() {
    if (image_speed < 0) {
        // Played back to its start: rest there until the idle image returns.
        image_index = 0;
        image_speed = 0;
    } else {
        hold_last_image(*this);
    }
}

namespace {

// The entry whose dialog closed plays its press back.
void popup_entry_let_go(engine::World& w, int confirm_code) {
    // The five entry types have the family as parent, so one loop reaches them, and the cast holds
    // because they are all registered as `PopupEntry`.
    w.for_each(popup_types.entry_family, [&](engine::Instance& e) {
        auto& entry = static_cast<PopupEntry&>(e);
        if (entry.slot() == confirm_code) {
            entry.let_go();
        }
    });
}

} // namespace

void PopupEntry::on_draw(engine::Canvas& canvas) {
    shadow(canvas, *this, -5, -5);
    draw_self(canvas);
}

// ------------------------------------------------------------------ the animations

void MenuAppear::on_create() {
    image_index = 0;
    image_speed = 1;
    play_sound(world(), "snd_menu_appear1", 1);
}

void MenuAppear::on_step() {
    if (alpha_dec == 1) {
        my_alpha -= alpha_step;
        // Five steps of 0.2 take 1 down to about 0, but rounding can leave a tiny positive rest.
        // The small threshold still ends the fade on the fifth step.
        if (my_alpha <= 1e-9) {
            destroy();
        }
    }
}

void MenuAppear::on_animation_end() {
    hold_last_image(*this);
    // The held image may end its animation again during the fade; without this return a second
    // window with its buttons would be created.
    if (alpha_dec == 1) {
        return;
    }
    alpha_dec = 1;
    if (kind_ == Kind::dialog) {
        engine::World& w = world();
        w.create(popup_types.window, x, y - 16);
        w.create(popup_types.yes, x - 175, y + 44);
        w.create(popup_types.no, x + 35, y + 44);
    }
}

void MenuAppear::on_draw(engine::Canvas& canvas) {
    // The shadow has a fixed opacity and would not fade along, so it is dropped as soon as the
    // fade starts.
    if (my_alpha >= 1) {
        if (kind_ == Kind::dialog) {
            shadow(canvas, *this, 0, 2, 1.05);
        } else {
            shadow(canvas, *this, -5, -5);
        }
    }
    canvas.sprite(
        {.sprite = sprite_index, .frame = image_index, .x = x, .y = y, .alpha = my_alpha});
}

void MenuDisappear::on_create() {
    engine::World& w = world();
    image_speed = 0;
    if (kind_ == Kind::slot) {
        image_index = 0;
        // Five close at once and make one sound.
        if (!w.audio().is_playing(engine::sound_id("snd_menu_appear2"))) {
            play_sound(w, "snd_menu_appear2", 10);
        }
    } else {
        // The dialog's closing picture stands on its last image and does not play; it stretches
        // and fades instead.
        image_index = frame_count() - 1;
        play_sound(w, "snd_menu_appear2", 10);
    }
    set_timer(0, 3);
    set_timer(1, 13);
}

void MenuDisappear::on_step() {
    if (alpha_dec == 0) {
        // From 0.25 this reaches 0.5, 0.75 and 1 in three steps, just as timer 0 runs out.
        my_alpha = std::min(1.0, my_alpha + alpha_step);
    } else {
        my_yscale += 0.1;
        my_alpha = std::max(0.0, my_alpha - alpha_step);
    }
}

void MenuDisappear::on_timer(int index) {
    if (index == 1) {
        destroy();
        return;
    }
    if (index != 0) {
        return;
    }
    if (kind_ == Kind::slot) {
        image_speed = 1;
    } else {
        // The window and both buttons go while this picture covers them. After that it grows
        // taller by 0.1 a step and fades out in four.
        world().for_each(dialog_parts(), [](engine::Instance& i) { i.destroy(); });
        alpha_dec = 1;
    }
}

void MenuDisappear::on_animation_end() {
    hold_last_image(*this);
}

void MenuDisappear::on_draw(engine::Canvas& canvas) {
    canvas.sprite({.sprite = sprite_index,
                   .frame = image_index,
                   .x = x,
                   .y = y,
                   .yscale = my_yscale,
                   .alpha = my_alpha});
}

// ------------------------------------------------------------------ the dialog

void ConfirmWindow::on_create() {
    // The question stays while the window closes, after the code is cleared.
    my_code = globals(world()).confirm_action;
}

void ConfirmWindow::on_draw(engine::Canvas& canvas) {
    shadow(canvas, *this, 0, 2, 1.05);
    draw_self(canvas);
    struct Line {
        std::string_view text;
        engine::Font font;
        double dy; // from the window's centre
    };
    static constexpr engine::Font big = engine::Font::sans_bold_28;
    static constexpr engine::Font small = engine::Font::sans_bold;
    static constexpr std::string_view lost1 = "All progress in current game";
    static constexpr std::string_view lost2 = "will be lost!";
    static constexpr std::array<Line, 1> restart{{{"Restart current level?", big, -50}}};
    static constexpr std::array<Line, 3> main_menu{
        {{"Return to main menu?", small, -92}, {lost1, small, -54}, {lost2, small, -18}}};
    static constexpr std::array<Line, 3> quit{
        {{"Quit game?", big, -92}, {lost1, small, -54}, {lost2, small, -18}}};
    std::span<const Line> lines;
    // A code without a question leaves `lines` empty, and the window is drawn without text.
    switch (my_code) {
    case code_restart:
        lines = restart;
        break;
    case code_main_menu:
        lines = main_menu;
        break;
    case code_quit:
        lines = quit;
        break;
    default:
        break;
    }
    static const engine::SpriteId underlight = engine::sprite_id("spr_text_underlight");
    const TextStyle style{.halign = engine::HAlign::centre, .valign = engine::VAlign::middle};
    for (const Line& l : lines) {
        canvas.sprite(
            {.sprite = underlight, .x = x, .y = y + l.dy, .tint = underlight_white, .alpha = 0.4});
        TextStyle s = style;
        s.font = l.font;
        script_text_outline(canvas, s, x, y + l.dy, l.text, engine::Colour::rgb(0xFFF4DC),
                            engine::black);
    }
}

void ConfirmButton::on_create() {
    show_still(*this, answer_ == Answer::yes ? "spr_button_yes1" : "spr_button_no1");
}

void ConfirmButton::on_click() {
    engine::World& w = world();
    bool answered = false;
    // The loop looks at both buttons, this one included. `mouse_pressed` is not reset afterwards,
    // so the first answer stands until the dialog is gone.
    w.for_each({popup_types.yes, popup_types.no}, [&](engine::Instance& b) {
        answered = answered || static_cast<ConfirmButton&>(b).mouse_pressed == 1;
    });
    if (answered) {
        return;
    }
    mouse_pressed = 1;
    set_sprite(engine::sprite_id(answer_ == Answer::yes ? "spr_button_yes3" : "spr_button_no3"));
    image_index = 0;
    image_speed = 1;
    set_timer(2, 6);
    if (answer_ == Answer::yes) {
        // The fade starts at the click, and the room changes 6 frames later when timer 2 fires.
        w.create(w.types().require("obj_fade_out"), 0, 0);
    }
    play_sound(w, "snd_splash", 1);
}

void ConfirmButton::on_key_release(engine::Key key) {
    if (key == engine::key_backspace && answer_ == Answer::no) {
        on_click();
    }
}

void ConfirmButton::on_timer(int index) {
    if (index != 2) {
        return;
    }
    engine::World& w = world();
    Globals& g = globals(w);
    if (answer_ == Answer::yes) {
        leave_level(w, g.confirm_action);
        return;
    }
    // The dialog's position is 35 pixels left of No and 44 above it.
    w.create(popup_types.confirm_disappear, x - 35, y - 44);
    show_still(*this, "spr_button_no1");
    // Must come before the code is cleared: the entry is found by its slot, and no slot is 0.
    popup_entry_let_go(w, g.confirm_action);
    g.confirm_action = 0;
}

void ConfirmButton::on_animation_end() {
    hold_last_image(*this);
}

void ConfirmButton::on_draw(engine::Canvas& canvas) {
    shadow(canvas, *this, 0, 5);
    draw_self(canvas);
}

// ------------------------------------------------------------------ registration

namespace {

// Reads the sprite at registration time, so it must already be in the global registry.
engine::MaskRect sprite_box(const char* sprite) {
    const engine::SpriteRegistry& reg = engine::SpriteRegistry::global();
    return reg.get(reg.require(sprite)).collision_box();
}

// Front to back: the dialog, its animations, the entries and theirs, then the button
// with the dim it lays over the frozen board.
constexpr int depth_confirm_buttons = -190;
constexpr int depth_confirm_animations = -185;
constexpr int depth_confirm_window = -180;
constexpr int depth_slot_animations = -170;
constexpr int depth_entries = -160;
constexpr int depth_button = -150;

} // namespace

void register_popup_types(engine::TypeRegistry& types) {
    engine::TypeSpec button;
    button.depth = depth_button;
    button.sprite = "spr_button_popup";
    button.mask = sprite_box("spr_button_popup");
    popup_types.button = types.add<ButtonPopup>("obj_button_popup", button);

    // The family comes first because the entries name it as their parent. It is a handle for
    // reaching them together and is not drawn.
    engine::TypeSpec family;
    family.visible = false;
    popup_types.entry_family = types.add<PopupEntry>("obj_popup_entry", family);
    for (int k = 1; k <= slot_count; ++k) {
        const Slot& s = slot_of(k);
        engine::TypeSpec spec;
        spec.depth = depth_entries;
        spec.sprite = s.idle;
        spec.parent = "obj_popup_entry";
        if (k != 3) { // level select takes no input
            spec.mask = sprite_box(s.idle);
        }
        // `k` is also passed on to the constructor, so `entries[0]` makes the entry with slot 1,
        // which is restart.
        popup_types.entries[static_cast<std::size_t>(k - 1)] =
            types.add<PopupEntry>(s.type, spec, k);
    }

    using Kind = MenuAppear::Kind;
    // `tag` is passed for its type alone, which selects the class to register. Both animation
    // classes share one `Kind`, so the same helper serves them.
    const auto animation = [&](const char* name, const char* sprite, int depth, auto tag,
                               Kind kind) {
        engine::TypeSpec spec;
        spec.depth = depth;
        spec.sprite = sprite;
        return types.add<decltype(tag)>(name, spec, kind);
    };
    popup_types.slot_appear = animation("obj_popup_appear", "spr_popup_appear",
                                        depth_slot_animations, MenuAppear{}, Kind::slot);
    popup_types.slot_disappear = animation("obj_popup_disappear", "spr_popup_disappear",
                                           depth_slot_animations, MenuDisappear{}, Kind::slot);
    popup_types.confirm_appear = animation("obj_confirm_appear", "spr_confirm_appear",
                                           depth_confirm_animations, MenuAppear{}, Kind::dialog);
    popup_types.confirm_disappear =
        animation("obj_confirm_disappear", "spr_confirm_disappear", depth_confirm_animations,
                  MenuDisappear{}, Kind::dialog);

    engine::TypeSpec window;
    window.depth = depth_confirm_window;
    window.sprite = "spr_confirm_window";
    popup_types.window = types.add<ConfirmWindow>("obj_confirm_window", window);

    using Answer = ConfirmButton::Answer;
    const auto answer = [&](const char* name, const char* sprite, Answer a) {
        engine::TypeSpec spec;
        spec.depth = depth_confirm_buttons;
        spec.sprite = sprite;
        spec.mask = sprite_box(sprite);
        return types.add<ConfirmButton>(name, spec, a);
    };
    // The two answers differ in name, picture and the `Answer` given to the constructor; one class
    // handles both.
    popup_types.yes = answer("obj_confirm_yes", "spr_button_yes1", Answer::yes);
    popup_types.no = answer("obj_confirm_no", "spr_button_no1", Answer::no);
}

} // namespace game
