#pragma once

// How the 47 pictures of an auto-tiled strip are numbered. A tile looks at its eight
// neighbours of the same kind: the edges left 1, right 2, up 4, down 8, and the corners
// up-left 1, down-left 2, up-right 4, down-right 8, where a corner only counts when both
// edges beside it are there. Of the 16 x 16 combinations 47 remain; the strip holds
// them ordered by corner value, then by edge value, so the first 16 pictures are the
// plain edge patterns and the last one is the full interior.

namespace assets::terrain {

inline constexpr int edge_left = 1;
inline constexpr int edge_right = 2;
inline constexpr int edge_up = 4;
inline constexpr int edge_down = 8;
inline constexpr int corner_up_left = 1;
inline constexpr int corner_down_left = 2;
inline constexpr int corner_up_right = 4;
inline constexpr int corner_down_right = 8;

inline constexpr int autotile_pictures = 47;

// The corners of `corners` whose two edges are both in `edges`.
constexpr int counting_corners(int edges, int corners) {
    constexpr int needs[4] = {edge_left | edge_up, edge_left | edge_down, edge_right | edge_up,
                              edge_right | edge_down};
    int k = 0;
    for (int i = 0; i < 4; ++i) {
        if ((corners & (1 << i)) != 0 && (edges & needs[i]) == needs[i]) {
            k |= 1 << i;
        }
    }
    return k;
}

constexpr bool autotile_valid(int edges, int corners) {
    return counting_corners(edges, corners) == corners;
}

// The picture, 0 to 46, for the present edges and corners (corners that do not count
// are ignored).
constexpr int autotile_picture(int edges, int corners) {
    const int k = counting_corners(edges, corners);
    int n = 0;
    for (int kk = 0; kk < k; ++kk) {
        for (int e = 0; e < 16; ++e) {
            n += autotile_valid(e, kk) ? 1 : 0;
        }
    }
    for (int e = 0; e < edges; ++e) {
        n += autotile_valid(e, k) ? 1 : 0;
    }
    return n;
}

struct AutotileShape {
    int edges = 0;
    int corners = 0;
};

// What picture `picture` shows: the inverse of autotile_picture.
constexpr AutotileShape autotile_shape(int picture) {
    int n = 0;
    for (int k = 0; k < 16; ++k) {
        for (int e = 0; e < 16; ++e) {
            if (autotile_valid(e, k)) {
                if (n == picture) {
                    return {e, k};
                }
                ++n;
            }
        }
    }
    return {};
}

static_assert(autotile_picture(15, 15) == autotile_pictures - 1);
static_assert(autotile_shape(autotile_picture(13, 3)).edges == 13);

} // namespace assets::terrain
