#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace engine {

// Writes 16-bit mono PCM as a WAV file; false when the file cannot be written.
bool write_wav(const std::string& path, std::span<const std::int16_t> samples, int rate);

} // namespace engine
