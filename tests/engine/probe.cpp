/*
 * Sets up the object types and rooms that tests run on, and searches the shared Probe::log. Each
 * ProbeTypes fills its own registry, while its sprite goes into the global one; the search helpers
 * only read the log.
 */
#include "tests/engine/probe.hpp"

#include <algorithm>

namespace test {

ProbeTypes::ProbeTypes() {
    engine::SpriteDef four;
    four.name = "spr_test_four";
    four.width = 64;
    four.height = 64;
    four.frames = 4;
    engine::SpriteRegistry::global().add(four);

    engine::TypeSpec tile_spec;
    tile_spec.mask = {0, 0, 63, 63};
    tile_spec.collides_with = {"tile"};
    tile = registry.add<Probe>("tile", tile_spec);
    ghost = registry.add<Probe>("ghost", {});
    engine::TypeSpec keeper_spec;
    keeper_spec.persistent = true;
    keeper = registry.add<Probe>("keeper", keeper_spec);
    // The copy keeps tile's 64 × 64 mask but lists no collisions of its own, so only the parent
    // name still links it to tile.
    engine::TypeSpec child_spec = tile_spec;
    child_spec.parent = "tile";
    child_spec.collides_with = {};
    child = registry.add<Probe>("child_tile", child_spec);
    engine::TypeSpec anim_spec;
    anim_spec.sprite = "spr_test_four";
    animated = registry.add<Probe>("sprite4", anim_spec);
}

std::vector<engine::RoomDef> ProbeTypes::rooms() {
    engine::RoomDef a;
    a.name = "first";
    engine::RoomDef b;
    b.name = "second";
    b.width = 640;
    b.height = 480;
    return {a, b};
}

std::vector<std::string> entries(const std::string& event) {
    std::vector<std::string> out;
    const std::string suffix = ":" + event;
    for (const auto& e : Probe::log) {
        // The size is checked first because the unsigned subtraction would wrap on a shorter entry
        // and compare would throw.
        if (e.size() >= suffix.size() &&
            e.compare(e.size() - suffix.size(), suffix.size(), suffix) == 0) {
            out.push_back(e);
        }
    }
    return out;
}

int position(const std::string& entry) {
    const auto it = std::find(Probe::log.begin(), Probe::log.end(), entry);
    return it == Probe::log.end() ? -1 : static_cast<int>(it - Probe::log.begin());
}

} // namespace test
