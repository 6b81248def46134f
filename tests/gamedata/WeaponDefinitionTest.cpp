/*
 * Checks weapon definitions, which describe both guns and their parts, and the weapon records
 * built from lists of them. Most tests turn a short row of field texts into a definition, call one
 * method and compare the result with a table of cases. The record tests feed whole lists to
 * BuildFromRecords, where order matters because parts belong to the weapon they follow. The lock
 * tests also need a loaded database and a player profile, both global, which their fixture
 * installs and removes.
 */
#include "gamedata/WeaponDefinition.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/LogCapture.h"
#include "common/RecordDocuments.h"
#include "common/TempAssets.h"
#include "content/ContentLoader.h"
#include "debug/DebugOptionBool.h"
#include "engine/Object.h"
#include "gamedata/ExperimentOverride.h"
#include "gamedata/ExperimentOverrideLimits.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/ItemAmount.h"
#include "gamedata/WeaponRecord.h"
#include "profile/PlayerProfile.h"

using game::ItemAmount;
using game::WeaponDefinition;
using game::WeaponRecord;

namespace {

// Fields that the row leaves out keep the record's own defaults, and many cases rely on that. The
// returned pointer owns the definition, so a raw pointer taken from a temporary is good only until
// the end of that statement.
std::shared_ptr<WeaponDefinition> Weapon(const DataAssetRow& row) {
    return ReadRecordRow<WeaponDefinition>("WeaponDefinition", row);
}

// Comparing texts such as 900 x coins covers id, count and order at once and makes a failed check
// readable.
std::vector<std::string> CostTexts(const std::vector<ItemAmount>& costs) {
    std::vector<std::string> texts;
    for (const ItemAmount& cost : costs) texts.push_back(cost.ToString());
    return texts;
}

}  // namespace

// Each row folds one part into one weapon and reads back the field concerned. Fields follow
// different rules: some add, some add and stop at a lower limit, some are replaced, and some
// ignore the part altogether.
TEST(WeaponDefinition, ApplyPartFoldsEachFieldByItsRule) {
    using Read = std::function<double(const WeaponDefinition&)>;
    struct Case {
        const char* name;
        DataAssetRow weapon;
        DataAssetRow part;
        // Reading as double lets whole numbers, fractions and flags share one table.
        Read read;
        double expected;
    };
    // Where a rule ties two fields together, both are packed into one number: 21 is scope kind 2
    // with the flag on, 10 is kind 1 with the flag off, and 18 is zoomMin 1 kept beside zoomMax 8.
    // A part with an empty row shows which value means no change: 0 for the impact kind and scope
    // charges, but -1 for the scope camera, where 0 is a real value and replaces 30.
    const Case cases[] = {
        {"rating adds", {{"rating", "10"}}, {{"rating", "-3"}}, [](auto& w) { return w.get_Rating(); }, 7},
        {"action speed adds", {{"actionSpeed", "1"}}, {{"actionSpeed", "0.25"}}, [](auto& w) { return w.get_ActionSpeed(); }, 1.25},
        {"ammo reserve adds", {{"ammoReserve", "20"}}, {{"ammoReserve", "5"}}, [](auto& w) { return w.get_AmmoReserve(); }, 25},
        {"overlay fraction adds", {{"overlayMaxFraction", "0.5"}}, {{"overlayMaxFraction", "0.25"}},
         [](auto& w) { return w.get_OverlayMaxFraction(); }, 0.75},
        {"aim range low adds", {{"aimRangeLow", "2"}}, {{"aimRangeLow", "1"}}, [](auto& w) { return w.get_AimRangeLow(); }, 3},
        {"aim range high stays", {{"aimRangeHigh", "2"}}, {{"aimRangeHigh", "9"}}, [](auto& w) { return w.get_AimRangeHigh(); }, 2},
        {"deviation adds", {{"deviation", "0.25"}}, {{"deviation", "-0.125"}}, [](auto& w) { return w.get_Deviation(); }, 0.125},
        {"pellets at least 1", {{"pelletCount", "1"}}, {{"pelletCount", "-4"}}, [](auto& w) { return w.get_PelletCount(); }, 1},
        {"pellets add", {{"pelletCount", "6"}}, {{"pelletCount", "2"}}, [](auto& w) { return w.get_PelletCount(); }, 8},
        {"extra count at least 0", {{"extraCount", "1"}}, {{"extraCount", "-5"}}, [](auto& w) { return w.get_ExtraCount(); }, 0},
        {"extra value 2 at least 0", {{"extraValue2", "1"}}, {{"extraValue2", "-5"}}, [](auto& w) { return w.get_ExtraValue2(); }, 0},
        {"extra value 3 at least 0", {{"extraValue3", "1"}}, {{"extraValue3", "-5"}}, [](auto& w) { return w.get_ExtraValue3(); }, 0},
        {"damage at least 0", {{"damage", "10"}}, {{"damage", "-30"}}, [](auto& w) { return w.get_Damage(); }, 0},
        {"damage adds", {{"damage", "10"}}, {{"damage", "4.5"}}, [](auto& w) { return w.get_Damage(); }, 14.5},
        {"impact kind replaced", {{"impactKind", "1"}}, {{"impactKind", "3"}}, [](auto& w) { return w.get_ImpactKind(); }, 3},
        {"impact kind 0 keeps", {{"impactKind", "1"}}, {}, [](auto& w) { return w.get_ImpactKind(); }, 1},
        {"fall-off end adds", {{"falloffEnd", "100"}}, {{"falloffEnd", "50"}}, [](auto& w) { return w.get_FalloffEnd(); }, 150},
        {"tracer speed adds", {{"tracerSpeed", "100"}}, {{"tracerSpeed", "20"}}, [](auto& w) { return w.get_TracerSpeed(); }, 120},
        {"scope kind replaced", {{"scopeKind", "1"}}, {{"scopeKind", "2"}, {"scopeFlag", "true"}},
         [](auto& w) { return w.get_ScopeKind() * 10 + w.get_ScopeFlag(); }, 21},
        {"scope kind 0 keeps the flag", {{"scopeKind", "1"}}, {{"scopeFlag", "true"}},
         [](auto& w) { return w.get_ScopeKind() * 10 + w.get_ScopeFlag(); }, 10},
        {"zoom replaced when set", {{"zoomMin", "1"}, {"zoomMax", "2"}}, {{"zoomMax", "8"}},
         [](auto& w) { return w.get_ZoomMin() * 10 + w.get_ZoomMax(); }, 18},
        {"scope camera 0 replaces", {{"scopeCameraValue", "30"}}, {{"scopeCameraValue", "0"}},
         [](auto& w) { return w.get_ScopeCameraValue(); }, 0},
        {"scope camera -1 keeps", {{"scopeCameraValue", "30"}}, {}, [](auto& w) { return w.get_ScopeCameraValue(); }, 30},
        {"aim offset y adds", {{"aimOffsetY", "0.5"}}, {{"aimOffsetY", "0.25"}}, [](auto& w) { return w.get_AimOffsetY(); }, 0.75},
        {"aim offset x stays", {{"aimOffsetX", "0.5"}}, {{"aimOffsetX", "0.25"}}, [](auto& w) { return w.get_AimOffsetX(); }, 0.5},
        {"scope charges from 1", {{"scopeChargeCount", "3"}}, {{"scopeChargeCount", "1"}},
         [](auto& w) { return w.get_ScopeChargeCount(); }, 1},
        {"scope charges 0 keeps", {{"scopeChargeCount", "3"}}, {}, [](auto& w) { return w.get_ScopeChargeCount(); }, 3},
        {"reload mode replaced", {{"reloadMode", "1"}}, {{"reloadMode", "2"}}, [](auto& w) { return w.get_ReloadMode(); }, 2},
        {"magazine adds", {{"magazineSize", "4"}}, {{"magazineSize", "2"}}, [](auto& w) { return w.get_MagazineSize(); }, 6},
        {"action times stay", {{"actionTime2", "0.5"}}, {{"actionTime2", "3"}}, [](auto& w) { return w.GetActionTime(2); }, 0.5},
        {"range stays", {{"rangeMin", "2"}}, {{"rangeMin", "5"}}, [](auto& w) { return w.get_RangeMin(); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto weapon = Weapon(c.weapon);
        auto part = Weapon(c.part);
        ASSERT_NE(weapon, nullptr);
        weapon->ApplyPart(part.get());
        // The tolerance absorbs the rounding of fractional fields that are read as double.
        EXPECT_NEAR(c.read(*weapon), c.expected, 1e-6);
    }
}

// The weapon's own type and the part's type must both lie in 6 to 8 for the change to happen. A
// weapon of type 5 ignores a part of type 7, and a weapon of type 8 ignores a part of type 3.
TEST(WeaponDefinition, PartChangesTheActionTypeOnlyAmongTypesSixToEight) {
    struct Case {
        int weapon;
        int part;
        int expected;
    };
    const Case cases[] = {{5, 7, 5}, {6, 8, 8}, {8, 6, 6}, {7, 6, 6}, {6, 6, 6}, {0, 7, 0}, {8, 3, 8}, {1, 8, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.weapon) + " + " + std::to_string(c.part));
        auto weapon = Weapon({{"actionType", std::to_string(c.weapon)}});
        auto part = Weapon({{"actionType", std::to_string(c.part)}});
        weapon->ApplyPart(part.get());
        EXPECT_EQ(weapon->get_ActionType(), c.expected);
    }
}

TEST(WeaponDefinition, NullOrDestroyedPartChangesNothing) {
    auto weapon = Weapon({{"rating", "4"}});
    auto part = Weapon({{"rating", "3"}});
    weapon->ApplyPart(nullptr);
    // The shared pointer still holds the memory after this, so the part pointer is not null.
    // ApplyPart has to notice the destroyed state itself; folding the part would raise the rating
    // from 4 to 7.
    engine::Object::DestroyImmediate(part.get());
    weapon->ApplyPart(part.get());
    EXPECT_EQ(weapon->get_Rating(), 4);
}

TEST(WeaponDefinition, TagsMergeWithoutRepeatingTheWeaponsTokens) {
    struct Case {
        std::string mine;
        std::string theirs;
        std::string expected;
    };
    // The weapon's own tokens are kept as they are, even repeated ones, as a,a shows. Tokens of
    // the part are added in their order if not yet present, so c,b,c,d adds c once, skips b and
    // adds d. Empty tokens vanish, which turns ,, plus x into x.
    const Case cases[] = {
        {"a", "a,b", "a,b"}, {"", "x", "x"}, {"a,a", "a", "a,a"}, {"a", "", "a"},
        {",,", "x", "x"}, {"a,b", "c,b,c,d", "a,b,c,d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.mine + "' + '" + c.theirs + "'");
        EXPECT_EQ(WeaponDefinition::MergeTags(c.mine, c.theirs), c.expected);
    }
    // Splitting also drops the empty tokens left by leading and doubled commas.
    auto weapon = Weapon({{"tags", ",bolt,,long"}});
    EXPECT_EQ(weapon->GetTags(), (std::vector<std::string>{"bolt", "long"}));
}

TEST(WeaponDefinition, CloneCarriesTheValuesAndFoldingItLeavesTheRecord) {
    auto record = Weapon({{"id", "rifle"}, {"rating", "10"}, {"tags", "bolt"}, {"damage", "50"}, {"priceItemId1", "coins"},
                          {"priceAmount1", "100"}});
    // Prepare builds the cost list from the price fields. It runs before the copy so that the cost
    // comparison below has a real entry to compare.
    record->Prepare();
    std::shared_ptr<WeaponDefinition> clone = record->Clone();
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone.get(), record.get());
    // The temporary part lives until ApplyPart returns, and the clone's values are checked after
    // it is gone.
    clone->ApplyPart(Weapon({{"rating", "5"}, {"tags", "scoped"}, {"damage", "10"}}).get());

    EXPECT_EQ(clone->get_Id(), "rifle");
    EXPECT_EQ(clone->get_Rating(), 15);
    EXPECT_EQ(clone->get_Tags(), "bolt,scoped");
    EXPECT_FLOAT_EQ(clone->get_Damage(), 60.0f);
    EXPECT_EQ(CostTexts(clone->get_Costs()), CostTexts(record->get_Costs()));
    // The source record must still hold its old values. If clone and record shared state,
    // composing one gun would change the definition for all later users.
    EXPECT_EQ(record->get_Rating(), 10);
    EXPECT_EQ(record->get_Tags(), "bolt");
}

TEST(WeaponDefinition, PelletDamageFallsLinearlyToTheFactorAtTheFalloffEnd) {
    struct Case {
        const char* name;
        DataAssetRow weapon;
        float distance;
        float factor;
        float expected;
    };
    // The fall-off runs from 100 to 300. With factor 0.5, distance 200 is half way, so the damage
    // is 40 times 0.75, which is 30; at 300 it is 40 times 0.5, which is 20, and at 301 it drops
    // to 0.
    const DataAssetRow rifle{{"damage", "40"}, {"pelletCount", "1"}, {"falloffStart", "100"}, {"falloffEnd", "300"}};
    // With start and end both at 100 there is no span to interpolate over, so distance 150 gets
    // the plain factor: 40 times 0.25 is 10, not 0. The row without a fall-off start keeps its
    // full 40 far past its end of 300. Eight pellets split 40 into 5 each.
    const Case cases[] = {
        {"before the start", rifle, 50, 0.5f, 40},
        {"at the start", rifle, 100, 0.5f, 40},
        {"half way", rifle, 200, 0.5f, 30},
        {"at the end", rifle, 300, 0.5f, 20},
        {"beyond the end", rifle, 301, 0.5f, 0},
        {"factor 1 keeps full damage", rifle, 250, 1.0f, 40},
        {"no fall-off", {{"damage", "40"}, {"falloffEnd", "300"}}, 1000, 0.5f, 40},
        {"end not above start", {{"damage", "40"}, {"falloffStart", "100"}, {"falloffEnd", "100"}}, 150, 0.25f, 10},
        {"pellets share the damage", {{"damage", "40"}, {"pelletCount", "8"}}, 10, 0.5f, 5},
        {"factor above 1 never adds", rifle, 200, 2.0f, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(Weapon(c.weapon)->GetPelletDamageAt(c.distance, c.factor), c.expected);
    }
}

// Mode 2 uses the full reload time alone, while the default mode adds start, rounds and end. The
// sum is then divided by the action speed, and a speed of 0 or less counts as 1.
TEST(WeaponDefinition, ReloadTimeDividesByTheActionSpeedAndNeverByZero) {
    struct Case {
        const char* name;
        DataAssetRow weapon;
        float expected;
    };
    const DataAssetRow times{{"reloadStartTime", "0.5"}, {"reloadRoundTime", "0.25"}, {"reloadEndTime", "0.5"},
                             {"reloadFullTime", "3"}};
    // Copies the shared times and appends the fields of the case, so times itself stays unchanged
    // for the next row.
    auto with = [&times](DataAssetRow extra) {
        DataAssetRow row = times;
        row.insert(row.end(), extra.begin(), extra.end());
        return row;
    };
    // One round fewer than the magazine size is timed: five rounds take 0.5 + 4 * 0.25 + 0.5 = 2
    // seconds, and a magazine of one takes only the start and end, 1 second. For the whole
    // magazine, 3 / 1.5 = 2, whatever its size.
    const Case cases[] = {
        {"round by round", with({{"magazineSize", "5"}, {"actionSpeed", "1"}}), 2.0f},
        {"faster action", with({{"magazineSize", "5"}, {"actionSpeed", "2"}}), 1.0f},
        {"magazine of one", with({{"magazineSize", "1"}, {"actionSpeed", "1"}}), 1.0f},
        {"whole magazine ignores its size", with({{"reloadMode", "2"}, {"magazineSize", "30"}, {"actionSpeed", "1.5"}}), 2.0f},
        {"default speed of 0 counts as normal", with({{"magazineSize", "5"}}), 2.0f},
        {"negative speed counts as normal", with({{"reloadMode", "2"}, {"actionSpeed", "-1"}}), 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(Weapon(c.weapon)->GetReloadTime(), c.expected);
    }
}

TEST(WeaponDefinition, CycleTimeTakesTheActionTimesOfTheActionType) {
    // The times are powers of two, so a sum shows which of them were added: 24 is times 4 and 5, 8
    // is time 4 alone, 5 is times 1 and 3, and 2 is time 2.
    const DataAssetRow times{{"actionTime1", "1"}, {"actionTime2", "2"}, {"actionTime3", "4"}, {"actionTime4", "8"},
                             {"actionTime5", "16"}};
    struct Case {
        int actionType;
        float expected;
    };
    // Types 0 and 9 lie outside the known action types and give 0 instead of failing.
    for (const Case& c : {Case{1, 24}, Case{4, 24}, Case{5, 8}, Case{6, 5}, Case{7, 2}, Case{8, 2}, Case{0, 0}, Case{9, 0}}) {
        SCOPED_TRACE(c.actionType);
        DataAssetRow row = times;
        row.emplace_back("actionType", std::to_string(c.actionType));
        EXPECT_FLOAT_EQ(Weapon(row)->GetCycleTime(), c.expected);
    }
}

TEST(WeaponDefinition, RangeTextIsOneValueUnlessTheRangeSpansClasses) {
    struct Case {
        const char* rangeMin;
        const char* rangeMaxValue;
        std::string expected;
        bool isRange;
    };
    // A range needs a maximum above the minimum. A maximum of -1 or of 2 with minimum 3 still
    // reads as the single value 3, and a minimum of -1 is printed as it stands.
    const Case cases[] = {{"3", "-1", "3", false}, {"3", "5", "3-5", true}, {"3", "2", "3", false}, {"-1", "-1", "-1", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rangeMin) + ".." + c.rangeMaxValue);
        auto weapon = Weapon({{"rangeMin", c.rangeMin}, {"rangeMaxValue", c.rangeMaxValue}});
        // Starts as the opposite of the expected value, so the check fails if GetRangeText does
        // not write its out parameter.
        bool isRange = !c.isRange;
        EXPECT_EQ(weapon->GetRangeText(isRange), c.expected);
        EXPECT_EQ(isRange, c.isRange);
        EXPECT_EQ(weapon->get_HasRange(), c.isRange);
    }
}

TEST(WeaponDefinition, PriceOverridesSetOrAddCostsAndTheListIsSorted) {
    struct Case {
        const char* name;
        DataAssetRow weapon;
        std::vector<std::string> expected;
    };
    // The second price replaces the amount when the id repeats, so 5 and 7 coins make 7, not 12. A
    // price needs both an id and an amount other than 0 to count. In the first row coins come out
    // ahead of gems although gems are named first.
    const Case cases[] = {
        {"two currencies sorted", {{"priceItemId1", "gems"}, {"priceAmount1", "5"}, {"priceItemId2", "coins"}, {"priceAmount2", "900"}},
         {"900 x coins", "5 x gems"}},
        {"same id twice changes one cost", {{"priceItemId1", "coins"}, {"priceAmount1", "5"}, {"priceItemId2", "coins"}, {"priceAmount2", "7"}},
         {"7 x coins"}},
        {"amount 0 adds nothing", {{"priceItemId1", "coins"}, {"priceAmount1", "0"}}, {}},
        {"empty id adds nothing", {{"priceAmount1", "10"}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto weapon = Weapon(c.weapon);
        // The checks on the cost list need this step, which turns the price fields into costs.
        weapon->Prepare();
        EXPECT_EQ(CostTexts(weapon->get_Costs()), c.expected);
        EXPECT_EQ(CostTexts(weapon->GetCosts()), c.expected);  // no store item is linked
        EXPECT_EQ(weapon->get_StoreItem(), nullptr);
    }
}

TEST(WeaponDefinition, PriceOverrideReachesWeaponsAndPartsByTargetKind) {
    struct Case {
        const char* name;
        DataAssetRow weapon;
        const char* targetKind;
        bool applied;
    };
    const DataAssetRow price{{"priceItemId1", "coins"}, {"priceAmount1", "100"}};
    // The price is appended to the case's own fields, so these rows start from the same 100 coins.
    auto with = [&price](DataAssetRow extra) {
        extra.insert(extra.end(), price.begin(), price.end());
        return extra;
    };
    // The target kind must fit what the definition is: a weapon class makes it a weapon, and a
    // part kind with a category makes it a part. A row with a price alone is neither, so the
    // override passes it by.
    const Case cases[] = {
        {"weapon, weapon kind", with({{"weaponClass", "Rifle"}}), "WeaponAndStoreItem", true},
        {"weapon, record kind", with({{"weaponClass", "Rifle"}}), "WeaponRecord", false},
        {"part, record kind", with({{"partKind", "2"}, {"category", "3"}}), "WeaponRecord", true},
        {"part, weapon kind", with({{"partKind", "2"}, {"category", "3"}}), "WeaponAndStoreItem", false},
        {"blank, weapon kind", price, "WeaponAndStoreItem", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto weapon = Weapon(c.weapon);
        weapon->Prepare();
        // The field name selects the cost by its item id, coins, and the mode multiplies its
        // amount by the value of the active variant.
        auto override = ReadRecordRow<game::ExperimentOverride>(
            "ExperimentOverride", {{"targetKind", c.targetKind}, {"fieldName", "coins"}, {"mode", "Multiply"}, {"variant1Value", "3"}});
        // Variant 1 selects variant1Value, so it has to be chosen before the override is applied:
        // 100 * 3 = 300.
        override->set_Variant(1);
        weapon->ApplyOverride(override.get());
        EXPECT_EQ(weapon->get_IsApplied(), c.applied);
        EXPECT_EQ(weapon->get_Costs().at(0).get_Count(), c.applied ? 300 : 100);
        if (!c.applied) continue;

        auto limits = ReadRecordRow<game::ExperimentOverrideLimits>("ExperimentOverrideLimits",
                                                                    {{"minFactor", "0.5"}, {"maxFactor", "2"}});
        // The factor 3 exceeds the maximum of 2, so the cost becomes 200. The limit counts from
        // the original 100, not from the 300 already applied.
        weapon->ClampOverride(limits.get());
        EXPECT_EQ(weapon->get_Costs().at(0).get_Count(), 200);
        // Clearing must bring back the original 100, even after the clamp has changed the cost a
        // second time.
        weapon->ClearOverride();
        EXPECT_FALSE(weapon->get_IsApplied());
        EXPECT_EQ(weapon->get_Costs().at(0).get_Count(), 100);
    }
    // A null override is accepted, here even on a definition that was not prepared by the test.
    EXPECT_NO_THROW(Weapon({{"weaponClass", "Rifle"}})->ApplyOverride(nullptr));
}

TEST(WeaponDefinition, NamesShowIdsWhileTheOptionIsOnAndClassTextsByValue) {
    auto weapon = Weapon({{"id", "rifle_hunter"}, {"nameKey", "weapon_rifle_hunter"}, {"weaponClass", "Marksman"}});
    // The option is a shared object, so it is switched off again below; otherwise later tests
    // would see ids in place of names.
    game::DebugOptionBool& option = WeaponDefinition::get_ShowIdsOption();
    EXPECT_FALSE(option.get_BoolValue());
    EXPECT_NE(weapon->GetDisplayName(), "rifle_hunter");
    option.SetValue(true, false);
    EXPECT_EQ(weapon->GetDisplayName(), "rifle_hunter");
    option.SetValue(false, false);

    struct Case {
        int value;
        std::string expected;
    };
    // Several values may share one text, as 5 and 6 do. A value without a name comes back as its
    // number, so 42 gives the text 42.
    const Case cases[] = {{1, "Rifle"}, {5, "Crossbow"}, {6, "Crossbow"}, {7, WeaponDefinition::kSpecialClassText},
                          {8, WeaponDefinition::kSpecialClassText}, {0, "None"}, {42, "42"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(WeaponDefinition::GetEnumText(c.value), c.expected);
    }
    // The class text need not equal the class name used in the document: Marksman reads Crossbow
    // here.
    EXPECT_EQ(weapon->GetClassText(), "Crossbow");
    EXPECT_NE(WeaponDefinition::GetClassKeyText(3), WeaponDefinition::GetClassKeyText(4));
    // A class number without a key text gives a visible marker rather than an empty text.
    EXPECT_EQ(WeaponDefinition::GetClassKeyText(9), WeaponDefinition::kMissingClassMarker);
}

// The number 4 ends up in three places: the end of the id, the end of the name key, and the range
// minimum. A definition that already has an id and a slot keeps both.
TEST(WeaponDefinition, GeneratedPartFillsOnlyABlankDefinition) {
    auto blank = Weapon({});
    blank->InitGenerated(true, 4, "model_x");
    EXPECT_EQ(blank->get_Id(), std::string(WeaponDefinition::kGeneratedIdPrefix) + "4");
    EXPECT_EQ(blank->get_NameKey(), std::string(WeaponDefinition::kGeneratedNamePrefix) + "4");
    EXPECT_EQ(blank->get_PartKind(), 1);
    EXPECT_EQ(blank->get_Category(), 17);
    EXPECT_EQ(blank->get_RangeMin(), 4);
    EXPECT_EQ(blank->get_ModelKey(), "model_x");

    auto part = Weapon({{"id", "scope"}, {"partKind", "2"}, {"category", "3"}});
    part->InitGenerated(false, 1, "model_y");
    EXPECT_EQ(part->get_Id(), "scope");
    EXPECT_EQ(part->get_Category(), 3);
}

// A part belongs to the last weapon before it. Part kind 1 with a category is the default module
// of that slot, and a later one replaces it, as barrel_short does with barrel. Part kind 2 is an
// option and joins the slot's list. The bow has part kind 1 but no category, which makes it a
// weapon.
TEST(WeaponRecord, TableFilesPartsUnderTheWeaponBeforeThem) {
    LogCapture log;
    const game::RecordList records = ReadRecordRows(
        "WeaponDefinition",
        {{{"id", "stray"}, {"partKind", "1"}, {"category", "3"}},
         {{"id", "rifle"}, {"rating", "10"}, {"tags", "bolt"}, {"magazineSize", "4"}},
         {{"id", "scope_4x"}, {"partKind", "1"}, {"category", "3"}, {"rating", "5"}, {"tags", "scoped"}, {"zoomMax", "4"}},
         {{"id", "barrel"}, {"partKind", "1"}, {"category", "2"}, {"rating", "3"}, {"tags", "bolt,long"}},
         {{"id", "scope_8x"}, {"partKind", "2"}, {"category", "3"}, {"rating", "8"}},
         {{"id", "bow"}, {"partKind", "1"}, {"rating", "6"}},
         {{"partKind", "0"}},
         {{"id", "orphan_part"}, {"partKind", "2"}, {"category", "4"}},
         {{"id", "rifle"}, {"rating", "11"}},
         {{"id", "barrel_short"}, {"partKind", "1"}, {"category", "2"}, {"rating", "1"}},
         {{"id", "scope_12x"}, {"partKind", "2"}, {"category", "3"}, {"rating", "12"}}});
    std::shared_ptr<std::vector<std::string>> ids;
    std::shared_ptr<game::RecordTable<WeaponRecord>> table;
    // The result counts weapons as listed, the repeated rifle included, so it is 3 while the table
    // holds 2 records.
    EXPECT_EQ(WeaponRecord::BuildFromRecords(records, "Weapons", ids, table), 3);
    // A repeated weapon is listed again and updates the first record.
    EXPECT_EQ(*ids, (std::vector<std::string>{"rifle", "bow", "rifle"}));
    EXPECT_EQ(table->size(), 2u);

    WeaponRecord& rifle = **table->Find("rifle");
    EXPECT_EQ(rifle.get_Definition()->get_Rating(), 11);  // the later definition, the parts of both runs
    std::vector<std::string> partIds;
    for (const WeaponDefinition* part : rifle.GetPartDefinitions()) partIds.push_back(part->get_Id());
    // Parts come out by slot, category 2 before 3, and within a slot the default precedes the
    // options in their order of loading.
    EXPECT_EQ(partIds, (std::vector<std::string>{"barrel_short", "scope_4x", "scope_8x", "scope_12x"}));
    const auto slots = rifle.GetEnumerable();
    // One entry exists for each of the 18 slots, empty ones being null. Categories count from 1,
    // so category 3 sits at index 2. The size is asserted first because the next lines index into
    // the list.
    ASSERT_EQ(slots.size(), 18u);
    ASSERT_NE(slots[2], nullptr);
    EXPECT_EQ(slots[2]->get_Category(), 3);
    EXPECT_EQ(slots[0], nullptr);

    std::shared_ptr<WeaponDefinition> composed = rifle.ComposeDefault();
    // The later definition's 11 plus the default modules, barrel_short with 1 and scope_4x with 5,
    // gives 17. The options scope_8x and scope_12x are not folded in.
    EXPECT_EQ(composed->get_Rating(), 17);
    // The replacing definition has no tags; the default modules fold in slot order.
    EXPECT_EQ(composed->get_Tags(), "scoped");
    EXPECT_FLOAT_EQ(composed->get_ZoomMax(), 4.0f);
    EXPECT_TRUE((*table->Find("bow"))->GetPartDefinitions().empty());
    // The weapon without an id must not end up in the table under an empty key.
    EXPECT_EQ(table->Find(""), nullptr);
    // This part followed the rejected weapon without an id, so it must not fall back to the rifle
    // loaded earlier.
    EXPECT_FALSE(rifle.ContainsPart("orphan_part"));

    // Messages give the position in the list, counted from 0, so record 6 is the seventh row.
    for (const char* expected : {"record 0 is a part that follows no weapon", "record 6 is a weapon without an id"})
        EXPECT_TRUE(log.Contains(engine::LogType::Error, expected)) << expected << "\n" << log.Dump();
}

// There are 18 slots, so category 19 fits none. What was loaded before the fault stays usable: the
// rifle keeps its scope, and the count of 1 leaves out the bow.
TEST(WeaponRecord, APartOfNoSlotInsideARunEndsTheLoad) {
    LogCapture log;
    const game::RecordList records =
        ReadRecordRows("WeaponDefinition", {{{"id", "rifle"}},
                                            {{"id", "scope"}, {"partKind", "2"}, {"category", "4"}},
                                            {{"id", "bad_slot"}, {"partKind", "2"}, {"category", "19"}},
                                            {{"id", "bow"}},
                                            {{"id", "grip"}, {"partKind", "2"}, {"category", "5"}}});
    std::shared_ptr<std::vector<std::string>> ids;
    std::shared_ptr<game::RecordTable<WeaponRecord>> table;
    EXPECT_EQ(WeaponRecord::BuildFromRecords(records, "Weapons", ids, table), 1);
    EXPECT_EQ(*ids, (std::vector<std::string>{"rifle"}));
    EXPECT_EQ(table->Find("bow"), nullptr) << "no weapon after the fault is loaded";
    EXPECT_TRUE((*table->Find("rifle"))->ContainsPart("scope"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "category 19")) << log.Dump();
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "the load stops")) << log.Dump();
}

TEST(WeaponRecord, ARecordOfAnotherKindInsideARunEndsTheLoad) {
    LogCapture log;
    game::RecordList records = ReadRecordRows(
        "WeaponDefinition", {{{"id", "rifle"}}, {{"id", "scope"}, {"partKind", "2"}, {"category", "4"}}, {{"id", "bow"}}});
    // Outside a run another kind of record is only skipped; inside one it ends the load.
    records.insert(records.begin(), std::make_shared<engine::Object>());
    // The first insertion moved the rifle to 1 and the scope to 2, so this object lands at 3,
    // right behind the scope and ahead of the bow.
    records.insert(records.begin() + 3, std::make_shared<engine::Object>());
    std::shared_ptr<std::vector<std::string>> ids;
    std::shared_ptr<game::RecordTable<WeaponRecord>> table;
    EXPECT_EQ(WeaponRecord::BuildFromRecords(records, "Weapons", ids, table), 1);
    EXPECT_EQ(*ids, (std::vector<std::string>{"rifle"}));
    EXPECT_EQ(table->Find("bow"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "record 0 is not a weapon definition")) << log.Dump();
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "record 3 inside the parts of a weapon")) << log.Dump();
}

TEST(WeaponRecord, ATableOfPartsOnlyLeavesBothOutsNull) {
    LogCapture log;
    const game::RecordList records = ReadRecordRows(
        "WeaponDefinition", {{{"id", "scope"}, {"partKind", "2"}, {"category", "4"}}, {{"partKind", "1"}, {"category", "2"}}});
    // Both start with real objects, so the null checks show that the load clears them and does not
    // merely leave them untouched.
    auto ids = std::make_shared<std::vector<std::string>>();
    auto table = std::make_shared<game::RecordTable<WeaponRecord>>();
    EXPECT_EQ(WeaponRecord::BuildFromRecords(records, "Weapons", ids, table), 0);
    EXPECT_EQ(ids, nullptr);
    EXPECT_EQ(table, nullptr);
}

// A missing category turns part kind 1 into a weapon but not part kind 2. The scope is then
// dropped, because parts are never held back for a weapon that comes later in the list, such as
// the rifle here.
TEST(WeaponRecord, AnOptionWithoutASlotIsNoWeapon) {
    LogCapture log;
    const game::RecordList records = ReadRecordRows(
        "WeaponDefinition", {{{"id", "loose"}, {"partKind", "2"}}, {{"id", "scope"}, {"partKind", "2"}, {"category", "4"}},
                             {{"id", "rifle"}, {"partKind", "1"}}});
    std::shared_ptr<std::vector<std::string>> ids;
    std::shared_ptr<game::RecordTable<WeaponRecord>> table;
    EXPECT_EQ(WeaponRecord::BuildFromRecords(records, "Weapons", ids, table), 1);
    EXPECT_EQ(*ids, (std::vector<std::string>{"rifle"}));
    EXPECT_EQ(table->Find("loose"), nullptr);
    EXPECT_FALSE((*table->Find("rifle"))->ContainsPart("scope")) << "the option followed no weapon";
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "record 0 is of part kind 2")) << log.Dump();
}

namespace {

// Provides two locations in group 0, one in group 1 and an empty profile. The lock switches are
// left to LoadSettings, so a test must call it before asking whether a weapon is locked.
class WeaponLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Initialize();
        assets.WriteResource("GameData/DataAssetIndex", DataAssetIndexDocument({{"Locations", "Locations"}}));
        assets.WriteResource("GameData/Locations",
                             DataAssetDocument("LocationDefinition", {{{"id", "forest"}, {"group", "0"}},
                                                                      {{"id", "tundra"}, {"group", "0"}},
                                                                      {{"id", "swamp"}, {"group", "1"}}}));
        // The global keeps a plain pointer to a member of this fixture, so TearDown has to clear
        // it before the member is destroyed.
        game::PlayerProfile::SetInstance(&profile);
    }
    void TearDown() override {
        game::PlayerProfile::SetInstance(nullptr);
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
    }

    // Can be called repeatedly in one test. The settings document is rewritten first, then loaded
    // content is forgotten and the database rebuilt; without those last steps the switches of the
    // previous case would stay in force.
    void LoadSettings(bool lockAll, bool lockByMode) {
        assets.WriteResource("GameData/GlobalSettings",
                             DataAssetDocument("GlobalSettings", {{{"lockAllWeaponsByLocation", lockAll ? "true" : "false"},
                                                                   {"lockWeaponsByUnlockMode", lockByMode ? "true" : "false"}}}));
        TempAssets::ForgetLoaded();
        game::GameDatabase::ResetInstance();
        game::GameDatabase::get_Instance().LoadAllTables();
    }

    TempAssets assets;
    LogCapture log;
    game::PlayerProfile profile;
};

}  // namespace

TEST_F(WeaponLockTest, LockSwitchesAndTheLocationReachedDecide) {
    struct Case {
        const char* name;
        bool lockAll;
        bool lockByMode;
        int unlockMode;
        bool reached;
        bool locked;
    };
    // The switch for all weapons looks only at the location and locks mode 2 as well. The switch
    // by mode locks mode 1 until the location is reached and leaves mode 2 open.
    const Case cases[] = {
        {"no switch", false, false, 1, false, false},
        {"all by location, not reached", true, false, 0, false, true},
        {"all by location, reached", true, false, 0, true, false},
        {"all by location ignores the mode switch", true, true, 2, false, true},
        {"by mode, mode 1 not reached", false, true, 1, false, true},
        {"by mode, mode 1 reached", false, true, 1, true, false},
        {"by mode, other mode", false, true, 2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadSettings(c.lockAll, c.lockByMode);
        // Assigning a new value clears the locations opened by the previous case while the object
        // keeps its address, so the global pointer set in SetUp stays valid.
        profile = game::PlayerProfile();
        if (c.reached) profile.OpenLocationName("tundra");  // the second location of group 0
        // The range minimum picks the location within the group, counted from 1, so 2 means
        // tundra.
        auto weapon = Weapon({{"locationGroup", "0"}, {"rangeMin", "2"}, {"unlockMode", std::to_string(c.unlockMode)}});
        EXPECT_EQ(weapon->IsLocked(), c.locked);
    }
}

TEST_F(WeaponLockTest, WeaponWhoseLocationDoesNotExistStaysLockedUnderTheSwitch) {
    LoadSettings(true, false);
    profile.OpenLocationName("forest");
    profile.OpenLocationName("tundra");
    // Group 0 has only two locations, so a ninth can never be reached and the weapon stays locked
    // although both are open. With minimum 1 the weapon belongs to forest and is free.
    EXPECT_TRUE(Weapon({{"locationGroup", "0"}, {"rangeMin", "9"}})->IsLocked());
    EXPECT_FALSE(Weapon({{"locationGroup", "0"}, {"rangeMin", "1"}})->IsLocked());
}

TEST(WeaponDefinition, CyclesAfterShotIsReadAndAPartLeavesIt) {
    struct Case {
        const char* gun;
        const char* part;
        bool expected;
    };
    // A null gun text stands for a row without the field, which must read as false.
    const Case cases[] = {{"true", "false", true}, {"false", "true", false}, {nullptr, "true", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gun != nullptr ? c.gun : "(none)") + " + " + c.part);
        auto weapon = c.gun != nullptr ? Weapon({{"cyclesAfterShot", c.gun}}) : Weapon({{"rating", "1"}});
        ASSERT_NE(weapon, nullptr);
        // Checked before the part is folded in, so a failure here points at reading the field and
        // one below at ApplyPart.
        EXPECT_EQ(weapon->get_CyclesAfterShot(), c.gun != nullptr && std::string(c.gun) == "true");
        weapon->ApplyPart(Weapon({{"cyclesAfterShot", c.part}}).get());
        EXPECT_EQ(weapon->get_CyclesAfterShot(), c.expected);
    }
}
