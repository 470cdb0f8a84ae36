#pragma once

#include "engine/runtime/world.hpp"

namespace game {

// Takes back the newest record of the action log: a slide with its side effects (newest
// first), a repaint made while every dragon stood still, or a summon. An element whose
// colour the record changed is found at its probe point, destroyed and created anew in
// its old colour; runes, their lights and their bases are recoloured in place. The write
// cursor ends on the undone row, which the next record overwrites. A slide that the game
// set off by itself (a bumper pushing a standing dragon) is taken back together with the
// record before it, which set it off.
//
// Nothing happens when there is nothing left to undo: a second undo landing after the
// last record would otherwise step the cursor below the floor onto stale rows.
void script_rewind(engine::World& w);

} // namespace game
