#pragma once

// How the contact sheet breaks into pages: one image surface cannot hold every sprite.

#include <cstddef>
#include <vector>

namespace tools {

struct SheetLayout {
    int margin = 12;  // around a page
    int label_h = 18; // a section's title line
    int gap = 6;      // after a section
    int max_height = 8192;
};

// A sprite's section: its title, then rows of frames of one height.
struct SheetSection {
    int rows = 1;
    int row_h = 0;
};

// A run of one section's rows on a page, under its title (repeated when the section
// goes on from the page before).
struct PagePiece {
    std::size_t section = 0;
    int first_row = 0;
    int rows = 0;
};

struct SheetPage {
    std::vector<PagePiece> pieces;
    int height = 0;
};

// Fills pages in order, breaking between rows; a page holds at least one row even when
// that row alone is taller than `max_height`.
inline std::vector<SheetPage> paginate(const std::vector<SheetSection>& sections,
                                       const SheetLayout& l) {
    std::vector<SheetPage> pages(1);
    pages.back().height = 2 * l.margin;
    for (std::size_t s = 0; s < sections.size(); ++s) {
        const SheetSection& sec = sections[s];
        int row = 0;
        while (row < sec.rows) {
            SheetPage& page = pages.back();
            const int room = l.max_height - page.height - l.label_h - l.gap;
            const int fit = sec.row_h > 0 ? room / sec.row_h : sec.rows;
            const int take = fit < sec.rows - row ? fit : sec.rows - row;
            if (take <= 0 && !page.pieces.empty()) {
                pages.push_back({{}, 2 * l.margin});
                continue;
            }
            const int rows = take > 0 ? take : 1;
            page.pieces.push_back({s, row, rows});
            page.height += l.label_h + rows * sec.row_h + l.gap;
            row += rows;
        }
    }
    return pages;
}

} // namespace tools
