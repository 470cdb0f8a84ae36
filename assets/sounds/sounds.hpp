#pragma once

namespace assets {

// Registers every sound effect in the global sound registry (the effects group). Safe to
// call again: a sound defined twice keeps its id.
void register_sounds();

} // namespace assets
