#include "engine/runtime/types.hpp"

#include <gtest/gtest.h>
#include <string>

namespace {

// Names are looked up again and again from the same literal; what a lookup answers must
// follow the registry and the name, never the place the name is read from.
TEST(TypeRegistry, FindFollowsTheNameNotWhereItIsRead) {
    engine::TypeRegistry a;
    const engine::TypeId a_wall = a.add("wall", {}, nullptr);
    const engine::TypeId a_door = a.add("door", {}, nullptr);
    engine::TypeRegistry b;
    const engine::TypeId b_door = b.add("door", {}, nullptr);
    ASSERT_NE(a_door, b_door);
    const char* const literal = "door";
    struct Case {
        const engine::TypeRegistry* registry;
        engine::TypeId want;
    };
    for (const Case c : {Case{&a, a_door}, Case{&b, b_door}, Case{&a, a_door}}) {
        EXPECT_EQ(c.registry->find(literal), c.want);
    }
    std::string reused = "wall";
    EXPECT_EQ(a.find(reused), a_wall);
    reused[0] = 'd'; // the same buffer now spells another name ("dall")
    EXPECT_EQ(a.find(reused), engine::no_type);
    reused = "door";
    EXPECT_EQ(a.find(reused), a_door);
    EXPECT_EQ(b.find("wall"), engine::no_type);
    const engine::TypeId b_wall = b.add("wall", {}, nullptr);
    EXPECT_EQ(b.find("wall"), b_wall);
}

} // namespace
