/*
 * Checks the display name of objects: the path from the root for anything in a scene, the plain
 * name for the rest.
 */
#include "core/ObjectUtils.h"

#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/TextAsset.h"
#include "engine/Transform.h"

namespace {

using game::ObjectUtils;

class ObjectUtilsTest : public EngineFixture {};

TEST_F(ObjectUtilsTest, SceneObjectsAreNamedByTheirHierarchyPathOthersByName) {
    engine::GameObject* root = engine::GameObject::Create("Zoo");
    engine::GameObject* child = engine::GameObject::Create("Ant");
    child->get_transform()->SetParent(root->get_transform());
    const engine::TextAsset asset("Zebra", "text");

    EXPECT_EQ(ObjectUtils::GetDisplayName(root), "Zoo");
    EXPECT_EQ(ObjectUtils::GetDisplayName(child), "Zoo/Ant");
    // A component is shown under the path of the game object it sits on.
    EXPECT_EQ(ObjectUtils::GetDisplayName(child->get_transform()), "Zoo/Ant");
    EXPECT_EQ(ObjectUtils::GetDisplayName(&asset), "Zebra");
    // Null gives an empty text, so callers need no check of their own.
    EXPECT_EQ(ObjectUtils::GetDisplayName(nullptr), "");
}

}  // namespace
