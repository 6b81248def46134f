/*
 * Exercises the buying, timed building, speeding up, claiming and previewing of weapon parts in
 * the store carousel. The base fixture writes small data tables, fills a profile and a wallet, and
 * drives CarrouselUpgrades through a fake host, so a test can set what the carousel would report
 * and read what was asked of it. Time is moved by hand: a test advances the trusted clock, lets
 * the weapon data update its build timers, then updates the upgrades that read them. A second
 * fixture adds the panels, buttons and meters of the view. A third replaces the fake host with a
 * real CarrouselScreen and sends it the actions its buttons carry. Expected balances, levels and
 * ratings follow from the tables and the starting wallet in the base SetUp.
 */
#include <gtest/gtest.h>

#include <any>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppRoot.h"
#include "common/DeviceLocaleScope.h"
#include "common/ManualTrustedClock.h"
#include "common/ProjectPaths.h"
#include "common/SentActions.h"
#include "content/ContentStore.h"
#include "content/ContentStringTables.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "gamedata/WeaponDefinition.h"
#include "gamedata/WeaponRecord.h"
#include "gamedata/WeaponTimerDefinition.h"
#include "profile/ProfileFixture.h"
#include "profile/PurchaseManager.h"
#include "screens/PopupStack.h"
#include "screens/WeaponPreview.h"
#include "services/StoreController.h"
#include "services/TextLocale.h"
#include "services/TrustedClock.h"
#include "store/CarrouselScreen.h"
#include "store/CarrouselSlotButton.h"
#include "store/CarrouselUpgrades.h"
#include "store/UiHelpers.h"
#include "store/WeaponTimerPanel.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiMeter.h"
#include "vromi/VromiText.h"
#include "weapons/GameHelpers.h"
#include "weapons/WeaponData.h"

namespace {

using game::CarrouselUpgrades;

// Slot ids are the category numbers of the parts that fit them: the part rows and the category
// rows in SetUp write the same 3 and 18 as strings, so a change here has to be made there too.
constexpr std::int32_t kScopeSlot = 3;
constexpr std::int32_t kRankSlot = 18;

// The carousel as the upgrades see it: a shown weapon, the build timers and a
// count of preview redraws.
class FakeCarrousel : public game::CarrouselUpgradeHost {
public:
    [[nodiscard]] std::string GetRequestWeaponId() const override { return weaponId; }
    // Counted rather than ignored, so that a test can tell a cancelled purchase that redraws the
    // preview from one that leaves it as it was.
    void RefreshPreview() override { ++previewRefreshes; }
    [[nodiscard]] std::int32_t GetPurchaseContextCode() const override { return 30; }
    [[nodiscard]] engine::GameObject* GetScreenObject() const override { return screen; }
    [[nodiscard]] game::WeaponData* GetWeaponData() const override { return weapons; }
    // Lends out the definition held by the shared pointer below; it is null until a test or the
    // view fixture assigns one, and the preview tests need it set.
    [[nodiscard]] game::WeaponDefinition* GetOwnedDefinition() const override { return owned.get(); }
    void SetPurchaseButtonsDisabled(bool disabled) override { buttonsDisabled = disabled; }
    [[nodiscard]] game::VromiMeter* GetRankMeter() const override { return rankMeter; }
    [[nodiscard]] game::VromiMeter* GetRankPreviewMeter() const override { return previewMeter; }
    void set_PurchasableOption(game::WeaponDefinition* option) override { purchasable = option; }

    // Changing this is not enough to move the upgrades to another weapon: the tests call
    // RefreshSlotList afterwards, before they select a slot.
    std::string weaponId = "rifle";
    game::WeaponDefinition* purchasable = nullptr;
    int previewRefreshes = 0;
    engine::GameObject* screen = nullptr;
    // Borrowed from the component created in SetUp. A test may set it to null to stand for a
    // carousel that has no place to keep build timers.
    game::WeaponData* weapons = nullptr;
    std::shared_ptr<game::WeaponDefinition> owned;
    // Holds the last value the upgrades passed on. The view test expects true while a level is
    // offered for sale and false while its build runs.
    bool buttonsDisabled = false;
    game::VromiMeter* rankMeter = nullptr;
    game::VromiMeter* previewMeter = nullptr;
};

// The rifle's scope slot sells two timed levels for coins or gems (the premium
// currency), its rank slot one level for coins; its builds take 60 minutes and
// one gem buys off 10 of them. The pistol has a timed grip, a free rank level
// and no timer record; the crossbow, of the timerless category, a timed bolt.
class CarrouselUpgradesTest : public ProfileFixture {
protected:
    // The order matters: the engine has to exist before any game object is created, the tables
    // have to be written before the database loads them, and the host has to have its screen and
    // weapon data before the upgrades are built on it.
    void SetUp() override {
        // The popup stack calls back only through a shown popup.
        std::ifstream popup(std::string(ShippedAssetsDir()) + "/Resources/UI/PopupPrefab.prefab.json");
        // The real popup prefab is copied into the temporary assets, so that a popup raised by a
        // purchase can actually be shown and popped by a test.
        std::stringstream popupText;
        popupText << popup.rdbuf();
        assets.Write("Resources/UI/PopupPrefab.prefab.json", popupText.str());
        // Without a store a shortfall is told as such, not as a top-up offer.
        game::StoreController::Shutdown();
        world = std::make_unique<engine::Engine>();
        engine::Application::SetPlaying(true);
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Initialize();
        // The index names each table written below; a new table needs its entry here as well as
        // its own document.
        assets.WriteResource("GameData/DataAssetIndex",
                             DataAssetIndexDocument({{"Items", "Items"},
                                                     {"Weapons", "Weapons"},
                                                     {"WeaponCategories", "WeaponCategories"},
                                                     {"WeaponTimers", "WeaponTimers"}}));
        // Tokens are the one item with confirmSpend set, which is what makes a purchase in tokens
        // stop at a confirmation popup while coins and gems are spent directly.
        assets.WriteResource(
            "GameData/Items",
            DataAssetDocument("ItemDefinition",
                              {{{"id", "coins"}}, {{"id", "gems"}}, {{"id", "tokens"}, {"confirmSpend", "true"}}}));
        // Builds one part row. A null gems price leaves the second price fields out altogether, so
        // the part has a single cost instead of a second cost of zero. The defaults give a timed
        // part that adds nothing to the rating.
        auto part = [](const char* id, const char* category, const char* coins, const char* gems,
                       const char* timed = "true", const char* rating = "0") {
            std::vector<std::pair<std::string, std::string>> fields = {
                {"id", id},        {"category", category},    {"partKind", "2"},      {"timedBuild", timed},
                {"rangeMin", "1"}, {"priceItemId1", "coins"}, {"priceAmount1", coins}, {"rating", rating}};
            if (gems != nullptr) {
                fields.emplace_back("priceItemId2", "gems");
                fields.emplace_back("priceAmount2", gems);
            }
            return fields;
        };
        // No part row names its weapon; each stands after the weapon it is for, so keep that order
        // when adding rows. Option indices count from 0 within a slot: for the rifle's slot 3,
        // scope_1 is 0 and scope_2 is 1. The ratings add up to the sums the preview test expects,
        // such as 10 + 2 + 5 = 17.
        assets.WriteResource("GameData/Weapons",
                             DataAssetDocument("WeaponDefinition", {{{"id", "rifle"}, {"weaponClass", "1"}, {"rating", "10"}},
                                                                    part("scope_1", "3", "100", "5", "true", "2"),
                                                                    part("scope_2", "3", "200", "8", "true", "3"),
                                                                    part("rank_1", "18", "50", nullptr, "false", "5"),
                                                                    {{"id", "rank_2"},
                                                                     {"category", "18"},
                                                                     {"partKind", "2"},
                                                                     {"priceItemId1", "tokens"},
                                                                     {"priceAmount1", "2"}},
                                                                    {{"id", "pistol"}, {"weaponClass", "1"}},
                                                                    part("grip_1", "3", "100", nullptr),
                                                                    {{"id", "pistol_rank_1"}, {"category", "18"}, {"partKind", "2"}},
                                                                    {{"id", "crossbow"},
                                                                     {"weaponClass", "1"},
                                                                     {"category", "17"}},
                                                                    part("bolt_1", "3", "100", nullptr)}));
        // The ids matter as well as the numbers: the slot name test finds the name of slot 3 under
        // weapon_slot_scope. Category 17 of the crossbow has no row here.
        assets.WriteResource(
            "GameData/WeaponCategories",
            DataAssetDocument("WeaponCategoryDefinition", {{{"id", "scope"}, {"categoryNumber", "3"}},
                                                           {{"id", "rank"}, {"categoryNumber", "18"}}}));
        // The duration of 60 behaves as minutes: a build still has time left after 59 of them and
        // has run out after 61. With 10 minutes per gem a full speed-up costs 60 / 10 = 6 gems.
        assets.WriteResource(
            "GameData/WeaponTimers",
            DataAssetDocument("WeaponTimerDefinition",
                              {{{"weaponId", "rifle"}, {"secondDuration", "60"}, {"minutesPerItem", "10"}}}));
        // What was loaded earlier is forgotten before the tables are read, so that the database
        // takes its rows from the documents just written.
        TempAssets::ForgetLoaded();
        game::GameDatabase::get_Instance().LoadAllTables();
        // The profile is a member of the fixture and is only lent to the game as its current
        // instance, so game code and test look at the same levels, grants and balances.
        game::PlayerProfile::SetInstance(&profile);
        (void)profile.get_OwnedWeapons().AddWeapon("rifle");
        (void)profile.get_OwnedWeapons().AddWeapon("pistol");
        (void)profile.get_OwnedWeapons().AddWeapon("crossbow");
        // The balances the tests subtract from: 1000 coins, 20 gems and 5 tokens. Both scopes can
        // be paid in coins (100 + 200) or in gems (5 + 8) without running short.
        profile.get_Wallet().Add("coins", 1000, 0, 0, 0);
        profile.get_Wallet().Add("gems", 20, 0, 0, 0);
        profile.get_Wallet().Add("tokens", 5, 0, 0, 0);
        game::PopupStack::ClearInstance();
        // A fixed starting time, from which the tests advance by whole minutes; builds are
        // measured on this clock, not on the time a test takes to run.
        clock.Sync(ManualTrustedClock::Noon());
        carrousel.screen = engine::GameObject::Create("Carrousel");
        carrousel.weapons = engine::GameObject::Create("Weapons")->AddComponent<game::WeaponData>();
        // The upgrades work on the fake host passed in here, so later changes to the fields of
        // carrousel are seen without building them again.
        upgrades = std::make_unique<CarrouselUpgrades>(carrousel);
        upgrades->RefreshSlotList();
    }
    // The upgrades refer to engine objects and go before the engine does; the base fixture is
    // taken down last, after everything that was built on top of it.
    void TearDown() override {
        game::PopupStack::ClearInstance();
        upgrades.reset();
        world.reset();
        engine::Application::CancelQuit();
        ProfileFixture::TearDown();
    }

    // The index of the highest unlocked option in a slot, with -1 when none is unlocked. The next
    // option to sell is therefore Level() + 1, which gives 0 for a slot never upgraded.
    std::int32_t Level(std::int32_t slot = kScopeSlot) const {
        return profile.GetModuleLevel(slot, carrousel.weaponId);
    }
    // The option mounted on the weapon, kept apart from the unlocked level: a level can be
    // unlocked first and its part fitted a frame later, as the delivery tests show.
    std::int32_t Fitted(std::int32_t slot = kScopeSlot) const {
        return profile.GetInstalledModule(slot, carrousel.weaponId);
    }
    std::int64_t Balance(const char* currency) { return profile.get_Wallet().GetBalance(currency); }
    // Looks a build up by weapon and option, and gives null when none is kept. It goes through
    // carrousel.weapons, so it must not be called in a test that has set that pointer to null.
    game::WeaponData::Timer* Build(const char* optionId) const {
        return carrousel.weapons->FindTimer(carrousel.weaponId, optionId);
    }
    // One frame in the order the upgrades depend on: the weapon data first brings its timers up to
    // the current clock, then the upgrades read the time left from them. The other way round they
    // would show the state of the frame before.
    void Frame() {
        carrousel.weapons->Update();
        upgrades->Update();
    }

    std::unique_ptr<engine::Engine> world;
    game::PlayerProfile profile;
    ManualTrustedClock clock;
    // Declared before the upgrades, so that the host outlives them: members are destroyed in
    // reverse order.
    FakeCarrousel carrousel;
    std::unique_ptr<CarrouselUpgrades> upgrades;
};

TEST_F(CarrouselUpgradesTest, TheSlotListAndTheOptionOfferedFollowTheUnlockedLevel) {
    EXPECT_EQ(upgrades->get_SlotList(), (std::vector<std::int32_t>{kScopeSlot, kRankSlot}));
    // No grant waits: slot 0 opens the rank slot.
    upgrades->SelectModuleSlot(0);
    EXPECT_EQ(upgrades->GetSelectedSlotId(), kRankSlot);
    upgrades->SelectModuleSlot(kScopeSlot);
    ASSERT_EQ(upgrades->GetSelectedSlotId(), kScopeSlot);
    // With nothing unlocked the level is -1, so the option offered is index 0.
    EXPECT_EQ(upgrades->get_SelectedOptionIndex(), Level() + 1);
    EXPECT_TRUE(upgrades->IsSelectedOptionNextLevel());
    EXPECT_FALSE(upgrades->IsSelectedOptionOwned());
    EXPECT_TRUE(upgrades->IsSelectedOptionTimed());
    // At the last level the last option stays offered.
    profile.SetModuleLevel("rifle", kScopeSlot, 1);
    // The level was changed in the profile without the upgrades being told, so the slot is shown
    // again to work the offer out anew. Level 1 + 1 would be index 2, which the two scopes do not
    // have, and the offer stays at 1.
    upgrades->ShowSelectedSlot();
    EXPECT_EQ(upgrades->get_SelectedOptionIndex(), 1);
    EXPECT_TRUE(upgrades->IsSelectedOptionOwned());
}

TEST_F(CarrouselUpgradesTest, ASlotChoiceDependsOnWaitingGrantsAndIsTakenOverOnTheNextFrame) {
    struct Case {
        int grants;
        std::int32_t chosen;
        bool taken;
    };
    // A waiting grant turns the rule round: without one only the rank slot can be chosen, with one
    // the rank slot is the one refused. The cases without grants come first because the loop only
    // ever adds grants.
    const Case cases[] = {{0, kRankSlot, true}, {0, kScopeSlot, false}, {1, kScopeSlot, true}, {1, kRankSlot, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.grants << " grants, slot " << c.chosen);
        while (profile.CountPendingGrants("rifle") < c.grants) profile.AddPendingGrant("rifle", "grant");
        // Starts from the other slot, since choosing the slot already selected would leave nothing
        // to take over. Selecting directly is not bound by the grant rule, which applies to
        // ChooseSlot.
        upgrades->SelectModuleSlot(c.chosen == kRankSlot ? kScopeSlot : kRankSlot);
        const std::int32_t before = upgrades->GetSelectedSlotId();
        // The choice is reported as not handled whether or not it will be taken, and the selection
        // must not move yet; a taken choice shows its effect in the update that follows.
        EXPECT_FALSE(upgrades->ChooseSlot(std::any(c.chosen)));
        EXPECT_EQ(upgrades->GetSelectedSlotId(), before);
        Frame();
        EXPECT_EQ(upgrades->GetSelectedSlotId(), c.taken ? c.chosen : before);
    }
    // Choosing the slot already selected drops a pending choice.
    upgrades->SelectModuleSlot(kScopeSlot);
    upgrades->ChooseSlot(std::any(kScopeSlot));
    // kNoIndex means that no choice is waiting to be taken over, so the next update leaves the
    // selection alone.
    EXPECT_EQ(upgrades->get_PendingIndex(), CarrouselUpgrades::kNoIndex);
    // With a grant waiting, slot 0 selects nothing.
    upgrades->SelectModuleSlot(0);
    // This is the counterpart of the grantless case, in which slot 0 is turned into the rank slot:
    // the grant added by the last cases is still there.
    EXPECT_EQ(upgrades->GetSelectedSlotId(), 0);
}

TEST_F(CarrouselUpgradesTest, PremiumFitsATimedOptionAtOnceAndAnotherCurrencyStartsItsBuild) {
    // The tables and balances of this fixture call the premium currency gems; were the panel to
    // use another id, the gem purchases below would start builds and fail in a confusing way.
    ASSERT_EQ(game::WeaponTimerPanel::PremiumCurrencyId, "gems");
    upgrades->SelectModuleSlot(kScopeSlot);
    const std::int32_t offered = upgrades->get_SelectedOptionIndex();
    upgrades->BuyOption("gems");
    // scope_1 costs 5 of the 20 gems. Level and fitted option move together and no timer is kept,
    // although the part is marked as timed.
    EXPECT_EQ(Balance("gems"), 15);
    EXPECT_EQ(Level(), offered);
    EXPECT_EQ(Fitted(), offered);
    EXPECT_EQ(Build("scope_1"), nullptr);
    EXPECT_EQ(upgrades->get_PendingPurchase(), nullptr);

    // The next level, for coins: paid, but built over time.
    SentActions actions;
    // The first scope is now owned, so showing the slot again moves the offer on to scope_2.
    upgrades->ShowSelectedSlot();
    ASSERT_EQ(upgrades->get_SelectedOptionIndex(), offered + 1);
    upgrades->BuyOption("coins");
    // 1000 - 200 for scope_2. The coins are gone at once, while the level stays where it was until
    // the build is delivered or sped up.
    EXPECT_EQ(Balance("coins"), 800);
    EXPECT_EQ(Level(), offered);
    ASSERT_NE(Build("scope_2"), nullptr);
    EXPECT_EQ(upgrades->get_BuildTimer(), Build("scope_2"));
    // Starting the build opens the speed-up panel by itself, and nothing else is sent. The pending
    // purchase checked next is the speed-up on offer, no longer the part that was just paid.
    EXPECT_EQ(actions.actions, std::vector<std::string>{CarrouselUpgrades::SpeedUpPanelAction});
    ASSERT_NE(upgrades->get_PendingPurchase(), nullptr);
    EXPECT_EQ(upgrades->get_PendingPurchase()->get_Cost().get_Id(), "gems");
    // The full 60 minutes are left, at one gem for 10 minutes: 6 gems.
    EXPECT_EQ(upgrades->get_PendingPurchase()->get_Cost().get_Count(), 6);
    EXPECT_EQ(upgrades->get_PendingPurchase()->get_PurchaseKind(), CarrouselUpgrades::kSpeedUpPurchaseKind);
}

TEST_F(CarrouselUpgradesTest, TheSpeedUpCostsTheTimeLeftAndFinishesTheBuild) {
    upgrades->SelectModuleSlot(kScopeSlot);
    const std::int32_t offered = upgrades->get_SelectedOptionIndex();
    upgrades->BuyOption("coins");
    ASSERT_NE(upgrades->get_BuildTimer(), nullptr);
    struct Case {
        double minutesPassed;
        std::int32_t cost;
    };
    // The minutes add up from case to case, and a part of 10 minutes counts as a whole gem. After
    // 25 minutes 35 are left, 3.5 rounded up to 4; after 20 more 15 are left, 1.5 up to 2; after
    // 14 more one minute is left and still costs 1.
    for (const Case& c : {Case{0.0, 6}, Case{25.0, 4}, Case{20.0, 2}, Case{14.0, 1}}) {
        SCOPED_TRACE(c.minutesPassed);
        clock.AdvanceMinutes(c.minutesPassed);
        Frame();
        EXPECT_EQ(upgrades->GetSpeedUpCost(), c.cost);
        // Time passing lowers only the price; the level must not rise while the build still runs.
        EXPECT_EQ(Level(), offered - 1);
    }
    // Charged at the price of this moment, one gem out of 20, and not at the 6 that were asked
    // when the build began. Accepting also unlocks and fits the option and lets go of the timer.
    upgrades->AcceptSpeedUp();
    EXPECT_EQ(Balance("gems"), 19);
    EXPECT_EQ(Level(), offered);
    EXPECT_EQ(Fitted(), offered);
    EXPECT_EQ(upgrades->get_BuildTimer(), nullptr);
    EXPECT_EQ(upgrades->get_PendingPurchase(), nullptr);
}

// The carousel does not deliver a build that ran out: it shows it ready and
// fits it once the weapon data's delivery has made its option owned.
TEST_F(CarrouselUpgradesTest, ABuildThatRunsOutShowsReadyUntilItIsDelivered) {
    upgrades->timerObject = engine::GameObject::Create("Timer");
    upgrades->timerText = engine::GameObject::Create("TimerText")->AddComponent<game::VromiText>();
    upgrades->SelectModuleSlot(kScopeSlot);
    const std::int32_t offered = upgrades->get_SelectedOptionIndex();
    upgrades->BuyOption("coins");
    // Turning the offer down clears only the pending speed-up; the paid build goes on.
    upgrades->DeclineSpeedUp();
    clock.AdvanceMinutes(59.0);
    Frame();
    EXPECT_TRUE(upgrades->timerObject->get_activeSelf()) << "time is left";
    clock.AdvanceMinutes(2.0);
    // Several frames rather than one, to show that a build which has run out stays unclaimed
    // however often the carousel updates.
    for (int i = 0; i < 3; ++i) Frame();
    game::WeaponData::Timer* build = Build("scope_1");
    ASSERT_NE(build, nullptr);
    EXPECT_TRUE(build->get_IsFinished());
    EXPECT_FALSE(build->get_IsClaimed()) << "the delivery is the weapon data's";
    EXPECT_EQ(upgrades->get_BuildTimer(), build);
    EXPECT_EQ(Level(), offered - 1);
    EXPECT_FALSE(upgrades->timerObject->get_activeSelf());
    // The running time is hidden and the text says that the build is ready; the speed-up has
    // nothing left to buy, so its cost is 0.
    EXPECT_EQ(upgrades->timerText->get_Text(), game::UiHelpers::Localize(CarrouselUpgrades::ReadyKey));
    EXPECT_EQ(upgrades->GetSpeedUpCost(), 0);
    // Stands in for the delivery: the level alone is raised here. The next frame sees the option
    // owned, fits it and gives up the timer, without the carousel having claimed anything.
    profile.SetModuleLevel("rifle", kScopeSlot, offered);
    Frame();
    EXPECT_EQ(Fitted(), offered);
    EXPECT_EQ(upgrades->get_BuildTimer(), nullptr);
}

TEST_F(CarrouselUpgradesTest, ABuildDeliveredByTheWeaponDataIsFittedWithoutItsTimer) {
    upgrades->SelectModuleSlot(kScopeSlot);
    const std::int32_t offered = upgrades->get_SelectedOptionIndex();
    upgrades->BuyOption("coins");
    upgrades->DeclineSpeedUp();
    ASSERT_NE(upgrades->get_BuildTimer(), nullptr);
    clock.AdvanceMinutes(61.0);
    // The timer has to notice that the clock has passed its end before it can be claimed, so the
    // weapon data is updated ahead of ClaimAll.
    carrousel.weapons->Update();
    // Delivered elsewhere: the level is unlocked and the finished timers are dropped.
    int delivered = 0;
    // The callback does what a delivery does, claiming the timer and unlocking the level, but fits
    // nothing. The record handed out by Claim is not needed here.
    carrousel.weapons->ClaimAll([&](game::WeaponData::Timer& timer) {
        std::unique_ptr<game::WeaponDataRecord> record;
        (void)timer.Claim(record);
        profile.SetModuleLevel("rifle", kScopeSlot, offered);
        ++delivered;
    });
    ASSERT_EQ(delivered, 1);
    // The upgrades were following a timer that the weapon data has since dropped. They have to
    // recognise the delivery by the unlocked level, fit the option and not hold on to the old
    // timer.
    upgrades->Update();
    EXPECT_EQ(upgrades->get_BuildTimer(), nullptr);
    EXPECT_EQ(Level(), offered);
    EXPECT_EQ(Fitted(), offered) << "the delivered option is fitted";
}

TEST_F(CarrouselUpgradesTest, AStartWithoutPaymentBuildsNothing) {
    upgrades->SelectModuleSlot(kScopeSlot);
    const std::int32_t level = Level();
    // Being the selected, timed option is not enough: a build starts only from a payment. The call
    // logs an error and leaves neither a timer nor an offer behind.
    upgrades->StartPartBuild();
    EXPECT_EQ(Build("scope_1"), nullptr);
    EXPECT_EQ(upgrades->get_PendingPurchase(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "no build of the selected option was paid"));
    // Twice the length of a build, so that a timer started by mistake would have run out and shown
    // itself in the level.
    clock.AdvanceMinutes(120.0);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(Level(), level);
    EXPECT_EQ(Balance("coins"), 1000);

    // A gun of the timerless category cannot build: its timed bolt is fitted when paid.
    carrousel.weaponId = "crossbow";
    upgrades->RefreshSlotList();
    upgrades->SelectModuleSlot(kScopeSlot);
    // bolt_1 is marked as timed in its row, yet the answer is false because the crossbow has no
    // timer definition to build on.
    EXPECT_FALSE(upgrades->IsSelectedOptionTimed());
    upgrades->StartPartBuild();
    EXPECT_EQ(Build("bolt_1"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "has no build timer definition"));
    const std::int32_t offered = upgrades->get_SelectedOptionIndex();
    // Without a timer the coins buy the option outright, as gems would: the level rises in the
    // same call.
    upgrades->BuyOption("coins");
    EXPECT_EQ(Level(), offered);
    EXPECT_EQ(Build("bolt_1"), nullptr);
}

// A gun without a timer record of its own builds on the shared default record,
// whose threshold makes every timed option a build and whose build runs no time.
TEST_F(CarrouselUpgradesTest, AGunWithoutItsOwnTimerRecordBuildsOnTheDefaultRecord) {
    carrousel.weaponId = "pistol";
    upgrades->RefreshSlotList();
    upgrades->SelectModuleSlot(kScopeSlot);
    // Only the rifle has a row in the timer table; the pistol gets the shared default record
    // instead of null, which sets it apart from the crossbow.
    ASSERT_EQ(upgrades->GetTimerDefinition(), game::WeaponTimerDefinition::get_Default());
    EXPECT_TRUE(upgrades->IsSelectedOptionTimed());
    const std::int32_t offered = upgrades->get_SelectedOptionIndex();
    upgrades->BuyOption("coins");
    EXPECT_EQ(Balance("coins"), 900);
    ASSERT_NE(Build("grip_1"), nullptr) << "paid with coins, the timed grip is built";
    // The build has no duration, but it is still a build: the level waits for the speed-up to be
    // accepted, and does not rise with the payment.
    EXPECT_EQ(Level(), offered - 1);
    ASSERT_NE(upgrades->get_PendingPurchase(), nullptr);
    EXPECT_EQ(upgrades->get_PendingPurchase()->get_PurchaseKind(), CarrouselUpgrades::kSpeedUpPurchaseKind);
    // No time is left to buy off, so the speed-up is offered at 0 gems. The accept below must
    // still finish the build at that price.
    EXPECT_EQ(upgrades->get_PendingPurchase()->get_Cost().get_Count(), 0);
    upgrades->AcceptSpeedUp();
    EXPECT_EQ(Level(), offered);
    EXPECT_EQ(Fitted(), offered);
}

TEST_F(CarrouselUpgradesTest, AnUnpaidPurchaseChangesNothing) {
    // The wallet is emptied so that the 100 coins for scope_1 cannot be paid. The gems stay at 20
    // and must not be used in their place.
    ASSERT_TRUE(profile.get_Wallet().Spend("coins", 1000));
    ASSERT_EQ(Balance("coins"), 0);
    upgrades->SelectModuleSlot(kScopeSlot);
    const std::int32_t level = Level();
    // Taken before the purchase, so that the comparison further down counts only redraws caused by
    // the purchase and its cancelling.
    const int refreshes = carrousel.previewRefreshes;
    upgrades->BuyOption("coins");
    EXPECT_EQ(Level(), level);
    EXPECT_EQ(Build("scope_1"), nullptr);
    EXPECT_EQ(Balance("gems"), 20);
    // The purchase reported cancelled: the preview is redrawn and nothing waits.
    EXPECT_TRUE(upgrades->OnOptionPurchaseResult(upgrades->get_PendingPurchase(), true));
    EXPECT_EQ(upgrades->get_PendingPurchase(), nullptr);
    EXPECT_GT(carrousel.previewRefreshes, refreshes);
    EXPECT_EQ(Level(), level);
    // No price in that currency: nothing is bought.
    upgrades->BuyOption("silver");
    EXPECT_EQ(upgrades->get_PendingPurchase(), nullptr);
}

TEST_F(CarrouselUpgradesTest, AClaimFitsTheSelectedOptionForAWaitingGrant) {
    upgrades->celebrationObject = engine::GameObject::Create("Celebration");
    // Both the object and its particles are switched off first, so that finding them active and
    // playing at the end can only come from the claim.
    upgrades->celebrationObject->SetActive(false);
    auto* sparks = engine::GameObject::Create("Sparks")->AddComponent<engine::ParticleSystem>();
    sparks->get_transform()->SetParent(upgrades->celebrationObject->get_transform(), false);
    sparks->Stop();
    upgrades->SelectModuleSlot(kScopeSlot);
    // Without a waiting grant a claim is refused and fits nothing, even though an option is
    // selected.
    EXPECT_FALSE(upgrades->ClaimGrant());
    EXPECT_EQ(Fitted(), profile.GetInstalledModule(kScopeSlot, "rifle"));
    profile.AddPendingGrant("rifle", "crate");
    // Selected again so that the offer is worked out with the grant in place before it is claimed.
    upgrades->SelectModuleSlot(kScopeSlot);
    const std::int32_t offered = upgrades->get_SelectedOptionIndex();
    EXPECT_TRUE(upgrades->ClaimGrant());
    // The claim uses the grant up instead of coins. With no grant left, the selection then moves
    // on to the rank slot, by the same rule that sends slot 0 there.
    EXPECT_EQ(profile.CountPendingGrants("rifle"), 0);
    EXPECT_EQ(Level(), offered);
    EXPECT_EQ(Fitted(), offered);
    EXPECT_EQ(Balance("coins"), 1000);
    EXPECT_EQ(upgrades->GetSelectedSlotId(), kRankSlot);
    EXPECT_TRUE(upgrades->celebrationObject->get_activeSelf());
    EXPECT_TRUE(sparks->get_isPlaying());
}

TEST_F(CarrouselUpgradesTest, APaidBuildThatCannotStartFitsTheOptionAtOnce) {
    // With no weapon data there is nowhere to start a timer, although the rifle's definition still
    // makes the option a timed one.
    carrousel.weapons = nullptr;
    upgrades->SelectModuleSlot(kScopeSlot);
    const std::int32_t offered = upgrades->get_SelectedOptionIndex();
    ASSERT_TRUE(upgrades->IsSelectedOptionTimed());
    upgrades->BuyOption("coins");
    // The 100 coins are already spent when the start fails, so the player gets the option at once
    // instead of losing the payment; the failure is still logged as an error.
    EXPECT_EQ(Balance("coins"), 900);
    EXPECT_EQ(Level(), offered);
    EXPECT_EQ(Fitted(), offered);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "the paid build could not be started"));
}

TEST_F(CarrouselUpgradesTest, ThePreviewFitsEveryPartOnceAndLeavesTheOwnedGunAsItIs) {
    // The rifle (rank 10) has its first scope (+2) fitted; its rank slot offers +5.
    profile.SetModuleLevel("rifle", kScopeSlot, 0);
    profile.SetInstalledModule("rifle", kScopeSlot, 0);
    // The owned gun is put together from the parts the profile has fitted: 10 for the rifle and 2
    // for scope_1 give the 12 checked next.
    carrousel.owned = game::GameHelpers::CreateWeapon("rifle", game::GameHelpers::FittedPartsOf(&profile));
    ASSERT_EQ(carrousel.owned->get_Rating(), 12);
    // Selecting the slot twice catches parts being added to the owned gun or to an earlier
    // preview: each pass has to give 12 + 5 = 17 again, not a growing sum.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        upgrades->SelectModuleSlot(kRankSlot);
        ASSERT_NE(upgrades->get_PreviewDefinition(), nullptr);
        EXPECT_EQ(upgrades->get_PreviewDefinition()->get_Rating(), 17);
        EXPECT_EQ(carrousel.owned->get_Rating(), 12) << "the owned gun is not fitted again";
    }
    // The scope slot offers its second scope (+3) in place of the fitted one.
    upgrades->SelectModuleSlot(kScopeSlot);
    ASSERT_EQ(upgrades->get_SelectedOptionIndex(), 1);
    // The offered scope replaces the fitted one in the same slot: 10 + 3 = 13. Adding it on top
    // would give 15.
    EXPECT_EQ(upgrades->get_PreviewDefinition()->get_Rating(), 13);
}

TEST_F(CarrouselUpgradesTest, ACurrencyThatAsksFirstBuysOnlyOnConfirmation) {
    // Level 0 makes rank_2 the next option, which is the one priced in tokens.
    profile.SetModuleLevel("rifle", kRankSlot, 0);
    upgrades->SelectModuleSlot(kRankSlot);
    ASSERT_EQ(upgrades->get_SelectedOptionIndex(), 1);
    // Cancelling comes first because each pass expects the level still to be 0 while its popup is
    // open. The final balance of 5 - 2 = 3 shows that only the confirmed pass has paid.
    for (const game::PopupResult result : {game::PopupResult::Cancelled, game::PopupResult::Confirmed}) {
        SCOPED_TRACE(static_cast<int>(result));
        upgrades->BuyOption("tokens");
        ASSERT_TRUE(game::PopupStack::get_Instance().get_IsShowing());
        EXPECT_EQ(game::PopupStack::get_Instance().get_Top()->kind, game::PopupKind::ConfirmFirst);
        EXPECT_EQ(Level(kRankSlot), 0);
        // The result passed to Pop is the player's answer; the purchase goes on or ends from
        // there.
        game::PopupStack::get_Instance().Pop(result);
    }
    EXPECT_EQ(Level(kRankSlot), 1);
    EXPECT_EQ(Balance("tokens"), 3);
}

// The upgrade view over plain scene objects.
class CarrouselUpgradeViewTest : public CarrouselUpgradesTest {
protected:
    // The base set-up creates the upgrades, so it has to run before their widgets can be attached.
    void SetUp() override {
        CarrouselUpgradesTest::SetUp();
        auto object = [](const char* name) { return engine::GameObject::Create(name); };
        upgrades->buyPanel = object("Buy");
        upgrades->buildPanel = object("Build");
        upgrades->bothButtonsFrame = object("Both");
        upgrades->upgradeTimerHint = object("Hint");
        upgrades->timerObject = object("Timer");
        upgrades->timerText = object("TimerText")->AddComponent<game::VromiText>();
        upgrades->speedUpCostText = object("SpeedUp")->AddComponent<game::VromiText>();
        upgrades->claimButton = object("Claim")->AddComponent<game::VromiButton>();
        upgrades->firstCurrencyButton = object("First")->AddComponent<game::VromiButton>();
        upgrades->firstCurrencyText = object("FirstText")->AddComponent<game::VromiText>();
        upgrades->secondCurrencyButton = object("Second")->AddComponent<game::VromiButton>();
        upgrades->secondCurrencyText = object("SecondText")->AddComponent<game::VromiText>();
        // The first button stands at -50 and the place for the second is given as 50. The second
        // button itself is left unplaced, so that a test can see the view move it there.
        upgrades->firstCurrencyButton->get_transform()->set_localPosition(engine::Vector3(-50.0f, 0.0f, 0.0f));
        upgrades->secondButtonPosition = engine::Vector3(50.0f, 0.0f, 0.0f);
        // The view tests start with an unmodified rifle as the owned gun. A test that changes the
        // weapon id has to replace this definition too.
        carrousel.owned = game::GameDatabase::get_Instance().GetWeapon("rifle")->CreateDefinition();
    }
    // Reads the object's own active flag, not that of its parents; the component version asks the
    // object it sits on. Neither accepts null.
    static bool Shown(const engine::GameObject* object) { return object->get_activeSelf(); }
    static bool Shown(const engine::Component* component) { return component->get_gameObject()->get_activeSelf(); }
};

TEST_F(CarrouselUpgradeViewTest, TheBuildTimerShowsItsLabelOrNoneBeforeTheTimeLeft) {
    upgrades->SelectModuleSlot(kScopeSlot);
    upgrades->BuyOption("coins");
    ASSERT_NE(upgrades->get_BuildTimer(), nullptr);
    // A string table with the time pattern and no timer label.
    assets.WriteResource("Text/en", R"(<Strings><Table name="Main">
        <Entry name="ui_timespan_short">{0}{1:D2}:{2:D2}:{3:D2}</Entry></Table></Strings>)");
    DeviceLocaleScope device{"IPhonePlayer", "English", "US"};
    // A local guard whose destructor puts the shared text state back on every way out, including
    // the early return of a failed ASSERT.
    struct TextsReset {
        ~TextsReset() {
            game::UiHelpers::ClearTexts();
            game::ContentStore::Shutdown();
            game::TextLocale::ClearCache();
        }
    } reset;
    // The cached locale is dropped and the content store started before the language is set, so
    // that the texts come from the table written above.
    game::TextLocale::ClearCache();
    game::ContentStore::InitializeWith({});
    game::ContentStringTables::set_Language("en");
    // Formatted through the same helper and from the same timer as the label under test, so that
    // the comparisons do not depend on the pattern.
    const std::string timeLeft = game::UiHelpers::FormatTimeSpan(
        game::TimeSpan::FromMinutes(upgrades->get_BuildTimer()->get_RemainingMinutes()), "");
    upgrades->UpdateBuildTimerText();
    EXPECT_EQ(upgrades->timerText->get_Text(), std::string(CarrouselUpgrades::TimerLabelSeparator) + timeLeft)
        << "a missing label shows no marker";
    game::UiHelpers::SetText(CarrouselUpgrades::TimerLabelKey, "Ready in");
    upgrades->UpdateBuildTimerText();
    // Once a label exists it stands before the same separator; the time part is unchanged because
    // the clock has not been moved.
    EXPECT_EQ(upgrades->timerText->get_Text(), "Ready in" + std::string(CarrouselUpgrades::TimerLabelSeparator) + timeLeft);
    // The pattern gives two digits each for hours, minutes and seconds with two colons, 8
    // characters such as 01:00:00; the leading placeholder adds nothing.
    EXPECT_EQ(timeLeft.size(), 8u) << timeLeft;
}

TEST_F(CarrouselUpgradeViewTest, TheSlotNameNamesTheChosenSlotOrThatNoneIsChosen) {
    upgrades->slotNameText = engine::GameObject::Create("SlotName")->AddComponent<game::VromiText>();
    // The key ends in the id of the category whose number is the slot id: slot 3 leads to the
    // scope row and so to this text. Slot 0 has no category and uses the key ending in none.
    game::UiHelpers::SetText("weapon_slot_scope", "Scope slot");
    game::UiHelpers::SetText("weapon_slot_none", "Choose a slot");
    struct TextsReset {
        ~TextsReset() { game::UiHelpers::ClearTexts(); }
    } reset;
    upgrades->SelectModuleSlot(kScopeSlot);
    EXPECT_EQ(upgrades->slotNameText->get_Text(), "Scope slot");
    // A waiting grant leaves slot 0 chosen: the name says so, with no missing-text marker.
    profile.AddPendingGrant("rifle", "grant");
    upgrades->SelectModuleSlot(0);
    ASSERT_EQ(upgrades->GetSelectedSlotId(), 0);
    EXPECT_EQ(upgrades->slotNameText->get_Text(), "Choose a slot");
}

TEST_F(CarrouselUpgradeViewTest, TheNextLevelIsSoldForItsCurrenciesUntilItsBuildRuns) {
    upgrades->SelectModuleSlot(kScopeSlot);
    upgrades->UpdateView(false);
    EXPECT_TRUE(Shown(upgrades->buyPanel.get()));
    EXPECT_FALSE(Shown(upgrades->buildPanel.get()));
    EXPECT_FALSE(Shown(upgrades->claimButton.get()));
    ASSERT_NE(upgrades->GetSelectedOption(), nullptr);
    // The host is told which option its purchase buttons stand for, and it has to be the very
    // definition that is offered, not a copy.
    EXPECT_EQ(carrousel.purchasable, upgrades->GetSelectedOption()) << "the buttons buy the offered level";
    // The option's first price goes on the first button, its second on the second.
    const std::vector<game::ItemAmount> costs = upgrades->GetSelectedOption()->GetCosts();
    // scope_1 carries both prices, which is what the two buttons, their common frame and the
    // second button's place depend on.
    ASSERT_EQ(costs.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        game::VromiButton* button = i == 0 ? upgrades->firstCurrencyButton.get() : upgrades->secondCurrencyButton.get();
        game::VromiText* text = i == 0 ? upgrades->firstCurrencyText.get() : upgrades->secondCurrencyText.get();
        // The action carries the currency after the colon, for example CarrouselBuyOption:coins.
        // The same form is looked for in the screen tests further down.
        EXPECT_EQ(button->clickActions, std::vector<std::string>{"CarrouselBuyOption:" + costs[i].get_Id()});
        // Each price with its currency.
        EXPECT_EQ(text->get_Text(), costs[i].get_Id() == "coins" ? "@100coins" : "@5gems");
    }
    EXPECT_TRUE(Shown(upgrades->bothButtonsFrame.get()));
    EXPECT_TRUE(Shown(upgrades->upgradeTimerHint.get()));
    EXPECT_EQ(upgrades->secondCurrencyButton->get_transform()->get_localPosition(), upgrades->secondButtonPosition);
    // While a level is on sale here, the host's own purchase buttons are held back; they come free
    // again once the build panel has taken over.
    EXPECT_TRUE(carrousel.buttonsDisabled);
    // The preview shows the rifle with the offered scope.
    ASSERT_NE(upgrades->get_PreviewDefinition(), nullptr);
    EXPECT_EQ(upgrades->get_PreviewDefinition()->get_Id(), "rifle");

    upgrades->BuyOption("coins");
    // The same slot now shows its build: the buying panel gives way to the timer and the speed-up
    // price of 6 gems for the full hour.
    upgrades->UpdateView(true);
    EXPECT_FALSE(Shown(upgrades->buyPanel.get()));
    EXPECT_TRUE(Shown(upgrades->buildPanel.get()));
    EXPECT_TRUE(Shown(upgrades->timerObject.get()));
    EXPECT_EQ(upgrades->speedUpCostText->get_Text(), "@6gems") << "the speed-up price in the premium currency";
    EXPECT_FALSE(carrousel.buttonsDisabled);

    // The rank slot's option has one price: a single button in the first place.
    upgrades->SelectModuleSlot(kRankSlot);
    // rank_1 costs coins alone. The second button and the frame around both have to go, although
    // the scope slot showed them a moment ago.
    upgrades->UpdateView(true);
    EXPECT_TRUE(Shown(upgrades->firstCurrencyButton.get()));
    EXPECT_FALSE(Shown(upgrades->secondCurrencyButton.get()));
    EXPECT_FALSE(Shown(upgrades->bothButtonsFrame.get()));
}

TEST_F(CarrouselUpgradeViewTest, ALevelWithoutPricesIsClaimedInsteadOfBought) {
    carrousel.weaponId = "pistol";
    // The fixture's set-up made the rifle the owned gun, so the definition is changed together
    // with the weapon id.
    carrousel.owned = game::GameDatabase::get_Instance().GetWeapon("pistol")->CreateDefinition();
    upgrades->RefreshSlotList();
    upgrades->SelectModuleSlot(kRankSlot);
    ASSERT_NE(upgrades->GetSelectedOption(), nullptr);
    // pistol_rank_1 has no price fields at all. An empty cost list is what turns the offer from
    // buying into claiming, even with no grant waiting.
    ASSERT_TRUE(upgrades->GetSelectedOption()->GetCosts().empty());
    ASSERT_FALSE(Shown(upgrades->claimButton.get())) << "no grant waits";
    upgrades->UpdateView(true);
    EXPECT_TRUE(Shown(upgrades->buyPanel.get()));
    EXPECT_TRUE(Shown(upgrades->claimButton.get()));
    EXPECT_FALSE(Shown(upgrades->firstCurrencyButton.get()));
    EXPECT_FALSE(Shown(upgrades->secondCurrencyButton.get()));
    EXPECT_FALSE(Shown(upgrades->bothButtonsFrame.get()));
}

TEST_F(CarrouselUpgradeViewTest, TheFittedOptionSellsNothing) {
    profile.SetModuleLevel("rifle", kScopeSlot, 1);
    // Unlocked and fitted alike at the last level, so there is neither a next level to buy nor a
    // part to build, and both panels stay hidden.
    profile.SetInstalledModule("rifle", kScopeSlot, 1);
    upgrades->SelectModuleSlot(kScopeSlot);
    ASSERT_EQ(upgrades->get_SelectedOptionIndex(), 1);
    upgrades->UpdateView(true);
    EXPECT_FALSE(Shown(upgrades->buyPanel.get()));
    EXPECT_FALSE(Shown(upgrades->buildPanel.get()));
}

TEST_F(CarrouselUpgradeViewTest, TheRankMeterRunsToItsPreviewInRealTimeWhileGameTimeStands) {
    auto* rank = engine::GameObject::Create("Rank")->AddComponent<game::VromiMeter>();
    auto* preview = engine::GameObject::Create("RankPreview")->AddComponent<game::VromiMeter>();
    rank->set_Value(0.2f);
    preview->set_Value(0.8f);
    carrousel.rankMeter = rank;
    carrousel.previewMeter = preview;
    upgrades->effectObject = engine::GameObject::Create("Effect");
    upgrades->effectObject->SetActive(false);
    upgrades->grantEffectPrefab = engine::GameObject::Create("GrantEffect");
    // With a width of 200 around x = 30 the meter begins at -70, and a fill of 0.8 ends 160
    // further on, at x = 90. The rank meter has not been moved from its place, so the local
    // position is the same.
    preview->get_transform()->set_position(engine::Vector3(30.0f, 40.0f, 0.0f));
    preview->set_Size(engine::Vector2(200.0f, 20.0f));
    profile.AddPendingGrant("rifle", "crate");
    // Game time is stopped so that an effect running on scaled time would never get anywhere; the
    // original scale is put back at the end of the test.
    engine::Time::set_timeScale(0.0f);
    upgrades->SelectModuleSlot(kRankSlot);
    upgrades->BuyOption("coins");
    // rank_1 is not timed, so coins unlock it at once. The offer stays on the bought option while
    // the effect runs.
    EXPECT_EQ(Level(kRankSlot), upgrades->get_SelectedOptionIndex());
    ASSERT_TRUE(upgrades->get_EffectRunning());
    EXPECT_TRUE(Shown(upgrades->effectObject.get()));
    // A waiting grant adds its effect where the preview meter's fill ends (30 - 100 + 0.8 x 200),
    // under the rank meter.
    engine::GameObject* grantEffect = upgrades->get_GrantEffect();
    ASSERT_NE(grantEffect, nullptr);
    EXPECT_EQ(grantEffect->get_transform()->get_parent(), rank->get_transform());
    EXPECT_EQ(grantEffect->get_transform()->get_localPosition(), engine::Vector3(90.0f, 40.0f, 0.0f));
    const float start = engine::Time::get_realtimeSinceStartup();
    // Steps the engine in real time, because the meter cannot be moved by the manual clock; this
    // test therefore takes a little over three seconds.
    while (engine::Time::get_realtimeSinceStartup() - start < 1.5f) {
        world->Step();
        upgrades->Update();
    }
    // Halfway through the three seconds the meter should be halfway from 0.2 to 0.8, at 0.5. It
    // moves 0.2 per second, so the tolerance of 0.03 allows for about 0.15 seconds of frame delay.
    EXPECT_NEAR(rank->get_Value(), 0.5f, 0.03f);
    while (engine::Time::get_realtimeSinceStartup() - start < 3.2f) {
        world->Step();
        upgrades->Update();
    }
    EXPECT_FALSE(upgrades->get_EffectRunning());
    EXPECT_FALSE(Shown(upgrades->effectObject.get()));
    EXPECT_FLOAT_EQ(rank->get_Value(), 0.8f);
    // The grant effect is removed by the engine only in a further step after the upgrades have let
    // it go.
    world->Step();
    EXPECT_FALSE(grantEffect->IsAlive());
    // With the grant still waiting, the rank slot is left.
    EXPECT_EQ(upgrades->GetSelectedSlotId(), 0);
    engine::Time::set_timeScale(1.0f);
}

TEST_F(CarrouselUpgradeViewTest, ASecondUpgradeEffectRunsBesideTheFirstAndBothEnd) {
    auto* rank = engine::GameObject::Create("Rank")->AddComponent<game::VromiMeter>();
    auto* preview = engine::GameObject::Create("RankPreview")->AddComponent<game::VromiMeter>();
    rank->set_Value(0.1f);
    preview->set_Value(0.6f);
    carrousel.rankMeter = rank;
    carrousel.previewMeter = preview;
    upgrades->effectObject = engine::GameObject::Create("Effect");
    upgrades->grantEffectPrefab = engine::GameObject::Create("GrantEffect");
    // Short enough to keep the test quick, yet long enough for both effects to overlap.
    upgrades->effectDuration = 0.2f;
    profile.AddPendingGrant("rifle", "crate");
    upgrades->SelectModuleSlot(kRankSlot);
    upgrades->PlayUpgradeEffect();
    // Held through a Ref and not a plain pointer: it reads as null once the object has been
    // destroyed, which the last checks rely on.
    const engine::Ref<engine::GameObject> first(upgrades->get_GrantEffect());
    upgrades->PlayUpgradeEffect();
    const engine::Ref<engine::GameObject> second(upgrades->get_GrantEffect());
    ASSERT_NE(first.get(), nullptr);
    ASSERT_NE(second.get(), nullptr);
    EXPECT_NE(first.get(), second.get());
    // The second effect gets its own grant object and its own run; it neither restarts nor
    // replaces the first.
    EXPECT_EQ(upgrades->get_RunningEffectCount(), 2);
    world->Step();
    EXPECT_NE(first.get(), nullptr) << "the second effect leaves the first one's grant effect";
    const float start = engine::Time::get_realtimeSinceStartup();
    // The limit of two seconds keeps the loop from running for ever if an effect does not end; the
    // check after it would then fail.
    while (upgrades->get_EffectRunning() && engine::Time::get_realtimeSinceStartup() - start < 2.0f) {
        world->Step();
        upgrades->Update();
    }
    EXPECT_FALSE(upgrades->get_EffectRunning());
    EXPECT_FALSE(Shown(upgrades->effectObject.get()));
    // Two effects working on one meter still leave it exactly at the preview value.
    EXPECT_FLOAT_EQ(rank->get_Value(), 0.6f);
    world->Step();
    EXPECT_EQ(first.get(), nullptr);
    EXPECT_EQ(second.get(), nullptr);
}

TEST_F(CarrouselUpgradeViewTest, ASlotButtonShowsWhetherItsSlotCanBeChosen) {
    // The slot buttons are given no upgrades of their own and find them through this static
    // pointer. It is cleared at the end of the test, before the upgrades it points to are
    // destroyed.
    CarrouselUpgrades::set_Shown(upgrades.get());
    auto make = [](std::int32_t slot) {
        auto* button =
            engine::GameObject::Create("Slot" + std::to_string(slot))->AddComponent<game::CarrouselSlotButton>();
        button->slotId = slot;
        button->button = button->get_gameObject()->AddComponent<game::VromiButton>();
        button->hintObject = engine::GameObject::Create("Hint");
        button->lockedObject = engine::GameObject::Create("Locked");
        button->maxedObject = engine::GameObject::Create("Maxed");
        // Start is called by hand after the fields are set, as the button needs its slot id and
        // its widgets by then.
        button->Start();
        return button;
    };
    game::CarrouselSlotButton* scope = make(kScopeSlot);
    game::CarrouselSlotButton* rank = make(kRankSlot);
    // Slot 5 is not among the rifle's slots, so this button has to stay locked in each of the
    // cases.
    game::CarrouselSlotButton* none = make(5);
    struct Case {
        const char* name;
        bool equipped;
        int grants;
        // scope: locked, disabled; rank: locked, disabled
        bool scopeLocked, rankLocked;
    };
    // A weapon that is not equipped locks both slots. Once it is equipped, the grant decides which
    // one is open, in the same way as for ChooseSlot. The grants only go up from case to case, as
    // the loop can only add them.
    const Case cases[] = {
        {"not equipped", false, 0, true, true},
        {"equipped, no grant", true, 0, true, false},
        {"equipped, a grant", true, 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pistol takes the rifle's slot.
        if (!c.equipped) (void)profile.EquipWeapon("pistol");
        if (c.equipped && !profile.IsWeaponEquipped("rifle")) (void)profile.EquipWeapon("rifle");
        ASSERT_EQ(profile.IsWeaponEquipped("rifle"), c.equipped);
        while (profile.CountPendingGrants("rifle") < c.grants) profile.AddPendingGrant("rifle", "grant");
        for (game::CarrouselSlotButton* each : {scope, rank, none}) each->Update();
        EXPECT_EQ(Shown(scope->lockedObject.get()), c.scopeLocked);
        EXPECT_EQ(scope->button->get_Disabled(), c.scopeLocked);
        EXPECT_EQ(Shown(rank->lockedObject.get()), c.rankLocked);
        EXPECT_EQ(rank->button->get_Disabled(), c.rankLocked);
        EXPECT_TRUE(Shown(none->lockedObject.get()));
        EXPECT_TRUE(none->button->get_Disabled());
    }
    // A maxed slot is blocked whatever the grants.
    profile.SetModuleLevel("rifle", kScopeSlot, 1);
    // The grant left by the last case would open the scope slot, so the block seen here comes from
    // the slot being at its last level.
    scope->Update();
    EXPECT_TRUE(Shown(scope->maxedObject.get()));
    EXPECT_TRUE(scope->button->get_Disabled());
    // The button passes its slot id as a std::int32_t inside a std::any, the type in which the
    // tests hand a slot to ChooseSlot; another integer type would fail the cast.
    EXPECT_EQ(std::any_cast<std::int32_t>(scope->button->get_ActionDataGetter()()), kScopeSlot);
    CarrouselUpgrades::set_Shown(nullptr);
}

}  // namespace

namespace {

using game::CarrouselScreen;

// The store carousel holding the upgrades of the owned, equipped rifle; the
// application root keeps the build timers. The preview has drawn the rifle, so
// the purchase buttons are live.
class CarrouselHostTest : public CarrouselUpgradesTest {
protected:
    void SetUp() override {
        CarrouselUpgradesTest::SetUp();
        root = engine::GameObject::Create("Root")->AddComponent<game::AppRoot>();
        // The root is needed only as the holder of the weapon data, so it is switched off before
        // an engine step could start it.
        root->set_enabled(false);  // no boot
        root->set_WeaponData(carrousel.weapons);
        // The root's device set-up starts the trusted clock anew.
        clock.Sync(ManualTrustedClock::Noon());
        (void)profile.EquipWeapon("rifle");
        // Messages from the set-up are dropped, so that a later search of the log finds only what
        // the test itself caused.
        log.Clear();
    }
    // The statics of the screen are reset while the engine objects still exist; the trusted clock
    // is shut down last, after the base fixture has finished with it.
    void TearDown() override {
        CarrouselScreen::ResetStatics();
        CarrouselUpgradesTest::TearDown();
        game::TrustedClock::Shutdown();
    }

    CarrouselScreen* Open(std::int32_t slot) {
        // Raised beforehand so that a test can see the screen's start step clear it again.
        root->SetFlag201(true);
        // The request has to be in place before the screen is created, because the screen takes
        // its weapon and slot from it when it starts.
        CarrouselScreen::ShowRequest(game::CarrouselRequest("rifle", slot, false, nullptr, nullptr, 0));
        auto* screen = engine::GameObject::Create("Carrousel")->AddComponent<CarrouselScreen>();
        auto object = [](const char* name) { return engine::GameObject::Create(name); };
        screen->get_Upgrades().buyPanel = object("Buy");
        screen->get_Upgrades().buildPanel = object("Build");
        screen->upgradedMarker = object("Upgraded");
        screen->get_Upgrades().claimButton = object("Claim")->AddComponent<game::VromiButton>();
        screen->get_Upgrades().firstCurrencyButton = object("First")->AddComponent<game::VromiButton>();
        screen->get_Upgrades().firstCurrencyText = object("FirstText")->AddComponent<game::VromiText>();
        screen->get_Upgrades().secondCurrencyButton = object("Second")->AddComponent<game::VromiButton>();
        screen->get_Upgrades().secondCurrencyText = object("SecondText")->AddComponent<game::VromiText>();
        auto* preview = object("Preview")->AddComponent<game::WeaponPreview>();
        screen->preview = preview;
        // This step starts the screen, so the panels, buttons and preview have to be attached
        // before it. The model is set afterwards to count the rifle as drawn, which makes the
        // purchase buttons usable.
        world->Step();
        preview->SetModel(object("RifleModel"));
        return screen;
    }
    // The live button that buys the offered option with the currency.
    static game::VromiButton* OptionButton(const CarrouselScreen& screen, const std::string& currency) {
        // A button matches only if it is visible, enabled and carries exactly this one action;
        // null therefore means that the player could not buy with that currency at the moment.
        const std::vector<std::string> action{std::string(CarrouselUpgrades::OptionPurchasePrefix) + currency};
        for (game::VromiButton* button :
             {screen.get_Upgrades().firstCurrencyButton.get(), screen.get_Upgrades().secondCurrencyButton.get()})
            if (button->get_gameObject()->get_activeSelf() && !button->get_Disabled() && button->clickActions == action)
                return button;
        return nullptr;
    }
    static bool Press(CarrouselScreen& screen, const game::VromiButton* button) {
        // A null button makes the press fail instead of crashing, so a test can pass on the result
        // of OptionButton unchecked.
        if (button == nullptr) return false;
        return screen.HandleAction(button->clickActions.at(0), nullptr, {});
    }

    game::AppRoot* root = nullptr;
};

TEST_F(CarrouselHostTest, TheCarrouselSellsTheOfferedLevelAndItsBuildsSpeedUpThroughItsActions) {
    CarrouselScreen* screen = Open(kScopeSlot);
    EXPECT_FALSE(root->get_Flag201()) << "the start step clears the root's flag";
    ASSERT_EQ(screen->get_SelectedSlotId(), kScopeSlot);
    EXPECT_TRUE(screen->get_Upgrades().buyPanel->get_activeSelf());
    EXPECT_EQ(screen->get_PurchasableOption(), screen->get_Upgrades().GetSelectedOption());
    // Gems are premium: the first scope is fitted at once.
    ASSERT_TRUE(Press(*screen, OptionButton(*screen, "gems"))) << log.Dump();
    EXPECT_EQ(Level(), 0);
    EXPECT_EQ(Fitted(), 0);
    EXPECT_EQ(Balance("gems"), 15);

    // Coins pay the second scope's build; the player declines its speed-up, then
    // asks again through the build panel and accepts.
    SentActions actions;
    // The gem purchase has moved the offer on, so the coin button now stands for scope_2 at 200
    // coins.
    ASSERT_TRUE(Press(*screen, OptionButton(*screen, "coins"))) << log.Dump();
    EXPECT_EQ(Balance("coins"), 800);
    ASSERT_NE(Build("scope_2"), nullptr);
    EXPECT_EQ(actions.Count(CarrouselUpgrades::SpeedUpPanelAction), 1);
    EXPECT_TRUE(screen->get_Upgrades().buildPanel->get_activeSelf());
    EXPECT_FALSE(screen->get_Upgrades().buyPanel->get_activeSelf());
    EXPECT_TRUE(screen->HandleAction(CarrouselScreen::kDeclineSpeedUpAction, nullptr, {}));
    EXPECT_EQ(screen->get_Upgrades().get_PendingPurchase(), nullptr);
    // The action is handled, but with no speed-up pending it buys nothing, so an accept cannot go
    // through after a decline.
    EXPECT_TRUE(screen->HandleAction(CarrouselScreen::kAcceptSpeedUpAction, nullptr, {}));
    EXPECT_EQ(Level(), 0) << "a declined speed-up is not bought";
    // For a build that was paid and is running, this action only opens the speed-up offer again;
    // it neither charges coins nor starts a second build.
    EXPECT_TRUE(screen->HandleAction(CarrouselScreen::kStartBuildAction, nullptr, {}));
    EXPECT_EQ(actions.Count(CarrouselUpgrades::SpeedUpPanelAction), 2);
    clock.AdvanceMinutes(30.0);
    // Brings the timer up to the advanced clock, so that the price is worked out from the 30
    // minutes left: 3 gems, and 15 - 3 = 12.
    carrousel.weapons->Update();
    EXPECT_EQ(screen->get_Upgrades().GetSpeedUpCost(), 3);
    EXPECT_TRUE(screen->HandleAction(CarrouselScreen::kAcceptSpeedUpAction, nullptr, {}));
    EXPECT_EQ(Balance("gems"), 12) << "the speed-up costs the 30 minutes left";
    EXPECT_EQ(Level(), 1);
    EXPECT_EQ(Fitted(), 1);
    // One close for the decline and one for each of the two accepts, including the accept that had
    // nothing to buy.
    EXPECT_EQ(actions.Count(CarrouselScreen::kPanelCloseAction), 3);
    EXPECT_FALSE(screen->get_Upgrades().buildPanel->get_activeSelf());
}

TEST_F(CarrouselHostTest, AWaitingGrantIsClaimedAndDecidesWhichSlotsCanBeChosen) {
    // Added before the screen opens, so that its first view already takes the grant into account.
    profile.AddPendingGrant("rifle", "crate");
    CarrouselScreen* screen = Open(kScopeSlot);
    EXPECT_TRUE(screen->HasPendingUpgradeGrant());
    EXPECT_TRUE(screen->upgradedMarker->get_activeSelf());
    // While the grant waits the rank slot cannot be chosen; the choice goes on to other handlers.
    EXPECT_FALSE(screen->HandleAction(CarrouselScreen::kSelectSlotAction, nullptr, std::any(kRankSlot)));
    // A taken choice would take effect only in the next frame, so a step has to pass before the
    // unchanged slot proves anything.
    world->Step();
    EXPECT_EQ(screen->get_SelectedSlotId(), kScopeSlot);
    EXPECT_TRUE(screen->HandleAction(CarrouselScreen::kClaimGrantAction, nullptr, {}));
    EXPECT_FALSE(screen->HasPendingUpgradeGrant());
    EXPECT_EQ(Level(), 0);
    EXPECT_EQ(Fitted(), 0);
    EXPECT_EQ(Balance("coins"), 1000);
    EXPECT_FALSE(screen->upgradedMarker->get_activeSelf());
    EXPECT_EQ(screen->get_SelectedSlotId(), kRankSlot) << "a claim opens the rank slot";
    // Nothing paid: the build action builds nothing.
    EXPECT_TRUE(screen->HandleAction(CarrouselScreen::kStartBuildAction, nullptr, {}));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "no build of the selected option was paid"));
    EXPECT_EQ(Build("rank_1"), nullptr);
    // A second claim without a grant does nothing.
    EXPECT_TRUE(screen->HandleAction(CarrouselScreen::kClaimGrantAction, nullptr, {}));
    // -1 shows that the rank slot selected by the first claim did not get a free level from the
    // second one.
    EXPECT_EQ(Level(kRankSlot), -1);
}

}  // namespace

namespace {

// Equipping selects the module slot again: a level fitted meanwhile moves the
// offer on to the next option.
TEST_F(CarrouselHostTest, EquippingSelectsTheModuleSlotAgainAndOffersItsNextLevel) {
    (void)profile.EquipWeapon("pistol");
    // The rifle is owned but not equipped here; the screen still opens on it because the request
    // names it.
    CarrouselScreen* screen = Open(kScopeSlot);
    ASSERT_FALSE(profile.IsWeaponEquipped("rifle"));
    ASSERT_EQ(screen->get_Upgrades().get_SelectedOptionIndex(), 0);
    // Changed in the profile alone, so the screen goes on offering index 0 until something makes
    // it select the slot again.
    profile.SetModuleLevel("rifle", kScopeSlot, 0);
    EXPECT_TRUE(screen->HandleAction(CarrouselScreen::kEquipAction, nullptr, {}));
    EXPECT_TRUE(profile.IsWeaponEquipped("rifle"));
    EXPECT_EQ(screen->get_SelectedSlotId(), kScopeSlot);
    EXPECT_EQ(screen->get_Upgrades().get_SelectedOptionIndex(), 1);
    ASSERT_NE(screen->get_PurchasableOption(), nullptr);
    // Level 0 is scope_1, so the offer after equipping is index 1, and the screen's purchasable
    // option has to follow it.
    EXPECT_EQ(screen->get_PurchasableOption()->get_Id(), "scope_2");
    EXPECT_TRUE(screen->get_Upgrades().buyPanel->get_activeSelf());
}

// A failed preview is asked again when its state change ends, whether or not
// a load was under way for the shown gun.
TEST_F(CarrouselHostTest, AFailedPreviewIsLoadedAgainWhenItsStateChangeEnds) {
    struct Case {
        const char* name;
        bool fail;
        bool flag;
        bool reloads;
    };
    // A reload needs both a failed preview and a state change that is over; each of the other two
    // cases leaves out one of these conditions.
    const Case cases[] = {
        {"failed, change over", true, false, true},
        {"failed, change still on", true, true, false},
        {"shown", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CarrouselScreen* screen = Open(kScopeSlot);
        auto* preview = screen->preview.get();
        ASSERT_EQ(preview->get_State(), game::WeaponPreview::StateShown);
        // No definition has this id, which is how the preview is brought into its failed state.
        if (c.fail) preview->ShowWeapon("no_such_gun");
        // Another gun: no load is under way for it.
        screen->SetWeapon("pistol");
        ASSERT_EQ(preview->get_State() == game::WeaponPreview::StateFailed, c.fail);
        // False means that the change has ended. With a failed preview the screen then asks for
        // its current weapon, the pistol, and the preview goes from failed to loading.
        screen->OnPreviewStateChanged(c.flag);
        EXPECT_EQ(preview->get_ShownWeaponId() == "pistol", c.reloads) << preview->get_ShownWeaponId();
        EXPECT_EQ(preview->get_State() == game::WeaponPreview::StateLoading, c.reloads);
        // Both objects are removed before the next case opens a new screen, so that an old one
        // cannot take part in it; the step lets the engine finish the removal.
        engine::Object::DestroyImmediate(preview->get_gameObject());
        engine::Object::DestroyImmediate(screen->get_gameObject());
        world->Step();
    }
}

}  // namespace
