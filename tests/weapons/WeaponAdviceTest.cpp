/*
 * Checks how mission objectives become weapon advice: whether a gun meets a requirement, how far
 * it falls short, which rows an advice gets and how rows and advice are ranked. The first fixture
 * writes small game tables to temporary assets, loads them into the game database and hands
 * missions, guns and a player profile to the advice builder. The second adds a store listing and a
 * recording action handler, so the actions behind the rows can be checked as well. Missions and
 * guns exist only after Load has run, and the database, loader, handler and screen state are
 * shared statics that the fixtures reset after a test.
 */
#include "weapons/WeaponAdvice.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analytics/AnalyticsReporter.h"
#include "common/AnalyticsSpool.h"
#include "common/DataAssetDocuments.h"
#include "common/DeviceLocaleScope.h"
#include "common/LogCapture.h"
#include "common/TempAssets.h"
#include "content/ContentLoader.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Exceptions.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "missions/MissionSession.h"
#include "profile/PlayerProfile.h"
#include "store/CarrouselScreen.h"
#include "store/UiActionOptions.h"
#include "store/WeaponPurchaseScreen.h"
#include "vromi/VromiActionDispatch.h"
#include "weapons/GameHelpers.h"

namespace {

using game::EquippedWeaponAdvice;
using game::MissingWeaponAdvice;
using game::OwnedWeaponAdvice;
using game::PartUpgradeAdvice;
using game::WeaponAdvice;
using game::WeaponAdviceBuilder;

// Objective codes: 1 is a class-1 damage requirement, 3 a class-3 damage
// requirement, 9 a class-1 scope requirement, 81 a damage requirement of any class.
constexpr int kRifleDamage = 1;
constexpr int kBowDamage = 3;
constexpr int kAnyDamage = 81;

// A class-1 rifle of damage 10 with two barrels (+5, +15) in slot 2 and two
// scopes (+1, +2) in slot 4; a class-1 pistol of damage 40; a class-3 bow of
// damage 30 and a class-3 crossbow of damage 30; one forest location.
class WeaponAdviceTest : public ::testing::Test {
protected:
    // Only documents are written here; Load reads them into the database. The index already names
    // Missions, but that document is left to Load because each test brings its own missions.
    void SetUp() override {
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Initialize();
        assets.WriteResource("GameData/DataAssetIndex",
                             DataAssetIndexDocument({{"Locations", "Locations"},
                                                     {"LocationRecords", "LocationRecords"},
                                                     {"Missions", "Missions"},
                                                     {"Weapons", "Weapons"}}));
        assets.WriteResource("GameData/Locations",
                             DataAssetDocument("LocationDefinition", {{{"id", "forest"}, {"group", "0"}}}));
        assets.WriteResource("GameData/LocationRecords",
                             DataAssetDocument("MissionLocationDefinition",
                                               {{{"id", "forest_ml"}, {"kind", "1"}, {"sceneName", "forest"}}}));
        // Part rows carry a slot in category but no gun id; they stand after the rifle they belong
        // to. Row order within a slot gives the option index, so barrel_a is option 0 and barrel_b
        // option 1. One part per slot adds to the gun's damage, so the rifle ranges from 10 to 10
        // + 15 + 2 = 27.
        assets.WriteResource(
            "GameData/Weapons",
            DataAssetDocument("WeaponDefinition",
                              {{{"id", "rifle"}, {"weaponClass", "1"}, {"damage", "10"}},
                               {{"id", "barrel_a"}, {"partKind", "2"}, {"category", "2"}, {"damage", "5"}},
                               {{"id", "barrel_b"}, {"partKind", "2"}, {"category", "2"}, {"damage", "15"}},
                               {{"id", "scope_a"}, {"partKind", "2"}, {"category", "4"}, {"damage", "1"}},
                               {{"id", "scope_b"}, {"partKind", "2"}, {"category", "4"}, {"damage", "2"}},
                               {{"id", "pistol"}, {"weaponClass", "1"}, {"damage", "40"}},
                               {{"id", "bow"}, {"weaponClass", "3"}, {"damage", "30"}},
                               {{"id", "crossbow"}, {"weaponClass", "3"}, {"damage", "30"}}}));
    }
    void TearDown() override {
        // The session goes before the world it was made in, the reverse of the order in Load, and
        // the tables are dropped only after both.
        game::PlayerProfile::SetInstance(nullptr);
        session.reset();
        world.reset();
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
    }

    // Loads the game data with these missions (each in the forest) and
    // attaches their locations.
    void Load(std::vector<DataAssetRow> missions) {
        // The rows were taken by value, so the added key does not reach the caller's copies.
        for (DataAssetRow& mission : missions) mission.emplace_back("locationKey", "forest_ml");
        assets.WriteResource("GameData/Missions", DataAssetDocument("MissionDefinition", missions));
        // A test may call Load twice. Loaded resources have to be forgotten after the document is
        // rewritten and before the tables are read, or the second call could see the first call's
        // missions.
        TempAssets::ForgetLoaded();
        game::GameDatabase::get_Instance().LoadAllTables();
        // The old pair is destroyed first, because assigning the result of make_unique alone would
        // construct the new engine while the old one still existed.
        session.reset();
        world.reset();
        world = std::make_unique<engine::Engine>();
        session = std::make_unique<game::MissionSession>();
        session->Init();
    }

    // Looks the mission up at each call, so tests need not keep a pointer across a second Load,
    // which refills the tables.
    static const game::MissionDefinition* Mission(const std::string& id) {
        return game::GameDatabase::get_Instance().GetMission(id);
    }
    // The callback asks this fixture's profile which part is installed in a slot. Set the
    // installed modules before calling this, as the upgrade test does, so that the gun reflects
    // them.
    std::shared_ptr<game::WeaponDefinition> Gun(const std::string& id) const {
        return game::GameHelpers::CreateWeapon(
            id, [this](int slot, const std::string& weapon) { return profile.GetInstalledModule(slot, weapon); });
    }
    // The player owns these guns (in this order) and equips the first.
    void Own(const std::vector<std::string>& ids) {
        // The list must not be empty, since its front is equipped. A failed assertion here leaves
        // only this helper, not the calling test.
        for (const std::string& id : ids) (void)profile.get_OwnedWeapons().AddWeapon(id);
        ASSERT_TRUE(profile.EquipWeapon(ids.front()));
    }

    // Members are destroyed in reverse order, so the temporary assets outlive the log, world,
    // session and profile.
    TempAssets assets;
    LogCapture log;
    std::unique_ptr<engine::Engine> world;
    std::unique_ptr<game::MissionSession> session;
    game::PlayerProfile profile;
};

// The fields of one objective slot added to a mission row.
DataAssetRow WithObjective(DataAssetRow row, int slot, int code, const std::string& value, int mode = 0) {
    // Slots count from 0 in code but from 1 in the column names: slot 2 fills objectiveCode3,
    // objectiveValue3 and objectiveMode3.
    const std::string n = std::to_string(slot + 1);
    row.emplace_back("objectiveCode" + n, std::to_string(code));
    row.emplace_back("objectiveValue" + n, value);
    row.emplace_back("objectiveMode" + n, std::to_string(mode));
    return row;
}

// Starts a mission row with one objective. Wrapping the result in WithObjective fills further
// slots of the same mission.
DataAssetRow Objective(const std::string& id, int slot, int code, const std::string& value, int mode = 0) {
    return WithObjective({{"id", id}}, slot, code, value, mode);
}

// Checks the two static rules without a mission. Text and parsed value are passed separately,
// because some kinds compare numbers and others work from the text alone.
TEST_F(WeaponAdviceTest, RequirementsByKindAndAValueThatDoesNotParse) {
    Load({});
    auto gun = engine::ScriptableObject::CreateInstance<game::WeaponDefinition>();
    gun->set_Damage(11.0f);
    gun->set_Deviation(0.25);
    gun->set_MagazineSize(5);
    struct Case {
        int kind;
        std::string text;
        std::optional<float> value;
        bool meets;
        float shortfall;
    };
    // The shortfall is how much is missing, negative when there is room to spare: damage 11
    // against 10.5 gives -0.5. Kind 4 is reversed, since a smaller deviation is better: 0.25
    // against 0.2 misses by 0.05. A numeric kind whose value did not parse is unmet, yet has
    // shortfall 0; an unmet kind without a number counts as 1.
    const Case cases[] = {
        {1, "10.5", 10.5f, true, -0.5f},  {1, "12", 12.0f, false, 1.0f},  {1, "x", std::nullopt, false, 0.0f},
        {4, "0.5", 0.5f, true, -0.25f},   {4, "0.2", 0.2f, false, 0.05f}, {3, "5", 5.0f, true, 0.0f},
        {5, "", std::nullopt, false, 1.0f}, {11, "rifle", std::nullopt, false, 1.0f}, {9, "", std::nullopt, true, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WeaponAdviceBuilder::Meets(*gun, c.kind, c.text, c.value), c.meets) << c.kind << " " << c.text;
        // A tolerance is needed because 0.25 - 0.2 is not exactly 0.05 in floating point.
        EXPECT_NEAR(WeaponAdviceBuilder::GetShortfall(*gun, c.kind, c.text, c.value), c.shortfall, 1e-6f)
            << c.kind << " " << c.text;
    }
}

TEST_F(WeaponAdviceTest, AnObjectiveValueReadsTheSameUnderADecimalComma) {
    DeviceLocaleScope german("iPhonePlayer", "German", "DE");
    Load({Objective("m", 0, kRifleDamage, "10.5")});
    ASSERT_EQ(Mission("m")->TryGetObjectiveValue(0), 10.5f);
    // The rifle's 10 misses 10.5, but barrel_a brings it to 15, so an upgrade row is expected.
    const std::unique_ptr<WeaponAdvice> advice = WeaponAdviceBuilder::BuildAdvice(Mission("m"), &profile, Gun("rifle"), true);
    ASSERT_NE(advice, nullptr);
    // 10.5 read as 105 would leave even the fully upgraded rifle (27) short.
    EXPECT_NE(dynamic_cast<PartUpgradeAdvice*>(advice->GetRow(0)), nullptr);
}

// An upgrade moves one slot to its next option, and the slot with the smallest remaining shortfall
// wins.
TEST_F(WeaponAdviceTest, TheBestSingleUpgradeIsTheOneThatComesClosest) {
    Load({Objective("m", 0, kRifleDamage, "24")});
    Own({"rifle"});
    struct Case {
        int installedBarrel;  // -1: none
        int slot;
        float shortfall;
    };
    // With no barrel, the next barrel gives 10 + 5 = 15 and misses 24 by 9, while the first scope
    // gives 11 and misses by 13. With barrel_a installed, barrel_b replaces it: 10 + 15 = 25, a
    // shortfall of -1, against 16 with a scope.
    for (const Case c : {Case{-1, 2, 9.0f}, Case{0, 2, -1.0f}}) {
        profile.SetInstalledModule("rifle", 2, c.installedBarrel);
        const auto advice = WeaponAdviceBuilder::BuildAdvice(Mission("m"), &profile, Gun("rifle"), true);
        ASSERT_NE(advice, nullptr);
        const auto* upgrade = dynamic_cast<PartUpgradeAdvice*>(advice->GetRow(0));
        ASSERT_NE(upgrade, nullptr) << c.installedBarrel;
        EXPECT_EQ(upgrade->get_Slot(), c.slot);
        EXPECT_FLOAT_EQ(upgrade->GetShortfall(), c.shortfall);
        EXPECT_EQ(upgrade->get_Mission(), Mission("m"));
        // An upgrade row leaves the advice not ready even when the upgrade would satisfy the
        // objective, as in the second case.
        EXPECT_FALSE(advice->get_IsReady());
        EXPECT_TRUE(advice->get_NeedsAction());
    }
    // Every slot at its last option and still short: no upgrade is left.
    profile.SetInstalledModule("rifle", 2, 1);
    // Both slots at option 1 give 27, below the 30 asked for next. The profile is not touched by
    // Load, so the installed parts carry over.
    profile.SetInstalledModule("rifle", 4, 1);
    Load({Objective("m", 0, kRifleDamage, "30")});
    const auto advice = WeaponAdviceBuilder::BuildAdvice(Mission("m"), &profile, Gun("rifle"), true);
    ASSERT_NE(advice, nullptr);
    EXPECT_NE(dynamic_cast<MissingWeaponAdvice*>(advice->GetRow(0)), nullptr);
}

TEST_F(WeaponAdviceTest, RowsFollowTheObjectiveSlotsAndTheObjectivesOnlyAdviceStopsAtAnEmptySlot) {
    // Slot 0 is met by the rifle's 10, slot 1 stays empty and slot 2 cannot be parsed.
    Load({WithObjective(Objective("m", 0, kAnyDamage, "5"), 2, kRifleDamage, "not a number")});
    Own({"rifle"});
    const auto advice = WeaponAdviceBuilder::BuildAdvice(Mission("m"), &profile, Gun("rifle"), true);
    ASSERT_NE(advice, nullptr);
    // The full advice passes over the empty slot, so the objective of slot 2 becomes row 1. Row
    // indexes are therefore not slot numbers.
    ASSERT_EQ(advice->get_RowCount(), 2);
    EXPECT_NE(dynamic_cast<EquippedWeaponAdvice*>(advice->GetRow(0)), nullptr);
    EXPECT_NE(dynamic_cast<MissingWeaponAdvice*>(advice->GetRow(1)), nullptr) << "an unparsable value is never met";
    EXPECT_EQ(advice->GetRow(2), nullptr);
    EXPECT_EQ(advice->GetRow(-1), nullptr);
    EXPECT_EQ(advice->CountOf<MissingWeaponAdvice>(), 1);
    EXPECT_TRUE(advice->get_HasMissingWeapon());

    // This variant ends at the first empty slot, so it sees only slot 0. It has no gun, which is
    // how callers can tell it from full advice.
    const auto objectives = WeaponAdviceBuilder::BuildObjectivesOnly(Mission("m"));
    ASSERT_NE(objectives, nullptr);
    ASSERT_EQ(objectives->get_RowCount(), 1);
    EXPECT_EQ(objectives->get_Weapon(), nullptr);
    EXPECT_EQ(WeaponAdviceBuilder::BuildObjectivesOnly(nullptr), nullptr);
    EXPECT_EQ(WeaponAdviceBuilder::BuildAdvice(nullptr, &profile, Gun("rifle"), true), nullptr);
}

TEST_F(WeaponAdviceTest, TheBestAdvicePrefersReadyEquippedGunsThenTheFirstFound) {
    // Mode 2 marks an objective that rules a gun out when it is not met. Code 0 stands for an
    // empty slot, so the last mission has no objectives at all.
    Load({Objective("rifle_job", 0, kRifleDamage, "35"), Objective("bow_job", 0, kBowDamage, "25"),
          Objective("must", 0, kRifleDamage, "100", 2), Objective("none", 0, 0, "")});
    Own({"rifle", "pistol", "bow", "crossbow"});

    // The equipped rifle cannot reach 35; the owned pistol can: equip it.
    auto best = WeaponAdviceBuilder::BuildBestAdvice(Mission("rifle_job"), &profile);
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->get_Weapon()->get_Id(), "pistol");
    EXPECT_NE(dynamic_cast<OwnedWeaponAdvice*>(best->GetRow(0)), nullptr);
    EXPECT_TRUE(best->get_IsReady());

    // The equipped bow (slot of class 3) and two owned guns meet it: the equipped one wins.
    ASSERT_TRUE(profile.EquipWeapon("bow"));
    best = WeaponAdviceBuilder::BuildBestAdvice(Mission("bow_job"), &profile);
    EXPECT_EQ(best->get_Weapon()->get_Id(), "bow");
    EXPECT_NE(dynamic_cast<EquippedWeaponAdvice*>(best->GetRow(0)), nullptr);
    // Not equipped, the bow and the crossbow give equal advice: the first found stays.
    ASSERT_TRUE(profile.SetEquipped(-1, profile.GetSlotOfWeapon("bow")));
    best = WeaponAdviceBuilder::BuildBestAdvice(Mission("bow_job"), &profile);
    EXPECT_EQ(best->get_Weapon()->get_Id(), "bow");

    // A mode-2 objective no gun can meet leaves only the objectives-only advice.
    best = WeaponAdviceBuilder::BuildBestAdvice(Mission("must"), &profile);
    ASSERT_NE(best, nullptr);
    // A null weapon shows that no gun's advice was kept; the strongest class-1 gun reaches 40 of
    // the 100 asked for.
    EXPECT_EQ(best->get_Weapon(), nullptr);
    EXPECT_TRUE(best->get_HasMissingWeapon());

    // A mission without objectives gives rowless advice, which counts as ready.
    best = WeaponAdviceBuilder::BuildBestAdvice(Mission("none"), &profile);
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->get_RowCount(), 0);
    EXPECT_TRUE(best->get_IsReady());
    EXPECT_FALSE(best->get_NeedsAction());
}

// Rows rank by kind first: equipped, owned, upgrade, missing. Upgrades then rank by shortfall,
// smaller first.
TEST_F(WeaponAdviceTest, RowsAndAdviceOrderThemselvesAndRefuseNull) {
    Load({});
    auto gun = Gun("rifle");
    EquippedWeaponAdvice equipped(gun);
    OwnedWeaponAdvice owned(0, gun);
    // The callback supplies the shortfall for a given gun, here a fixed 3, so the ranking can be
    // tested without a mission.
    PartUpgradeAdvice upgrade(0, gun, 2, nullptr, [](const game::WeaponDefinition&) { return 3.0f; });
    MissingWeaponAdvice missing(0, 1);
    const game::ObjectiveAdvice* rows[] = {&equipped, &owned, &upgrade, &missing};
    // Comparing in both directions, and each row with itself, checks that the results are exactly
    // -1, 0 and 1 and agree when swapped.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(rows[i]->CompareTo(rows[j]), i == j ? 0 : (i < j ? -1 : 1)) << i << " " << j;
    PartUpgradeAdvice met(0, gun, 4, nullptr, [](const game::WeaponDefinition&) { return 0.0f; });
    EXPECT_EQ(met.CompareTo(&upgrade), -1);
    EXPECT_EQ(upgrade.CompareTo(&met), 1);
    EXPECT_THROW((void)missing.CompareTo(nullptr), engine::ArgumentNullException);
    EXPECT_THROW(PartUpgradeAdvice(0, nullptr, 2, nullptr, [](const game::WeaponDefinition&) { return 0.0f; }),
                 engine::ArgumentNullException);
    EXPECT_THROW(PartUpgradeAdvice(0, gun, 2, nullptr, nullptr), engine::ArgumentNullException);

    WeaponAdvice ready;
    ready.AddRow(std::make_unique<EquippedWeaponAdvice>(gun));
    // A null row is ignored rather than stored, hence the count of 1 below.
    ready.AddRow(nullptr);
    WeaponAdvice lacking;
    lacking.AddRow(std::make_unique<MissingWeaponAdvice>(0, 1));
    // A lower order normally helps, so -5 would put this advice first if the missing gun did not
    // outweigh it.
    lacking.set_Order(-5);
    EXPECT_EQ(ready.get_RowCount(), 1);
    EXPECT_EQ(ready.CompareTo(&lacking), -1) << "a missing gun comes last whatever the order";
    EXPECT_EQ(lacking.CompareTo(&ready), 1);
    WeaponAdvice later;
    later.AddRow(std::make_unique<OwnedWeaponAdvice>(0, gun));
    later.set_Order(2);
    EXPECT_EQ(ready.CompareTo(&later), -1);
    EXPECT_THROW((void)ready.CompareTo(nullptr), engine::ArgumentNullException);
}

// A rifle listing under the rifle's class text; the bow's class has none.
class WeaponAdviceActionTest : public WeaponAdviceTest {
protected:
    // The base set-up writes its own index, so the longer one with StoreListings has to be written
    // after it, and Load must come last to read both.
    void SetUp() override {
        WeaponAdviceTest::SetUp();
        assets.WriteResource("GameData/DataAssetIndex",
                             DataAssetIndexDocument({{"Locations", "Locations"},
                                                     {"LocationRecords", "LocationRecords"},
                                                     {"Missions", "Missions"},
                                                     {"StoreListings", "StoreListings"},
                                                     {"Weapons", "Weapons"}}));
        assets.WriteResource("GameData/StoreListings",
                             DataAssetDocument("StoreListingDefinition",
                                               {{{"id", game::WeaponDefinition::GetEnumText(1)}}}));
        Load({Objective("hunt", 0, kRifleDamage, "12")});
        // Records each action in place of opening a screen, and reports it as handled by returning
        // true.
        game::VromiActionDispatch::set_GlobalHandler(
            [this](const std::string& action, engine::GameObject*, const std::any& data) {
                sent.push_back({action, data});
                return true;
            });
    }
    void TearDown() override {
        // The handler captures this fixture, so it must be removed before the fixture is
        // destroyed.
        game::VromiActionDispatch::set_GlobalHandler({});
        game::WeaponPurchaseScreen::EntryMode = 0;
        game::CarrouselScreen::ResetStatics();
        game::AnalyticsReporter::ResetScreenContext();
        ResetAnalyticsServices();
        WeaponAdviceTest::TearDown();
    }
    struct Sent {
        std::string action;
        std::any data;
    };
    std::vector<Sent> sent;
};

TEST_F(WeaponAdviceActionTest, AnOwnedGunsListingOpensTheStoreScreensInModeTwo) {
    struct Case {
        const char* gun;
        const char* targetKey;  // null: the options carry only the gun
    };
    // Kept in a named string because the case table holds a pointer into its characters.
    const std::string rifleListing = game::WeaponDefinition::GetEnumText(1);
    for (const Case c : {Case{"rifle", rifleListing.c_str()}, Case{"bow", nullptr}}) {
        SCOPED_TRACE(c.gun);
        sent.clear();
        // 7 is a marker that differs from the expected 2, so the check proves that the call wrote
        // the mode.
        game::WeaponPurchaseScreen::EntryMode = 7;
        OwnedWeaponAdvice(0, Gun(c.gun)).OpenClassListing();
        EXPECT_EQ(game::WeaponPurchaseScreen::EntryMode, 2);
        ASSERT_EQ(sent.size(), 1U);
        EXPECT_EQ(sent[0].action, OwnedWeaponAdvice::kClassListingAction);
        // The pointer form of any_cast gives null on a wrong type instead of throwing, and it
        // points into the recorded entry, so sent must not change while it is used.
        const auto* options = std::any_cast<game::UiActionOptions>(&sent[0].data);
        ASSERT_NE(options, nullptr);
        EXPECT_EQ(options->WeaponId, c.gun);
        if (c.targetKey != nullptr) {
            EXPECT_EQ(options->TargetKey, std::optional<std::string>(c.targetKey));
            EXPECT_TRUE(options->FlagOne);
        } else {
            EXPECT_TRUE(options->IsOpenedForWeapon(c.gun));
        }
    }
}

TEST_F(WeaponAdviceActionTest, AMissingGunOpensItsCategoryInModeZeroOrTheStoreWhenItHasNoListing) {
    struct Case {
        int weaponClass;
        const char* second;
        int mode;
    };
    // Only class 1 has a listing. For class 3 the mode stays at the marker 7, which shows that the
    // fallback path does not write it.
    for (const Case c : {Case{1, MissingWeaponAdvice::kCategoryListingAction, 0},
                         Case{3, MissingWeaponAdvice::kStoreFallbackAction, 7}}) {
        SCOPED_TRACE(c.weaponClass);
        sent.clear();
        game::WeaponPurchaseScreen::EntryMode = 7;
        game::AnalyticsReporter::set_ScreenContext(game::ScreenContext::Menu);
        MissingWeaponAdvice(0, c.weaponClass).RunAction();
        // The store is opened first without data, then the category or the fallback; the order
        // matters to the checks.
        ASSERT_EQ(sent.size(), 2U);
        EXPECT_EQ(sent[0].action, MissingWeaponAdvice::kStoreAction);
        EXPECT_FALSE(sent[0].data.has_value());
        EXPECT_EQ(sent[1].action, c.second);
        EXPECT_EQ(game::WeaponPurchaseScreen::EntryMode, c.mode);
        if (c.weaponClass == 1) {
            const auto* options = std::any_cast<game::UiActionOptions>(&sent[1].data);
            ASSERT_NE(options, nullptr);
            EXPECT_EQ(options->TargetKey, std::optional<std::string>(game::WeaponDefinition::GetEnumText(1)));
            EXPECT_FALSE(options->FlagOne);
        } else {
            EXPECT_FALSE(sent[1].data.has_value());
        }
        // Both paths move the screen context from Menu to Weapon.
        EXPECT_EQ(game::AnalyticsReporter::get_ScreenContext(), game::ScreenContext::Weapon);
    }
}

// The gun and slot travel through the carousel's static request, not through the action's data,
// which is why the recorded action is empty. The mission is null because the advice was made
// without one.
TEST_F(WeaponAdviceActionTest, AnUpgradeHandsTheCarouselItsGunAndSlotThenOpensIt) {
    PartUpgradeAdvice(0, Gun("rifle"), 2, nullptr, [](const game::WeaponDefinition&) { return 1.0f; }).RunAction();
    const game::CarrouselRequest* request = game::CarrouselScreen::get_CurrentRequest();
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->weaponId, "rifle");
    EXPECT_EQ(request->slotId, 2);
    EXPECT_TRUE(request->slotIsDefault);
    EXPECT_EQ(request->mission.get(), nullptr);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].action, PartUpgradeAdvice::kCarouselAction);
    EXPECT_FALSE(sent[0].data.has_value());
}

}  // namespace
