/*
 * Checks how the attachment ids of an animal's model become props on a built actor. SetUp replaces
 * the base fixture's model table and adds attachment records and prop prefabs, then loads the
 * database again. From there an id leads to a record, the record to a prefab, and the spawner
 * clones that prefab onto a mount of the instance. The first test looks at which records yield an
 * attachment, the second at where the clones sit and on which layer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actors/ActorDatabaseFixture.h"
#include "actors/ActorSpawner.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "gamedata/ActorAttachmentDefinition.h"
#include "weapons/ModelAttachment.h"

namespace {

using engine::GameObject;
using game::ActorSpawner;

// The deer's model names three attachments: a bell on its neck (on the water
// layer), a prop whose record is missing, and a saddle without a mount name.
class ActorAttachmentTest : public ActorDatabaseFixture {
protected:
    void SetUp() override {
        // The base SetUp creates the assets object that everything below writes to, so it has to
        // run first.
        ActorDatabaseFixture::SetUp();
        ShipDeer();
        // Each prop gets a child, "Strap", so that a test can tell whether the layer reaches below
        // the prop's root.
        for (const char* name : {"Bell", "Saddle"})
            assets->Write(std::string("Resources/Props/") + name + ".prefab.json",
                          std::string(R"({"objects": [{"id": 1, "name": ")") + name +
                              R"(", "components": [{"id": 2, "type": "engine.Transform", "fields": {}}],
                                 "children": [{"id": 3, "name": "Strap", "components": [
                                   {"id": 4, "type": "engine.Transform", "fields": {}}]}]}]})");
        // Replaces the index written by the base SetUp; a table that is not listed in it would not
        // be part of the reload below.
        WriteActorIndex(*assets, {"ActorAttachments"});
        // Only "bell" is complete. "saddle" has an unknown layer and no mount, "unloadable" points
        // to a prefab that is not written, and "empty" has no prefab path.
        assets->WriteResource(
            "GameData/ActorAttachments",
            DataAssetDocument("ActorAttachmentDefinition",
                              {{{"id", "bell"}, {"prefabPath", "Props/Bell"}, {"layerName", "Water"}, {"mountName", "Neck"}},
                               {{"id", "saddle"}, {"prefabPath", "Props/Saddle"}, {"layerName", "NoSuchLayer"}},
                               {{"id", "unloadable"}, {"prefabPath", "Props/Nothing"}},
                               {{"id", "empty"}}}));
        // Overwrites the base fixture's model table. The id without a record stands between two
        // good ones, so the tests also show that a gap does not end the list. Model "m", used by
        // "k0", keeps no attachment ids.
        assets->WriteResource("GameData/AnimalModels",
                              DataAssetDocument("AnimalModelDefinition",
                                                {{{"key", "m_deer"},
                                                  {"prefabPath", "Actors/Deer"},
                                                  {"attachmentId1", "bell"},
                                                  {"attachmentId2", "unknown"},
                                                  {"attachmentId3", "saddle"}},
                                                 {{"key", "m"}}}));
        // The base SetUp has already loaded the earlier tables. Loaded assets and the database
        // instance are dropped first, so that LoadAllTables reads the files just written.
        TempAssets::ForgetLoaded();
        engine::Resources::UnloadAll();
        game::GameDatabase::ResetInstance();
        game::GameDatabase::get_Instance().LoadAllTables();
    }
};

TEST_F(ActorAttachmentTest, OnlyRecordsWithALoadablePrefabMakeAttachments) {
    game::GameDatabase& database = game::GameDatabase::get_Instance();
    EXPECT_TRUE(ActorSpawner::CreateAttachment("bell").has_value());
    EXPECT_FALSE(ActorSpawner::CreateAttachment("").has_value());
    EXPECT_FALSE(ActorSpawner::CreateAttachment("unknown").has_value());
    EXPECT_FALSE(ActorSpawner::CreateAttachment("unloadable").has_value());
    // This record exists but names no prefab, so finding a record is not enough to make an
    // attachment.
    EXPECT_FALSE(ActorSpawner::CreateAttachmentFor(database.GetActorAttachment("empty")).has_value());
    EXPECT_FALSE(ActorSpawner::CreateAttachmentFor(nullptr).has_value());
    const ActorSpawner spawner(std::make_shared<game::ActorSpawnInfo>("deer"));
    // Three ids give two attachments: "unknown" is skipped and the others close up in id order,
    // which puts the third id at index 1.
    ASSERT_EQ(spawner.get_Attachments().size(), 2u);
    // These compare pointers: an attachment refers to the database's own record, not to a copy of
    // it.
    EXPECT_EQ(spawner.get_Attachments()[0].record, database.GetActorAttachment("bell"));
    EXPECT_EQ(spawner.get_Attachments()[1].record, database.GetActorAttachment("saddle"));
    // A model without attachment ids has none.
    EXPECT_TRUE(ActorSpawner(std::make_shared<game::ActorSpawnInfo>("k0")).get_Attachments().empty());
}

TEST_F(ActorAttachmentTest, BuiltInstancesCarryEachAttachmentOnItsBoneAndLayer) {
    ActorSpawner spawner(std::make_shared<game::ActorSpawnInfo>("deer"));
    GameObject* instance = spawner.BuildInstance();
    ASSERT_NE(instance, nullptr);
    const std::vector<game::ModelAttachment*> holders = instance->GetComponents<game::ModelAttachment>();
    // The instance carries one holder component per attachment, in the same order as
    // get_Attachments, so the indices of both lists match.
    ASSERT_EQ(holders.size(), 2u);
    GameObject* bell = holders[0]->get_Model();
    ASSERT_NE(bell, nullptr);
    EXPECT_NE(bell, spawner.get_Attachments()[0].prefab.get());  // a clone
    EXPECT_EQ(holders[0]->get_Owner(), instance);
    EXPECT_EQ(holders[0]->get_Mount()->get_gameObject()->get_name(), "Neck");
    // The prop hangs directly under its mount and therefore follows the bone.
    EXPECT_EQ(bell->get_transform()->get_parent(), holders[0]->get_Mount());
    // "Water" in the record resolves to layer 4.
    EXPECT_EQ(bell->get_layer(), 4);
    EXPECT_EQ(bell->get_transform()->GetChild(0)->get_gameObject()->get_layer(), 4);  // the whole hierarchy
    // No mount name: the instance's root; a layer name that does not parse: layer 0.
    GameObject* saddle = holders[1]->get_Model();
    ASSERT_NE(saddle, nullptr);
    EXPECT_EQ(holders[1]->get_Mount(), instance->get_transform());
    EXPECT_EQ(saddle->get_layer(), 0);
    // With no instance to attach to, the result is null, even though the attachment itself is
    // good.
    EXPECT_EQ(ActorSpawner::Attach(nullptr, spawner.get_Attachments()[0]), nullptr);
}

}  // namespace
