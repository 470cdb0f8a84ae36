#pragma once

#include <SDL.h>
#include <string>

namespace engine {

struct WindowOptions {
    std::string title = "Dragon Slide";
    int width = 1280;
    int height = 720;
    bool hidden = false;
    bool vsync = true;
    // Accept SDL's off-screen video when there is no display (screenshots need no
    // screen); a player's window never does.
    bool offscreen_ok = false;
};

// SDL's video, one window and its renderer (accelerated when there is one, else
// software). Throws std::runtime_error with a message for the player when there is
// no display.
class SdlWindow {
public:
    explicit SdlWindow(const WindowOptions& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    // The window's size in the units of mouse coordinates.
    void size(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }
    std::string renderer_name() const;

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

} // namespace engine
