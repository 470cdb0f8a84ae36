/*
 * Keeps a log of actions in a ring of rows, overwriting the oldest once it is full.
 * `last_action_index1` is the row the next record goes into, so the newest record lies one row
 * behind it. Columns 0 to 2 hold code, x and y; column 3 counts the effect triplets appended from
 * column 4 on. Headings and follow-up flags sit in parallel arrays under the same row index.
 */
#include "game/board/action_log.hpp"

namespace game {

void ActionLog::reset() {
    for (auto& r : rows_) {
        r.assign(base_columns, 0);
    }
    headings_.fill(-1);
    follows_.fill(false);
    last_action_index1 = 0;
    last_action_index2 = 0;
    last_action_index_over99 = 0;
}

int ActionLog::cell(int row, int column) const {
    if (row < 0 || row >= rows || column < 0) {
        return 0;
    }
    const auto& r = rows_[index(row)];
    return static_cast<std::size_t>(column) < r.size() ? r[static_cast<std::size_t>(column)] : 0;
}

// Rows grow on demand, and `cell` reads 0 past their end, so triplets need no space reserved.
void ActionLog::set(int row, int column, int value) {
    if (row < 0 || row >= rows || column < 0) {
        return;
    }
    auto& r = rows_[index(row)];
    if (static_cast<std::size_t>(column) >= r.size()) {
        r.resize(static_cast<std::size_t>(column) + 1, 0);
    }
    r[static_cast<std::size_t>(column)] = value;
}

void ActionLog::clear_row(int row) {
    auto& r = rows_[index(row)];
    for (int c = 0; c < base_columns; ++c) {
        r[static_cast<std::size_t>(c)] = 0;
    }
}

void ActionLog::script_last_action_indexes_inc() {
    if (++last_action_index1 >= rows) {
        last_action_index1 = 0;
        last_action_index_over99 = 1;
    }
    if (cell(last_action_index1, 0) != 0) {
        clear_row(last_action_index1);
    }
    // From the first wrap on, the oldest row moves too: index1 becomes 0 and index2 becomes 1,
    // staying one ahead.
    if (last_action_index_over99 == 1 && ++last_action_index2 >= rows) {
        last_action_index2 = 0;
    }
}

void ActionLog::script_last_action_index1_dec() {
    if (--last_action_index1 < 0) {
        last_action_index1 = rows - 1;
    }
}

void ActionLog::script_last_action_index1_inc() {
    if (++last_action_index1 >= rows) {
        last_action_index1 = 0;
    }
}

void ActionLog::new_record(int code, int x, int y) {
    headings_[index(last_action_index1)] = -1;
    follows_[index(last_action_index1)] = false;
    set(last_action_index1, 0, code);
    set(last_action_index1, 1, x);
    set(last_action_index1, 2, y);
    script_last_action_indexes_inc();
}

// Columns 3 and 4 go in first, because the shorter overload moves on to the next row.
void ActionLog::new_record(int code, int x, int y, int col3, int col4) {
    set(last_action_index1, 3, col3);
    set(last_action_index1, 4, col4);
    new_record(code, x, y);
}

void ActionLog::new_slide_record(int code, int x, int y, double heading) {
    // The row is saved before `new_record` advances the index and resets the heading to -1.
    const int row = last_action_index1;
    new_record(code, x, y);
    headings_[index(row)] = heading;
}

void ActionLog::new_follow_up_record(int code, int x, int y, double heading) {
    const int row = last_action_index1;
    new_slide_record(code, x, y, heading);
    follows_[index(row)] = true;
}

void ActionLog::append_triplet_for(int code, int effect, int x, int y) {
    for (int back = 1; back <= depth(); ++back) {
        // Wraps backwards: with index1 at 0, one step back gives `rows - 1`.
        const int row = ((last_action_index1 - back) % rows + rows) % rows;
        if (cell(row, 0) != code) {
            continue;
        }
        // The first triplet fills columns 4 to 6, the second 7 to 9.
        const int n = cell(row, 3) + 1;
        set(row, 3, n);
        set(row, 3 * n + 1, effect);
        set(row, 3 * n + 2, x);
        set(row, 3 * n + 3, y);
        return;
    }
}

void ActionLog::append_triplet(int effect, int x, int y) {
    script_last_action_index1_dec();
    const int row = last_action_index1;
    const int n = cell(row, 3) + 1;
    set(row, 3, n);
    set(row, 3 * n + 1, effect);
    set(row, 3 * n + 2, x);
    set(row, 3 * n + 3, y);
    // The plain increment leaves the next row uncleared and index2 unmoved.
    script_last_action_index1_inc();
}

} // namespace game
