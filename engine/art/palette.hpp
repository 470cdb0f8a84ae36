#pragma once

#include "engine/gfx/colour.hpp"

#include <array>
#include <cstdint>
#include <string_view>

namespace engine::art {

// A colour in cairo's terms: channels from 0 to 1.
struct Rgb {
    double r = 0;
    double g = 0;
    double b = 0;

    static constexpr Rgb hex(std::uint32_t v) {
        return {static_cast<double>((v >> 16) & 0xFF) / 255.0,
                static_cast<double>((v >> 8) & 0xFF) / 255.0,
                static_cast<double>(v & 0xFF) / 255.0};
    }
    // t = 0 gives this colour, t = 1 gives `o`.
    constexpr Rgb mix(Rgb o, double t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t};
    }
    Colour to_colour() const;
};

// The family colours of the board. Dragons come in the first four; grey marks
// elements that no dragon owns. Same order as the game's colour codes (red 1 ...
// grey 5), one lower.
enum class Hue : std::uint8_t { red, green, blue, yellow, grey };

inline constexpr std::array<Hue, 4> dragon_hues{Hue::red, Hue::green, Hue::blue, Hue::yellow};
inline constexpr std::array<Hue, 5> all_hues{Hue::red, Hue::green, Hue::blue, Hue::yellow,
                                             Hue::grey};

// The colour word used in sprite names: "red", "green", ...
std::string_view hue_name(Hue h);
// Frame of a colour-blind symbol strip: red 0, blue 1, green 2, yellow 3, grey 4.
int cblind_index(Hue h);

// One light tone, one base tone, one shadow tone: all the cel shading uses.
struct Shades {
    Rgb light;
    Rgb base;
    Rgb dark;
};
const Shades& shades(Hue h);

// Shared tones. The outline is a warm near-black so it sits well on brown stone.
namespace tone {
inline constexpr Rgb outline = Rgb::hex(0x24161C);
inline constexpr Rgb white = Rgb::hex(0xFFFFFF);
inline constexpr Rgb cream = Rgb::hex(0xFFF1D6);
inline constexpr Rgb bone = Rgb::hex(0xF2E2C2);
inline constexpr Rgb bone_dark = Rgb::hex(0xC9AF88);
inline constexpr Rgb blush = Rgb::hex(0xFF7E9A);
inline constexpr Rgb floor_light = Rgb::hex(0x8C7B69);
inline constexpr Rgb floor_base = Rgb::hex(0x6B5C4E);
inline constexpr Rgb floor_dark = Rgb::hex(0x463B33);
inline constexpr Rgb stone_light = Rgb::hex(0xB3A592);
inline constexpr Rgb stone_base = Rgb::hex(0x8A7C6C);
inline constexpr Rgb stone_dark = Rgb::hex(0x5C5047);
} // namespace tone

} // namespace engine::art
