/*
 * Runs RagdollBuilder on a small hand-made bone tree and on a copy of the shipped deer's bones,
 * then reads back the colliders, bodies and joints it left there. The builder sits on a holder
 * object outside the skeleton and reaches the bones through the transform passed to BuildRagdoll;
 * the JSON text names them. Other tests cover the holder's second job: spawning one model under
 * itself, handing it clips and playing the one its name yields. The deer test takes the prefab's
 * own bodies as the reference for what the description has to produce.
 */
#include <gtest/gtest.h>

#include <string>

#include "actors/RagdollBuilder.h"
#include "common/EngineFixture.h"
#include "common/ShippedGameFixture.h"
#include "engine/Resources.h"
#include "engine/TextAsset.h"
#include "common/LogCapture.h"
#include "common/TempAssets.h"
#include "engine/Animation.h"
#include "engine/BoxCollider.h"
#include "engine/CapsuleCollider.h"
#include "engine/CharacterJoint.h"
#include "engine/GameObject.h"
#include "engine/Rigidbody.h"
#include "engine/SphereCollider.h"
#include "engine/Transform.h"

namespace {

using engine::GameObject;
using game::RagdollBuilder;

// A root with the bones Hips > Spine > Head and Hips > Tail.
class RagdollBuilderTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        root = GameObject::Create("Hips");
        spine = Child("Spine", root);
        head = Child("Head", spine);
        tail = Child("Tail", root);
        builder = GameObject::Create("Holder")->AddComponent<RagdollBuilder>();
    }
    // Returns the new child, not the parent, so SetUp can hang the next level from the result. The
    // bone names matter: the descriptions below find their bones by them.
    static GameObject* Child(const char* name, GameObject* parent) {
        GameObject* child = GameObject::Create(name);
        child->get_transform()->SetParent(parent->get_transform(), false);
        return child;
    }

    // Plain pointers that the fixture never deletes.
    GameObject* root = nullptr;
    GameObject* spine = nullptr;
    GameObject* head = nullptr;
    GameObject* tail = nullptr;
    RagdollBuilder* builder = nullptr;
};

// Spliced into the Spine entry of the first test. The limits and forces all differ (-10, 20, 30,
// 5, 500, 600), so a value read into the wrong slot shows up in the checks. The connected bone is
// Head, whose own entry comes after Spine's, so the link must not depend on the order of the
// entries.
constexpr const char* kJoint = R"("joint": {"connectedBone": "Head", "axis": {"x": 1, "y": 0, "z": 0},
    "swingAxis": {"x": 0, "y": 0, "z": 1}, "lowTwist": -10, "highTwist": 20, "swing1": 30, "swing2": 5,
    "breakForce": 500, "breakTorque": 600})";

// Each bone carries a different case: Hips has a malformed centre, Spine has the full set of
// members, Head leaves its radius out, and Tail names an unknown collider type and an unknown
// bone.
TEST_F(RagdollBuilderTest, BonesGetTheirCollidersBodiesSettingsTagsAndJoints) {
    // These two colliders exist before the build, so the end of the test can tell whether the
    // builder changed, kept or ignored them.
    auto* kept = tail->AddComponent<engine::BoxCollider>();
    auto* sphere = head->AddComponent<engine::SphereCollider>();
    sphere->set_radius(0.7f);
    const std::string text = std::string(R"({"bones": {
      "Hips": {"collider": "box", "size": {"x": 1, "y": 2, "z": 3}, "center": 4, "mass": 30},
      "Spine": {"collider": "capsule", "center": {"x": 0, "y": 1, "z": 0}, "direction": 1.9, "radius": 0.2,
                "height": 1.5, "setting": {"value": 0.5}, "tag": "Ragdoll", )") + kJoint + R"(},
      "Head": {"collider": "sphere", "center": {"x": 0, "y": 0, "z": 0}},
      "Tail": {"collider": "rope", "joint": {"connectedBone": "Nowhere", "axis": {"x": 0, "y": 1, "z": 0},
               "swingAxis": 0, "lowTwist": 0, "highTwist": 0, "swing1": 0, "swing2": 0, "breakForce": 1,
               "breakTorque": 1}}}})";
    ASSERT_TRUE(builder->BuildRagdoll(root->get_transform(), text));

    const auto* box = root->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->get_size(), engine::Vector3(1, 2, 3));
    EXPECT_EQ(box->get_center(), engine::Vector3::zero);  // a number, not a vector
    // The collider comes out of the build switched off, although its body is already there.
    EXPECT_FALSE(box->get_enabled());
    EXPECT_FLOAT_EQ(root->GetComponent<engine::Rigidbody>()->get_mass(), 30.0f);

    const auto* capsule = spine->GetComponent<engine::CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    // The description says 1.9: the fraction is cut off, where rounding would give 2.
    EXPECT_EQ(capsule->get_direction(), 1);
    EXPECT_FLOAT_EQ(capsule->get_height(), 1.5f);
    // Spine gives no mass, so 10 is the value used when the member is absent; Hips, with 30
    // written out, shows the other path.
    EXPECT_FLOAT_EQ(spine->GetComponent<engine::Rigidbody>()->get_mass(), 10.0f);
    EXPECT_FLOAT_EQ(spine->GetComponent<game::RagdollBoneSetting>()->value, 0.5f);
    EXPECT_EQ(spine->get_tag(), "Ragdoll");
    const auto* joint = spine->GetComponent<engine::CharacterJoint>();
    ASSERT_NE(joint, nullptr);
    // Compares the body pointer itself, so the joint has to hold the very Rigidbody the build put
    // on Head.
    EXPECT_EQ(joint->get_connectedBody(), head->GetComponent<engine::Rigidbody>());
    EXPECT_FLOAT_EQ(joint->get_lowTwistLimit().limit, -10.0f);
    EXPECT_FLOAT_EQ(joint->get_swing2Limit().limit, 5.0f);
    EXPECT_FLOAT_EQ(joint->get_breakTorque(), 600.0f);

    EXPECT_FLOAT_EQ(sphere->get_radius(), 0.7f);  // no radius given: kept
    EXPECT_FALSE(sphere->get_enabled());
    EXPECT_TRUE(kept->get_enabled());  // an unknown collider type leaves the existing one alone
    // The unknown collider type costs Tail only its collider: the body and the joint are still
    // made. Its connected bone matches nothing, which leaves the joint without a connected body
    // instead of failing the build.
    EXPECT_NE(tail->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_EQ(tail->GetComponent<engine::CharacterJoint>()->get_connectedBody(), nullptr);
}

// Spine's capsule has no direction, which is an error, unlike the missing mass or sphere radius
// above. The build is not rolled back: Hips, handled earlier, keeps its body, while Spine gets
// none.
TEST_F(RagdollBuilderTest, AMissingMemberStopsTheBuildNamingBoneAndMember) {
    LogCapture log;
    const std::string text = R"({"bones": {
      "Hips": {"collider": "box", "size": {"x": 1, "y": 1, "z": 1}, "center": {"x": 0, "y": 0, "z": 0}},
      "Spine": {"collider": "capsule", "center": {"x": 0, "y": 0, "z": 0}, "radius": 0.2, "height": 1}}})";
    EXPECT_FALSE(builder->BuildRagdoll(root->get_transform(), text));
    EXPECT_NE(root->GetComponent<engine::Rigidbody>(), nullptr);  // done before it
    EXPECT_EQ(spine->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "bone 'Spine' lacks its member 'direction'"));
    // Text that does not parse, or a "bones" value that is not an object, still returns true. So
    // true does not prove that anything was built; false is what a bone lacking a required member
    // gives.
    EXPECT_TRUE(builder->BuildRagdoll(root->get_transform(), "not json"));
    EXPECT_TRUE(builder->BuildRagdoll(root->get_transform(), R"({"bones": 3})"));
}

TEST_F(RagdollBuilderTest, TheModelSpawnsOnceAndItsClipNameLosesMarkerAndPrefix) {
    builder->modelPrefab = GameObject::Create("ModelPrefab");
    builder->SpawnModel();
    GameObject* first = builder->get_Model();
    ASSERT_NE(first, nullptr);
    // The second call must leave the existing model in place, hence the pointer comparison and not
    // just a null check.
    builder->SpawnModel();
    EXPECT_EQ(builder->get_Model(), first);
    EXPECT_EQ(first->get_transform()->get_parent(), builder->get_transform());
    builder->DestroyModel();
    EXPECT_EQ(builder->get_Model(), nullptr);
    // Dropping the marker "@Loop" leaves "ab_Run", and dropping the prefix "ab_" leaves "Run". The
    // next name has no underscore, so only its marker goes; "Walk" has neither and passes through
    // unchanged.
    EXPECT_EQ(RagdollBuilder::PlayedName("ab_Run@Loop"), "Run");
    EXPECT_EQ(RagdollBuilder::PlayedName("ab@Loop"), "ab");
    EXPECT_EQ(RagdollBuilder::PlayedName("Walk"), "Walk");
}

TEST_F(RagdollBuilderTest, ANewAttachmentDestroysThePreviousOneAndTheSameOneIsKept) {
    GameObject* first = GameObject::Create("First");
    GameObject* second = GameObject::Create("Second");
    builder->set_Attachment(first);
    // Setting the same object again has to be a no-op: a setter that destroyed the previous
    // attachment without comparing would kill the object it is about to keep.
    builder->set_Attachment(first);
    EXPECT_TRUE(first->IsAlive());
    EXPECT_EQ(builder->get_Attachment(), first);
    builder->set_Attachment(second);
    EXPECT_FALSE(first->IsAlive());
    EXPECT_EQ(builder->get_Attachment(), second);
    second->get_transform()->SetParent(builder->get_transform(), false);
    // No model was spawned in this test, yet the call still destroys the attachment and clears the
    // getter. DestroyModel therefore ends the attachment's life too, and a caller must not go on
    // using it.
    builder->DestroyModel();
    EXPECT_FALSE(second->IsAlive());
    EXPECT_EQ(builder->get_Attachment(), nullptr);
}

// A holder set up by prefab data: its model gets the clips as states and plays
// the one the name gives once marker and prefix are gone.
TEST_F(RagdollBuilderTest, AHolderFromPrefabDataHandsItsModelTheClipsAndPlaysTheNamedOne) {
    // The assets are written before the first load. Resource paths leave out the "Resources/"
    // folder and the file endings, so "Holders/ab_Run" names ab_Run.anim.json.
    TempAssets assets;
    assets.Write("Resources/Holders/ab_Run.anim.json", R"({"length": 1, "curves": []})");
    assets.Write("Resources/Holders/Idle.anim.json", R"({"length": 2, "curves": []})");
    assets.Write("Resources/Holders/Model.prefab.json", R"({"objects": [{"id": 1, "name": "Model"}]})");
    assets.Write("Resources/Holders/Holder.prefab.json", R"({"objects": [{"id": 1, "name": "Holder", "components": [
        {"id": 2, "type": "RagdollBuilder", "fields": {"modelPrefab": {"asset": "Holders/Model"},
         "clips": [{"asset": "Holders/ab_Run"}, {"asset": "Holders/Idle"}], "animationName": "ab_Run@Loop"}}]}]})");
    const auto* prefab = engine::Resources::Load<GameObject>("Holders/Holder");
    ASSERT_NE(prefab, nullptr);
    auto* holder = engine::Object::Instantiate(prefab)->GetComponent<RagdollBuilder>();
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->clips.size(), 2u);
    Step();  // started: the model is spawned
    ASSERT_NE(holder->get_Model(), nullptr);
    const auto* animation = holder->get_Model()->GetComponent<engine::Animation>();
    ASSERT_NE(animation, nullptr);
    // Both clips arrive on the model, under their full names: the state is "ab_Run", and only the
    // name to play is shortened.
    EXPECT_EQ(animation->GetClipCount(), 2);
    EXPECT_NE(animation->GetState("Idle"), nullptr);
    EXPECT_FALSE(animation->IsPlaying("Idle"));
    // "ab_Run@Loop" plays "Run", which the model does not hold: nothing plays.
    EXPECT_FALSE(animation->get_isPlaying());
    // The model is destroyed and spawned again because the new name takes effect at a spawn.
    // "ab_Idle@Loop" shortens to "Idle", which the model does hold, so this time a clip plays.
    holder->animationName = "ab_Idle@Loop";
    holder->DestroyModel();
    holder->SpawnModel();
    EXPECT_TRUE(holder->get_Model()->GetComponent<engine::Animation>()->IsPlaying("Idle"));
    holder->DestroyModel();
}

// The shipped deer and its ragdoll description.
class ShippedRagdollTest : public ShippedGameFixture {
protected:
    // A bare copy of the bone tree: names only.
    static GameObject* BareCopy(const engine::Transform& bone) {
        // Works depth first: a child's subtree is complete before it is hung under this copy, so
        // depth and sibling order match the source. Since no components are carried over, a body
        // found on the copy later can only come from the build.
        GameObject* copy = GameObject::Create(bone.get_gameObject()->get_name());
        for (int i = 0; i < bone.get_childCount(); ++i)
            BareCopy(*bone.GetChild(i))->get_transform()->SetParent(copy->get_transform(), false);
        return copy;
    }
};

TEST_F(ShippedRagdollTest, TheDeersDescriptionGivesEveryBodyOfItsPrefabAndJoinsTheSameBones) {
    LogCapture log;
    const auto* prefab = engine::Resources::Load<GameObject>("Actors/Deer");
    const auto* description = engine::Resources::Load<engine::TextAsset>("Actors/DeerRagdoll");
    ASSERT_NE(prefab, nullptr);
    ASSERT_NE(description, nullptr);
    GameObject* skeleton = BareCopy(*prefab->get_transform());
    auto* builder = GameObject::Create("Holder")->AddComponent<RagdollBuilder>();
    ASSERT_TRUE(builder->BuildRagdoll(skeleton->get_transform(), description->get_text())) << log.Dump();
    int bodies = 0;
    for (const engine::Transform* bone : prefab->GetComponentsInChildren<engine::Transform>(true)) {
        const std::string name = bone->get_gameObject()->get_name();
        SCOPED_TRACE(name);
        const engine::Transform* built = nullptr;
        // Bones are paired by name. The search does not stop at a hit, so if two bones shared a
        // name, the last one would be compared.
        for (const engine::Transform* candidate : skeleton->GetComponentsInChildren<engine::Transform>(true))
            if (candidate->get_gameObject()->get_name() == name) built = candidate;
        ASSERT_NE(built, nullptr);
        const auto* shipped = bone->GetComponent<engine::Rigidbody>();
        const auto* body = built->GetComponent<engine::Rigidbody>();
        // Compares presence both ways: a body the description forgot fails, and so does one the
        // prefab does not have. Bones with no body on either side are then skipped.
        ASSERT_EQ(body != nullptr, shipped != nullptr);
        if (shipped == nullptr) continue;
        ++bodies;
        EXPECT_FLOAT_EQ(body->get_mass(), shipped->get_mass());
        EXPECT_NE(built->GetComponent<engine::Collider>(), nullptr);
        const auto* shippedJoint = bone->GetComponent<engine::CharacterJoint>();
        const auto* joint = built->GetComponent<engine::CharacterJoint>();
        ASSERT_EQ(joint != nullptr, shippedJoint != nullptr);
        if (joint == nullptr) continue;
        ASSERT_NE(joint->get_connectedBody(), nullptr);
        // The two joints point into different trees, so their connected bodies can only be
        // compared by bone name.
        EXPECT_EQ(joint->get_connectedBody()->get_gameObject()->get_name(),
                  shippedJoint->get_connectedBody()->get_gameObject()->get_name());
        EXPECT_GT(joint->get_breakForce(), 0.0f);
    }
    // Guards the loop against passing on nothing: if the prefab had no bodies, each comparison
    // above would hold trivially.
    EXPECT_EQ(bodies, 4);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

}  // namespace
