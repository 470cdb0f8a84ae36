/*
 * Checks how tools::paginate splits sections, each a row count and a row height, into pages under
 * a small layout whose sums can be done by hand. A page's expected height is two margins plus, for
 * each piece, a label, its rows and a gap.
 */
#include "tools/sheet_pages.hpp"

#include <gtest/gtest.h>

namespace {

using tools::paginate;
using tools::SheetSection;

constexpr tools::SheetLayout small{10, 5, 5, 100}; // margin, label, gap, page height

TEST(SheetPages, ASheetThatFitsIsOnePage) {
    const auto pages = paginate({{1, 20}, {2, 10}}, small);
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].pieces.size(), 2u);
    EXPECT_EQ(pages[0].height, 20 + (5 + 20 + 5) + (5 + 20 + 5));
}

// Stacked on one page these sections would need 259 against a limit of 100, so they must be split.
// section and row hold the next row expected as the pieces are walked.
TEST(SheetPages, EveryRowLandsOnceInOrderAndNoPageIsTooTall) {
    const std::vector<SheetSection> sections{{1, 30}, {7, 12}, {2, 40}, {1, 5}};
    const auto pages = paginate(sections, small);
    ASSERT_GT(pages.size(), 1u);
    std::size_t section = 0;
    int row = 0;
    for (const tools::SheetPage& page : pages) {
        EXPECT_LE(page.height, small.max_height);
        ASSERT_FALSE(page.pieces.empty());
        int height = 2 * small.margin;
        for (const tools::PagePiece& piece : page.pieces) {
            if (piece.section != section) {
                EXPECT_EQ(row, sections[section].rows) << "section " << section << " cut short";
                ++section;
                row = 0;
            }
            ASSERT_EQ(piece.section, section);
            EXPECT_EQ(piece.first_row, row);
            EXPECT_GT(piece.rows, 0);
            row += piece.rows;
            height += small.label_h + piece.rows * sections[section].row_h + small.gap;
        }
        EXPECT_EQ(page.height, height);
    }
    // The loop checks a section's row total only when the next one begins, so the last is checked
    // here.
    EXPECT_EQ(section, sections.size() - 1);
    EXPECT_EQ(row, sections.back().rows);
}

TEST(SheetPages, ARowTallerThanAPageStandsAloneOnItsOwn) {
    // The tall row needs 20 + 5 + 150 + 5 = 180, more than any page allows, so max_height can't
    // hold here.
    const auto pages = paginate({{1, 10}, {2, 150}, {1, 10}}, small);
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_EQ(pages[1].pieces.size(), 1u);
    EXPECT_EQ(pages[1].pieces[0].rows, 1);
    EXPECT_EQ(pages[2].pieces[0].first_row, 1);
    EXPECT_EQ(pages[3].pieces[0].section, 2u);
}

} // namespace
