#pragma once

#include "engine/runtime/world.hpp"

namespace game {

// Stands in for an object type whose own family is not built yet: it exists, takes
// no input, blocks nothing and draws nothing. A family registered later under the
// same name replaces it.
class Inert : public engine::Object<Inert> {
public:
    void on_draw(engine::Canvas&) override {}
};

} // namespace game
