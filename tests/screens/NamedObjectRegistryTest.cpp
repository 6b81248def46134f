#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "engine/GameObject.h"
#include "screens/NamedObjectRegistry.h"

namespace {

using game::NamedObjectRegistry;

class NamedObjectRegistryTest : public EngineFixture {
protected:
    void TearDown() override {
        NamedObjectRegistry::Clear();
        EngineFixture::TearDown();
    }
    // A disabled registry component publishing `target` under `key`.
    static NamedObjectRegistry* Holder(const char* key, engine::GameObject* target) {
        auto* holder = engine::GameObject::Create(key)->AddComponent<NamedObjectRegistry>();
        holder->set_enabled(false);
        holder->Key = key;
        holder->Target = target;
        return holder;
    }
};

TEST_F(NamedObjectRegistryTest, AnEnabledHolderPublishesItsTargetUntilDisabled) {
    EXPECT_FALSE(NamedObjectRegistry::HasAny());
    engine::GameObject* model = engine::GameObject::Create("Model");
    NamedObjectRegistry* holder = Holder("rifle_a", model);
    EXPECT_FALSE(NamedObjectRegistry::HasAny()) << "nothing while disabled";
    holder->set_enabled(true);
    EXPECT_TRUE(NamedObjectRegistry::HasAny());
    EXPECT_EQ(NamedObjectRegistry::Find("rifle_a"), model);
    EXPECT_EQ(NamedObjectRegistry::Find("rifle_b"), nullptr);
    EXPECT_EQ(NamedObjectRegistry::Find(""), nullptr);
    holder->get_gameObject()->SetActive(false);
    EXPECT_EQ(NamedObjectRegistry::Find("rifle_a"), nullptr);
    EXPECT_FALSE(NamedObjectRegistry::HasAny());
}

TEST_F(NamedObjectRegistryTest, TheLaterEnableWinsAndDisablingEitherRemovesTheKey) {
    engine::GameObject* first = engine::GameObject::Create("First");
    engine::GameObject* second = engine::GameObject::Create("Second");
    NamedObjectRegistry* a = Holder("shared", first);
    NamedObjectRegistry* b = Holder("shared", second);
    a->set_enabled(true);
    b->set_enabled(true);
    EXPECT_EQ(NamedObjectRegistry::Find("shared"), second);
    a->set_enabled(false);
    EXPECT_EQ(NamedObjectRegistry::Find("shared"), nullptr) << "the other holder's entry goes too";
    a->set_enabled(true);
    EXPECT_EQ(NamedObjectRegistry::Find("shared"), first);
    engine::Object::DestroyImmediate(a->get_gameObject());
    EXPECT_EQ(NamedObjectRegistry::Find("shared"), nullptr) << "a destroyed holder unregisters";
}

TEST_F(NamedObjectRegistryTest, AHolderWithoutTargetRegistersNothingButStillRemovesItsKey) {
    engine::GameObject* model = engine::GameObject::Create("Model");
    Holder("gun", model)->set_enabled(true);
    NamedObjectRegistry* empty = Holder("gun", nullptr);
    empty->set_enabled(true);
    EXPECT_EQ(NamedObjectRegistry::Find("gun"), model);
    empty->set_enabled(false);
    EXPECT_EQ(NamedObjectRegistry::Find("gun"), nullptr);
    // nor does one without a key
    NamedObjectRegistry* unnamed = Holder("", model);
    unnamed->set_enabled(true);
    EXPECT_FALSE(NamedObjectRegistry::HasAny());
}

}  // namespace
