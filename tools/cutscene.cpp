// dragonslide-cutscene KIND OUT [--room NAME] [--seed N] FRAME...: plays a summon's
// cutscene over a level (KIND golem, minotaur or salamander) with the window hidden and
// writes OUT-FRAME.png at each FRAME counted from the cutscene's start.
#include "engine/audio/muted_audio.hpp"
#include "engine/gfx/sdl_canvas.hpp"
#include "engine/gfx/sdl_window.hpp"
#include "game/board/globals.hpp"
#include "game/board/pause.hpp"
#include "game/game.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

namespace {

int usage() {
    std::fprintf(stderr, "usage: dragonslide-cutscene golem|minotaur|salamander OUT "
                         "[--room NAME] [--seed N] FRAME...\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        return usage();
    }
    const std::string kind = argv[1];
    const std::string out = argv[2];
    std::string room = "g_4c_1i";
    std::uint64_t seed = 1;
    std::vector<long long> shots;
    for (int i = 3; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--room" && i + 1 < argc) {
            room = argv[++i];
        } else if (a == "--seed" && i + 1 < argc) {
            seed = std::strtoull(argv[++i], nullptr, 10);
        } else {
            shots.push_back(std::atoll(a.c_str()));
        }
    }
    // An unknown kind is turned away before the window opens, which also keeps it out of the type
    // name put together below.
    if (kind != "golem" && kind != "minotaur" && kind != "salamander") {
        return usage();
    }
    // The world only runs forward, so the shots have to be taken in rising order whatever order
    // they were given in.
    std::sort(shots.begin(), shots.end());
    try {
        engine::WindowOptions wo;
        wo.hidden = true;
        wo.vsync = false;
        wo.offscreen_ok = true;
        engine::SdlWindow window(wo);
        engine::SdlCanvas canvas(window.renderer());
        engine::MutedAudio audio;
        // The world is given plain pointers to the canvas and the audio. Both are declared before
        // it and so are destroyed after it.
        auto world = game::make_world_with_rooms(game::definition().rooms, seed);
        world->set_canvas(&canvas);
        world->set_audio(&audio);
        world->start_room(room);
        world->frame(); // a first picture for the pause to take
        engine::World& w = *world;
        if (kind == "salamander") {
            // As the summon circle leaves it: the magic button's pause, a cast on.
            engine::Instance* button = w.first(w.types().require("obj_button_magic"));
            if (button == nullptr) {
                std::fprintf(stderr, "dragonslide-cutscene: no magic button in %s\n", room.c_str());
                return 1;
            }
            game::script_pause(*button);
            game::globals(w).summon_casting = 1;
        }
        // The kind completes the type name, so golem gives obj_summon_golem_base, placed at the
        // middle of the room.
        w.create(w.types().require("obj_summon_" + kind + "_base"), w.room_width() / 2.0,
                 w.room_height() / 2.0);
        long long frame = 0;
        // frame counts the frames run since the summon was created and isn't reset between shots:
        // for 10 and 30 the loop runs 10 frames, writes a picture, then runs 20 more. A shot at 0
        // is written before any of them, so it shows the canvas as the frame before the summon
        // left it. A number given twice runs nothing the second time and writes the same file
        // again.
        for (const long long shot : shots) {
            for (; frame < shot; ++frame) {
                w.frame();
            }
            std::string error;
            const std::string file = out + "-" + std::to_string(shot) + ".png";
            // The first picture that can't be written ends the run; those already written stay.
            if (!canvas.write_png(file, error)) {
                std::fprintf(stderr, "dragonslide-cutscene: %s\n", error.c_str());
                return 1;
            }
        }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "dragonslide-cutscene: %s\n", e.what());
        return 1;
    }
}
