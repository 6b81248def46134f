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

}  // namespace
