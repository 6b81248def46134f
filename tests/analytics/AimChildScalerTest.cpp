/*
 * Checks a component that enlarges an actor's aim child while a flag on the shooter rig is on.
 * Rig, actor and scaler sit in one scene, and the tests set values on the rig, step a frame and
 * read the child's local scale. The scale follows the rig while the flag is on and is put back
 * when it goes off, unless the rig has an added component.
 */
#include <gtest/gtest.h>

#include "actors/AnimalActor.h"
#include "analytics/AimChildScaler.h"
#include "common/EngineFixture.h"
#include "common/MathAssertions.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "weapons/ShooterRig.h"

namespace {

using engine::Vector3;
using testing_math::Near;

// An actor with an aim child and the scaler, and a shooter rig.
class AimChildScalerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The actor list is static and outlives a scene, so it is emptied before the test and
        // again after the teardown.
        game::AnimalActor::ResetInstances();
        engine::GameObject* rigObject = engine::GameObject::Create("Rig");
        rigObject->AddComponent<engine::Camera>();
        rig = rigObject->AddComponent<game::ShooterRig>();
        engine::GameObject* object = engine::GameObject::Create("Deer");
        actor = object->AddComponent<game::AnimalActor>();
        aimChild = engine::GameObject::Create("AimPoint")->get_transform();
        aimChild->SetParent(object->get_transform(), false);
        actor->set_AimChild(aimChild);
        scaler = object->AddComponent<game::AimChildScaler>();
        Step(1);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        game::AnimalActor::ResetInstances();
    }

    game::ShooterRig* rig = nullptr;
    game::AnimalActor* actor = nullptr;
    engine::Transform* aimChild = nullptr;
    game::AimChildScaler* scaler = nullptr;
};

TEST_F(AimChildScalerTest, TheFlagEnlargesTheAimChildAndItsEndRestoresTheScaleOnce) {
    rig->set_Flag(true);
    rig->set_FlagValue(1.0f);
    Step(1);
    // The value adds up to 0.7 to a scale of 1: a value of 1 gives 1.7, and 0.5 gives 1 + 0.7 *
    // 0.5 = 1.35.
    EXPECT_TRUE(Near(aimChild->get_localScale(), {1.7f, 1.7f, 1.7f}));
    rig->set_FlagValue(0.5f);  // followed every frame while the flag is on
    Step(1);
    EXPECT_TRUE(Near(aimChild->get_localScale(), {1.35f, 1.35f, 1.35f}));

    rig->set_Flag(false);
    Step(1);
    EXPECT_TRUE(Near(aimChild->get_localScale(), {1, 1, 1}));
    // Written once: a scale set by someone else afterwards stays.
    aimChild->set_localScale({2, 2, 2});
    Step(2);
    EXPECT_TRUE(Near(aimChild->get_localScale(), {2, 2, 2}));
}

TEST_F(AimChildScalerTest, TheRigsAddedComponentKeepsTheEnlargedScale) {
    rig->set_Flag(true);
    rig->set_FlagValue(1.0f);
    Step(1);
    // Set while the child is still enlarged and before the flag goes off, since it has to be in
    // place in the frame that would restore the scale.
    rig->set_AddedComponent(rig->get_gameObject()->AddComponent<engine::Camera>());
    rig->set_Flag(false);
    Step(2);
    EXPECT_TRUE(Near(aimChild->get_localScale(), {1.7f, 1.7f, 1.7f}));
    EXPECT_FLOAT_EQ(scaler->get_CurrentScale(), 1.7f);
}

TEST_F(AimChildScalerTest, NothingChangesWithoutTheRigOrTheAimChild) {
    rig->set_Flag(true);
    rig->set_FlagValue(1.0f);
    // The flag is on in both halves, so only the missing part can explain the unchanged scale:
    // first the actor has no aim child, then it has one again but the rig is gone.
    actor->set_AimChild(nullptr);
    Step(1);
    EXPECT_TRUE(Near(aimChild->get_localScale(), {1, 1, 1}));
    actor->set_AimChild(aimChild);
    engine::Object::DestroyImmediate(rig->get_gameObject());
    Step(1);
    EXPECT_TRUE(Near(aimChild->get_localScale(), {1, 1, 1}));
}

}  // namespace
