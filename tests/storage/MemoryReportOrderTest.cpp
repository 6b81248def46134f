#include "storage/MemoryReportOrder.h"

#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/TextAsset.h"
#include "engine/Transform.h"

namespace {

using game::MemoryReportOrder;

class MemoryReportOrderTest : public EngineFixture {};

TEST_F(MemoryReportOrderTest, SceneObjectsOrderByTheirHierarchyPath) {
    engine::GameObject* root = engine::GameObject::Create("Zoo");
    engine::GameObject* child = engine::GameObject::Create("Ant");
    child->get_transform()->SetParent(root->get_transform());
    engine::GameObject* other = engine::GameObject::Create("Bee");
    const engine::TextAsset asset("Zebra", "text");

    // By path, "Zoo/Ant" sorts after "Bee" although its own name sorts before.
    EXPECT_EQ(MemoryReportOrder::CompareByName(child, other), 1);
    EXPECT_EQ(MemoryReportOrder::CompareByName(other, child), -1);
    EXPECT_EQ(MemoryReportOrder::CompareByName(child, child->get_transform()), 0);
    EXPECT_EQ(MemoryReportOrder::CompareByName(root, &asset), 1);  // "Zoo" after "Zebra"
}

TEST_F(MemoryReportOrderTest, NamesOrderAsTheyReadWhateverTheirCase) {
    const engine::TextAsset apple("apple", "a");
    const engine::TextAsset bee("Bee", "b");
    const engine::TextAsset upperApple("Apple", "c");

    // Letters first compare without case: "apple" before "Bee", though 'B' is below 'a' as a byte.
    EXPECT_EQ(MemoryReportOrder::CompareByName(&apple, &bee), -1);
    EXPECT_EQ(MemoryReportOrder::CompareByName(&bee, &apple), 1);
    // Names that differ only in case: the lower-case one first.
    EXPECT_EQ(MemoryReportOrder::CompareByName(&apple, &upperApple), -1);
    EXPECT_EQ(MemoryReportOrder::CompareByName(&upperApple, &apple), 1);
}

TEST_F(MemoryReportOrderTest, ObjectsOrderByIncreasingMemoryUse) {
    const engine::TextAsset small("Small", "ab");
    const engine::TextAsset large("Large", std::string(4096, 'x'));
    engine::GameObject* destroyed = engine::GameObject::Create("Gone");
    engine::Object::DestroyImmediate(destroyed);

    EXPECT_LT(MemoryReportOrder::CompareByMemorySize(&small, &large), 0);
    EXPECT_GT(MemoryReportOrder::CompareByMemorySize(&large, &small), 0);
    EXPECT_EQ(MemoryReportOrder::CompareByMemorySize(&small, &small), 0);
    // The text is held twice (bytes and text): at least 8 KiB more than the small one.
    EXPECT_GE(MemoryReportOrder::CompareByMemorySize(&large, &small), 8000);
    EXPECT_GT(MemoryReportOrder::CompareByMemorySize(&small, destroyed), 0);
    EXPECT_GT(MemoryReportOrder::CompareByMemorySize(&small, nullptr), 0);
}

}  // namespace
