#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "common/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/Object.h"
#include "engine/Texture2D.h"

namespace {

class ObjectListingTest : public EngineFixture {};

TEST_F(ObjectListingTest, EveryLiveObjectOfATypeIsListedInCreationOrderAssetsAndInactiveOnesIncluded) {
    auto first = std::make_unique<engine::Texture2D>(2, 2);
    auto mesh = std::make_unique<engine::Mesh>();
    auto second = std::make_unique<engine::Texture2D>(4, 4);
    engine::GameObject* hidden = engine::GameObject::Create("Hidden");
    hidden->SetActive(false);

    EXPECT_EQ(engine::Object::FindObjectsOfTypeAll<engine::Texture2D>(),
              (std::vector<engine::Texture2D*>{first.get(), second.get()}));
    EXPECT_EQ(engine::Object::FindObjectsOfTypeAll<engine::Mesh>(), std::vector<engine::Mesh*>{mesh.get()});
    const auto objects = engine::Object::FindObjectsOfTypeAll<engine::GameObject>();
    EXPECT_NE(std::find(objects.begin(), objects.end(), hidden), objects.end()) << "inactive objects too";

    first.reset();
    EXPECT_EQ(engine::Object::FindObjectsOfTypeAll<engine::Texture2D>(), std::vector<engine::Texture2D*>{second.get()});
    engine::Object::DestroyImmediate(second.get());
    EXPECT_TRUE(engine::Object::FindObjectsOfTypeAll<engine::Texture2D>().empty()) << "a destroyed object is gone";
}

}  // namespace
