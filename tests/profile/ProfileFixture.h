#pragma once

#include <string>

#include <gtest/gtest.h>

#include "common/DataAssetDocuments.h"
#include "common/LogCapture.h"
#include "common/TempAssets.h"
#include "content/ContentLoader.h"
#include "gamedata/GameDatabase.h"
#include "profile/PlayerProfile.h"
#include "profile/PurchaseManager.h"

// A game database of two guns with parts (the rifle of class 1 with three
// scopes in slot 4 and a magazine in slot 7, the bow of class 3), a class-2
// shotgun every new player owns, two wallet items with starting amounts and
// the refill settings naming the rifle as the first start weapon.
class ProfileFixture : public ::testing::Test {
protected:
    void TearDown() override {
        game::PlayerProfile::SetInstance(nullptr);
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
    }

    void LoadDatabase() {
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Initialize();
        assets.WriteResource("GameData/DataAssetIndex",
                             DataAssetIndexDocument({{"Items", "Items"}, {"Weapons", "Weapons"}}));
        assets.WriteResource("GameData/GlobalSettings",
                             DataAssetDocument("GlobalSettings", {{{"defaultCurrencyId", "coins"}}}));
        assets.WriteResource("GameData/RefillMeterSettings",
                             DataAssetDocument("RefillMeterSettings", {{{"startWeaponId1", "rifle"}}}));
        assets.WriteResource("GameData/Items",
                             DataAssetDocument("ItemDefinition", {{{"id", "coins"}, {"profileValue", "250"}, {"trackedCurrency", "true"}},
                                                                  {{"id", "gems"}, {"profileValue", "5"}}}));
        assets.WriteResource(
            "GameData/Weapons",
            DataAssetDocument("WeaponDefinition",
                              {{{"id", "rifle"}, {"weaponClass", "1"}, {"rangeMin", "3"}},
                               {{"id", "scope_a"}, {"category", "4"}, {"partKind", "2"}},
                               {{"id", "scope_b"}, {"category", "4"}, {"partKind", "2"}},
                               {{"id", "scope_c"}, {"category", "4"}, {"partKind", "2"}},
                               {{"id", "mag_a"}, {"category", "7"}, {"partKind", "2"}},
                               {{"id", "bow"}, {"weaponClass", "3"}},
                               {{"id", "shotgun"}, {"weaponClass", "2"}, {"unlockMode", "2"}},
                               {{"id", "pistol"}, {"weaponClass", "1"}}}));
        TempAssets::ForgetLoaded();
        game::GameDatabase::get_Instance().LoadAllTables();
    }

    TempAssets assets;
    LogCapture log;
};
