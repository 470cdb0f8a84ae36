#include "engine/gfx/sdl_window.hpp"

#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace engine {

SdlWindow::SdlWindow(const WindowOptions& o) {
    // Touches arrive as finger events; the mouse must not pretend to be a finger.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(std::string("no display available (") + SDL_GetError() +
                                 "); the game needs a graphical session");
    }
    // Without a display SDL quietly falls back to drawing off screen, which would leave
    // a player looking at nothing; only a driver asked for by name is taken as meant.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if ((driver == "offscreen" || driver == "dummy") && !o.offscreen_ok &&
        std::getenv("SDL_VIDEODRIVER") == nullptr) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("no display available (set DISPLAY or WAYLAND_DISPLAY); the "
                                 "game needs a graphical session");
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    flags |= o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               o.width, o.height, flags);
    if (!window_) {
        const std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("cannot open a window (" + error + ")");
    }
    const Uint32 vsync = o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    // SDL's software renderer shows its frames through the window's own framebuffer
    // rather than a GL texture: a GL driver for that alone takes more memory than the
    // whole game. A window system without a framebuffer of its own gets the texture.
    for (const char* framebuffer_texture : {"0", "1"}) {
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, framebuffer_texture,
                                SDL_HINT_DEFAULT);
        renderer_ = SDL_CreateRenderer(
            window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsync);
        if (!renderer_) {
            renderer_ =
                SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        }
        if (renderer_) {
            break;
        }
    }
    if (!renderer_) {
        const std::string error = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("cannot make a renderer (" + error + ")");
    }
    SDL_SetWindowMinimumSize(window_, 320, 180);
}

SdlWindow::~SdlWindow() {
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string SdlWindow::renderer_name() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) {
        return "?";
    }
    return info.name;
}

} // namespace engine
