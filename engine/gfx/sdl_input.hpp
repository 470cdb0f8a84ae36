#pragma once

#include "engine/gfx/letterbox.hpp"
#include "engine/runtime/world.hpp"

#include <SDL.h>
#include <optional>

namespace engine {

// The game's key for an SDL key: letters, digits (top row and keypad), backspace,
// escape, shift and ctrl; nothing else reaches the game.
std::optional<Key> key_from_sdl(SDL_Keycode key);

// Turns SDL events into the next frame's input: the left mouse button, or the first
// finger on a touch screen standing for it, and key presses and releases. SDL's
// synthetic mouse events made from touches are ignored (the finger is already
// counted), and so are key repeats. Pure: reads only the events it is given.
class InputTranslator {
public:
    InputTranslator(int room_width, int room_height)
        : room_width_(room_width), room_height_(room_height) {}

    // The window's size in the units of mouse coordinates, for mapping.
    void set_window_size(int width, int height);
    void handle(const SDL_Event& event);
    // The input gathered since the last take.
    FrameInput take();

private:
    RoomPoint map(double window_x, double window_y) const;
    void move(RoomPoint p);

    int room_width_;
    int room_height_;
    int window_width_ = 0;
    int window_height_ = 0;
    Viewport view_{};
    FrameInput pending_;
    std::optional<SDL_FingerID> finger_;
    bool mouse_down_ = false;
};

} // namespace engine
