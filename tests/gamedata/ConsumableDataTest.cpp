/*
 * Checks that consumable records written as game data documents come back from the database under
 * their integer flag, with the right class and values. One table of cases drives the first three
 * tests: they write a document for each case they cover, call Load and look the records up by
 * flag. The fixture resets the database and the content loader around each test, so nothing loaded
 * by one test reaches the next. The last test takes an empty wallet item id from a loaded record
 * and uses it on a player's wallet.
 */
#include "gamedata/ConsumableData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/DataAssetDocuments.h"
#include "common/LogCapture.h"
#include "common/TempAssets.h"
#include "content/ContentLoader.h"
#include "gamedata/ConsumableKinds.h"
#include "gamedata/GameDatabase.h"
#include "profile/PlayerProfile.h"

namespace {

using game::ConsumableData;
using game::GameDatabase;

// The kind-specific values of a consumable, in field order; empty for the plain kinds.
std::vector<double> KindValues(const ConsumableData& record) {
    // A pointer dynamic_cast gives null on a mismatch, so the first class that matches decides
    // which getters are read. A new kind with values of its own needs a branch here, or it reads
    // as a plain kind with no values.
    if (auto* aim = dynamic_cast<const game::AimFactorConsumable*>(&record)) return {aim->get_AimFactor()};
    if (auto* five = dynamic_cast<const game::FiveFactorConsumable*>(&record))
        return {five->get_Factor0(), five->get_Factor1(), five->get_Factor2(), five->get_Factor3(),
                five->get_Factor4()};
    if (auto* shot = dynamic_cast<const game::ShotFactorConsumable*>(&record)) return {shot->get_ShotFactor()};
    if (auto* second = dynamic_cast<const game::SecondShotFactorConsumable*>(&record))
        return {second->get_ShotFactor()};
    // The count is widened to double so that all kinds share one vector type; a double holds an
    // int32 exactly, so comparing with == stays reliable.
    if (auto* count = dynamic_cast<const game::CountConsumable*>(&record))
        return {static_cast<double>(count->get_Count())};
    return {};
}

class ConsumableDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameDatabase::ResetInstance();
        game::ContentLoader::Initialize();
        // The index has no entries, yet the tests expect their consumable tables to load, so these
        // tables must not depend on being listed in it.
        assets.WriteResource("GameData/DataAssetIndex", DataAssetIndexDocument({}));
    }
    void TearDown() override {
        GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
    }

    // The tests call this after writing their documents, because LoadAllTables fills the tables
    // they query. ForgetLoaded goes first so that nothing kept from an earlier load stands in for
    // the new documents.
    void Load() {
        TempAssets::ForgetLoaded();
        GameDatabase::get_Instance().LoadAllTables();
    }

    // GoogleTest builds a new fixture object for each test, so each starts with its own assets,
    // which are destroyed only after TearDown has run.
    TempAssets assets;
};

// One consumable kind: the resource name under GameData/, the class named in its document, and the
// flag that GetConsumable takes as key.
struct KindCase {
    const char* table;
    const char* className;
    std::int32_t kindFlag;
    DataAssetRow kindFields;              // beyond the base fields
    std::vector<double> valuesWhenSet;    // KindValues with kindFields
    std::vector<double> valuesWhenUnset;  // KindValues without them
    // Holds an instantiation of Is for the expected class, so a loop over the cases can check a
    // type it cannot name itself.
    std::function<bool(const ConsumableData*)> isKind;
};

// A null record gives false, and a class derived from T also counts as T.
template <class T>
bool Is(const ConsumableData* record) {
    return dynamic_cast<const T*>(record) != nullptr;
}

// The flags are distinct powers of two and the rows are not sorted by them. The factors, such as
// 0.75 and 2.5, are exact in binary, so the whole vectors can be compared without a tolerance. Two
// kinds share the field name shotFactor; their flag and class tell them apart.
const KindCase kKinds[] = {
    {"ConsumableAim", "AimFactorConsumable", 2, {{"aimFactor", "1.5"}}, {1.5}, {1.0}, Is<game::AimFactorConsumable>},
    {"ConsumableFiveFactor", "FiveFactorConsumable", 8,
     {{"factor0", "2"}, {"factor1", "0.5"}, {"factor2", "3"}, {"factor3", "0.25"}, {"factor4", "4"}},
     {2.0, 0.5, 3.0, 0.25, 4.0}, {1.0, 1.0, 1.0, 1.0, 1.0}, Is<game::FiveFactorConsumable>},
    {"ConsumableShot", "ShotFactorConsumable", 1, {{"shotFactor", "0.75"}}, {0.75}, {1.0},
     Is<game::ShotFactorConsumable>},
    {"ConsumableSecondShot", "SecondShotFactorConsumable", 4, {{"shotFactor", "2.5"}}, {2.5}, {1.0},
     Is<game::SecondShotFactorConsumable>},
    {"ConsumablePlain", "PlainConsumable", 16, {}, {}, {}, Is<game::PlainConsumable>},
    {"ConsumableCount", "CountConsumable", 32, {{"count", "3"}}, {3.0}, {1.0}, Is<game::CountConsumable>},
    {"ConsumableSecondPlain", "SecondPlainConsumable", 64, {}, {}, {}, Is<game::SecondPlainConsumable>},
};

TEST_F(ConsumableDataTest, EachKindLoadsUnderItsFlagWithItsValues) {
    for (const KindCase& c : kKinds) {
        DataAssetRow row = {{"id", std::string("boost_") + c.className},
                            {"integerValue", "7"},
                            {"floatValue", "0.5"},
                            {"walletItemId", std::string("item_") + c.table}};
        row.insert(row.end(), c.kindFields.begin(), c.kindFields.end());
        assets.WriteResource(std::string("GameData/") + c.table, DataAssetDocument(c.className, {row}));
    }
    // The capture has to exist before Load, or errors logged while the tables are read would be
    // missed.
    LogCapture log;
    Load();
    EXPECT_FALSE(log.Contains(engine::LogType::Error, "Consumable"));
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.className);
        const ConsumableData* record = GameDatabase::get_Instance().GetConsumable(c.kindFlag);
        // A fatal assertion, since the checks below dereference the record.
        ASSERT_NE(record, nullptr);
        EXPECT_TRUE(c.isKind(record));
        EXPECT_EQ(record->get_Id(), std::string("boost_") + c.className);
        EXPECT_EQ(record->get_IntegerValue(), 7);
        EXPECT_FLOAT_EQ(record->get_FloatValue(), 0.5f);
        EXPECT_EQ(record->get_WalletItemId(), std::string("item_") + c.table);
        EXPECT_EQ(KindValues(*record), c.valuesWhenSet);
    }
}

// Each document sets only an id, so the remaining values must come from the classes' defaults.
TEST_F(ConsumableDataTest, UnsetFactorsAndCountKeepOneAndBaseValuesKeepTheirDefaults) {
    for (const KindCase& c : kKinds)
        assets.WriteResource(std::string("GameData/") + c.table,
                             DataAssetDocument(c.className, {{{"id", std::string("bare_") + c.className}}}));
    Load();
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.className);
        const ConsumableData* record = GameDatabase::get_Instance().GetConsumable(c.kindFlag);
        ASSERT_NE(record, nullptr);
        EXPECT_TRUE(c.isKind(record));
        EXPECT_EQ(record->get_IntegerValue(), 0);
        EXPECT_EQ(record->get_FloatValue(), 0.0f);
        EXPECT_EQ(record->get_WalletItemId(), "");
        EXPECT_EQ(KindValues(*record), c.valuesWhenUnset);
    }
}

TEST_F(ConsumableDataTest, AMissingKindIsLeftOutAndTheOthersWalkInTheOrderTheyWereAdded) {
    for (const KindCase& c : kKinds)
        if (c.kindFlag != 1)  // the shot kind's table is missing
            assets.WriteResource(std::string("GameData/") + c.table,
                                 DataAssetDocument(c.className, {{{"id", std::string("boost_") + c.className}}}));
    Load();
    const GameDatabase& database = GameDatabase::get_Instance();
    // A flag whose table is absent is looked up without failure and gives null.
    EXPECT_EQ(database.GetConsumable(1), nullptr);
    std::vector<const ConsumableData*> expected;
    // This is the row order of kKinds without flag 1. Flag 8 comes before 4, so a walk sorted by
    // flag would fail.
    for (const std::int32_t flag : {2, 8, 4, 16, 32, 64}) {
        SCOPED_TRACE(flag);
        ASSERT_NE(database.GetConsumable(flag), nullptr);
        expected.push_back(database.GetConsumable(flag));
    }
    std::vector<const ConsumableData*> walked;
    for (const ConsumableData* record : database.GetAllConsumables()) walked.push_back(record);
    // Compares pointers, so the walk must yield the very objects the lookup returns, with no null,
    // extra or repeated entry.
    EXPECT_EQ(walked, expected);
}

TEST_F(ConsumableDataTest, EmptyWalletItemIdHasNoCountInTheWallet) {
    assets.WriteResource("GameData/ConsumablePlain", DataAssetDocument("PlainConsumable", {{{"id", "boost"}}}));
    Load();
    // Flag 16 is the plain kind; its document sets no walletItemId, so the id used below is empty.
    const ConsumableData* record = GameDatabase::get_Instance().GetConsumable(16);
    ASSERT_NE(record, nullptr);
    game::PlayerProfile profile;
    // Gold gets the same amount as the empty id, which shows that adding works and only the empty
    // id is turned away.
    profile.get_Wallet().AddWithReason("gold", 5, 0, 0);
    profile.get_Wallet().AddWithReason(record->get_WalletItemId(), 5, 0, 0);
    EXPECT_EQ(profile.get_Wallet().GetTotalEarned(record->get_WalletItemId()), -1);  // the empty id: not stored
    // Accepts zero or a negative number, so the exact balance reported for an id that is not
    // stored stays open.
    EXPECT_LT(profile.get_Wallet().GetBalance(record->get_WalletItemId()), 1);
    EXPECT_EQ(profile.get_Wallet().GetBalance("gold"), 5);
}

}  // namespace
