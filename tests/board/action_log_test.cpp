/*
 * Exercises the undo log, a ring of 99 rows that holds moves and their effects. new_record writes
 * the row at last_action_index1, steps that cursor on and clears the row it reaches;
 * append_triplet then adds effects to the newest row. An undo steps the cursor back. After the
 * ring has wrapped, last_action_index2 marks the oldest row kept and the depth stays at 98 or
 * below.
 */
#include "game/board/action_log.hpp"

#include <gtest/gtest.h>

namespace {

using game::ActionLog;

void slides(ActionLog& log, int n) {
    for (int i = 0; i < n; ++i) {
        log.new_record(game::action_dragon_red, 64 * (i % 20), 64);
    }
}

void undo(ActionLog& log) {
    // The undo's cursor steps; the undone row keeps its codes and loses its count.
    log.script_last_action_index1_dec();
    // Must follow the step back: the cursor then points at the undone row and no longer at the
    // empty one ahead of it.
    log.set(log.last_action_index1, 3, 0);
}

TEST(ActionLog, StartsEmptyWithNothingToUndo) {
    ActionLog log;
    EXPECT_FALSE(log.can_undo());
    EXPECT_EQ(log.depth(), 0);
    // The newest row is the one before the cursor, and before row 0 comes row 98.
    EXPECT_EQ(log.newest_row(), 98);
}

TEST(ActionLog, UndoneRowsAreOverwrittenAndTheNextRowCleared) {
    ActionLog log;
    slides(log, 5);
    EXPECT_EQ(log.last_action_index1, 5);
    EXPECT_EQ(log.depth(), 5);
    for (int i = 0; i < 3; ++i) {
        undo(log);
    }
    EXPECT_EQ(log.last_action_index1, 2);
    for (int r = 2; r <= 4; ++r) {
        EXPECT_EQ(log.cell(r, 0), game::action_dragon_red);
        EXPECT_EQ(log.cell(r, 3), 0);
    }
    log.new_record(game::action_dragon_blue, 128, 192);
    EXPECT_EQ(log.cell(2, 0), game::action_dragon_blue);
    EXPECT_EQ(log.cell(3, 0), 0); // cleared by the commit
    // A commit clears just the one row after its own, so this undone row keeps its old code.
    EXPECT_EQ(log.cell(4, 0), game::action_dragon_red);
    EXPECT_EQ(log.depth(), 3);
}

TEST(ActionLog, TripletsAppendInOrderToTheNewestRecord) {
    ActionLog log;
    log.new_record(game::action_dragon_green, 192, 64);
    log.append_triplet(game::effect_bottle_taken, 320, 64);
    log.append_triplet(game::effect_chain_broken, 384, 64);
    EXPECT_EQ(log.last_action_index1, 1);
    EXPECT_EQ(log.cell(0, 3), 2);
    // A row is code, x, y and count, then effect, x and y for each triplet.
    EXPECT_EQ(log.row(0), (std::vector<int>{2, 192, 64, 2, 1, 320, 64, 2, 384, 64}));
    // A long slide record grows as far as it needs.
    for (int k = 0; k < 40; ++k) {
        log.append_triplet(game::effect_of_family(game::effect_door, 5), k, k + 1);
    }
    EXPECT_EQ(log.cell(0, 3), 42);
    // Triplets count from 1, so number 42 is the last one added, from k = 39.
    const auto t = log.triplet(0, 42);
    EXPECT_EQ(t.effect, 28);
    EXPECT_EQ(t.x, 39);
    EXPECT_EQ(t.y, 40);
}

TEST(ActionLog, TheNinetyNinthRecordWrapsAndKeepsNinetyEightUndoable) {
    ActionLog log;
    slides(log, 98);
    EXPECT_EQ(log.depth(), 98);
    EXPECT_EQ(log.last_action_index_over99, 0);
    slides(log, 1); // the 99th goes to row 98
    EXPECT_EQ(log.cell(98, 0), game::action_dragon_red);
    EXPECT_EQ(log.last_action_index1, 0);
    EXPECT_EQ(log.last_action_index_over99, 1);
    EXPECT_EQ(log.cell(0, 0), 0); // the oldest, cleared
    EXPECT_EQ(log.last_action_index2, 1);
    EXPECT_EQ(log.depth(), 98);
    // After the wrap the depth never grows back.
    for (int i = 0; i < 5; ++i) {
        undo(log);
    }
    slides(log, 1);
    // Five undos bring 98 down to 93, and the new record leaves it there: once wrapped, a new
    // record costs the oldest one.
    EXPECT_EQ(log.depth(), 93);
}

TEST(ActionLog, AppendAtWriteCursorZeroLandsInRow98) {
    ActionLog log;
    slides(log, 99);
    ASSERT_EQ(log.last_action_index1, 0);
    log.append_triplet(game::effect_bottle_taken, 7, 8);
    EXPECT_EQ(log.last_action_index1, 0);
    EXPECT_EQ(log.cell(98, 3), 1);
    EXPECT_EQ(log.cell(98, 4), 1);
    EXPECT_EQ(log.last_action_index2, 1); // neither the floor nor the wrap flag moves
}

TEST(ActionLog, PaintRecordsCarryKindAndFormerColour) {
    ActionLog log;
    // A dark blue orb: kind 7, colour 3 + 5 for dark.
    log.new_record(game::action_paint, 448, 320, game::paint_kind_orb, 3 + 5);
    // A paint row keeps its kind in the cell where a slide has its count, so the 7 must not be
    // read as seven triplets.
    EXPECT_EQ(log.row(0), (std::vector<int>{5, 448, 320, 7, 8, 0, 0}));
    EXPECT_EQ(game::effect_of_family(game::effect_orb_off, 3), 41);
    EXPECT_EQ(game::effect_of_family(game::effect_door, 5), 28);
    log.reset();
    EXPECT_EQ(log, ActionLog{});
}

} // namespace
