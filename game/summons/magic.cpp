/*
 * Runs the summon menu from the HUD button to the hand-over of a chosen summon. An accepted click
 * waits, checks the board again, pauses it and creates the circle, which brings the icons a little
 * later. The next press reaches circle and icons alike: the circle starts closing, a pressed
 * usable icon flies to the pointer and calls begin_summon, and the others shrink away. The closing
 * circle reads `summon_casting` to decide whether to resume the board, so a chosen summon has to
 * set it before the circle's timer fires.
 */
#include "game/summons/magic.hpp"

#include "game/board/board_types.hpp"
#include "game/board/pause.hpp"
#include "game/board/sound.hpp"

#include <algorithm>
#include <array>

namespace game {

namespace {

// Filled by register_magic_types; until then each id is no_type, so registration has to come
// before the first click.
struct MagicTypes {
    engine::TypeId button = engine::no_type;
    engine::TypeId circle = engine::no_type;
    engine::TypeId icons = engine::no_type; // parent of the four icon types
    engine::TypeId golem = engine::no_type;
    engine::TypeId minotaur = engine::no_type;
    engine::TypeId salamander = engine::no_type;
    engine::TypeId locked = engine::no_type;
};
MagicTypes magic_types;

struct IconPlace {
    char icon; // g golem, m minotaur, s salamander, l locked
    double dx;
    double dy;
};

// Offsets from the circle's centre, in the order the icons are made.
constexpr std::array<IconPlace, 14> layout{{{'l', 0, 0},
                                            {'l', 4, -158},
                                            {'g', -146, -54},
                                            {'l', 152, -40},
                                            {'l', -94, 124},
                                            {'m', 86, 130},
                                            {'l', 122, 262},
                                            {'l', 238, 168},
                                            {'s', -120, -260},
                                            {'l', -234, -164},
                                            {'l', -248, 142},
                                            {'l', -142, 248},
                                            {'l', 252, -144},
                                            {'l', 146, -250}}};

// Counted in frames. close_delay has to outlast both ways an icon can leave: a dismissed one is
// destroyed after 8 frames, and a chosen one starting at size 164 needs eight moves and a ninth
// step to hand over. With a shorter delay the circle would read `summon_casting` before the golem
// or the minotaur has set it.
constexpr int press_delay = 6;
constexpr int denied_frames = 5;
constexpr int icons_delay = 10;
constexpr int close_delay = 10;
constexpr int dismiss_frames = 8;
constexpr engine::Colour used_grey = engine::Colour::rgb(0x808080);
constexpr engine::Colour refused_dark = engine::Colour::rgb(0x404040);
constexpr engine::Colour light_pink = engine::Colour::rgb(0xFFD0D0);

constexpr int depth_button = -140;
constexpr int depth_circle = -200;
constexpr int depth_icons = -210;

engine::SpriteId sprite(const char* name) {
    return engine::sprite_id(name);
}

engine::SpriteId picture_of(SummonKind k) {
    static const engine::SpriteId g = sprite("spr_summon_g_icon");
    static const engine::SpriteId m = sprite("spr_summon_m_icon");
    static const engine::SpriteId s = sprite("spr_summon_sl_icon");
    switch (k) {
    case SummonKind::golem:
        return g;
    case SummonKind::minotaur:
        return m;
    case SummonKind::salamander:
        break;
    }
    return s;
}

// An unregistered type is skipped without telling the caller. For the golem and the minotaur
// begin_summon would still set `summon_casting`, with no pointer there to end the cast, so callers
// check first, as SummonIcon::usable does.
void create_if_known(engine::World& w, const char* type, double x, double y) {
    const engine::TypeId t = w.types().find(type);
    if (t != engine::no_type) {
        w.create(t, x, y);
    }
}

engine::MaskRect sprite_box(const char* name) {
    const engine::SpriteRegistry& reg = engine::SpriteRegistry::global();
    return reg.get(reg.require(name)).collision_box();
}

} // namespace

bool summon_usable(const Globals& g, SummonKind kind) {
    switch (kind) {
    case SummonKind::golem:
        return g.golem_summoned == 0;
    case SummonKind::minotaur:
        return g.minotaur_summoned == 0;
    case SummonKind::salamander:
        break;
    }
    return g.salamander_summoned == 0;
}

void begin_summon(engine::World& w, SummonKind kind, double x, double y) {
    Globals& g = globals(w);
    switch (kind) {
    case SummonKind::golem:
    case SummonKind::minotaur:
        create_if_known(
            w, kind == SummonKind::golem ? "obj_summon_g_pointer" : "obj_summon_m_pointer", x, y);
        g.summon_casting = 1;
        script_unpause(w);
        break;
    case SummonKind::salamander:
        // Neither the cast flag nor the pause is touched here: SummonIcon::on_press has already
        // set the flag, which keeps the closing circle from resuming the board under the cutscene.
        create_if_known(w, "obj_summon_salamander_base", w.room_width() / 2.0,
                        w.room_height() / 2.0);
        break;
    }
}

// ------------------------------------------------------------------ the button

bool ButtonMagic::refusing(const engine::World& w) {
    const Globals& g = globals(w);
    return g.any_dragon_moving() || g.summon_casting != 0 || g.red_paint != 0 ||
           g.green_paint != 0 || g.blue_paint != 0 || g.yellow_paint != 0 ||
           w.exists(board_types().select_arrows);
}

void ButtonMagic::on_create() {
    image_index = 0;
    image_speed = 0;
}

void ButtonMagic::on_step() {
    // Each refusing step sets the count back to 5, so a short gap between two slides does not open
    // the button: it takes five clear steps in a row to reach 0.
    if (refusing(world())) {
        denied = denied_frames;
    } else if (denied > 0) {
        --denied;
    }
    if (mouse_on == 1 && mouse_pressed == 0) {
        image_index = denied == 0 ? 1 : 0;
    }
}

void ButtonMagic::on_enter() {
    mouse_on = 1;
}

void ButtonMagic::on_leave() {
    mouse_on = 0;
    if (mouse_pressed == 0) {
        image_index = 0;
        image_speed = 0;
    }
}

void ButtonMagic::on_click() {
    // The S key comes through here too and obeys the same tests. `mouse_pressed` stays 1 while the
    // circle is open, which keeps a second click from opening a second circle.
    if (denied != 0 || mouse_pressed != 0) {
        return;
    }
    mouse_pressed = 1;
    image_index = 2;
    image_speed = 1;
    set_timer(0, press_delay);
}

void ButtonMagic::on_timer(int index) {
    if (index != 0) {
        return;
    }
    image_index = 0;
    image_speed = 0;
    engine::World& w = world();
    // Something may have started moving since the click; a summon chosen now could
    // write its record in the middle of that slide.
    if (refusing(w)) {
        // No circle will come to clear this, so without the reset the button would ignore further
        // clicks.
        mouse_pressed = 0;
        return;
    }
    script_pause(*this);
    w.create(magic_types.circle, w.room_width() / 2.0, w.room_height() / 2.0);
}

void ButtonMagic::on_key_release(engine::Key key) {
    if (key == 's') {
        on_click();
    }
}

void ButtonMagic::on_animation_end() {
    if (image_speed > 0) { // the press has played out before its timer
        image_index = frame_count() - 1;
        image_speed = 0;
    }
}

void ButtonMagic::on_draw(engine::Canvas& canvas) {
    const engine::World& w = world();
    // The dimming covers the whole room, so it is drawn before the button's own picture, which
    // would otherwise be darkened with it.
    if (globals(w).paused == 1) {
        canvas.rect(0, 0, w.room_width() - 1, w.room_height() - 1, engine::black, 0.7);
    }
    if (denied == 0) {
        draw_self(canvas);
    } else {
        canvas.sprite({.sprite = sprite_index, .frame = 0, .x = x, .y = y, .tint = refused_dark});
    }
}

// ------------------------------------------------------------------ the circle

void SummonCircle::on_create() {
    play_sound(world(), "snd_magic_menu_appear", 1);
    set_timer(0, icons_delay);
}

void SummonCircle::on_step() {
    if (appear == 1 && my_alpha < 1) {
        my_alpha = std::min(1.0, my_alpha + 0.05);
    }
    if (disappear == 1 && my_alpha > 0) {
        my_alpha = std::max(0.0, my_alpha - 0.1);
    }
}

void SummonCircle::on_timer(int index) {
    engine::World& w = world();
    if (index == 0) {
        // A press in the first 10 frames came before the icons. Created now, they would have
        // missed it and would stay on after the circle is gone.
        if (disappear == 1) {
            return;
        }
        for (const IconPlace& p : layout) {
            const engine::TypeId t = p.icon == 'g'   ? magic_types.golem
                                     : p.icon == 'm' ? magic_types.minotaur
                                     : p.icon == 's' ? magic_types.salamander
                                                     : magic_types.locked;
            w.create(t, x + p.dx, y + p.dy);
        }
    } else if (index == 1) {
        // With 1 a summon was chosen: the golem's or minotaur's hand-over has already resumed the
        // board, and the salamander's cutscene needs it still paused. Otherwise the menu was
        // dismissed, and the pause begun in ButtonMagic::on_timer ends here.
        if (globals(w).summon_casting != 1) {
            script_unpause(w);
        }
        w.for_each(magic_types.button,
                   [](engine::Instance& b) { static_cast<ButtonMagic&>(b).mouse_pressed = 0; });
        destroy();
    }
}

void SummonCircle::on_press_anywhere() {
    appear = 0;
    disappear = 1;
    set_timer(1, close_delay);
}

void SummonCircle::on_key_release(engine::Key key) {
    if (key == engine::key_backspace) {
        on_press_anywhere();
    }
}

void SummonCircle::on_draw(engine::Canvas& canvas) {
    canvas.set_blend(engine::Blend::additive);
    canvas.sprite({.sprite = sprite_index, .frame = 0, .x = x, .y = y, .alpha = my_alpha});
    canvas.set_blend(engine::Blend::normal);
}

// ------------------------------------------------------------------ the icons

// The type that takes over once a summon is chosen. Until its family exists the summon
// cannot be cast: choosing it would leave the board waiting for a cast that never ends.
const char* summon_taker(SummonKind kind) {
    // These names must match the ones begin_summon creates, since usable() relies on them to tell
    // whether the hand-over will produce anything.
    switch (kind) {
    case SummonKind::golem:
        return "obj_summon_g_pointer";
    case SummonKind::minotaur:
        return "obj_summon_m_pointer";
    case SummonKind::salamander:
        break;
    }
    return "obj_summon_salamander_base";
}

bool SummonIcon::usable() const {
    // `kind_` is tested first because the other two conditions dereference it; a locked icon stops
    // there.
    return kind_ && summon_usable(globals(world()), *kind_) &&
           world().types().find(summon_taker(*kind_)) != engine::no_type;
}

void SummonIcon::on_create() {
    image_index = 0;
    image_speed = 0;
}

void SummonIcon::on_step() {
    if (icon_pressed == 1) {
        if (circle_size <= 10) {
            begin_summon(world(), *kind_, x, y);
            destroy();
            return;
        }
        circle_size -= 20;
        const engine::World& w = world();
        // The share of the remaining way grows as the light shrinks, so the icon follows a moving
        // pointer and closes in on it. From 164 the size drops to 144 and the share is 1 / (140 /
        // 20 + 1) = 1/8, then 1/7, down to size 4 with share 1, which lands on the pointer. From a
        // fully opened 148 the last size is 8 and the share 1 / 1.2, which leaves a sixth of the
        // last gap.
        const double share = 1 / ((circle_size - 4) / 20 + 1);
        x += (w.pointer_x() - x) * share;
        y += (w.pointer_y() - y) * share;
    } else if (icon_appear == 1) {
        // Growing by 16 from 4, the light stops at 148, the first size not below 140, after nine
        // steps; the fade then takes ten more.
        if (circle_size < 140) {
            circle_size += 16;
        } else {
            circle_alpha -= 0.1;
            // Taking 0.1 from 1 ten times leaves a tiny positive rest in floating point, so a test
            // against 0 would cost one more step.
            if (circle_alpha <= 1e-9) {
                circle_alpha = 0;
                icon_appear = 0;
            }
        }
    }
    if (icon_disappear == 1) {
        circle_alpha -= 0.1;
        circle_size -= 20;
    }
    if (kind_) {
        image_speed = mouse_on == 1 ? 1 : 0;
    }
}

void SummonIcon::on_press() {
    // A summon written in the middle of a slide would catch that slide's later effects.
    if (!usable() || globals(world()).any_dragon_moving()) {
        return;
    }
    icon_pressed = 1;
    circle_alpha = 1;
    // An icon caught while opening may be as small as 4, and on_step hands over at 10 or less, so
    // 164 gives it the whole flight. A fully opened icon keeps its 148.
    if (icon_appear == 1) {
        circle_size = 164;
        icon_appear = 0;
    }
    if (*kind_ == SummonKind::golem) {
        play_sound(world(), "snd_magic_button_activated", 1);
    } else if (*kind_ == SummonKind::salamander) {
        globals(world()).summon_casting = 1;
    }
}

void SummonIcon::on_press_anywhere() {
    // The press that chose this icon arrives here as well, and on_press must have run first.
    // Otherwise the icon would get the 8-frame timer and be destroyed before its ninth step could
    // hand over.
    if (icon_pressed == 1) {
        return;
    }
    icon_appear = 0;
    icon_disappear = 1;
    circle_alpha = 0.9;
    circle_size = 164;
    set_timer(0, dismiss_frames);
}

void SummonIcon::on_enter() {
    if (usable()) {
        mouse_on = 1;
    }
}

void SummonIcon::on_leave() {
    mouse_on = 0;
    image_index = 0;
}

void SummonIcon::on_animation_end() {
    // Frame 0 is the resting picture, so a hovered icon loops from frame 1.
    image_index = mouse_on == 1 ? 1 : 0;
}

void SummonIcon::on_timer(int index) {
    if (index == 0) {
        destroy();
    }
}

void SummonIcon::on_key_release(engine::Key key) {
    if (key == engine::key_escape) {
        on_press_anywhere();
    }
}

void SummonIcon::draw_icon(engine::Canvas& canvas) const {
    const bool grey = kind_ && !usable();
    const engine::Colour tint = grey ? used_grey : engine::white;
    canvas.sprite(
        {.sprite = sprite_index, .frame = grey ? 0 : image_index, .x = x, .y = y, .tint = tint});
    if (kind_) {
        canvas.sprite({.sprite = picture_of(*kind_),
                       .frame = grey ? 0.0 : mouse_on,
                       .x = x,
                       .y = y,
                       .tint = tint});
    }
}

void SummonIcon::draw_light(engine::Canvas& canvas) const {
    static const engine::SpriteId glow = sprite("spr_lighting_circle");
    // on_step keeps subtracting with no lower limit, so both values are clamped here. The size is
    // a diameter: 148 gives a radius of 74.
    const double size = std::max(0.0, circle_size);
    const double alpha = std::max(0.0, circle_alpha);
    canvas.circle(x, y, size / 2, light_pink, alpha);
    canvas.sprite(
        {.sprite = glow, .x = x, .y = y, .xscale = size / 64, .yscale = size / 64, .alpha = alpha});
}

void SummonIcon::on_draw(engine::Canvas& canvas) {
    if (icon_pressed == 1 || icon_disappear == 1) {
        draw_light(canvas);
    } else if (icon_appear == 1) {
        // The light keeps its full alpha while it grows, so the icon first shows when the fade
        // begins, underneath the light.
        if (circle_alpha < 1) {
            draw_icon(canvas);
        }
        draw_light(canvas);
    } else {
        canvas.sprite({.sprite = sprite_index,
                       .frame = 0,
                       .x = x,
                       .y = y,
                       .xscale = 1.2,
                       .yscale = 1.2,
                       .tint = engine::black,
                       .alpha = 0.4});
        draw_icon(canvas);
    }
}

void register_magic_types(engine::TypeRegistry& types) {
    engine::TypeSpec button;
    button.depth = depth_button;
    button.sprite = "spr_button_magic";
    button.mask = sprite_box("spr_button_magic");
    button.draws_only = true;
    magic_types.button = types.add<ButtonMagic>("obj_button_magic", button);

    engine::TypeSpec circle;
    circle.depth = depth_circle;
    circle.sprite = "spr_summon_circle";
    magic_types.circle = types.add<SummonCircle>("obj_summon_circle", circle);

    engine::TypeSpec family;
    family.visible = false;
    magic_types.icons = types.add<SummonIcon>("obj_summon_icon", family);
    // The kind is handed on to the SummonIcon constructor. The three summons share one background
    // sprite, and picture_of supplies the picture on top; nullopt makes the locked icon, which has
    // no picture.
    const auto icon = [&](const char* name, const char* sprite_name,
                          std::optional<SummonKind> kind) {
        engine::TypeSpec spec;
        spec.depth = depth_icons;
        spec.sprite = sprite_name;
        spec.mask = sprite_box(sprite_name);
        spec.parent = "obj_summon_icon";
        return types.add<SummonIcon>(name, spec, kind);
    };
    magic_types.golem = icon("obj_summon_g_icon", "spr_summon_bg_icon", SummonKind::golem);
    magic_types.minotaur = icon("obj_summon_m_icon", "spr_summon_bg_icon", SummonKind::minotaur);
    magic_types.salamander =
        icon("obj_summon_sl_icon", "spr_summon_bg_icon", SummonKind::salamander);
    magic_types.locked = icon("obj_summon_locked_icon", "spr_summon_locked_icon", std::nullopt);
}

} // namespace game
