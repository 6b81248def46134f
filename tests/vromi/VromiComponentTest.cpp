/*
 * Checks the lifecycle rules of a shared component base: the active hook, one-time initialization,
 * refresh, and the start and destroy messages. Two probe subclasses record which overrides run,
 * and the tests drive them through setters, direct calls or engine steps before comparing the
 * records. Active, enabled and initialized are separate states, so toggling enabled must leave the
 * other two as they were.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "engine/GameObject.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiCamera.h"
#include "vromi/VromiComponent.h"
#include "vromi/VromiSprite.h"

namespace {

class ProbeComponent : public game::VromiComponent {
public:
    std::vector<bool> activeSeen;
    int initializations = 0;
    int refreshes = 0;

protected:
    // Reads the flag back from the base, so the recorded value is right only if the base stores it
    // before it calls the hook.
    void OnActiveChanged() override { activeSeen.push_back(get_Active()); }
    void OnInitialize() override {
        ++initializations;
        EnsureInitialized();  // re-entry does not recurse
    }
    void OnRefresh() override { ++refreshes; }
};

// Overrides the engine messages that the family's components extend, calling
// the base version at the start or at the end as they do.
class LifecycleProbe : public game::VromiComponent {
public:
    // Points to a list owned by the test, which must outlive the component because destruction
    // still writes to it. Null turns recording off.
    std::vector<std::string>* seen = nullptr;

    void Start() override {
        VromiComponent::Start();
        if (seen != nullptr) seen->push_back("start");
    }
    void OnDestroy() override {
        if (seen != nullptr) seen->push_back("destroy");
        VromiComponent::OnDestroy();
    }
};

class VromiComponentTest : public EngineFixture {};

TEST_F(VromiComponentTest, TheActiveHookRunsOncePerChangeWithTheNewValueStored) {
    auto* probe = engine::GameObject::Create("Probe")->AddComponent<ProbeComponent>();
    EXPECT_TRUE(probe->get_Active());
    // The flag starts out true, so this call changes nothing and must not run the hook.
    probe->set_Active(true);
    EXPECT_TRUE(probe->activeSeen.empty());
    probe->set_Active(false);
    probe->set_Active(true);
    EXPECT_EQ(probe->activeSeen, (std::vector<bool>{false, true}));
}

TEST_F(VromiComponentTest, InitializationRunsOnceAndSurvivesReenabling) {
    auto* probe = engine::GameObject::Create("Probe")->AddComponent<ProbeComponent>();
    EXPECT_FALSE(probe->get_Initialized());
    probe->EnsureInitialized();
    probe->EnsureInitialized();
    probe->set_enabled(false);
    probe->set_enabled(true);
    probe->EnsureInitialized();
    EXPECT_EQ(probe->initializations, 1);
    EXPECT_TRUE(probe->get_Initialized());
    probe->Refresh();
    EXPECT_EQ(probe->refreshes, 1);
}

TEST_F(VromiComponentTest, TheActiveFlagIsIndependentOfTheEnabledFlag) {
    auto* probe = engine::GameObject::Create("Probe")->AddComponent<ProbeComponent>();
    probe->set_enabled(false);
    EXPECT_TRUE(probe->get_Active());
    probe->set_Active(false);
    EXPECT_FALSE(probe->get_enabled());
    probe->set_enabled(true);
    EXPECT_FALSE(probe->get_Active());
}

TEST_F(VromiComponentTest, TheEngineRunsTheOverriddenStartAndDestroyThroughTheBase) {
    std::vector<std::string> seen;
    engine::GameObject* object = engine::GameObject::Create("Probe");
    // Start waits for the next step, so setting the pointer after AddComponent is still early
    // enough to record it.
    object->AddComponent<LifecycleProbe>()->seen = &seen;
    EXPECT_TRUE(seen.empty());
    Step(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"start"}));
    engine::Object::DestroyImmediate(object);
    EXPECT_EQ(seen, (std::vector<std::string>{"start", "destroy"}));
}

TEST_F(VromiComponentTest, TheFamilyCarriesTheEditModeMarkAndPlainComponentsDoNot) {
    EXPECT_TRUE(engine::ExecutesInEditMode<game::VromiComponent>);
    // The probe declares no mark of its own; it has it only through its base class.
    EXPECT_TRUE(engine::ExecutesInEditMode<LifecycleProbe>);
    EXPECT_TRUE(engine::ExecutesInEditMode<game::VromiSprite>);
    EXPECT_TRUE(engine::ExecutesInEditMode<game::VromiButton>);
    EXPECT_TRUE(engine::ExecutesInEditMode<game::VromiCamera>);
    EXPECT_FALSE(engine::ExecutesInEditMode<engine::MonoBehaviour>);
}

}  // namespace
