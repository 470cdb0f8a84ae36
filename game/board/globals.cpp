/*
 * Writes the game's shared state as JSON without changing it. The caller must already have an
 * object open, because two keys are written side by side: one for the plain values, one for the
 * rows of the action log. The log's three index values sit with the plain ones, so a reader needs
 * both keys to see the whole log.
 */
#include "game/board/globals.hpp"

namespace game {

void Globals::write_json(engine::JsonWriter& j) const {
    j.key("globals").begin_object();
// The macro uses the member's own name as the key, so renaming a member also renames its key in
// the output.
#define DS_FIELD(name) j.field(#name, name)
    DS_FIELD(moves_gold);
    DS_FIELD(moves_silver);
    DS_FIELD(current_level);
    DS_FIELD(red_movement);
    DS_FIELD(green_movement);
    DS_FIELD(blue_movement);
    DS_FIELD(yellow_movement);
    DS_FIELD(red_paint);
    DS_FIELD(green_paint);
    DS_FIELD(blue_paint);
    DS_FIELD(yellow_paint);
    DS_FIELD(paint_taken);
    DS_FIELD(red_ink);
    DS_FIELD(green_ink);
    DS_FIELD(blue_ink);
    DS_FIELD(yellow_ink);
    DS_FIELD(movesnumber);
    DS_FIELD(bumper_launch);
    DS_FIELD(idlemode);
    DS_FIELD(summon_casting);
    DS_FIELD(confirm_action);
    DS_FIELD(golem_summoned);
    DS_FIELD(minotaur_summoned);
    DS_FIELD(salamander_summoned);
    DS_FIELD(DragonParticles);
    DS_FIELD(BlobParticles);
    DS_FIELD(BumperParticles);
    DS_FIELD(SummonParticles);
    DS_FIELD(seParticles);
    DS_FIELD(first_start);
    DS_FIELD(colorblind);
    DS_FIELD(music_vol);
    DS_FIELD(sound_vol);
    DS_FIELD(paused);
    DS_FIELD(spr_paused_capture);
#undef DS_FIELD
    j.key("level_result").begin_array();
    // Slot 0 stands for no level and is skipped, so the first array entry is level 1.
    for (int i = 1; i <= 6; ++i) {
        j.value(level_result[static_cast<std::size_t>(i)]);
    }
    j.end_array();
    j.field("last_action_index1", last_action.last_action_index1);
    j.field("last_action_index2", last_action.last_action_index2);
    j.field("last_action_index_over99", last_action.last_action_index_over99);
    j.end_object();
    // The whole log: every row with what it holds (trailing zeros of a row dropped).
    j.key("last_action").begin_array();
    for (int r = 0; r < ActionLog::rows; ++r) {
        const auto& row = last_action.row(r);
        // A row of 3, 0, 5, 0, 0 is written as 3, 0, 5. An all-zero row becomes an empty array,
        // which keeps later rows at their own index.
        std::size_t n = row.size();
        while (n > 0 && row[n - 1] == 0) {
            --n;
        }
        j.begin_array();
        for (std::size_t c = 0; c < n; ++c) {
            j.value(row[c]);
        }
        j.end_array();
    }
    j.end_array();
}

} // namespace game
