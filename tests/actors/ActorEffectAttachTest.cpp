/*
 * Checks how an effect copy is hung on an actor and which bone it ends up under. The fixture
 * builds the chain Actor, Neck, Head, and MakeCopy builds a copy with a pose and scale of its own,
 * so every change Attach makes shows up. Two tests call Attach directly, once where it succeeds
 * and once where it refuses. The last starts from an animal's attachment lists and follows them
 * down to the same bones.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ActorDatabaseFixture.h"
#include "actors/ActorEffectAttach.h"
#include "common/RecordFields.h"
#include "engine/GameObject.h"
#include "engine/ScriptableObject.h"
#include "engine/Transform.h"
#include "gamedata/AnimalDefinition.h"
#include "presentation/EffectContainer.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// An actor with a head bone, and attachment copies whose effect sits on a child.
class ActorEffectAttachTest : public ActorDatabaseFixture {
protected:
    void SetUp() override {
        ActorDatabaseFixture::SetUp();
        actor = GameObject::Create("Actor");
        actor->get_transform()->set_position({5.0f, 0.0f, 0.0f});
        head = GameObject::Create("Head")->get_transform();
        // Head sits two levels below the actor, so finding it by name takes more than a look at
        // the direct children. With Neck at its parent's origin, the head ends at (5, 1.5, 0.5) in
        // the world.
        head->SetParent(GameObject::Create("Neck")->get_transform(), false);
        head->get_parent()->SetParent(actor->get_transform(), false);
        head->set_localPosition({0.0f, 1.5f, 0.5f});
    }

    static GameObject* MakeCopy(bool withEffect) {
        GameObject* copy = GameObject::Create("Copy");
        GameObject* child = GameObject::Create("Fx");
        child->get_transform()->SetParent(copy->get_transform(), false);
        child->get_transform()->set_localPosition({0.0f, 0.2f, 0.0f});
        if (withEffect) child->AddComponent<game::EffectContainer>();
        // This pose and scale differ from what a successful attach gives, so neither can pass by
        // being left as it was. The child's 0.2 offset separates the copy's origin, which must
        // meet the bone, from the effect's own position.
        copy->get_transform()->set_position({-3.0f, 7.0f, 2.0f});
        copy->get_transform()->set_localScale({2.0f, 2.0f, 2.0f});
        return copy;
    }

    GameObject* actor = nullptr;
    engine::Transform* head = nullptr;
};

TEST_F(ActorEffectAttachTest, TheCopyGoesToThePointAtItsOriginScaledByTheFactor) {
    struct Case {
        const char* point;
        bool onHead;
    };
    // An unknown point name and an empty one both fall back to the actor's own transform and do
    // not fail.
    for (const Case c : {Case{"Head", true}, Case{"NoSuchBone", false}, Case{"", false}}) {
        SCOPED_TRACE(c.point);
        GameObject* copy = MakeCopy(true);
        engine::Component* effect = game::ActorEffectAttach::Attach(*copy, *actor, c.point, 0.5f);
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect, copy->GetComponentInChildren<game::EffectContainer>());
        engine::Transform* mount = c.onHead ? head : actor->get_transform();
        EXPECT_EQ(copy->get_transform()->get_parent(), mount);
        EXPECT_LT((copy->get_transform()->get_position() - mount->get_position()).get_magnitude(), 1e-5f);
        // The factor multiplies the copy's own scale: 2 x 0.5 = 1. Overwriting the scale with the
        // factor would leave 0.5.
        EXPECT_LT((copy->get_transform()->get_localScale() - Vector3(1.0f, 1.0f, 1.0f)).get_magnitude(), 1e-5f);
    }
}

TEST_F(ActorEffectAttachTest, ACopyWithoutAnEffectIsNotMoved) {
    GameObject* copy = MakeCopy(false);
    EXPECT_EQ(game::ActorEffectAttach::Attach(*copy, *actor, "Head", 1.0f), nullptr);
    EXPECT_EQ(copy->get_transform()->get_parent(), nullptr);
    // The comparison is exact because a refused copy must keep the very values MakeCopy gave it.
    EXPECT_EQ(copy->get_transform()->get_position(), Vector3(-3.0f, 7.0f, 2.0f));
}

TEST_F(ActorEffectAttachTest, AnAnimalsAttachmentsHangOnItsBonesThroughTheActorsAttachStep) {
    assets->Write("Resources/Effects/Glow.prefab.json",
                  R"({"objects": [{"id": 1, "name": "Glow", "components": [
                      {"id": 2, "type": "engine.Transform", "fields": {}},
                      {"id": 3, "type": "EffectContainer", "fields": {}}]}]})");
    TempAssets::ForgetLoaded();
    auto animal = engine::ScriptableObject::CreateInstance<game::AnimalDefinition>();
    // The three texts are parallel lists: entry i of each describes one attachment, here Glow on
    // Head at scale 1 and Glow on Neck at scale 3. Points are split by a comma, prefabs and scales
    // by a space. Naming one prefab twice must give two separate copies.
    SetRecordField(*animal, "attachmentPrefabs", std::string("Effects/Glow Effects/Glow"));
    SetRecordField(*animal, "attachmentPoints", std::string("Head,Neck"));
    SetRecordField(*animal, "attachmentScales", std::string("1 3"));
    const std::optional<std::vector<engine::Component*>> attached = animal->CreateAttachments(*actor);
    ASSERT_TRUE(attached.has_value());
    ASSERT_EQ(attached->size(), 2u);
    EXPECT_EQ((*attached)[0]->get_transform()->get_parent(), head);
    EXPECT_EQ((*attached)[1]->get_transform()->get_parent(), head->get_parent());
    EXPECT_FLOAT_EQ((*attached)[1]->get_transform()->get_localScale().x, 3.0f);
    Step();  // the attached effects live on with the actor
    EXPECT_EQ(actor->GetComponentsInChildren<game::EffectContainer>().size(), 2u);
}

}  // namespace
