/*
 * Checks that a PropAnchor turns its recordId into one prop instance below its own transform, or
 * into nothing when the id leads nowhere. The fixture writes the record table and one prefab as
 * test assets, reloads the database and then creates the anchor. Each test sets recordId before it
 * calls Spawn.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ActorDatabaseFixture.h"
#include "actors/PropAnchor.h"
#include "common/MathAssertions.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "gamedata/ActorAttachmentDefinition.h"

namespace {

using engine::GameObject;
using game::PropAnchor;

class PropAnchorTest : public ActorDatabaseFixture {
protected:
    void SetUp() override {
        ActorDatabaseFixture::SetUp();
        WriteActorIndex(*assets, {"ActorAttachments"});
        // "crate" leads to the prefab written below, while "lost" is a valid record whose path has
        // no prefab, so a failed record lookup and a failed prefab load are tested apart.
        assets->WriteResource("GameData/ActorAttachments",
                              DataAssetDocument("ActorAttachmentDefinition",
                                                {{{"id", "crate"}, {"prefabPath", "Props/Crate"}},
                                                 {{"id", "lost"}, {"prefabPath", "Props/NoSuchProp"}}}));
        assets->Write("Resources/Props/Crate.prefab.json", R"({"objects": [{"id": 1, "name": "Crate", "components": []}]})");
        ReloadDatabase();
        anchorObject = GameObject::Create("Anchor");
        // Away from the origin, so a prop left at the origin would fail the position check.
        anchorObject->get_transform()->set_position({4.0f, 0.0f, -2.0f});
        anchor = anchorObject->AddComponent<PropAnchor>();
    }

    GameObject* anchorObject = nullptr;
    PropAnchor* anchor = nullptr;
};

TEST_F(PropAnchorTest, TheRecordsPropStandsOnceAtTheAnchorUnderIt) {
    anchor->recordId = "crate";
    GameObject* prop = anchor->Spawn();
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(prop->get_transform()->get_parent(), anchorObject->get_transform());
    EXPECT_TRUE(testing_math::Near(prop->get_transform()->get_position(), engine::Vector3{4.0f, 0.0f, -2.0f}));
    EXPECT_EQ(anchor->Spawn(), prop);  // placed once
    EXPECT_EQ(anchorObject->get_transform()->get_childCount(), 1);
}

TEST_F(PropAnchorTest, AnUnknownRecordOrAMissingPrefabPlacesNothing) {
    for (const char* id : {"", "nothing", "lost"}) {
        anchor->recordId = id;
        EXPECT_EQ(anchor->Spawn(), nullptr) << id;
    }
    EXPECT_EQ(anchor->SpawnPrefab(nullptr), nullptr);
    // Also catches a child left behind by a failed attempt.
    EXPECT_EQ(anchorObject->get_transform()->get_childCount(), 0);
}

}  // namespace
