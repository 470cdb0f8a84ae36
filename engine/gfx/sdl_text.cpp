/*
 * Finds a font file through fontconfig, opens it at each size and keeps drawn lines of text as
 * textures. line() answers from the cache and calls render() on a miss, stamping the entry with
 * the current frame; end_frame() advances that count and destroys entries left unstamped too long.
 * The cache owns its textures, so the destructor must run while the renderer still exists.
 */
#include "engine/gfx/sdl_text.hpp"

#include <cstring>
#include <fontconfig/fontconfig.h>
#include <stdexcept>

namespace engine {

namespace {

constexpr const char* font_pattern = "DejaVu Sans:bold";
constexpr const char* font_family = "DejaVu Sans";
constexpr const char* font_label = "DejaVu Sans Bold (Debian package fonts-dejavu-core)";

} // namespace

std::string find_font_file(const char* pattern, const char* family) {
    if (!FcInit()) {
        return {};
    }
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (!pat) {
        return {};
    }
    // FcFontMatch expects a pattern that has been through both substitutions: the configuration's
    // rules, then defaults for what is still unset.
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    FcPatternDestroy(pat);
    std::string file;
    if (match) {
        // fontconfig always answers with something; a substitute of another family
        // would quietly change every text's metrics, so it does not count.
        FcChar8* found_family = nullptr;
        FcChar8* found_file = nullptr;
        // Index 0 is the match's first family name, and the comparison is exact, case included.
        if (FcPatternGetString(match, FC_FAMILY, 0, &found_family) == FcResultMatch &&
            FcPatternGetString(match, FC_FILE, 0, &found_file) == FcResultMatch &&
            std::strcmp(reinterpret_cast<const char*>(found_family), family) == 0) {
            // Both strings belong to the match, so the path is copied before the match is
            // destroyed.
            file = reinterpret_cast<const char*>(found_file);
        }
        FcPatternDestroy(match);
    }
    return file;
}

SdlText::SdlText(SDL_Renderer* renderer, bool premultiplied)
    : renderer_(renderer), premultiplied_(premultiplied) {
    const std::string file = find_font_file(font_pattern, font_family);
    if (file.empty()) {
        throw std::runtime_error(std::string("font not found: ") + font_label);
    }
    if (TTF_Init() != 0) {
        throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    }
    for (std::size_t i = 0; i < fonts_.size(); ++i) {
        fonts_[i] = TTF_OpenFont(file.c_str(), sizes[i]);
        if (!fonts_[i]) {
            const std::string error = TTF_GetError();
            // The destructor does not run when a constructor throws, so what was opened is undone
            // here. fonts_ starts out all null, so if the second size fails only the first is
            // closed. The error text was copied beforehand because later SDL calls may replace it.
            for (TTF_Font* f : fonts_) {
                if (f) {
                    TTF_CloseFont(f);
                }
            }
            TTF_Quit();
            throw std::runtime_error("cannot open font " + file + " (" + font_label +
                                     "): " + error);
        }
    }
}

SdlText::~SdlText() {
    for (auto& [key, entry] : cache_) {
        if (entry.line.texture) {
            SDL_DestroyTexture(entry.line.texture);
        }
    }
    for (TTF_Font* f : fonts_) {
        TTF_CloseFont(f);
    }
    TTF_Quit();
}

int SdlText::line_skip(Font font) const {
    return TTF_FontLineSkip(fonts_[static_cast<std::size_t>(font)]);
}

// An empty string or a failed rendering still gives the font's height with a null texture, so the
// line keeps its place in a layout.
SdlText::Line SdlText::render(Font font, const std::string& text) const {
    TTF_Font* f = fonts_[static_cast<std::size_t>(font)];
    Line line;
    line.height = TTF_FontHeight(f);
    if (text.empty()) {
        return line;
    }
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) {
        return line;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!argb) {
        return line;
    }
    if (premultiplied_) {
        // White text: premultiplied colour is the coverage itself.
        for (int row = 0; row < argb->h; ++row) {
            // Rows are pitch bytes apart, which may be more than the width times four, so each
            // row's start is computed in bytes.
            auto* px =
                reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(argb->pixels) +
                                                 static_cast<std::ptrdiff_t>(row) * argb->pitch);
            for (int col = 0; col < argb->w; ++col) {
                const std::uint32_t a = px[col] >> 24;
                // Half coverage, alpha 0x80, turns 0x80FFFFFF into 0x80808080.
                px[col] = a << 24 | a << 16 | a << 8 | a;
            }
        }
    }
    line.texture = SDL_CreateTextureFromSurface(renderer_, argb);
    line.width = argb->w;
    line.height = argb->h;
    SDL_FreeSurface(argb);
    if (line.texture) {
        SDL_SetTextureScaleMode(line.texture, SDL_ScaleModeLinear);
    }
    return line;
}

const SdlText::Line& SdlText::line(Font font, std::string_view text) {
    std::string key;
    key.reserve(text.size() + 1);
    // The font's digit comes first, so the same words in two fonts get separate entries: "Hi" in
    // font 1 is stored as "1Hi". The prefix is one character long, so no text can be mistaken for
    // another font's.
    key.push_back(static_cast<char>('0' + static_cast<int>(font)));
    key.append(text);
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        it = cache_.emplace(key, Entry{render(font, std::string(text)), frame_}).first;
    }
    it->second.last_used = frame_;
    // References into an unordered_map survive rehashing, so this one holds until end_frame()
    // erases the entry.
    return it->second.line;
}

void SdlText::end_frame() {
    ++frame_;
    for (auto it = cache_.begin(); it != cache_.end();) {
        // A line last used in frame 10 survives at frame 160, a difference of 150, and goes at
        // 161. last_used never exceeds frame_, so the unsigned subtraction cannot wrap.
        if (frame_ - it->second.last_used > keep_frames) {
            if (it->second.line.texture) {
                SDL_DestroyTexture(it->second.line.texture);
            }
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
