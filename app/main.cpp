// dragonslide: the window front end. Thirty logic frames a second, one draw each,
// the room scaled into a resizable window, and the player's pointer, finger and keys
// handed to the world as each frame's input. The game's Quit sends it to the
// background: the window is minimised, and its restoring brings the game back. The
// window's close button ends the program.
#include "engine/audio/muted_audio.hpp"
#include "engine/audio/openal_audio.hpp"
#include "engine/gfx/sdl_canvas.hpp"
#include "engine/gfx/sdl_input.hpp"
#include "engine/gfx/sdl_window.hpp"
#include "engine/runtime/heap.hpp"
#include "game/game.hpp"

#include <SDL.h>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr const char* usage_text =
    "usage: dragonslide [--room NAME] [--seed N] [--screenshot FILE --frames N]\n"
    "  --room NAME        start in the room NAME of the room order\n"
    "  --seed N           seed the game's randomness with N (default: from the clock)\n"
    "  --screenshot FILE  run --frames N frames as fast as possible without showing the\n"
    "                     window, write the last one to FILE as PNG, and exit\n"
    "  --frames N         stop after N frames\n"
    "  --help             show this and exit\n";

struct Options {
    std::string room;
    std::optional<std::uint64_t> seed;
    std::string screenshot;
    std::optional<long long> frames;
};

int usage_error(const std::string& message) {
    std::fprintf(stderr, "dragonslide: %s\n%s", message.c_str(), usage_text);
    return 2;
}

template <typename T> std::optional<T> number(std::string_view s) {
    T value{};
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc{} || end != s.data() + s.size()) {
        return std::nullopt;
    }
    return value;
}

// Answers an exit code when the program should stop at once.
std::optional<int> parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(usage_text, stdout);
            return 0;
        }
        const bool takes_value =
            arg == "--room" || arg == "--seed" || arg == "--screenshot" || arg == "--frames";
        if (!takes_value) {
            return usage_error("unknown option '" + std::string(arg) + "'");
        }
        if (i + 1 >= argc) {
            return usage_error(std::string(arg) + " needs a value");
        }
        const std::string_view value = argv[++i];
        if (arg == "--room") {
            o.room = value;
        } else if (arg == "--seed") {
            o.seed = number<std::uint64_t>(value);
            if (!o.seed) {
                return usage_error("--seed takes a whole number, not '" + std::string(value) + "'");
            }
        } else if (arg == "--screenshot") {
            o.screenshot = value;
        } else {
            o.frames = number<long long>(value);
            if (!o.frames || *o.frames < 1) {
                return usage_error("--frames takes a count of at least 1, not '" +
                                   std::string(value) + "'");
            }
        }
    }
    if (!o.screenshot.empty() && !o.frames) {
        return usage_error("--screenshot needs --frames N");
    }
    return std::nullopt;
}

class Game {
public:
    Game(const Options& o, engine::SdlWindow& window, engine::SdlCanvas& canvas,
         engine::Audio& audio)
        : options_(o), window_(window), canvas_(canvas),
          world_(game::make_world_with_rooms(game::definition().rooms,
                                             o.seed ? *o.seed : SDL_GetPerformanceCounter())),
          input_(world_->room_width(), world_->room_height()) {
        world_->set_canvas(&canvas_);
        world_->set_audio(&audio);
        if (o.room.empty()) {
            world_->start_room(0);
        } else {
            world_->start_room(o.room);
        }
    }

    // Runs frames as fast as they come and writes the last one.
    int screenshot() {
        for (long long i = 0; i < *options_.frames; ++i) {
            poll();
            step();
        }
        std::string error;
        if (!canvas_.write_png(options_.screenshot, error)) {
            std::fprintf(stderr, "dragonslide: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }

    int play() {
        const double tick = 1.0 / engine::frames_per_second;
        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        Uint64 last = SDL_GetPerformanceCounter();
        double behind = tick; // the first frame draws at once
        long long frames = 0;
        while (!quit_) {
            poll();
            const Uint64 now = SDL_GetPerformanceCounter();
            behind += static_cast<double>(now - last) / frequency;
            last = now;
            // After a stall (a dragged window, a slow disk) the game resumes where it
            // was rather than racing through the lost time.
            if (behind > 8 * tick) {
                behind = tick;
            }
            if (world_->room() != prepared_room_) {
                prepared_room_ = world_->room(); // a new room may have art to prepare
                sprites_ready_ = false;
            }
            if (behind < tick) {
                const double wait_ms = (tick - behind) * 1000;
                // Spare time first draws the art not seen yet, then sleeps.
                if (sprites_ready_ || wait_ms < 6) {
                    SDL_Delay(wait_ms > 2 ? static_cast<Uint32>(wait_ms - 1) : 0);
                } else {
                    sprites_ready_ = canvas_.prepare_some_sprites(wait_ms - 4);
                }
                continue;
            }
            behind -= tick;
            step();
            canvas_.present();
            if (options_.frames && ++frames >= *options_.frames) {
                break;
            }
        }
        return 0;
    }

private:
    void poll() {
        int w = 0;
        int h = 0;
        window_.size(w, h);
        input_.set_window_size(w, h);
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) {
                quit_ = true;
            }
            if (e.type == SDL_WINDOWEVENT) {
                window_event(e.window.event);
            }
            input_.handle(e);
        }
        // A window manager that will not minimise leaves the player looking at the
        // game: it comes back at once.
        if (away_ == Away::asked && SDL_GetTicks64() - asked_at_ > minimise_patience_ms) {
            come_back();
        }
    }

    void window_event(Uint8 event) {
        if (event == SDL_WINDOWEVENT_MINIMIZED && away_ == Away::asked) {
            away_ = Away::minimised;
        } else if ((event == SDL_WINDOWEVENT_RESTORED || event == SDL_WINDOWEVENT_MAXIMIZED) &&
                   away_ == Away::minimised) {
            come_back();
        }
    }

    void step() {
        world_->frame(input_.take());
        if (world_->take_background_request()) {
            if (options_.screenshot.empty()) {
                SDL_MinimizeWindow(window_.window());
                away_ = Away::asked;
                asked_at_ = SDL_GetTicks64();
            } else {
                world_->return_from_background(); // nobody to go away from
            }
        }
    }

    void come_back() {
        away_ = Away::here;
        world_->return_from_background();
    }

    const Options& options_;
    engine::SdlWindow& window_;
    engine::SdlCanvas& canvas_;
    std::unique_ptr<engine::World> world_;
    engine::InputTranslator input_;
    bool quit_ = false;
    bool sprites_ready_ = false;
    int prepared_room_ = -1;
    // Sent to the background: asked to minimise, then minimised until restored.
    enum class Away { here, asked, minimised };
    Away away_ = Away::here;
    Uint64 asked_at_ = 0;
    static constexpr Uint64 minimise_patience_ms = 1000;
};

} // namespace

int main(int argc, char** argv) {
    engine::limit_heap_arenas();
    Options options;
    if (const auto code = parse(argc, argv, options)) {
        return *code;
    }
    // Sprites, sounds, types and levels: metadata only, before any device opens.
    const auto& rooms = game::definition().rooms;
    if (!options.room.empty()) {
        bool known = false;
        std::string names;
        for (const auto& r : rooms) {
            known = known || r.name == options.room;
            names += (names.empty() ? "" : ", ") + r.name;
        }
        if (!known) {
            return usage_error("no room '" + options.room + "'; the rooms are " + names);
        }
    }
    const bool shooting = !options.screenshot.empty();
    try {
        engine::WindowOptions wo;
        wo.hidden = shooting;
        wo.vsync = !shooting;
        wo.offscreen_ok = shooting;
        engine::SdlWindow window(wo);
        engine::SdlCanvas canvas(window.renderer());
        // A screenshot is silent; the player gets the device, or one warning and silence.
        std::unique_ptr<engine::Audio> audio;
        if (shooting) {
            audio = std::make_unique<engine::MutedAudio>();
        } else {
            audio = engine::open_audio_device();
        }
        Game game(options, window, canvas, *audio);
        return shooting ? game.screenshot() : game.play();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "dragonslide: %s\n", e.what());
        return 1;
    }
}
