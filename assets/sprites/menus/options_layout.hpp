#pragma once

// Where the options window's controls stand, relative to the window's centre (right and
// down). The window's art draws their sockets in the same places.
namespace assets::menus::options_layout {

struct Offset {
    double x;
    double y;
};

inline constexpr double music_row = -122;
inline constexpr double sound_row = -46;

inline constexpr double arrow_down_x = 31;
inline constexpr double arrow_up_x = 220;

// The k-th dot of a row (k from 1 to `dots`) stands at dot_x0 + dot_dx × k.
inline constexpr double dot_x0 = 37;
inline constexpr double dot_dx = 16;
inline constexpr int dots = 10;

inline constexpr Offset checkbox{165, 38};
inline constexpr Offset back{0, 200};

} // namespace assets::menus::options_layout
