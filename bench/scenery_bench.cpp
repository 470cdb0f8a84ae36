// The cost of drawing a level frame on this machine's renderer: the floor, its
// decorations, the light map and every kind of light source, with two dragons sliding.
// Needs a display or SDL's off-screen video; without either it says so and skips.
#include "engine/gfx/sdl_canvas.hpp"
#include "engine/gfx/sdl_window.hpp"
#include "game/board/board_types.hpp"
#include "game/board/dragons.hpp"
#include "game/board/globals.hpp"
#include "game/game.hpp"
#include "game/levels/rooms.hpp"

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// Level 2 with a light of every kind on its walls.
engine::RoomDef lit_level() {
    const game::LevelData* level = nullptr;
    for (const game::LevelData& l : game::definition().levels) {
        if (l.room == "cave_water_rb") {
            level = &l;
        }
    }
    if (!level) {
        throw std::runtime_error("no room cave_water_rb");
    }
    engine::RoomDef room = game::level_room(*level);
    struct Light {
        const char* type;
        int col, row;
    };
    static constexpr Light lights[] = {
        {"obj_torch_front", 5, 0},         {"obj_torch_front", 14, 0},
        {"obj_crystal_front", 9, 1},       {"obj_glowing_shroom_front", 13, 6},
        {"obj_crystal_side", 6, 4},        {"obj_torch_side", 10, 4},
        {"obj_glowing_shroom_side", 4, 5}, {"obj_crystal_front", 19, 5},
        {"obj_torch_front", 19, 8},        {"obj_glowing_shroom_front", 12, 9},
        {"obj_crystal_front", 7, 10},
    };
    for (const Light& l : lights) {
        room.placements.push_back({l.type, 64.0 * l.col, 64.0 * l.row, nullptr});
    }
    return room;
}

// Sets every standing dragon sliding in the first free direction after its last one,
// as after a bumper's push, so that two of them are always on the move.
void keep_sliding(engine::World& w) {
    static std::array<int, 6> last{}; // by colour code
    game::Globals& g = game::globals(w);
    static constexpr double step[5][2] = {{0, 0}, {64, 0}, {-64, 0}, {0, 64}, {0, -64}};
    for (const engine::TypeId t : game::board_types().dragons) {
        for (engine::Instance* inst : w.collect(t)) {
            auto& d = dynamic_cast<game::Dragon&>(*inst);
            if (g.movement(d.colour) != 0 || d.x > w.room_width()) {
                continue;
            }
            for (int k = 1; k <= 4; ++k) {
                int& previous = last[static_cast<std::size_t>(game::colour_code(d.colour))];
                const int code = (previous + k - 1) % 4 + 1;
                if (game::script_dragon_collision_check(d, d.x, d.y, game::colour_code(d.colour),
                                                        step[code][0], step[code][1]) == 0) {
                    g.movement(d.colour) = code;
                    previous = code;
                    d.set_timer(1, 1);
                    break;
                }
            }
        }
    }
}

struct Screen {
    engine::SdlWindow window;
    engine::SdlCanvas canvas;
    explicit Screen(const engine::WindowOptions& o) : window(o), canvas(window.renderer()) {}
};

std::unique_ptr<Screen> open_screen() {
    engine::WindowOptions o;
    o.hidden = true;
    o.vsync = false;
    o.offscreen_ok = true;
    try {
        return std::make_unique<Screen>(o);
    } catch (const std::exception&) {
        return nullptr;
    }
}

// What a variant leaves out of the lit level, to see what each part costs.
enum Without : std::int64_t { nothing, light_map, floor_picture, scenery, batches };

// One whole frame as the game shows it: the world's frame drawn, shown in the window,
// and waited for (reading a pixel back makes the renderer finish its work).
void BM_LevelFrame(benchmark::State& state) {
    const auto without = static_cast<Without>(state.range(0));
    const std::unique_ptr<Screen> screen = open_screen();
    if (!screen) {
        state.SkipWithError("no display and no off-screen video");
        return;
    }
    engine::RoomDef room = lit_level();
    if (without == floor_picture || without == scenery) {
        room.background = nullptr;
    }
    // The old way, every sprite drawn on its own, beside the new in one run.
    screen->canvas.set_batching(without != batches);
    auto world = game::make_world_with_rooms({room}, 5);
    world->set_canvas(&screen->canvas);
    world->start_room(0);
    std::vector<const char*> dropped;
    if (without == light_map) {
        dropped = {"obj_light2"};
    } else if (without == scenery) {
        dropped = {"obj_light2",
                   "obj_random_bg",
                   "obj_torch_front",
                   "obj_torch_side",
                   "obj_crystal_front",
                   "obj_crystal_side",
                   "obj_glowing_shroom_front",
                   "obj_glowing_shroom_side"};
    }
    for (const char* name : dropped) {
        world->for_each(world->types().require(name), [](engine::Instance& i) { i.destroy(); });
    }
    SDL_Renderer* renderer = screen->window.renderer();
    auto finish = [&] {
        std::uint32_t pixel = 0;
        const SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    };
    // The first frames build the sprite textures; they are not what is measured.
    for (int i = 0; i < 40; ++i) {
        keep_sliding(*world);
        world->frame();
        screen->canvas.present();
    }
    finish();
    const engine::WorldState start = world->snapshot();
    int sliding = 0;
    std::int64_t frames = 0;
    std::vector<double> times; // ms per frame, for the median
    for (auto _ : state) {
        state.PauseTiming();
        if (++frames % 300 == 0) {
            world->restore(start); // before the dragons find their exits
        }
        keep_sliding(*world);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        world->frame();
        screen->canvas.present();
        finish();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        const game::Globals& g = game::globals(*world);
        sliding += g.red_movement != 0 && g.blue_movement != 0;
    }
    static constexpr const char* names[] = {"everything", "no light map", "no floor picture",
                                            "bare board", "everything, sprites one by one"};
    state.SetLabel(screen->window.renderer_name() + ", " +
                   names[static_cast<std::size_t>(without)]);
    // The median is what a player feels; the mean carries the machine's other work.
    if (!times.empty()) {
        std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
        state.counters["median_ms"] = times[times.size() / 2];
    }
    state.counters["both_sliding"] =
        static_cast<double>(sliding) / static_cast<double>(std::max<std::int64_t>(frames, 1));
}
BENCHMARK(BM_LevelFrame)
    ->Arg(nothing)
    ->Arg(light_map)
    ->Arg(floor_picture)
    ->Arg(scenery)
    ->Arg(batches)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

} // namespace
