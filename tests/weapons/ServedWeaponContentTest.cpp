#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/AppRoot.h"
#include "common/LogCapture.h"
#include "common/ShippedGameFixture.h"
#include "content/ContentEntry.h"
#include "content/ContentKind.h"
#include "content/ContentLoader.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "storage/FileLocations.h"
#include "weapons/RangedWeapon.h"
#include "weapons/WeaponBuilder.h"
#include "weapons/WeaponContentTracker.h"

namespace {

namespace fs = std::filesystem;

const engine::TypeInfo* GameObjectType() { return &engine::TypeRegistry::Get<engine::GameObject>(); }

// Every object of the hierarchy with its components' types, depth first.
void Describe(const engine::Transform* transform, std::vector<std::string>& out) {
    const engine::GameObject* object = transform->get_gameObject();
    std::string line = object->get_name() + ":";
    for (const engine::Component* component : object->GetComponents<engine::Component>())
        line += " " + component->GetTypeName();
    out.push_back(line);
    for (int i = 0; i < transform->get_childCount(); ++i) Describe(transform->GetChild(i), out);
}

std::vector<std::string> Described(const engine::GameObject* object) {
    std::vector<std::string> out;
    if (object != nullptr) Describe(object->get_transform(), out);
    return out;
}

class ServedWeaponContent : public ShippedGameFixture {
protected:
    // The tracker lives for the process: each test starts from a fresh one and leaves none behind.
    void SetUp() override {
        ShippedGameFixture::SetUp();
        game::WeaponContentTracker::ClearInstance();
    }
    void TearDown() override {
        ShippedGameFixture::TearDown();
        game::WeaponContentTracker::ClearInstance();
    }
    // Boots the shipped game to its menu; the content is the served catalogue's.
    void BootToMenu() {
        engine::SceneManager::LoadLevel(0);
        root = game::AppRoot::get_Instance();
        ASSERT_NE(root, nullptr);
        ASSERT_TRUE(StepUntil([&] { return root->get_Mode() == game::AppRoot::kModeMenu; })) << log.Dump();
        ASSERT_EQ(game::ContentLoader::get_LoadingMode(), game::ContentLoader::kAssetBundles);
    }
    // Builds the gun alone with the root's builder; null when it did not build within two seconds.
    game::RangedWeapon* Build(const char* weapon) {
        std::vector<game::RangedWeapon*> built;
        game::WeaponBuilder* builder = root->get_WeaponBuilder();
        builder->StartCoroutine(builder->LoadWeapons(
            {{weapon, {}}}, [&](const std::vector<game::RangedWeapon*>& weapons) { built = weapons; }));
        (void)StepUntil([&] { return !built.empty(); }, 120);
        return built.size() == 1 ? built[0] : nullptr;
    }
    LogCapture log;
    game::AppRoot* root = nullptr;
};

}  // namespace

// The guns' model prefabs are served in a bundle of their own that the boot fetches with the
// required content, so the guns count as ready from the menu on: the first gun built has the
// content tracker load it and note it loaded; every shipped gun is a copy of its prefab from that
// bundle, which is the built-in prefab as shipped. The shooter's respawn releases it, and the
// next build loads it from the cache again.
TEST_F(ServedWeaponContent, TheBootedShippedGameBuildsItsGunsFromTheServedWeaponsBundle) {
    BootToMenu();
    if (HasFatalFailure()) return;
    const auto entry = game::ContentLoader::FindEntry("Weapons/Rifle");
    ASSERT_NE(entry, nullptr) << "the catalogue lists the guns' bundle";
    EXPECT_EQ(entry->get_Kind(), game::ContentKind::Bundle);
    EXPECT_EQ(entry->get_Name(), "weapons");
    EXPECT_TRUE(entry->get_Required());
    EXPECT_TRUE(entry->get_IsAvailable()) << "the boot fetches the guns";
    EXPECT_FALSE(entry->get_IsLoaded()) << "nothing loads them before a gun is built";
    game::WeaponContentTracker& tracker = game::WeaponContentTracker::get_Instance();
    EXPECT_TRUE(tracker.IsWeaponContentReady("rifle_hunter"));
    EXPECT_TRUE(tracker.get_Loaded().empty());

    struct Case {
        const char* weapon;
        const char* prefab;
        const char* name;
    };
    std::vector<engine::GameObject*> guns;
    const Case cases[] = {
        {"rifle_hunter", "Weapons/Rifle", "Hunter"},
        {"bow_recurve", "Weapons/Bow", "Recurve"},
        {"pistol_ranger", "Weapons/Pistol", "Ranger"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weapon);
        EXPECT_EQ(game::ContentLoader::FindEntry(c.prefab), entry) << "one bundle holds every gun's model";
        game::RangedWeapon* gun = Build(c.weapon);
        ASSERT_NE(gun, nullptr) << log.Dump();
        EXPECT_EQ(gun->get_gameObject()->get_name(), c.name);

        // Fetched into the content cache, and loaded by the tracker.
        EXPECT_EQ(fs::path(entry->get_LocalPath()).lexically_relative(game::FileLocations::get_CachePath()).begin()->string(),
                  "Bundle")
            << entry->get_LocalPath();
        ASSERT_TRUE(entry->get_IsLoaded());
        EXPECT_EQ(tracker.get_Loaded(), std::vector<std::string>{entry->get_AssetName()});

        // The prefab copied is the bundle's, and it is the built-in one as shipped.
        const auto* served = dynamic_cast<engine::GameObject*>(game::ContentLoader::Load(c.prefab, GameObjectType(), 1));
        const auto* builtIn = dynamic_cast<engine::GameObject*>(engine::Resources::Load(c.prefab));
        ASSERT_NE(served, nullptr);
        ASSERT_NE(builtIn, nullptr);
        EXPECT_NE(served, builtIn);
        EXPECT_EQ(Described(served), Described(builtIn));
        guns.push_back(gun->get_gameObject());
    }

    // The respawn's release unloads what the tracker loaded, while the built guns stay whole;
    // the next gun loads it again from the cache.
    tracker.ReleaseLoaded();
    EXPECT_FALSE(entry->get_IsLoaded());
    EXPECT_TRUE(tracker.get_Loaded().empty());
    for (engine::GameObject* gun : guns) EXPECT_NE(gun->GetComponent<game::RangedWeapon>(), nullptr);
    EXPECT_TRUE(tracker.IsWeaponContentReady("bow_recurve")) << "on the device now";
    game::RangedWeapon* again = Build("bow_recurve");
    ASSERT_NE(again, nullptr) << log.Dump();
    EXPECT_EQ(again->get_gameObject()->get_name(), "Recurve");
    EXPECT_TRUE(entry->get_IsLoaded());
    EXPECT_EQ(tracker.get_Loaded(), std::vector<std::string>{entry->get_AssetName()});
    guns.push_back(again->get_gameObject());
    for (engine::GameObject* gun : guns) engine::Object::Destroy(gun);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}
