/*
 * Exercises a comma-separated string set, a weakly held singleton and the object helpers through
 * their public calls. The two string set tests need no engine and run as plain tests. The others
 * build game objects under the engine fixture, where Step lets deferred work such as destruction
 * take effect.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "common/MessageRecorder.h"
#include "engine/BoxCollider.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/SphereCollider.h"
#include "engine/Transform.h"
#include "vromi/IVromiActionHandler.h"
#include "vromi/VromiObjectUtil.h"
#include "vromi/VromiStringSet.h"
#include "vromi/VromiWeakSingleton.h"

namespace {

using engine::GameObject;
using game::VromiObjectUtil;
using game::VromiStringSet;

// Passes itself as the template argument, so get_Instance yields a ScreenComponent pointer without
// a cast.
class ScreenComponent : public game::VromiWeakSingleton<ScreenComponent> {};

// Has the component base and the interface as separate bases, so a lookup by interface has to
// cross from one to the other.
class Handler : public engine::MonoBehaviour, public game::IVromiActionHandler {
public:
    bool HandleAction(const std::string&, GameObject*, const std::any&) override { return true; }
};

class VromiUtilityTypesTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The log is static and outlives a test, so entries from an earlier test would still be
        // there.
        MessageRecorder::ClearLog();
    }
};

TEST(VromiStringSet, PartsAreKeptExactlyAsWritten) {
    VromiStringSet set;
    // Before the first Parse there are no values at all, and ToString reports that as no string
    // rather than as an empty one.
    EXPECT_FALSE(set.ToString().has_value());
    EXPECT_FALSE(set.Contains("a"));
    // Splits at each comma and neither trims nor drops a part: the doubled comma gives an empty
    // entry and the space before gamma stays. That is why ToString can rebuild the same text.
    set.Parse("alpha,Beta,, gamma");
    ASSERT_TRUE(set.values.has_value());
    EXPECT_EQ(*set.values, (std::vector<std::string>{"alpha", "Beta", "", " gamma"}));
    EXPECT_EQ(set.ToString(), std::optional<std::string>("alpha,Beta,, gamma"));
}

TEST(VromiStringSet, ContainsMatchesExactlyAndAlwaysHoldsTheEmptyValue) {
    struct Case {
        const char* value;
        bool expected;
    };
    // The parsed text has an empty part of its own, so only the check before Parse shows that the
    // empty value needs no entry.
    const Case cases[] = {{"alpha", true}, {"Alpha", false}, {"gamma", false}, {" gamma", true}, {"", true}};
    VromiStringSet set;
    EXPECT_TRUE(set.Contains(""));  // even without values
    set.Parse("alpha,Beta,, gamma");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(set.Contains(c.value), c.expected);
    }
}

TEST_F(VromiUtilityTypesTest, AWeakSingletonReadsNullOnceItsInstanceIsGone) {
    EXPECT_FALSE(ScreenComponent::get_Exists());
    auto* first = GameObject::Create("First")->AddComponent<ScreenComponent>();
    auto* second = GameObject::Create("Second")->AddComponent<ScreenComponent>();
    ScreenComponent::Register(first);
    EXPECT_EQ(ScreenComponent::get_Instance(), first);
    // A later registration replaces the earlier one, even though the first instance is still
    // alive.
    ScreenComponent::Register(second);
    EXPECT_EQ(ScreenComponent::get_Instance(), second);
    engine::Object::Destroy(second->get_gameObject());
    // Destruction waits for the step. The first component is still alive but does not move back
    // into the slot.
    Step();
    EXPECT_EQ(ScreenComponent::get_Instance(), nullptr);
    EXPECT_FALSE(ScreenComponent::get_Exists());
}

TEST_F(VromiUtilityTypesTest, SendMessageIfPlayingSendsTheMethodNameOfACall) {
    GameObject* target = GameObject::Create("Target");
    auto* recorder = target->AddComponent<MessageRecorder>();
    struct Case {
        const char* message;
        float argument;
        float expectedHit;
    };
    // The recorder keeps its last value from row to row. "Hit(9, "x")" is cut to Hit, and the 2
    // passed in wins over the 9 in the text. The last two rows reach no method, so the 2 stays.
    const Case cases[] = {
        {"Hit", 1.0f, 1.0f},
        {"Hit(9, \"x\")", 2.0f, 2.0f},
        {"", 3.0f, 2.0f},
        {"Missing", 4.0f, 2.0f},  // no receiver needed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        VromiObjectUtil::SendMessageIfPlaying(target, c.message, c.argument);
        EXPECT_FLOAT_EQ(recorder->lastHit, c.expectedHit);
    }
    VromiObjectUtil::SendMessageIfPlaying<int>(nullptr, "Ping", 0);  // no target: nothing
}

TEST_F(VromiUtilityTypesTest, GetOrAddComponentReplacesOnlyAConflictingComponent) {
    GameObject* object = GameObject::Create("Widget");
    auto* box = object->AddComponent<engine::BoxCollider>();
    // The box is a Collider too, but it already has the wanted type, so it is returned and not
    // replaced.
    EXPECT_EQ((VromiObjectUtil::GetOrAddComponent<engine::BoxCollider, engine::Collider>(object)), box);
    EXPECT_EQ(object->GetComponents<engine::Collider>().size(), 1u);

    auto* sphere = VromiObjectUtil::GetOrAddComponent<engine::SphereCollider, engine::Collider>(object);
    ASSERT_NE(sphere, nullptr);
    // No step runs in between: the old collider must be gone at once.
    EXPECT_FALSE(box->IsAlive());
    EXPECT_EQ(object->GetComponents<engine::Collider>(), (std::vector<engine::Collider*>{sphere}));
}

TEST_F(VromiUtilityTypesTest, GetComponentOfKindFindsInterfacesOnTheObjectOnly) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child");
    child->get_transform()->SetParent(parent->get_transform(), false);
    auto* below = child->AddComponent<Handler>();
    // The child already has a handler here, so null shows that the search does not go down.
    EXPECT_EQ(VromiObjectUtil::GetComponentOfKind<game::IVromiActionHandler>(parent), nullptr);
    auto* first = parent->AddComponent<Handler>();
    parent->AddComponent<Handler>();
    // With two handlers on the object, the one added first is returned.
    EXPECT_EQ(VromiObjectUtil::GetComponentOfKind<game::IVromiActionHandler>(parent), first);
    EXPECT_EQ(VromiObjectUtil::GetComponentOfKind<game::IVromiActionHandler>(child), below);
    EXPECT_EQ(VromiObjectUtil::GetComponentOfKind<game::IVromiActionHandler>(nullptr), nullptr);
}

}  // namespace
