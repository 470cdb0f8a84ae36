#pragma once

#include <array>
#include <string>
#include <string_view>

namespace game {

// A dragon's colour, or grey for an element no dragon owns. The value is the colour
// code of the action log and of the dragon types.
enum class Colour { red = 1, green = 2, blue = 3, yellow = 4, grey = 5 };

inline constexpr std::array<Colour, 4> dragon_colours{Colour::red, Colour::green, Colour::blue,
                                                      Colour::yellow};
inline constexpr std::array<Colour, 5> all_colours{Colour::red, Colour::green, Colour::blue,
                                                   Colour::yellow, Colour::grey};

// Where a colour stands in a table indexed by colour.
constexpr std::size_t colour_slot(Colour c) {
    return static_cast<std::size_t>(c);
}

constexpr int colour_code(Colour c) {
    return static_cast<int>(c);
}

constexpr std::string_view colour_name(Colour c) {
    switch (c) {
    case Colour::red:
        return "red";
    case Colour::green:
        return "green";
    case Colour::blue:
        return "blue";
    case Colour::yellow:
        return "yellow";
    case Colour::grey:
        return "grey";
    }
    return "grey";
}

// The frame of a colour-blind symbol: red 0, blue 1, green 2, yellow 3, grey 4.
constexpr int colourblind_frame(Colour c) {
    switch (c) {
    case Colour::red:
        return 0;
    case Colour::blue:
        return 1;
    case Colour::green:
        return 2;
    case Colour::yellow:
        return 3;
    case Colour::grey:
        return 4;
    }
    return 4;
}

// "obj_dragon_" + "red" and the like.
inline std::string coloured(std::string_view prefix, Colour c, std::string_view suffix = {}) {
    std::string s(prefix);
    s += colour_name(c);
    s += suffix;
    return s;
}

} // namespace game
