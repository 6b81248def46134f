/*
 * Checks a registry of engine objects that is looked up by name together with a key type and holds
 * its entries in static state shared by the whole process. The tests own their textures through
 * unique_ptr and hand over raw pointers, so an object can be replaced, renamed over or destroyed
 * while an entry for it exists. The fixture resets the registry on both sides of each test, which
 * keeps the entries of one test out of the next.
 */
#include "services/ObjectRegistry.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/Material.h"
#include "engine/Texture2D.h"

namespace {

using game::ObjectRegistry;

class ObjectRegistryTest : public ::testing::Test {
protected:
    void SetUp() override { ObjectRegistry::Reset(); }
    void TearDown() override { ObjectRegistry::Reset(); }

    // Two calls with the same name give two distinct objects, which lets a test tell a match by
    // name from a match by pointer.
    static std::unique_ptr<engine::Texture2D> Texture(const std::string& name) {
        auto texture = std::make_unique<engine::Texture2D>(2, 2);
        texture->set_name(name);
        return texture;
    }
};

TEST_F(ObjectRegistryTest, TheNewestObjectOfANameReplacesTheEarlierOne) {
    auto first = Texture("bark");
    auto second = Texture("bark");
    ObjectRegistry::Register<engine::Texture2D>(first.get());
    ObjectRegistry::Register<engine::Texture2D>(second.get());
    EXPECT_EQ(ObjectRegistry::Find<engine::Texture2D>("bark"), second.get());
    // The entry holds `second` by now, yet removing `first` succeeds and takes that entry away, so
    // the later call with `second` finds nothing and returns false.
    EXPECT_TRUE(ObjectRegistry::Unregister<engine::Texture2D>(first.get()));  // by name
    EXPECT_EQ(ObjectRegistry::Find<engine::Texture2D>("bark"), nullptr);
    EXPECT_FALSE(ObjectRegistry::Unregister<engine::Texture2D>(second.get()));
}

TEST_F(ObjectRegistryTest, AnObjectFindsTheEntryOfItsNameWhenThatIsOfTheKeyType) {
    auto registered = Texture("moss");
    auto twin = Texture("moss");
    auto stranger = Texture("fern");
    ObjectRegistry::Register<engine::Texture2D>(registered.get());
    // The texture also goes under the Material key, although it is no Material, so that the typed
    // lookup below meets an entry it has to refuse.
    ObjectRegistry::Register(registered.get(), typeid(engine::Material));
    // `twin` was never registered; it only lends its name, and the answer is the other object.
    EXPECT_EQ(ObjectRegistry::Find<engine::Texture2D>(twin.get()), registered.get());
    EXPECT_EQ(ObjectRegistry::Find<engine::Texture2D>(stranger.get()), nullptr);
    // The entry under the key is not a T.
    EXPECT_EQ(ObjectRegistry::Find<engine::Material>(twin.get()), nullptr);
    // The typed null selects the lookup by object, not the one by name.
    EXPECT_EQ(ObjectRegistry::Find<engine::Texture2D>(static_cast<const engine::Object*>(nullptr)), nullptr);
}

TEST_F(ObjectRegistryTest, KeyTypesKeepIndependentEntries) {
    auto texture = Texture("shared");
    ObjectRegistry::Register(texture.get(), typeid(engine::Texture2D));
    EXPECT_EQ(ObjectRegistry::Find("shared", typeid(engine::Texture2D)), texture.get());
    // Key types match exactly: an entry made under Texture2D does not answer for Texture.
    EXPECT_EQ(ObjectRegistry::Find("shared", typeid(engine::Texture)), nullptr);
    ObjectRegistry::Register(texture.get(), typeid(engine::Texture));
    EXPECT_TRUE(ObjectRegistry::Unregister(texture.get(), typeid(engine::Texture)));
    EXPECT_TRUE(ObjectRegistry::Contains<engine::Texture2D>(texture.get()));
}

TEST_F(ObjectRegistryTest, ADestroyedObjectIsNotFoundAndItsNameAppendsAgain) {
    auto dead = Texture("a");
    auto b = Texture("b");
    ObjectRegistry::Register<engine::Texture2D>(dead.get());
    ObjectRegistry::Register<engine::Texture2D>(b.get());
    // Nothing unregisters the texture first, so the lookup has to return null for an entry whose
    // object is gone.
    dead.reset();
    EXPECT_EQ(ObjectRegistry::Find<engine::Texture2D>("a"), nullptr);
    auto again = Texture("a");
    ObjectRegistry::Register<engine::Texture2D>(again.get());
    EXPECT_EQ(ObjectRegistry::Find<engine::Texture2D>("a"), again.get());
    // `b` was added between the two objects named "a", so this shows that reusing the dead name
    // left its neighbour intact.
    EXPECT_EQ(ObjectRegistry::Find<engine::Texture2D>("b"), b.get());
}

TEST_F(ObjectRegistryTest, NamelessObjectsAndNullAreNeverRegistered) {
    auto nameless = Texture("");
    ObjectRegistry::Register<engine::Texture2D>(nameless.get());
    ObjectRegistry::Register<engine::Texture2D>(nullptr);
    EXPECT_EQ(ObjectRegistry::Find<engine::Texture2D>(""), nullptr);
    EXPECT_FALSE(ObjectRegistry::Contains<engine::Texture2D>(nameless.get()));
    EXPECT_FALSE(ObjectRegistry::Unregister<engine::Texture2D>(nullptr));
}

TEST_F(ObjectRegistryTest, WhileDisabledNothingIsFoundOrRemoved) {
    auto texture = Texture("t");
    ObjectRegistry::Register<engine::Texture2D>(texture.get());
    // Disabling hides entries without dropping them. The refused Unregister leaves "t" in place to
    // be found again later, while "u", registered in between, is ignored for good.
    ObjectRegistry::set_Enabled(false);
    EXPECT_EQ(ObjectRegistry::Find<engine::Texture2D>("t"), nullptr);
    EXPECT_FALSE(ObjectRegistry::Unregister<engine::Texture2D>(texture.get()));
    auto other = Texture("u");
    ObjectRegistry::Register<engine::Texture2D>(other.get());
    ObjectRegistry::set_Enabled(true);
    EXPECT_EQ(ObjectRegistry::Find<engine::Texture2D>("t"), texture.get());
    EXPECT_EQ(ObjectRegistry::Find<engine::Texture2D>("u"), nullptr);
}

}  // namespace
