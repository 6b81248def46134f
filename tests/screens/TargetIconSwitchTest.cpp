/*
 * Checks the two-state switch inside a target icon's model and when the icon flips it. The switch
 * trades its first object for its second, and only if it has a second. The icon finds the switch
 * when its model arrives and picks the state from the bound actor, which must be a spotted mission
 * target in state 4.
 */
#include <gtest/gtest.h>

#include "actors/ActorDatabaseFixture.h"
#include "actors/AnimalActor.h"
#include "actors/TargetIconSwitch.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "screens/TargetIconRow.h"

namespace {

using game::AnimalActor;
using game::TargetIconSwitch;

// A two-state switch with both objects below it; the first one shows.
TargetIconSwitch* MakeSwitch(engine::GameObject* holder, bool withSecond) {
    // With withSecond false the second object stays null, which is the case the switch has to get
    // through unchanged.
    auto* toggle = holder->AddComponent<TargetIconSwitch>();
    toggle->firstObject = engine::GameObject::Create("First");
    toggle->firstObject->get_transform()->SetParent(holder->get_transform(), false);
    if (withSecond) {
        toggle->secondObject = engine::GameObject::Create("Second");
        toggle->secondObject->get_transform()->SetParent(holder->get_transform(), false);
        toggle->secondObject->SetActive(false);
    }
    return toggle;
}

bool ShowsSecond(const TargetIconSwitch* toggle) {
    // Both halves are tested, so a switch showing both objects or neither does not count. The null
    // check has to stand before the last term, which uses the pointer.
    return !toggle->firstObject->get_activeSelf() && toggle->secondObject.get() != nullptr &&
           toggle->secondObject->get_activeSelf();
}

// A running mission that asks for k0 animals.
class TargetIconSwitchTest : public ActorDatabaseFixture {
protected:
    void SetUp() override {
        ActorDatabaseFixture::SetUp();
        LoadMissions({{{"id", "three"}, {"targetId", "k0"}, {"targetCount", "3"}}});
        (void)StartMission("three");
    }
};

TEST_F(TargetIconSwitchTest, TheSecondStateNeedsASecondObject) {
    TargetIconSwitch* full = MakeSwitch(engine::GameObject::Create("Full"), true);
    full->ShowSecondState();
    EXPECT_TRUE(ShowsSecond(full));
    TargetIconSwitch* half = MakeSwitch(engine::GameObject::Create("Half"), false);
    half->ShowSecondState();
    EXPECT_TRUE(half->firstObject->get_activeSelf()) << "without a second object nothing changes";
}

TEST_F(TargetIconSwitchTest, ASpottedTargetInStateFourSwitchesItsLoadedIcon) {
    struct Case {
        const char* name;
        bool excluded;
        bool spotted;
        int state;
        bool switched;
    };
    // The first case meets every condition, and each of the others breaks exactly one of them:
    // spotted, state 4 or being part of the mission.
    for (const Case& c : {Case{"spotted target in state 4", false, true, 4, true},
                          Case{"unspotted target", false, false, 4, false},
                          Case{"spotted target in state 3", false, true, 3, false},
                          Case{"spotted, kept out of the mission", true, true, 4, false}}) {
        SCOPED_TRACE(c.name);
        engine::GameObject* body = engine::GameObject::Create("k0");
        body->AddComponent<engine::Animator>();
        AnimalActor* actor = Build("k0", "", c.excluded, body);
        Step();
        if (c.spotted) actor->MarkSpotted(true);
        actor->ChangeState(c.state);
        // Spotting and target status could affect the state, so the set-up is confirmed before the
        // icon is judged by it.
        ASSERT_EQ(actor->get_CurrentStateId(), c.state);
        ASSERT_EQ(actor->get_IsMissionTarget(), !c.excluded);

        auto* icon = engine::GameObject::Create("Icon")->AddComponent<game::TargetIcon>();
        icon->iconAnchor = engine::GameObject::Create("Anchor")->get_transform();
        // The actor is bound before the model is delivered, because the icon reads the actor's
        // condition when the model comes in.
        icon->Bind(actor);
        engine::GameObject* model = engine::GameObject::Create("Model");
        engine::GameObject* holder = engine::GameObject::Create("Holder");
        // The switch sits one level below the model, so looking at the model's own components
        // would not find it.
        holder->get_transform()->SetParent(model->get_transform(), false);
        TargetIconSwitch* toggle = MakeSwitch(holder, true);
        // Called directly in place of a finished load, so no asset is needed.
        icon->OnIconLoaded(model);
        EXPECT_EQ(icon->get_IconSwitch(), toggle) << "the switch is found under the anchor";
        EXPECT_EQ(ShowsSecond(toggle), c.switched);
    }
}

}  // namespace
