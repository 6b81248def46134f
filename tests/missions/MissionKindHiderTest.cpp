/*
 * Checks the component that switches its object off for listed mission kinds and on again when the
 * mission ends. Hiders enter a static list that HideAllForKind and RestoreAll walk. Each remembers
 * whether it did the hiding, so that a restore leaves alone what others switched.
 */
#include "missions/MissionKindHider.h"

#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "engine/GameObject.h"

namespace {

using game::MissionKindHider;

class MissionKindHiderTest : public EngineFixture {
protected:
    void TearDown() override {
        // The scene goes first, and the static list is emptied after it, so that no hider reaches
        // the next test.
        EngineFixture::TearDown();
        MissionKindHider::ResetInstances();
    }
    static engine::GameObject* MakeHidden(std::vector<std::int32_t> kinds) {
        engine::GameObject* object = engine::GameObject::Create("Hideable");
        object->AddComponent<MissionKindHider>()->set_MissionKinds(std::move(kinds));
        return object;
    }
};

TEST_F(MissionKindHiderTest, HiddenForItsKindsAndShownAgainAtTheEnd) {
    engine::GameObject* listed = MakeHidden({7, 12});
    engine::GameObject* other = MakeHidden({3});
    engine::GameObject* empty = MakeHidden({});
    // Kind 12 is the second entry of the first list, so the whole list is searched. An empty list
    // matches no kind.
    MissionKindHider::HideAllForKind(12);
    Step();
    EXPECT_FALSE(listed->get_activeSelf());
    EXPECT_TRUE(other->get_activeSelf());
    EXPECT_TRUE(empty->get_activeSelf());
    // Still listed while its object is off, so the end of the mission reaches it.
    Step(3);
    MissionKindHider::RestoreAll();
    EXPECT_TRUE(listed->get_activeSelf());
    EXPECT_FALSE(listed->GetComponent<MissionKindHider>()->get_HiddenByMe());
}

TEST_F(MissionKindHiderTest, ObjectsSwitchedByOthersKeepTheirState) {
    engine::GameObject* alreadyOff = MakeHidden({2});
    alreadyOff->SetActive(false);
    engine::GameObject* reactivated = MakeHidden({2});
    MissionKindHider::HideAllForKind(2);
    // The object was off before, so its hider does not claim it, and the restore below leaves it
    // off.
    EXPECT_FALSE(alreadyOff->GetComponent<MissionKindHider>()->get_HiddenByMe());
    reactivated->SetActive(true);  // someone else during the mission
    MissionKindHider::RestoreAll();
    EXPECT_FALSE(alreadyOff->get_activeSelf());
    EXPECT_TRUE(reactivated->get_activeSelf());
    // The restore drops the claim even though the object was already on.
    EXPECT_FALSE(reactivated->GetComponent<MissionKindHider>()->get_HiddenByMe());
    // Forgotten: a later restore after someone switches it off leaves it off.
    reactivated->SetActive(false);
    MissionKindHider::RestoreAll();
    EXPECT_FALSE(reactivated->get_activeSelf());
}

TEST_F(MissionKindHiderTest, ADestroyedHiderLeavesTheList) {
    engine::GameObject* object = MakeHidden({1});
    EXPECT_EQ(MissionKindHider::get_Instances().size(), 1u);
    engine::Object::Destroy(object);
    // The hider leaves the list when its object is really destroyed, which takes this step.
    Step();
    EXPECT_TRUE(MissionKindHider::get_Instances().empty());
    MissionKindHider::HideAllForKind(1);  // nothing left to act on
}

}  // namespace
