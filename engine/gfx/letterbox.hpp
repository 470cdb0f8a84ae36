#pragma once

namespace engine {

// Where the room lands in a window: the largest rectangle of the room's aspect that
// fits, centred, with black bars on the two other sides. Whole pixels, so what is
// drawn and what the pointer maps through are the same rectangle.
struct Viewport {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Viewport&) const = default;
};

Viewport letterbox(int window_width, int window_height, int room_width, int room_height);

struct RoomPoint {
    double x = 0;
    double y = 0;
};

// Maps a window point (pixels from the window's top-left corner) into room pixels.
// Points in the bars are not clamped: they map outside the room, so a drag that
// wanders into a bar keeps its direction and length.
RoomPoint window_to_room(double window_x, double window_y, const Viewport& view, int room_width,
                         int room_height);

} // namespace engine
