#pragma once

#include "engine/gfx/canvas.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

// The file of the best font fontconfig has for `pattern` ("DejaVu Sans:bold"), or an
// empty string when nothing of that family is installed.
std::string find_font_file(const char* pattern, const char* family);

// The game's three fonts rendered with SDL_ttf into white textures, one per line of
// text, tinted by the canvas when drawn. Textures are cached by font and string and
// dropped once a string has not been drawn for a few seconds, so a score that changes
// every frame does not pile up textures.
class SdlText {
public:
    struct Line {
        SDL_Texture* texture = nullptr; // null for an empty line
        int width = 0;
        int height = 0;
    };

    // Opens DejaVu Sans Bold at the three sizes; throws std::runtime_error naming the
    // font and its package when it is missing. `premultiplied` textures store colour
    // multiplied by alpha, as the canvas's blend modes expect.
    SdlText(SDL_Renderer* renderer, bool premultiplied);
    ~SdlText();
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    const Line& line(Font font, std::string_view text);
    int line_skip(Font font) const;
    // Ages the cache by one frame and frees lines unused for too long.
    void end_frame();
    std::size_t cached() const { return cache_.size(); }

    static constexpr std::array<int, 3> sizes{22, 16, 28}; // by Font
    static constexpr std::uint64_t keep_frames = 150;

private:
    struct Entry {
        Line line;
        std::uint64_t last_used = 0;
    };

    Line render(Font font, const std::string& text) const;

    SDL_Renderer* renderer_;
    bool premultiplied_;
    std::array<TTF_Font*, 3> fonts_{};
    std::unordered_map<std::string, Entry> cache_;
    std::uint64_t frame_ = 0;
};

} // namespace engine
