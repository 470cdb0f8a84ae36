#include "engine/art/palette.hpp"

#include <cmath>

namespace engine::art {

namespace {

std::uint8_t channel(double v) {
    const double c = std::round(std::fmin(std::fmax(v, 0.0), 1.0) * 255.0);
    return static_cast<std::uint8_t>(c);
}

// Saturated enough to read on warm grey-brown stone, and told apart by lightness
// as well as hue: yellow is the lightest, blue the darkest base.
constexpr std::array<Shades, 5> table{{
    {Rgb::hex(0xFF8F7C), Rgb::hex(0xE8483F), Rgb::hex(0xA3253A)}, // red
    {Rgb::hex(0xB5EC72), Rgb::hex(0x5FBF45), Rgb::hex(0x2C7B3E)}, // green
    {Rgb::hex(0x8AD4FF), Rgb::hex(0x3A8DEB), Rgb::hex(0x2650A8)}, // blue
    {Rgb::hex(0xFFF08E), Rgb::hex(0xF9C935), Rgb::hex(0xC7811D)}, // yellow
    {Rgb::hex(0xD6D4DC), Rgb::hex(0x9D9AA8), Rgb::hex(0x5F5C6E)}, // grey
}};

} // namespace

Colour Rgb::to_colour() const {
    return {channel(r), channel(g), channel(b)};
}

std::string_view hue_name(Hue h) {
    static constexpr std::string_view names[] = {"red", "green", "blue", "yellow", "grey"};
    return names[static_cast<std::size_t>(h)];
}

int cblind_index(Hue h) {
    static constexpr int index[] = {0, 2, 1, 3, 4};
    return index[static_cast<std::size_t>(h)];
}

const Shades& shades(Hue h) {
    return table[static_cast<std::size_t>(h)];
}

} // namespace engine::art
