/*
 * Writes a fixed 44-byte header and then the samples, spelling out each integer byte by byte,
 * lowest first, so the result does not depend on the host's byte order.
 */
#include "engine/audio/wav.hpp"

#include <fstream>

namespace engine {

namespace {

void put(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.put(static_cast<char>((value >> (8 * i)) & 0xFFu));
    }
}

} // namespace

bool write_wav(const std::string& path, std::span<const std::int16_t> samples, int rate) {
    std::ofstream out(path, std::ios::binary);
    if (!out) {
        return false;
    }
    const auto data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
    const auto sample_rate = static_cast<std::uint32_t>(rate);
    out.write("RIFF", 4);
    // The size stored here leaves out the tag and the size field itself: 44 - 8 = 36, so two
    // samples (4 data bytes) give 40.
    put(out, 36 + data_bytes, 4);
    out.write("WAVEfmt ", 8);
    put(out, 16, 4);              // format chunk size
    put(out, 1, 2);               // PCM
    put(out, 1, 2);               // mono
    put(out, sample_rate, 4);     // frames per second
    put(out, sample_rate * 2, 4); // bytes per second
    put(out, 2, 2);               // bytes per frame
    put(out, 16, 2);              // bits per sample
    out.write("data", 4);
    put(out, data_bytes, 4);
    for (const std::int16_t s : samples) {
        // The unsigned type of the same width keeps the bits: -2 becomes 0xFFFE and is written FE
        // FF.
        put(out, static_cast<std::uint16_t>(s), 2);
    }
    return static_cast<bool>(out);
}

} // namespace engine
