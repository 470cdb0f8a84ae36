// dragonslide-memory: plays the whole game once in a real window, as a player would
// (the logo, the main menu, every level by its stored solution up to its victory, the
// results), and prints the resident memory at the end of each room and the peak over
// the run. The renderer is SDL's choice unless --renderer names one.
#include "engine/audio/muted_audio.hpp"
#include "engine/audio/openal_audio.hpp"
#include "engine/gfx/sdl_canvas.hpp"
#include "engine/gfx/sdl_window.hpp"
#include "engine/runtime/heap.hpp"
#include "game/board/board_types.hpp"
#include "game/elements/ink.hpp"
#include "game/game.hpp"
#include "game/solver/solver.hpp"

#include <SDL.h>
#include <algorithm>
#include <atomic>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr const char* usage_text =
    "usage: dragonslide-memory [--renderer NAME] [--sound] [--realtime] [--art N] [--trace]\n"
    "  --renderer NAME  SDL's renderer to use (opengl, software, ...); default: SDL's choice\n"
    "  --sound          play through the audio device (music included); default: muted\n"
    "  --realtime       run at 30 frames a second instead of as fast as possible\n"
    "  --art N          list each room's N biggest sprite textures at its highest point\n"
    "  --trace          print every frame on standard error: the room, its frame, its\n"
    "                   time in ms, the resident memory, the heap in use, the sprite and\n"
    "                   other textures, the peak so far\n"
    "Prints, for each room in turn: its frames, its slowest frame in ms (art built on the\n"
    "spot shows there), the resident memory when it was left, its highest resident\n"
    "memory and the room's frame it came in, and at that frame the mapped files\n"
    "(libraries), the heap in use, the sprite textures and the other textures (room,\n"
    "surfaces, images, spares); then the peak so far (the larger of VmHWM and the\n"
    "resident size sampled every millisecond). Last, the peak resident\n"
    "memory of the whole run. Sizes in MB.\n";

// A line of /proc/self/status in MB, such as VmRSS or VmHWM; 0 where there is none.
double status_mb(std::string_view key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.starts_with(key) && line.size() > key.size() && line[key.size()] == ':') {
            return std::stod(line.substr(key.size() + 1)) / 1024.0;
        }
    }
    return 0;
}

// The resident size now and the part of it that maps files (libraries, mostly), in MB:
// cheaper to read every frame than the status file.
struct Resident {
    double all = 0;
    double files = 0;
};
Resident resident_mb() {
    static const double page_mb = static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
    std::ifstream in("/proc/self/statm");
    long long size = 0;
    long long resident = 0;
    long long shared = 0;
    in >> size >> resident >> shared;
    return {static_cast<double>(resident) * page_mb, static_cast<double>(shared) * page_mb};
}

// The highest resident size seen so far, in MB. The kernel's VmHWM misses a peak whose
// pages were handed back with madvise (what malloc_trim does), so a thread also samples
// the resident size every millisecond, which catches the spikes inside a frame too.
class PeakWatch {
public:
    PeakWatch()
        : thread_([this](const std::stop_token& stop) {
              while (!stop.stop_requested()) {
                  note(resident_mb().all);
                  std::this_thread::sleep_for(std::chrono::milliseconds(1));
              }
          }) {}
    void note(double rss) {
        double seen = peak_.load();
        while (rss > seen && !peak_.compare_exchange_weak(seen, rss)) {
        }
    }
    double peak() {
        note(resident_mb().all);
        return std::max(peak_.load(), status_mb("VmHWM"));
    }

private:
    std::atomic<double> peak_{0};
    std::jthread thread_;
};

double mb(std::size_t bytes) {
    return static_cast<double>(bytes) / (1 << 20);
}

// What malloc has handed out and not had back, in MB: the part of the resident size
// that is the program's and its libraries' live data (the rest is code, stacks and
// free heap not yet returned).
double heap_mb() {
#if defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
    return mb(info.uordblks + info.hblkhd);
#else
    return 0;
#endif
}

class Player {
public:
    Player(engine::SdlCanvas& canvas, engine::Audio& audio, bool realtime, int art, bool trace)
        : canvas_(canvas), realtime_(realtime), art_(art), trace_(trace),
          world_(game::make_world(1)) {
        world_->set_canvas(&canvas_);
        world_->set_audio(&audio);
        world_->start_room(0);
    }

    int run() {
        std::printf("%-26s %6s %6s %7s %7s %6s %6s %6s %6s %6s %7s\n", "room", "frames", "worst",
                    "rss", "high", "at", "files", "heap", "art", "other", "peak");
        const auto& rooms = game::definition().rooms;
        while (true) {
            const std::string room = world_->room_name();
            room_start_ = frames_;
            high_ = {};
            worst_ms_ = 0;
            if (!play_room(room)) {
                std::fprintf(stderr, "dragonslide-memory: stuck in room %s\n", room.c_str());
                return 1;
            }
            std::printf("%-26s %6lld %6.0f %7.1f %7.1f %6lld %6.1f %6.1f %6.1f %6.1f %7.1f\n",
                        room.c_str(), frames_ - room_start_, worst_ms_, status_mb("VmRSS"),
                        high_.rss, high_.frame, high_.files, high_.heap, mb(high_.art),
                        mb(high_.other), watch_.peak());
            for (const auto& [id, bytes] : high_.sheets) {
                std::printf("    %-40s %6.2f\n",
                            engine::SpriteRegistry::global().get(id).name.c_str(), mb(bytes));
            }
            std::fflush(stdout);
            if (room == rooms.back().name) {
                break;
            }
        }
        std::printf("peak resident memory: %.1f MB over %lld frames\n", watch_.peak(), frames_);
        return 0;
    }

private:
    // One frame as the game's loop runs it: input, the world's frame, shown in the window,
    // and the spare time of a 30 Hz frame handed to the canvas for the art not built yet.
    void frame() {
        const auto start = std::chrono::steady_clock::now();
        world_->frame(input_);
        input_.events.clear();
        canvas_.present();
        const double spent =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        worst_ms_ = std::max(worst_ms_, spent);
        const double spare = 1000.0 / engine::frames_per_second - spent;
        if (spare > 6) {
            canvas_.prepare_some_sprites(spare - 4);
        }
        if (trace_) {
            std::fprintf(stderr, "%s %lld %.0f %.1f %.1f %.1f %.1f %.1f\n",
                         world_->room_name().c_str(), frames_ - room_start_, spent,
                         resident_mb().all, heap_mb(), mb(canvas_.sprite_texture_bytes()),
                         mb(canvas_.target_texture_bytes()), watch_.peak());
        }
        if (const Resident rss = resident_mb(); rss.all > high_.rss) {
            high_.rss = rss.all;
            high_.files = rss.files;
            high_.heap = heap_mb();
            high_.frame = frames_ - room_start_;
            high_.art = canvas_.sprite_texture_bytes();
            high_.other = canvas_.target_texture_bytes();
            if (art_ > 0) {
                high_.sheets = canvas_.sprite_texture_sizes();
                high_.sheets.resize(std::min(high_.sheets.size(), static_cast<std::size_t>(art_)));
            }
        }
        if (realtime_) {
            std::this_thread::sleep_until(start + std::chrono::duration<double, std::milli>(
                                                      1000.0 / engine::frames_per_second));
        }
        ++frames_;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            frame();
        }
    }

    // Runs until the room is no longer `room`; answers false when the bound ran out.
    bool until_left(const std::string& room, int max_frames) {
        for (int i = 0; i < max_frames && world_->room_name() == room; ++i) {
            frame();
        }
        return world_->room_name() != room;
    }

    template <typename Done> bool until(Done done, int max_frames) {
        for (int i = 0; i < max_frames && !done(); ++i) {
            frame();
        }
        return done();
    }

    // A tap in the middle of the first instance of the type, over a frame.
    bool tap(std::string_view type) {
        const engine::Instance* inst = world_->first(world_->types().require(type));
        if (!inst) {
            return false;
        }
        const engine::MaskRect& m = inst->mask();
        const double x = inst->x + (m.left + m.right) / 2.0;
        const double y = inst->y + (m.top + m.bottom) / 2.0;
        input_.move(x, y);
        input_.press(x, y);
        frame();
        input_.release(x, y);
        frame();
        return true;
    }

    // A move as a player makes it, every frame shown as in the game (frames drawn and never
    // shown pile up in the GL driver): a slide is a flick of the dragon, a paint a drag
    // from the bottle to the tile.
    bool play(const game::LevelMove& move) {
        if (move.kind == game::LevelMove::Kind::paint) {
            const engine::Instance* icon =
                game::bottle_icon(*world_, static_cast<game::Colour>(move.colour));
            double x = 0;
            double y = 0;
            if (!icon || !game::paint_drop_point(*world_, move, x, y)) {
                return false;
            }
            input_.move(icon->x + 32, icon->y + 32);
            input_.press(icon->x + 32, icon->y + 32);
            frame();
            input_.release(x, y);
            frame();
            frames(game::PaintDrop::delay + 2); // the recolour lands a few frames later
            return until([&] { return game::board_quiet(*world_); }, 900);
        }
        if (move.kind != game::LevelMove::Kind::slide) {
            return game::play_move(*world_, move) == game::MoveOutcome::played;
        }
        const engine::Instance* d =
            world_->first(game::board_types().dragon_of(static_cast<game::Colour>(move.colour)));
        if (!d) {
            return false;
        }
        static constexpr double step[5][2] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        const auto dir = static_cast<std::size_t>(move.direction);
        const double x = d->x + 32;
        const double y = d->y + 32;
        input_.move(x, y);
        input_.press(x, y);
        frame();
        input_.release(x + 128 * step[dir][0], y + 128 * step[dir][1]);
        frame();
        return until([&] { return game::board_quiet(*world_); }, 900);
    }

    bool play_room(const std::string& room) {
        const auto& levels = game::definition().levels;
        if (room == "logo") {
            return until_left(room, 900);
        }
        if (room == "main_menu") {
            const engine::TypeId ok = world_->types().require("obj_button_demostart_ok");
            const engine::TypeId window = world_->types().require("obj_demo_start_window");
            if (!until([&] { return world_->exists(ok); }, 120)) {
                return false;
            }
            input_.key_down(engine::key_backspace); // the welcome window's OK
            input_.key_up(engine::key_backspace);
            if (!until([&] { return !world_->exists(window); }, 120)) {
                return false;
            }
            frames(15);
            return tap("obj_button_start") && until_left(room, 300);
        }
        for (const game::LevelData& level : levels) {
            if (level.room != room) {
                continue;
            }
            if (!until([&] { return game::board_quiet(*world_); }, 300)) {
                std::fprintf(stderr, "dragonslide-memory: the board never settled\n");
                return false;
            }
            for (const game::LevelMove& m : level.solution) {
                if (!play(m)) {
                    std::fprintf(stderr, "dragonslide-memory: %s did not settle\n",
                                 game::move_text(m).c_str());
                    return false;
                }
            }
            const engine::TypeId next = world_->types().require("obj_button_next");
            if (!until([&] { return world_->exists(next); }, 600)) {
                std::fprintf(stderr, "dragonslide-memory: no victory (%d dragons left)\n",
                             world_->counter());
                return false;
            }
            frames(60); // the victory panel and its stars in full
            return tap("obj_button_next") && until_left(room, 300);
        }
        frames(150); // the results
        return true;
    }

    // A room's highest resident size, the frame it came in and the textures then.
    struct High {
        double rss = 0;
        double files = 0;
        double heap = 0;
        long long frame = 0;
        std::size_t art = 0;
        std::size_t other = 0;
        std::vector<std::pair<engine::SpriteId, std::size_t>> sheets;
    };

    engine::SdlCanvas& canvas_;
    bool realtime_;
    int art_;
    bool trace_;
    std::unique_ptr<engine::World> world_;
    engine::FrameInput input_;
    long long frames_ = 0;
    long long room_start_ = 0;
    double worst_ms_ = 0; // the room's slowest frame: where art was built on the spot
    High high_;
    PeakWatch watch_;
};

} // namespace

int main(int argc, char** argv) {
    engine::limit_heap_arenas();
    bool sound = false;
    bool realtime = false;
    int art = 0;
    bool trace = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--renderer" && i + 1 < argc) {
            SDL_SetHint(SDL_HINT_RENDER_DRIVER, argv[++i]);
        } else if (arg == "--sound") {
            sound = true;
        } else if (arg == "--realtime") {
            realtime = true;
        } else if (arg == "--trace") {
            trace = true;
        } else if (arg == "--art" && i + 1 < argc) {
            art = std::max(0, std::atoi(argv[++i]));
        } else {
            std::fputs(usage_text, arg == "--help" ? stdout : stderr);
            return arg == "--help" ? 0 : 2;
        }
    }
    game::definition();
    try {
        engine::WindowOptions wo;
        wo.hidden = true;
        wo.vsync = false;
        wo.offscreen_ok = true;
        engine::SdlWindow window(wo);
        engine::SdlCanvas canvas(window.renderer());
        std::unique_ptr<engine::Audio> audio;
        if (sound) {
            audio = engine::open_audio_device();
        } else {
            audio = std::make_unique<engine::MutedAudio>();
        }
        std::printf("renderer %s, %s\n", window.renderer_name().c_str(),
                    sound ? "with sound" : "muted");
        Player player(canvas, *audio, realtime, art, trace);
        return player.run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "dragonslide-memory: %s\n", e.what());
        return 1;
    }
}
