#pragma once

namespace assets {

// Registers every sound effect in the global sound registry (the effects group). Safe to
// call again: a sound defined twice keeps its id.
void register_sounds();

// Registers the three music tracks (the music group), likewise safe to call again.
void register_music();

} // namespace assets
