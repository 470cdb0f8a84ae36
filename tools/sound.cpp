// Renders a sound of the game into a WAV file, so it can be heard or looked at.
//   dragonslide-sound NAME OUT.wav    one sound
//   dragonslide-sound --all DIR       every sound, as DIR/NAME.wav
//   dragonslide-sound --list          names, groups, lengths and peaks
#include "assets/sounds/sounds.hpp"
#include "engine/audio/sound_registry.hpp"
#include "engine/audio/wav.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

// Registers the sounds and the music, then renders one by name, renders them all into a directory,
// or prints a table of them. Registration must come first, since the lookup, the loops and the
// writer read the same global registry. A wrong argument count exits with 2, an unknown name or a
// failed write with 1.
int usage() {
    std::fprintf(stderr, "usage: dragonslide-sound NAME OUT.wav | --all DIR | --list\n");
    return 2;
}

bool write(engine::SoundId id, const std::string& path) {
    const auto& sounds = engine::SoundRegistry::global();
    const auto pcm = engine::synth::to_pcm16(sounds.get(id).render());
    if (!engine::write_wav(path, pcm, engine::synth::sample_rate)) {
        std::fprintf(stderr, "dragonslide-sound: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

// The peak is the largest absolute sample, shown in decibels relative to 1.0: a peak of 0.5 prints
// as -6.0 and 1.0 as 0.0. Silence prints -999.0, because the logarithm of zero is not finite.
void list() {
    const auto& sounds = engine::SoundRegistry::global();
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        const engine::SoundDef& def = sounds.get(static_cast<engine::SoundId>(i));
        const auto samples = def.render();
        float peak = 0;
        for (const float s : samples) {
            peak = std::max(peak, std::abs(s));
        }
        std::printf("%-32s group %d  %7.3f s%s  peak %5.1f dBFS\n", def.name.c_str(), def.group,
                    def.length(), def.seamless_loop() ? " loop" : "     ",
                    peak > 0 ? 20 * std::log10(peak) : -999.0);
    }
}

} // namespace

int main(int argc, char** argv) {
    assets::register_sounds();
    assets::register_music();
    const auto& sounds = engine::SoundRegistry::global();
    if (argc == 2 && std::string_view(argv[1]) == "--list") {
        list();
        return 0;
    }
    if (argc != 3) {
        return usage();
    }
    if (std::string_view(argv[1]) == "--all") {
        bool ok = true;
        for (std::size_t i = 0; i < sounds.size(); ++i) {
            const auto id = static_cast<engine::SoundId>(i);
            // write() stands left of the && so that it runs even after an earlier failure; the
            // other way round, the first failed file would end the export.
            ok = write(id, std::string(argv[2]) + "/" + sounds.get(id).name + ".wav") && ok;
        }
        return ok ? 0 : 1;
    }
    const engine::SoundId id = sounds.find(argv[1]);
    if (id == engine::no_sound) {
        std::fprintf(stderr, "dragonslide-sound: no sound named %s\n", argv[1]);
        return 1;
    }
    return write(id, argv[2]) ? 0 : 1;
}
