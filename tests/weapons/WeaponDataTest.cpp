/*
 * Checks that weapon records survive being written and read back as text and as bytes, that
 * countdowns are found by weapon and part id, and that the class-wide finish-all switch ends each
 * running countdown once. The fixture writes a small data set as temporary assets, loads it into
 * the GameDatabase singleton and syncs a manual clock, and then creates the component under test.
 * The database, the content loader and the finish-all option are static state that outlives a
 * test, so TearDown puts them back.
 */
#include "weapons/WeaponData.h"

#include <gtest/gtest.h>

#include "common/DataAssetDocuments.h"
#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "common/ManualTrustedClock.h"
#include "common/RootWeaponData.h"
#include "debug/DebugOptionBool.h"
#include "common/TempAssets.h"
#include "content/ContentLoader.h"
#include "engine/GameObject.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/WeaponDefinition.h"
#include "gamedata/WeaponRecord.h"
#include "gamedata/WeaponTimerDefinition.h"
#include "profile/PlayerProfile.h"

namespace {

using game::GameDatabase;
using game::WeaponData;
using game::WeaponDataRecord;

// A rifle with its scope option of slot 4 and a timer record of its own; a bow without one.
class WeaponDataTest : public EngineFixture {
protected:
    // The order matters: the index and both tables have to be written before LoadAllTables runs,
    // because it can only load what exists by then. The clock is synced before the component is
    // created and any countdown starts.
    void SetUp() override {
        EngineFixture::SetUp();
        assets = std::make_unique<TempAssets>();
        GameDatabase::ResetInstance();
        game::ContentLoader::Initialize();
        assets->WriteResource("GameData/DataAssetIndex",
                             DataAssetIndexDocument({{"Weapons", "Weapons"}, {"WeaponTimers", "WeaponTimers"}}));
        assets->WriteResource("GameData/Weapons",
                             DataAssetDocument("WeaponDefinition", {{{"id", "rifle"}, {"weaponClass", "1"}},
                                                                    {{"id", "scope_a"}, {"category", "4"}, {"partKind", "2"}},
                                                                    {{"id", "bow"}, {"weaponClass", "3"}}}));
        assets->WriteResource("GameData/WeaponTimers",
                             DataAssetDocument("WeaponTimerDefinition", {{{"weaponId", "rifle"}, {"timerValue", "4"}}}));
        TempAssets::ForgetLoaded();
        GameDatabase::get_Instance().LoadAllTables();
        clock.Sync(ManualTrustedClock::Noon());
        data = engine::GameObject::Create("Root")->AddComponent<WeaponData>();
    }
    void TearDown() override {
        // The finish-all switch is a class-wide option: back off, without acting.
        WeaponData::get_FinishAllOption().SetValue(false, false);
        GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
        EngineFixture::TearDown();
        // The temporary assets go last, after the database and the loader that were fed from them
        // have been reset.
        assets.reset();
    }
    static const game::WeaponDefinition* Weapon(const char* id) {
        return GameDatabase::get_Instance().GetWeaponDefinition(id);
    }
    // Builds a part in code that is not in the loaded tables. Its category 4 is the slot that
    // scope_a has in the written data. The caller has to keep the returned pointer for as long as
    // it uses the part.
    static std::shared_ptr<game::WeaponDefinition> MakePart(const std::string& id) {
        auto part = engine::ScriptableObject::CreateInstance<game::WeaponDefinition>();
        part->set_Id(id);
        part->set_Category(4);
        return part;
    }

    std::unique_ptr<TempAssets> assets;
    LogCapture log;
    ManualTrustedClock clock;
    WeaponData* data = nullptr;
};

TEST_F(WeaponDataTest, RecordsReadBackTheirDefinition) {
    ASSERT_NE(Weapon("rifle"), nullptr) << log.Dump();
    const game::WeaponDefinition* option = GameDatabase::get_Instance().GetWeapon("rifle")->FindOption("scope_a");
    ASSERT_NE(option, nullptr);
    const auto strayPart = MakePart("scope_z");
    // The definition goes into the record and readBack is what get_Object must give after reading.
    // The two differ when the written form names no usable part: bow written with null comes back
    // as the bow's own definition, while scope_z, which is not an option of the rifle, comes back
    // as null.
    struct Case {
        const char* name;
        const char* id;
        const game::WeaponDefinition* definition;
        const game::WeaponDefinition* readBack;
    } cases[] = {
        {"the weapon itself", "rifle", Weapon("rifle"), Weapon("rifle")},
        {"a part option", "rifle", option, option},
        {"no definition", "bow", nullptr, Weapon("bow")},
        {"a part the weapon has no more", "rifle", strayPart.get(), nullptr},
        {"a weapon that left the game data", "retired", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WeaponDataRecord written(c.id, c.definition);
        // Both formats run through the same expectations, so a case passes only if text and bytes
        // agree on id and object.
        for (const bool binary : {false, true}) {
            WeaponDataRecord read;
            if (binary)
                read.ReadBytes(written.WriteBytes(), true);
            else
                read.ReadText(written.WriteText(false));
            EXPECT_EQ(read.get_Id(), c.id);
            EXPECT_EQ(read.get_Object(), c.readBack);
        }
    }
    const WeaponDataRecord rifle("rifle", Weapon("rifle"));
    ASSERT_NE(rifle.get_Record(), nullptr);
    // The 4 is the timerValue of the rifle's row in the WeaponTimers table, written there as text
    // and read as a number.
    EXPECT_EQ(rifle.get_Record()->get_TimerValue(), 4);
}

TEST_F(WeaponDataTest, WeaponAndPartCountdownsAreFoundApart) {
    WeaponData::Timer* weapon = data->StartTimer("rifle", Weapon("rifle"), 30.0f);
    const auto scope = MakePart("scope_a");
    // Both countdowns carry the weapon id rifle, so the part id alone tells them apart. Find with
    // one id must give the weapon's own countdown and not the scope's.
    WeaponData::Timer* part = data->StartTimer("rifle", scope.get(), 10.0f);
    ASSERT_NE(weapon, nullptr);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(data->Find("rifle"), weapon);
    EXPECT_EQ(data->FindTimer("rifle", "scope_a"), part);
    EXPECT_EQ(data->FindTimer("bow", "bow"), nullptr);
    // Empty ids must find nothing even though two countdowns are running.
    EXPECT_EQ(data->Find(""), nullptr);
    EXPECT_EQ(data->FindTimer("", ""), nullptr);
}

TEST_F(WeaponDataTest, AnItemWhoseDefinitionDidNotResolveNeverMatches) {
    // A null definition still starts a countdown, but no lookup may return it, not even one with
    // an empty part id.
    WeaponData::Timer* unresolved = data->StartTimer("retired", nullptr, 5.0f);
    ASSERT_NE(unresolved, nullptr);
    EXPECT_EQ(data->FindTimer("retired", ""), nullptr);
    EXPECT_EQ(data->Find("retired"), nullptr);
}

// The debug switch finishes every running countdown once, even when a finish
// starts further countdowns (they are left running).
TEST_F(WeaponDataTest, FinishingEveryCountdownSurvivesAFinishThatStartsMore) {
    game::PlayerProfile profile;
    WeaponData* root = MakeRootWeaponData(profile);
    std::vector<WeaponData::Timer*> first;
    for (int i = 0; i < 3; ++i) first.push_back(root->StartTimer("rifle", MakePart("part_" + std::to_string(i)).get(), 30.0f));
    std::vector<std::shared_ptr<game::WeaponDefinition>> later;
    int finishes = 0;
    for (WeaponData::Timer* timer : first) {
        ASSERT_NE(timer, nullptr);
        // The callback runs while the switch is still walking through the countdowns, and it adds
        // to the same list. A loop that held on to iterators or references into the list would
        // break here.
        timer->callback = [&](WeaponData::Timer&, game::TimeSpan) {
            ++finishes;
            // Enough new countdowns to move the list's storage.
            for (int i = 0; i < 16; ++i) {
                later.push_back(MakePart("later_" + std::to_string(later.size())));
                ASSERT_NE(root->StartTimer("bow", later.back().get(), 30.0f), nullptr);
            }
        };
    }
    // The switch has to start off, so that the next line really turns it on.
    ASSERT_FALSE(WeaponData::get_FinishAllOption().get_BoolValue());
    WeaponData::get_FinishAllOption().set_Value(true);
    EXPECT_EQ(finishes, 3);
    // The pointers were taken before the list grew, so a timer must keep its address when the
    // list's storage moves.
    for (WeaponData::Timer* timer : first) EXPECT_TRUE(timer->get_IsFinished());
    // Three finishes start 16 countdowns each, 3 x 16 = 48, and the three finished ones are still
    // in the list: 51 entries in all. The loop below then counts the 48 that are unfinished.
    EXPECT_EQ(root->get_RunningCount(), 3 + 48);
    int stillRunning = 0;
    for (int i = 0; i < root->get_RunningCount(); ++i)
        if (!root->GetRunning(i)->get_IsFinished()) ++stillRunning;
    EXPECT_EQ(stillRunning, 48);
}

}  // namespace
