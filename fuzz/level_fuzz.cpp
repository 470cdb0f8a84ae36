// libFuzzer entry for the level loader: any bytes must give a level or errors, with
// no crash, leak or undefined behaviour.

#include "game/levels/level_file.hpp"
#include "tests/levels/level_support.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto result = game::parse_level(text, "fuzz.level", test::known_level_type);
    // A level and errors never come together.
    if (result.level.has_value() == !result.errors.empty()) {
        __builtin_trap();
    }
    for (const auto& e : result.errors) {
        if (e.message.empty() || e.line < 0 || e.column < 0) {
            __builtin_trap();
        }
    }
    return 0;
}
