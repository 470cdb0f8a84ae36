/*
 * Gathers SDL mouse, touch and key events as room-space input until take() collects it. handle()
 * sorts each event, and map() carries pointer positions through the letterbox view into room
 * coordinates. Mouse and finger share one pointer: while either is held, the other is ignored.
 * set_window_size() must run before pointer events and after each resize, since map() and the
 * finger scaling read what it stores.
 */
#include "engine/gfx/sdl_input.hpp"

namespace engine {

std::optional<Key> key_from_sdl(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) {
        return static_cast<Key>('a' + (key - SDLK_a));
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<Key>('0' + (key - SDLK_0));
    }
    // SDL numbers keypad 0 after keypad 9, so this range starts at 1 and zero has its own case in
    // the switch.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) {
        return static_cast<Key>('1' + (key - SDLK_KP_1));
    }
    switch (key) {
    case SDLK_KP_0:
        return Key{'0'};
    case SDLK_BACKSPACE:
        return key_backspace;
    case SDLK_ESCAPE:
        return key_escape;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return key_shift;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return key_ctrl;
    default:
        return std::nullopt;
    }
}

void InputTranslator::set_window_size(int width, int height) {
    window_width_ = width;
    window_height_ = height;
    view_ = letterbox(width, height, room_width_, room_height_);
}

RoomPoint InputTranslator::map(double window_x, double window_y) const {
    return window_to_room(window_x, window_y, view_, room_width_, room_height_);
}

void InputTranslator::move(RoomPoint p) {
    // Only the latest position between two other events matters to the game.
    if (!pending_.events.empty() && pending_.events.back().kind == InputEvent::Kind::move) {
        pending_.events.back().x = p.x;
        pending_.events.back().y = p.y;
        return;
    }
    pending_.move(p.x, p.y);
}

void InputTranslator::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID && !finger_) {
            move(map(e.motion.x, e.motion.y));
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // A press dropped because a finger is down leaves mouse_down_ false, so its release is
        // dropped below even if the finger has lifted by then.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || finger_) {
            break;
        }
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        if (down == mouse_down_) {
            break; // a lost release (focus change) must not make a second press
        }
        mouse_down_ = down;
        const RoomPoint p = map(e.button.x, e.button.y);
        if (down) {
            pending_.press(p.x, p.y);
        } else {
            pending_.release(p.x, p.y);
        }
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        // A finger that lands while the pointer is taken never gets its id stored, so its later
        // motion and lift are dropped too.
        if (e.type == SDL_FINGERDOWN && !finger_ && !mouse_down_) {
            finger_ = e.tfinger.fingerId;
        } else if (!finger_ || *finger_ != e.tfinger.fingerId) {
            break;
        }
        // SDL gives finger positions as fractions of the window: 0.5 across a 1280 wide window is
        // 640.
        const RoomPoint p = map(static_cast<double>(e.tfinger.x) * window_width_,
                                static_cast<double>(e.tfinger.y) * window_height_);
        if (e.type == SDL_FINGERDOWN) {
            pending_.press(p.x, p.y);
        } else if (e.type == SDL_FINGERUP) {
            pending_.release(p.x, p.y);
            finger_.reset();
        } else {
            move(p);
        }
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (e.key.repeat != 0) {
            break;
        }
        if (const auto key = key_from_sdl(e.key.keysym.sym)) {
            if (e.type == SDL_KEYDOWN) {
                pending_.key_down(*key);
            } else {
                pending_.key_up(*key);
            }
        }
        break;
    default:
        break;
    }
}

FrameInput InputTranslator::take() {
    FrameInput out = std::move(pending_);
    // A moved-from vector has unspecified contents, hence the clear. finger_ and mouse_down_ stay,
    // so a hold may span several takes.
    pending_.events.clear();
    return out;
}

} // namespace engine
