#pragma once

#include <array>
#include <vector>

namespace game {

// Action codes (column 0 of a record).
inline constexpr int action_none = 0;
inline constexpr int action_dragon_red = 1;
inline constexpr int action_dragon_green = 2;
inline constexpr int action_dragon_blue = 3;
inline constexpr int action_dragon_yellow = 4;
inline constexpr int action_paint = 5;
inline constexpr int action_summon = 6;

// Element kinds (column 3 of a paint record).
inline constexpr int paint_kind_chains = 1;
inline constexpr int paint_kind_door = 2;
inline constexpr int paint_kind_bumper_top = 3;
inline constexpr int paint_kind_bumper_bot = 4;
inline constexpr int paint_kind_bumper_side = 5;
inline constexpr int paint_kind_rune = 6;
inline constexpr int paint_kind_orb = 7;
inline constexpr int paint_kind_orb_button = 8;

// Summon kinds (column 3 of a summon record). A salamander record keeps its variant in
// column 4 (1 a bottle taken, 2 an icon made, 3 an icon filled) and, in the free
// columns 5 and 6, the `red_ink` and the red icon's ink count (-1: no icon) from before
// the summon, for its undo (game/summons/effects.hpp).
inline constexpr int summon_kind_minotaur = 1;
inline constexpr int summon_kind_golem = 4;
inline constexpr int summon_kind_salamander = 7;

// Effect codes (first value of a side-effect triplet). The families of five take the
// colour code the element had before the slide repainted it: base + code - 1.
inline constexpr int effect_bottle_taken = 1;
inline constexpr int effect_chain_broken = 2;
inline constexpr int effect_bumper_bot = 4;
inline constexpr int effect_bumper_top = 9;
inline constexpr int effect_bumper_side = 14;
inline constexpr int effect_chains = 19;
inline constexpr int effect_door = 24;
inline constexpr int effect_rune = 29;
inline constexpr int effect_orb_on = 34;
inline constexpr int effect_orb_off = 39;
inline constexpr int effect_orb_button = 44;
inline constexpr int effect_treasure_key = 49;
inline constexpr int effect_treasure_lock = 50;

constexpr int effect_of_family(int base, int colour_code) {
    return base + colour_code - 1;
}

// The ring of 99 action records with its three cursors, emptied at every level start.
// A slide record grows past column 6 as side-effect triplets are appended.
class ActionLog {
public:
    static constexpr int rows = 99;
    static constexpr int base_columns = 7;

    ActionLog() { reset(); }

    // Every row's columns 0 to 6 and the cursors to 0.
    void reset();

    int cell(int row, int column) const;
    void set(int row, int column, int value);
    int columns(int row) const { return static_cast<int>(rows_[index(row)].size()); }
    const std::vector<int>& row(int r) const { return rows_[index(r)]; }

    // The cursors, by their game names.
    int last_action_index1 = 0;       // write cursor
    int last_action_index2 = 0;       // floor: the oldest row that may still be undone
    int last_action_index_over99 = 0; // the write cursor has wrapped in this level

    // Commits the record just written under the write cursor.
    void script_last_action_indexes_inc();
    void script_last_action_index1_dec();
    void script_last_action_index1_inc();

    // Way 1: a new record (columns 3 and 4 only where its layout has them).
    void new_record(int code, int x, int y);
    void new_record(int code, int x, int y, int col3, int col4);
    // A slide record that also keeps the dragon's direction before the slide: a bumper's
    // reversal turns on it, so the undo puts it back with the dragon.
    void new_slide_record(int code, int x, int y, double heading);
    // That direction, or -1 for a record that keeps none.
    double heading(int row) const { return row >= 0 && row < rows ? headings_[index(row)] : -1; }
    // A slide the game starts by itself, set off by the record before it (a bumper pushing
    // a standing dragon whose way has just come free): the board between the two never
    // rests, so one rewind takes both back.
    void new_follow_up_record(int code, int x, int y, double heading);
    bool follows(int row) const { return row >= 0 && row < rows && follows_[index(row)]; }
    // Way 2 for a side effect that a dragon causes: onto the newest record of that
    // dragon's colour code, which need not be the newest record. Nothing when the dragon
    // has no record left to undo.
    void append_triplet_for(int code, int effect, int x, int y);
    // Way 2: a side-effect triplet on the newest record; the cursors end where they began.
    void append_triplet(int effect, int x, int y);
    // The row of the newest record (the one before the write cursor).
    int newest_row() const { return last_action_index1 == 0 ? rows - 1 : last_action_index1 - 1; }
    bool can_undo() const { return last_action_index1 != last_action_index2; }
    // Records that can still be undone.
    int depth() const { return ((last_action_index1 - last_action_index2) % rows + rows) % rows; }
    // Triplet k (1-based) of a row: effect code, x, y.
    struct Triplet {
        int effect, x, y;
    };
    Triplet triplet(int row, int k) const {
        return {cell(row, 3 * k + 1), cell(row, 3 * k + 2), cell(row, 3 * k + 3)};
    }

    bool operator==(const ActionLog&) const = default;

private:
    static std::size_t index(int row) { return static_cast<std::size_t>(row); }
    void clear_row(int row);

    std::array<std::vector<int>, rows> rows_;
    std::array<double, rows> headings_{};
    std::array<bool, rows> follows_{};
};

} // namespace game
