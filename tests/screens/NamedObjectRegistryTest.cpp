/*
 * Checks a static registry that maps a text key to a game object, filled and emptied by components
 * as they are enabled and disabled. Tests build disabled holders, switch them on and off or
 * destroy them, and look the key up after each change. One test goes through a prefab instead, to
 * show that the published object belongs to the instantiated copy. Entries are static and would
 * outlast a test, so the teardown clears them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "common/EngineFixture.h"
#include "common/TempAssets.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "screens/NamedObjectRegistry.h"

namespace {

using game::NamedObjectRegistry;

class NamedObjectRegistryTest : public EngineFixture {
protected:
    void TearDown() override {
        // The registry is static, so an entry left here would point at an object of a destroyed
        // engine when the next test looks it up.
        NamedObjectRegistry::Clear();
        EngineFixture::TearDown();
        assets.reset();  // after the engine, whose objects read the assets' folders
    }
    // A disabled registry component publishing `target` under `key`.
    static NamedObjectRegistry* Holder(const char* key, engine::GameObject* target) {
        auto* holder = engine::GameObject::Create(key)->AddComponent<NamedObjectRegistry>();
        // A component is enabled as soon as it is added, and enabling is what publishes. Switching
        // it off first lets the key and target be set before the test enables it.
        holder->set_enabled(false);
        holder->Key = key;
        holder->Target = target;
        return holder;
    }

    // Stays null except in the prefab test, the one that reads an asset from disk.
    std::unique_ptr<TempAssets> assets;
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
    // Deactivating the game object disables the components on it, so the entry goes without a call
    // to set_enabled.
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
    // Removal goes by key and does not ask whose target is stored. Here the entry belongs to b,
    // yet disabling a removes it, and b stays enabled without an entry until something enables it
    // again.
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
    // Enabling with a null target leaves the existing entry alone, so the model from the first
    // holder is still found; disabling the same holder then removes that entry by its key.
    empty->set_enabled(true);
    EXPECT_EQ(NamedObjectRegistry::Find("gun"), model);
    empty->set_enabled(false);
    EXPECT_EQ(NamedObjectRegistry::Find("gun"), nullptr);
    // nor does one without a key
    NamedObjectRegistry* unnamed = Holder("", model);
    unnamed->set_enabled(true);
    EXPECT_FALSE(NamedObjectRegistry::HasAny());
}

TEST_F(NamedObjectRegistryTest, APrefabPublishesItsTargetUnderItsKeyWhenMade) {
    assets = std::make_unique<TempAssets>();
    // The Target reference 10 is the id of the child object, so the prefab's registry component
    // points inside its own hierarchy. Instantiating has to redirect that reference to the copied
    // child.
    assets->Write("Resources/UI/TestModelShelf.prefab.json", R"({"objects": [{"id": 1, "name": "Shelf", "components": [
        {"id": 2, "type": "NamedObjectRegistry", "fields": {"Target": {"ref": 10}, "Key": "rifle_a"}}],
      "children": [{"id": 10, "name": "RifleModel", "components": []}]}]})");
    // Drops assets loaded earlier, so the load below reads the document just written.
    TempAssets::ForgetLoaded();
    auto* prefab = engine::Resources::Load<engine::GameObject>("UI/TestModelShelf");
    ASSERT_NE(prefab, nullptr);
    auto* shelf = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(prefab));
    ASSERT_NE(shelf, nullptr);
    engine::GameObject* found = NamedObjectRegistry::Find("rifle_a");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found, shelf->get_transform()->Find("RifleModel")->get_gameObject()) << "the copy's own child";
    engine::Object::DestroyImmediate(shelf);
    EXPECT_EQ(NamedObjectRegistry::Find("rifle_a"), nullptr);
}

}  // namespace
