/*
 * Checks that one debug option switches CallbackComponents on and off, and that an enabled
 * component runs its callbacks. The option and the list of instances are static and shared by the
 * tests, so the fixture resets both. A component reads the option when it awakes, and later
 * changes of the option reach it through the list.
 */
#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "core/CallbackComponent.h"
#include "debug/DebugOptionGroup.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

using game::CallbackComponent;

namespace {

class CallbackComponentTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GetEngine().set_guiEnabled(true);
        CallbackComponent::get_Option().SetValue(false, false);
    }
    void TearDown() override {
        CallbackComponent::get_Option().SetValue(false, false);
        EngineFixture::TearDown();
        // The list is reset last, after the engine's teardown, so whatever components do to it as
        // they go has already happened.
        CallbackComponent::ResetInstances();
    }
    static CallbackComponent& Make(const char* name, bool keepEnabled = false) {
        engine::GameObject* object = engine::GameObject::Create(name);
        // The object is inactive while the component is added, which holds back its awake until
        // SetActive(true). KeepEnabled is then already set when the component first reads the
        // switch.
        object->SetActive(false);
        auto* component = object->AddComponent<CallbackComponent>();
        component->set_KeepEnabled(keepEnabled);
        object->SetActive(true);
        return *component;
    }
};

// Uses no fixture, because the fixture's SetUp asks for the option itself. For the same reason the
// page is searched before get_Option is called.
TEST(CallbackComponentSwitch, IsOnTheDebugPagesBeforeAnyComponentOrCallerAsksForIt) {
    game::DebugOptionGroup& page = game::DebugOptionGroup::get_Default();
    const game::DebugOption* listed = nullptr;
    for (int i = 0; i < page.get_Count(); ++i)
        if (page.GetOption(i).get_Name() == CallbackComponent::kOptionName) listed = &page.GetOption(i);
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(listed, &CallbackComponent::get_Option());
    EXPECT_FALSE(CallbackComponent::get_Option().get_BoolValue());
}

TEST_F(CallbackComponentTest, TheEventCallsTheCallbacksWhileEnabled) {
    // The switch goes on before Make, since a component made with it off starts disabled.
    CallbackComponent::get_Option().SetValue(true, false);
    CallbackComponent& component = Make("Gun");
    int first = 0;
    int second = 0;
    component.add_Callback([&first] { ++first; });
    // Callbacks are removed by this id, as two lambdas cannot be compared.
    const auto id = component.add_Callback([&second] { ++second; });
    Step();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    component.remove_Callback(id);
    Step();
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 1);
}

TEST_F(CallbackComponentTest, ANewComponentWithTheSwitchOffStartsDisabled) {
    CallbackComponent& component = Make("Gun");
    int calls = 0;
    component.add_Callback([&calls] { ++calls; });
    Step();
    EXPECT_FALSE(component.get_enabled());
    EXPECT_EQ(calls, 0);
}

TEST_F(CallbackComponentTest, TheSwitchTurnsEveryComponentOnAndOffButThoseKeptEnabled) {
    CallbackComponent& plain = Make("Plain");
    CallbackComponent& kept = Make("Kept", true);
    CallbackComponent& doomed = Make("Doomed");
    // Three components were made and one is destroyed, so the list must hold two, and the switch
    // must not reach the destroyed one.
    engine::Object::DestroyImmediate(doomed.get_gameObject());
    // Kept-enabled still takes the switch at its own awake.
    EXPECT_FALSE(kept.get_enabled());

    CallbackComponent::get_Option().set_Value(true);
    EXPECT_TRUE(plain.get_enabled());
    EXPECT_FALSE(kept.get_enabled());
    EXPECT_EQ(CallbackComponent::get_Instances().size(), 2U);

    // Kept is turned on by hand because the switch passes it by in both directions: turning on did
    // not enable it, and turning off must not disable it.
    kept.set_enabled(true);
    CallbackComponent::get_Option().set_Value(false);
    EXPECT_FALSE(plain.get_enabled());
    EXPECT_TRUE(kept.get_enabled());
}

}  // namespace
