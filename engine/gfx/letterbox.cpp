/*
 * Fits a room into a window by letting one side fill it and scaling the other, and maps window
 * points back through the rectangle that results.
 */
#include "engine/gfx/letterbox.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

Viewport letterbox(int window_width, int window_height, int room_width, int room_height) {
    if (window_width <= 0 || window_height <= 0 || room_width <= 0 || room_height <= 0) {
        return {0, 0, std::max(window_width, 0), std::max(window_height, 0)};
    }
    // Compare in integers first so an exact fit (1920 × 1080 for 1280 × 720) is exact.
    const long long wide = static_cast<long long>(window_width) * room_height;
    // A 1000 x 1000 window and a 1280 x 720 room compare 720000 with 1280000, so the width fills:
    // height 562.5 rounds to 563 and y is 437 / 2 = 218.
    const long long tall = static_cast<long long>(window_height) * room_width;
    Viewport v;
    if (wide >= tall) {
        // The window is wider than the room: bars left and right.
        v.height = window_height;
        v.width = static_cast<int>(
            std::lround(static_cast<double>(window_height) * room_width / room_height));
    } else {
        v.width = window_width;
        v.height = static_cast<int>(
            std::lround(static_cast<double>(window_width) * room_height / room_width));
    }
    // An extreme shape could round a side to 0; at least 1 keeps window_to_room dividing by a real
    // size.
    v.width = std::clamp(v.width, 1, window_width);
    v.height = std::clamp(v.height, 1, window_height);
    v.x = (window_width - v.width) / 2;
    v.y = (window_height - v.height) / 2;
    return v;
}

RoomPoint window_to_room(double window_x, double window_y, const Viewport& view, int room_width,
                         int room_height) {
    if (view.width <= 0 || view.height <= 0) {
        return {window_x, window_y};
    }
    return {(window_x - view.x) * room_width / view.width,
            (window_y - view.y) * room_height / view.height};
}

} // namespace engine
