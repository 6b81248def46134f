#pragma once

#include <memory>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/AppRoot.h"
#include "common/DataAssetDocuments.h"
#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "common/TempAssets.h"
#include "content/ContentLoader.h"
#include "gamedata/GameDatabase.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSession.h"
#include "profile/PlayerProfile.h"
#include "screens/RootObject.h"
#include "screens/tutorial/AdviceConditions.h"

// A small game: coins (rank 1) and gems (rank 5); a class-1 rifle reaching from
// location index 1 with two scopes (50 and 80 coins) in slot 4 and a grip (80
// coins) in slot 12; a class-3 bow reaching from index 3 with a string (5 gems)
// in slot 2; a class-2 crossbow sold for 120 coins or 9 gems; three locations of one group (forest 0, canyon 1, ridge 2, which
// gives no advice) with one mission each; the canyon's mission asks for
// weapon class 3; advice comes every 2.7 missions. The forest (record key 1) has a
// store link to the coins pack, the canyon (2) one to an unknown item. A profile is installed; the root is made on demand.
class ConditionFixture : public EngineFixture {
protected:
    // The data index of the fixture's tables and of `more`, each table in a file of its name.
    void WriteDataIndex(std::initializer_list<const char*> more) {
        std::vector<std::pair<std::string, std::string>> tables;
        for (const char* table : {"Items", "Weapons", "Locations", "LocationRecords", "Missions", "StoreItems"})
            tables.emplace_back(table, table);
        for (const char* table : more) tables.emplace_back(table, table);
        assetsHolder->WriteResource("GameData/DataAssetIndex", DataAssetIndexDocument(tables));
    }

    void SetUp() override {
        EngineFixture::SetUp();
        // After the engine, which points the resources at the shipped assets.
        assetsHolder = std::make_unique<TempAssets>();
        TempAssets& assets = *assetsHolder;
        game::LocationSaleOfferCondition::SeenLocations().get_Items().clear();
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Initialize();
        WriteDataIndex({});
        assets.WriteResource("GameData/GlobalSettings",
                             DataAssetDocument("GlobalSettings", {{{"adviceInterval", "2.7"}}}));
        assets.WriteResource("GameData/Items",
                             DataAssetDocument("ItemDefinition", {{{"id", "coins"}, {"sortOrder", "1"}},
                                                                  {{"id", "gems"}, {"sortOrder", "5"}}}));
        const auto part = [](const char* id, const char* category, const char* currency, const char* price) {
            return DataAssetRow{{"id", id}, {"category", category}, {"partKind", "2"},
                                {"priceItemId1", currency}, {"priceAmount1", price}};
        };
        assets.WriteResource("GameData/Weapons",
                             DataAssetDocument("WeaponDefinition",
                                               {{{"id", "rifle"}, {"weaponClass", "1"}, {"rangeMin", "1"}},
                                                part("scope_a", "4", "coins", "50"),
                                                part("scope_b", "4", "coins", "80"),
                                                part("grip_a", "12", "coins", "80"),
                                                {{"id", "bow"}, {"weaponClass", "3"}, {"rangeMin", "3"}},
                                                part("string_a", "2", "gems", "5"),
                                                {{"id", "crossbow"}, {"weaponClass", "2"}, {"priceItemId1", "coins"},
                                                 {"priceAmount1", "120"}, {"priceItemId2", "gems"}, {"priceAmount2", "9"}}}));
        assets.WriteResource("GameData/Locations",
                             DataAssetDocument("LocationDefinition", {{{"id", "forest"}, {"group", "0"}},
                                                                      {{"id", "canyon"}, {"group", "0"}},
                                                                      {{"id", "ridge"}, {"group", "0"}, {"skipAdvice", "1"}}}));
        assets.WriteResource("GameData/LocationRecords",
                             DataAssetDocument("MissionLocationDefinition",
                                               {{{"id", "forest_ml"}, {"kind", "1"}, {"sceneName", "forest"}, {"recordKey", "1"}},
                                                {{"id", "canyon_ml"}, {"kind", "1"}, {"sceneName", "canyon"}, {"capacity", "3"}, {"recordKey", "2"}},
                                                {{"id", "ridge_ml"}, {"kind", "1"}, {"sceneName", "ridge"}, {"recordKey", "3"}}}));
        // The forest's store link sells the coins pack; the canyon's names no known item.
        assets.WriteResource("GameData/LocationStoreLinks",
                             DataAssetDocument("LocationStoreLink", {{{"key", "1"}, {"storeItemId", "coins_pack"}},
                                                                     {{"key", "2"}, {"storeItemId", "gone_pack"}}}));
        assets.WriteResource("GameData/StoreItems",
                             DataAssetDocument("StoreItemDefinition",
                                               {{{"id", "coins_pack"}, {"kind", "3"}, {"contentId", "coins"}, {"count", "5"}},
                                                {{"id", "gems_pack"}, {"kind", "3"}, {"contentId", "gems"}, {"count", "2"}},
                                                {{"id", "starter"}, {"kind", "2"}, {"bundleItemIds", "gems_pack"}}}));
        // Objective code 3 asks for weapon class 3; the forest pays a coins pack, the
        // canyon a bundle holding a gems pack.
        assets.WriteResource("GameData/Missions",
                             DataAssetDocument("MissionDefinition",
                                               {{{"id", "m_forest"}, {"locationKey", "forest_ml"}, {"storeItemId", "coins_pack"}, {"killType", "2"}},
                                                {{"id", "m_canyon"}, {"locationKey", "canyon_ml"}, {"objectiveCode1", "3"}, {"storeItemId", "starter"}},
                                                {{"id", "m_ridge"}, {"locationKey", "ridge_ml"}}}));
        TempAssets::ForgetLoaded();
        game::GameDatabase::get_Instance().LoadAllTables();
        game::PlayerProfile::SetInstance(&profile);
    }
    void TearDown() override {
        game::PlayerProfile::SetInstance(nullptr);
        EngineFixture::TearDown();
        game::LocationSaleOfferCondition::SeenLocations().get_Items().clear();
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
        assetsHolder.reset();
    }

    // Owns and equips the weapons (each in its class's slot).
    void Equip(std::initializer_list<const char*> weaponIds) {
        for (const char* id : weaponIds) {
            profile.get_OwnedWeapons().AddWeapon(id);
            profile.EquipWeapon(id);
        }
    }
    // The root, with the mission current; running unless `running` is false.
    game::MissionSession& EnterMission(const std::string& missionId, bool running = true) {
        if (root == nullptr) {
            root = CreateRootObject();
            root->get_MissionSession()->Init();
        }
        game::MissionSession& session = *root->get_MissionSession();
        session.set_CurrentMissionId(missionId);
        session.set_Progress(running ? std::make_unique<game::MissionProgress>() : nullptr);
        return session;
    }

    std::unique_ptr<TempAssets> assetsHolder;
    LogCapture log;
    game::PlayerProfile profile;
    game::AppRoot* root = nullptr;
};
