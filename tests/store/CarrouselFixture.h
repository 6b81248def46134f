/*
 * Writes a small weapon store as data assets, loads it into the game database and supplies a
 * profile that can buy from it. Each call of the local gun helper adds matching weapon, store item
 * and listing rows, so the order of the calls is the order of the listing. The engine comes first,
 * then the files, then the database load, and only then the profile's missions, weapon and money.
 * Database, profile pointer, carousel statics and popup stack are global, so leftovers are cleared
 * before a test.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/ContentStore.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "gamedata/StoreItemDefinition.h"
#include "profile/ProfileFixture.h"
#include "screens/PopupStack.h"
#include "services/TextLocale.h"
#include "store/CarrouselScreen.h"

// The rifle class listing "Rifle" groups, in this order: the owned hunter
// (rank 10), the scout (rank 4, unlocked by the done mission m1), the
// marksman (rank 14, unlocked by m1, 900 coins or 20 gems), the hidden-flag
// gun, the gun of the undone mission m2 and the gun without an unlock
// mission, then the long (rank 4 like the scout, unlocked by m1). The bow is
// of another class. Mission m3 asks a rifle (objective category 1) of rank 8.
class CarrouselFixture : public ProfileFixture {
protected:
    void SetUp() override {
        world = std::make_unique<engine::Engine>();
        engine::Application::SetPlaying(true);
        // The database, the content store and the cached texts are dropped so that nothing loaded
        // by an earlier test is served in place of the files written below.
        game::GameDatabase::ResetInstance();
        game::ContentStore::Shutdown();
        game::TextLocale::ClearCache();
        game::ContentLoader::Initialize();
        assets.WriteResource("GameData/DataAssetIndex", DataAssetIndexDocument({{"Items", "Items"},
                                                                                {"Weapons", "Weapons"},
                                                                                {"Missions", "Missions"},
                                                                                {"StoreItems", "StoreItems"},
                                                                                {"StoreListings", "StoreListings"}}));
        assets.WriteResource("GameData/Items",
                             DataAssetDocument("ItemDefinition", {{{"id", "coins"}}, {{"id", "gems"}}}));
        assets.WriteResource("GameData/Missions", DataAssetDocument("MissionDefinition", {{{"id", "m1"}},
                                                                 {{"id", "m2"}},
                                                                 {{"id", "m3"},
                                                                  {"objectiveCode1", "73"},
                                                                  {"objectiveValue1", "8"},
                                                                  {"objectiveMode1", "2"}}}));
        std::vector<DataAssetRow> weapons;
        std::vector<DataAssetRow> items;
        // The group row comes first and has no store item. The guns join it by naming "Rifle" in
        // their groupKeys.
        std::vector<DataAssetRow> listings = {{{"id", "Rifle"}}};
        // One id ties the three rows together. For marksman that gives a weapon of rating 14, a
        // store item costing 900 coins or 20 gems, and listing_marksman in the group "Rifle". The
        // gem price is the same for every gun.
        auto gun = [&](const std::string& id, const std::string& cls, int rank, const std::string& unlock,
                       bool hidden, int coins) {
            DataAssetRow weapon = {{"id", id}, {"weaponClass", cls}, {"rating", std::to_string(rank)},
                                      {"storeItemId", id}, {"rangeMin", "0"}};
            // The field is left out, not written empty, so a gun without an unlock mission has no
            // such entry at all.
            if (!unlock.empty()) weapon.push_back({"unlockMissionId", unlock});
            if (hidden) weapon.push_back({"flag155", "true"});
            weapons.push_back(weapon);
            items.push_back({{"id", id}, {"kind", "1"}, {"contentId", id}, {"legacyCostId1", "coins"},
                             {"legacyCostCount1", std::to_string(coins)}, {"legacyCostId2", "gems"},
                             {"legacyCostCount2", "20"}, {"ownedWithWeapon", "true"}});
            listings.push_back({{"id", "listing_" + id}, {"groupKeys", cls == "1" ? "Rifle" : "Bow"}, {"storeItemId", id}});
        };
        gun("hunter", "1", 10, "", false, 500);
        gun("scout", "1", 4, "m1", false, 300);
        gun("marksman", "1", 14, "m1", false, 900);
        gun("hidden", "1", 1, "m1", true, 100);
        gun("later", "1", 2, "m2", false, 100);
        gun("unlisted", "1", 3, "", false, 100);
        // Same rank as the scout but listed later, so a test can see how equal ranks are ordered.
        gun("long", "1", 4, "m1", false, 700);
        gun("bow", "4", 5, "m1", false, 100);
        // The helper only fills the vectors, so the documents are written after its last call.
        assets.WriteResource("GameData/Weapons", DataAssetDocument("WeaponDefinition", weapons));
        assets.WriteResource("GameData/StoreItems", DataAssetDocument("StoreItemDefinition", items));
        assets.WriteResource("GameData/StoreListings", DataAssetDocument("StoreListingDefinition", listings));
        TempAssets::ForgetLoaded();
        game::GameDatabase::get_Instance().LoadAllTables();
        game::PlayerProfile::SetInstance(&profile);
        // Only m1 is done, which opens the guns it unlocks and keeps "later" locked behind m2.
        profile.AddId("m1");
        (void)profile.get_OwnedWeapons().AddWeapon("hunter");
        (void)profile.EquipWeapon("hunter");
        // Enough for scout, marksman and long together: 300 + 900 + 700 = 1900 coins. The 100 gems
        // pay for five guns at 20 each.
        profile.get_Wallet().Add("coins", 2000, 0, 0, 0);
        profile.get_Wallet().Add("gems", 100, 0, 0, 0);
        game::CarrouselScreen::ResetStatics();
        game::PopupStack::ClearInstance();
        log.Clear();  // the small database's own complaints
    }
    void TearDown() override {
        // The carousel and popup statics are cleared while the engine still exists, before the
        // world they were used with is destroyed.
        game::CarrouselScreen::ResetStatics();
        game::PopupStack::ClearInstance();
        world.reset();
        // A quit requested during a test must not carry over into the next one.
        engine::Application::CancelQuit();
        ProfileFixture::TearDown();
    }

    // Takes the gun's plain id, such as "scout", not the id of its listing row, which has the
    // listing_ prefix.
    game::StoreItemDefinition* Item(const char* id) { return game::GameDatabase::get_Instance().GetStoreItem(id); }

    std::unique_ptr<engine::Engine> world;
    game::PlayerProfile profile;
};

