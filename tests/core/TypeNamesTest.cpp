#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TypeNames.h"
#include "engine/TypeRegistry.h"

namespace game_test_names {

struct Unlisted {};
template <class A>
struct Box {};

struct Listed {};
const bool registered = [] {
    engine::TypeRegistry::Register<Listed>("NamesTest.Listed");
    return true;
}();

}  // namespace game_test_names

namespace {

using game::TypeNames;
using namespace game_test_names;

TEST(TypeNames, RegisteredClassesUseTheRegistryNameAndOthersTheDemangledOne) {
    EXPECT_EQ(TypeNames::FullNameOf<Listed>(), "NamesTest.Listed");
    EXPECT_EQ(TypeNames::NameOf<Listed>(), "Listed");
    EXPECT_EQ(TypeNames::FullNameOf<Unlisted>(), "game_test_names::Unlisted");
    EXPECT_EQ(TypeNames::NameOf<Unlisted>(), "Unlisted");
    EXPECT_EQ(TypeNames::FullNameOf<Box<Unlisted>>(), "game_test_names::Box<game_test_names::Unlisted>");
    EXPECT_EQ(TypeNames::Demangle(typeid(int)), "int");
}

TEST(TypeNames, ShortNameDropsTheNamespaceOutsideTemplateArguments) {
    struct Case {
        const char* full;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"Plain", "Plain"},
        {"engine.Transform", "Transform"},
        {"a.b.Deep", "Deep"},
        {"game::InputManager", "InputManager"},
        {"game::Box<game::Item>", "Box<game::Item>"},
        {"game::Map<a::K, b::V>", "Map<a::K, b::V>"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.full);
        EXPECT_EQ(TypeNames::ShortName(c.full), c.expected);
    }
}

}  // namespace
