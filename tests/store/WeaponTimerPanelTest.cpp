/*
 * Checks how a store panel for one gun turns data tables, the player's profile and running
 * deliveries into visible groups, prices and labels. The fixture writes small tables, loads them
 * and wires a panel by hand; a test then picks a gun with SetItem and reads the widgets back.
 * Later changes in the data reach the widgets through Refresh, Update or another SetItem, so a
 * test changes the data first and redraws before it checks. Database and profile are reached
 * through statics, so set-up has to install fresh ones before the first SetItem.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>

#include "common/ManualTrustedClock.h"
#include "common/RootWeaponData.h"
#include "content/ContentStore.h"
#include "debug/GameSettings.h"
#include "debug/GameSettingsData.h"
#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/ItemDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "gamedata/WeaponTimerDefinition.h"
#include "profile/ProfileFixture.h"
#include "screens/CurrencyDisplay.h"
#include "screens/menus/LoadoutScreen.h"
#include "services/TextLocale.h"
#include "storage/TimeSpan.h"
#include "store/UiHelpers.h"
#include "store/WeaponPurchaseScreen.h"
#include "store/WeaponTimerPanel.h"
#include "vromi/VromiTransitionTweener.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiText.h"

namespace {

using game::WeaponTimerPanel;

// Guns: the rifle sold for 300 coins or 12 gems with a 30-minute delivery, the
// bow for 50 coins only and locked by its unlock mode, the shotgun owned.
class WeaponTimerPanelTest : public ProfileFixture {
protected:
    // The order matters: the engine exists before any object is created, the resources are written
    // before the tables are loaded, and the profile is installed before a panel asks who owns
    // what.
    void SetUp() override {
        world = std::make_unique<engine::Engine>();
        // The root's start-up picks its clock and text sources: it comes first.
        weapons = MakeRootWeaponData(profile);
        // The database is a singleton that outlives a single test, so it is dropped here and
        // filled again from the tables written below.
        game::GameDatabase::ResetInstance();
        // Texts come from the native side, as with no content store: none left by earlier tests.
        game::ContentStore::Shutdown();
        game::TextLocale::ClearCache();
        game::ContentLoader::Initialize();
        assets.WriteResource("GameData/DataAssetIndex", DataAssetIndexDocument({{"Items", "Items"},
                                                                                {"Weapons", "Weapons"},
                                                                                {"StoreItems", "StoreItems"},
                                                                                {"WeaponTimers", "WeaponTimers"}}));
        // Together with the bow's unlockMode of 1 this setting puts the lock overlay on the bow,
        // which the locked-gun test relies on.
        assets.WriteResource("GameData/GlobalSettings",
                             DataAssetDocument("GlobalSettings", {{{"lockWeaponsByUnlockMode", "true"}}}));
        assets.WriteResource("GameData/Items",
                             DataAssetDocument("ItemDefinition", {{{"id", "coins"}}, {{"id", "gems"}}}));
        // The shotgun has no store item: it takes part only as a gun the player already owns. The
        // rifle and the bow each point to the store item that holds their price.
        assets.WriteResource(
            "GameData/Weapons",
            DataAssetDocument(
                "WeaponDefinition",
                {{{"id", "rifle"}, {"weaponClass", "1"}, {"storeItemId", "rifle"}},
                 {{"id", "bow"}, {"weaponClass", "3"}, {"storeItemId", "bow"}, {"unlockMode", "1"}, {"rangeMin", "4"}},
                 {{"id", "shotgun"}, {"weaponClass", "2"}}}));
        // The number of filled legacyCost pairs decides how many price buttons a gun gets: two
        // pairs for the rifle, one for the bow.
        assets.WriteResource("GameData/StoreItems",
                             DataAssetDocument("StoreItemDefinition", {{{"id", "rifle"},
                                                                        {"kind", "1"},
                                                                        {"contentId", "rifle"},
                                                                        {"legacyCostId1", "coins"},
                                                                        {"legacyCostCount1", "300"},
                                                                        {"legacyCostId2", "gems"},
                                                                        {"legacyCostCount2", "12"}},
                                                                       {{"id", "bow"},
                                                                        {"kind", "1"},
                                                                        {"contentId", "bow"},
                                                                        {"legacyCostId1", "coins"},
                                                                        {"legacyCostCount1", "50"}}}));
        // Only the rifle has a timer record, so only the rifle offers a delivery in its sale. The
        // bow can still be delivered in a test, because Deliver passes the minutes itself.
        assets.WriteResource(
            "GameData/WeaponTimers",
            DataAssetDocument("WeaponTimerDefinition", {{{"weaponId", "rifle"}, {"firstDuration", "30"}}}));
        // Forgetting what was loaded has to sit between writing and loading, or tables cached by
        // an earlier test could be read instead of the ones above.
        TempAssets::ForgetLoaded();
        game::GameDatabase::get_Instance().LoadAllTables();
        // The panel is never handed the profile; it finds it through this static instance. Without
        // the call the shotgun added next would not count as owned on the panel.
        game::PlayerProfile::SetInstance(&profile);
        (void)profile.get_OwnedWeapons().AddWeapon("shotgun");
        // Deliveries are measured on this clock, so it is set before a test can start one. From
        // noon on, the tests move it by exact amounts.
        clock.Sync(ManualTrustedClock::Noon());

        auto object = [](const char* name) { return engine::GameObject::Create(name); };
        view = object("Gun")->AddComponent<game::StoreGunStats>();
        // Only the parts most tests need are wired. The slot buttons, delivery texts, new markers,
        // weapon display and tweener stay unset until a test adds them, so SetItem has to work
        // without them.
        WeaponTimerPanel& panel = view->get_Panel();
        panel.contentRoot = object("Content");
        panel.saleGroup = object("Sale");
        panel.lockOverlay = object("Lock");
        panel.ownedGroup = object("Owned");
        panel.deliveryGroup = object("Delivery");
        panel.highlightObject = object("Highlight");
        panel.twoPricesObject = object("TwoPrices");
        panel.mainPriceButton = object("Main")->AddComponent<game::VromiButton>();
        panel.mainPriceDisplay = object("MainPrice")->AddComponent<game::CurrencyBasic>();
        panel.mainDeliveryMarker = object("MainMarker");
        panel.altPriceButton = object("Alt")->AddComponent<game::VromiButton>();
        panel.altPriceDisplay = object("AltPrice")->AddComponent<game::CurrencyBasic>();
        panel.altDeliveryMarker = object("AltMarker");
        panel.finishNowPrice = object("FinishPrice")->AddComponent<game::CurrencyBasic>();
        panel.timeLeftText = object("TimeLeft")->AddComponent<game::VromiText>();
        panel.equipButton = object("Equip")->AddComponent<game::VromiButton>();
    }
    void TearDown() override {
        // The engine goes first, while the profile and the clock, which are members of the
        // fixture, still exist. From here on the view pointer must not be used, as its object
        // belonged to that engine.
        world.reset();
        // A quit requested during one test must not carry over into the next, since the request is
        // held by the application and not by the engine object.
        engine::Application::CancelQuit();
        ProfileFixture::TearDown();
    }
    WeaponTimerPanel& Panel() { return view->get_Panel(); }
    // Reads the object's own flag and not that of its parents: a group counts as shown even when
    // something above it is switched off.
    static bool Shown(const engine::Ref<engine::GameObject>& object) { return object->get_activeSelf(); }
    // The gun's delivery of `minutes`, started as the purchase screen starts it.
    game::WeaponData::Timer* Deliver(const char* weaponId, float minutes) const {
        // The length comes from the caller and not from the timer table: Deliver("rifle", 10) runs
        // ten minutes although the record says 30. Tests assert that the result is not null, since
        // without a running timer their later checks would look at the sale face.
        return weapons->StartTimer(weaponId, game::GameDatabase::get_Instance().GetWeaponDefinition(weaponId), minutes);
    }

    std::unique_ptr<engine::Engine> world;
    game::PlayerProfile profile;
    ManualTrustedClock clock;
    // Not owned: the component lives on the "Gun" object created in SetUp, and it holds the panel
    // that Panel() returns.
    game::StoreGunStats* view = nullptr;
    game::WeaponData* weapons = nullptr;
};

// For each gun exactly one of the three groups may be on. All cases share one panel, so each
// SetItem must also switch off what the gun before it had switched on.
TEST_F(WeaponTimerPanelTest, TheFaceFollowsOwnershipAndDelivery) {
    // Started before the bow is shown. The bow is neither owned nor given a timer record, so this
    // running timer alone moves it from ForSale to Delivering.
    ASSERT_NE(Deliver("bow", 10.0f), nullptr);
    struct Case {
        const char* weaponId;
        WeaponTimerPanel::Mode mode;
    } cases[] = {{"rifle", WeaponTimerPanel::ForSale},
                 {"shotgun", WeaponTimerPanel::Owned},
                 {"bow", WeaponTimerPanel::Delivering}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weaponId);
        view->SetItem(std::any(std::string(c.weaponId)));
        EXPECT_EQ(Panel().get_Mode(), c.mode);
        EXPECT_EQ(Shown(Panel().saleGroup), c.mode == WeaponTimerPanel::ForSale);
        EXPECT_EQ(Shown(Panel().ownedGroup), c.mode == WeaponTimerPanel::Owned);
        EXPECT_EQ(Shown(Panel().deliveryGroup), c.mode == WeaponTimerPanel::Delivering);
    }
    // An empty id means no gun, and the panel then hides its whole content instead of keeping the
    // last gun's face.
    view->SetItem(std::any(std::string()));
    EXPECT_FALSE(Shown(Panel().contentRoot));
}

TEST_F(WeaponTimerPanelTest, TwoCostsShowBothPriceButtonsAndOneCostOnlyTheMainOne) {
    view->SetItem(std::any(std::string("rifle")));
    EXPECT_TRUE(Panel().mainPriceButton->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(Panel().altPriceButton->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(Shown(Panel().twoPricesObject));
    // The expected values are taken from the definition's own cost list, so the test fixes that
    // the main button shows the first cost and the second button the second, without fixing which
    // currency comes first.
    const std::vector<game::ItemAmount> costs = Panel().get_Definition()->GetCosts();
    ASSERT_EQ(costs.size(), 2u);
    EXPECT_EQ(Panel().mainPriceDisplay->get_Data().CurrencyId, costs[0].get_Id());
    EXPECT_EQ(Panel().mainPriceDisplay->get_Data().Amount, costs[0].get_Count());
    EXPECT_EQ(Panel().altPriceDisplay->get_Data().CurrencyId, costs[1].get_Id());
    EXPECT_EQ(Panel().altPriceDisplay->get_Data().Amount, costs[1].get_Count());
    // A price button carries a single action, the buy prefix followed by the currency id, so the
    // click itself tells which of the two prices was chosen.
    EXPECT_EQ(Panel().mainPriceButton->clickActions,
              std::vector<std::string>{std::string(WeaponTimerPanel::BuyActionPrefix) + costs[0].get_Id()});
    EXPECT_TRUE(Shown(Panel().mainDeliveryMarker)) << "the rifle has a delivery timer";

    // Shown on the panel that just offered two prices: the second button and the two-price object
    // must be switched off again, not merely left alone.
    view->SetItem(std::any(std::string("bow")));
    EXPECT_TRUE(Panel().mainPriceButton->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(Panel().altPriceButton->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(Shown(Panel().twoPricesObject));
    EXPECT_EQ(Panel().mainPriceDisplay->get_Data().Amount, 50);
    EXPECT_FALSE(Shown(Panel().mainDeliveryMarker)) << "the bow has no timer record of its own";
}

TEST_F(WeaponTimerPanelTest, BothPriceButtonsCarryTheShownGunAlsoWhenOneHasNoCost) {
    // Returns the id of the gun a button would hand over on a click, or a text that tells why
    // there is none. The pointer form of any_cast gives null for another type instead of throwing,
    // so the data must be exactly a shared_ptr to a WeaponDefinition.
    const auto carried = [](const engine::Ref<game::VromiButton>& button) -> std::string {
        const auto& getter = button->get_ActionDataGetter();
        if (!getter) return "no getter";
        const std::any data = getter();
        const auto* gun = std::any_cast<std::shared_ptr<game::WeaponDefinition>>(&data);
        return gun != nullptr && *gun != nullptr ? (*gun)->get_Id() : "no gun";
    };
    view->SetItem(std::any(std::string("rifle")));
    EXPECT_EQ(carried(Panel().mainPriceButton), "rifle");
    EXPECT_EQ(carried(Panel().altPriceButton), "rifle");
    // The bow has one cost: its hidden second button no longer answers with the rifle.
    view->SetItem(std::any(std::string("bow")));
    EXPECT_FALSE(Panel().altPriceButton->get_gameObject()->get_activeSelf());
    EXPECT_EQ(carried(Panel().mainPriceButton), "bow");
    EXPECT_EQ(carried(Panel().altPriceButton), "bow");
}

// Two separate states are kept apart here: the button's Disabled and Active flags follow the call,
// while the visibility of its object belongs to the sale face. Enabling must therefore not bring
// back a button that was hidden for want of a cost.
TEST_F(WeaponTimerPanelTest, DisablingThePriceButtonsClearsTheirActiveFlagAndKeepsWhatTheSaleShows) {
    // The bow has one cost: its second button is hidden by the sale face.
    view->SetItem(std::any(std::string("bow")));
    game::VromiButton* main = Panel().mainPriceButton.get();
    game::VromiButton* alt = Panel().altPriceButton.get();
    ASSERT_FALSE(alt->get_gameObject()->get_activeSelf());
    for (const bool disabled : {true, false}) {
        SCOPED_TRACE(disabled ? "disabled" : "enabled again");
        view->SetButtonsDisabled(disabled);
        for (game::VromiButton* button : {main, alt}) {
            EXPECT_EQ(button->get_Disabled(), disabled);
            EXPECT_EQ(button->get_Active(), !disabled);
        }
        EXPECT_TRUE(main->get_gameObject()->get_activeSelf());
        EXPECT_FALSE(alt->get_gameObject()->get_activeSelf()) << "no cost, no button, also once enabled again";
    }
}

TEST_F(WeaponTimerPanelTest, TheDeliveryTimeShowsWhereTheGunArrivesOverTimeAndItsCurrencyAllowsIt) {
    Panel().mainDeliveryText = engine::GameObject::Create("MainTime")->AddComponent<game::VromiText>();
    Panel().altDeliveryText = engine::GameObject::Create("AltTime")->AddComponent<game::VromiText>();
    // The prefix is a static shared by all users of the helper, so its value is kept and put back
    // at the end of the test.
    const std::string savedPrefix = game::UiHelpers::DeliveryTimePrefix;
    game::UiHelpers::DeliveryTimePrefix = "In ";
    game::ItemDefinition* gems = game::GameDatabase::get_Instance().GetItem("gems");
    ASSERT_NE(gems, nullptr);
    struct Case {
        const char* name;
        bool gemsHideTime;
        bool coinsMarker, gemsMarker;
    } cases[] = {
        {"both currencies show the time", false, true, true},
        {"the gems hide it", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The flag sits on the currency's item, not on the gun, so it can hide the time beside one
        // price and leave it beside the other. It is set before SetItem because the markers are
        // worked out there.
        gems->set_AlternateText(c.gemsHideTime);
        view->SetItem(std::any(std::string("rifle")));
        // Which currency takes the main button is left open; the expected markers are swapped to
        // match. With gems on the main button, the second case expects the main marker off and the
        // other one on.
        const bool gemsMain = Panel().mainPriceDisplay->get_Data().CurrencyId == "gems";
        ASSERT_EQ(Panel().altPriceDisplay->get_Data().CurrencyId, gemsMain ? "coins" : "gems");
        EXPECT_EQ(Shown(Panel().mainDeliveryMarker), gemsMain ? c.gemsMarker : c.coinsMarker);
        EXPECT_EQ(Shown(Panel().altDeliveryMarker), gemsMain ? c.coinsMarker : c.gemsMarker);
        // This asks about the gun alone and stays true even when one currency hides its time.
        EXPECT_TRUE(WeaponTimerPanel::IsDeliveryPossible("rifle"));
        const game::VromiText* coinsText = gemsMain ? Panel().altDeliveryText.get() : Panel().mainDeliveryText.get();
        if (c.coinsMarker) {
            // The 30 minutes come from the rifle's firstDuration in the timer table; no delivery
            // has been started in this test.
            EXPECT_EQ(coinsText->get_Text(), game::UiHelpers::FormatTimeSpan(game::TimeSpan::FromMinutes(30), "In "));
        }
    }
    EXPECT_FALSE(WeaponTimerPanel::IsDeliveryPossible("bow")) << "no timer record of its own";
    gems->set_AlternateText(false);
    game::UiHelpers::DeliveryTimePrefix = savedPrefix;
}

TEST_F(WeaponTimerPanelTest, TheListItemMarkerSwitchOfTheGameSettingsHidesTheDeliveryTime) {
    game::GameSettings* settings = game::GameSettings::EnsureInstance();
    ASSERT_NE(settings, nullptr);
    for (const bool off : {true, false}) {
        SCOPED_TRACE(off);
        // The settings are read as "key=value" text. The key names an off switch, so 1 hides the
        // marker and 0 shows it, which is why the expectations below are negated.
        settings->LoadText(std::string(game::GameSettingsData::kListItemMarkerOffKey) + (off ? "=1" : "=0"));
        view->SetItem(std::any(std::string("rifle")));
        // Unlike the currency's flag, this switch makes the delivery itself count as not possible,
        // and the marker follows from that.
        EXPECT_EQ(WeaponTimerPanel::IsDeliveryPossible("rifle"), !off);
        EXPECT_EQ(Shown(Panel().mainDeliveryMarker), !off);
    }
    engine::Object::DestroyImmediate(settings->get_gameObject());
}

TEST_F(WeaponTimerPanelTest, TheSecondaryEquipLabelFollowsTheLoadoutScreensSlotAndTheFinishPriceTheSettingsCurrency) {
    Panel().secondaryEquipLabel = engine::GameObject::Create("Secondary")->AddComponent<game::VromiText>();
    // The loadout screen's slot is a static that lives on after the test, so it is saved here and
    // restored after the loop.
    const std::int32_t savedSlot = game::LoadoutScreen::CurrentSlot;
    // Slot 0 gives the store's text and any other slot the loadout's. The shotgun is used because
    // an equip label belongs to an owned gun.
    for (const std::int32_t slot : {0, 1}) {
        game::LoadoutScreen::CurrentSlot = slot;
        view->SetItem(std::any(std::string("shotgun")));
        EXPECT_EQ(Panel().secondaryEquipLabel->get_Text(),
                  game::UiHelpers::Localize(slot != 0 ? WeaponTimerPanel::LoadoutEquipText
                                                      : WeaponTimerPanel::StoreEquipText))
            << slot;
    }
    game::LoadoutScreen::CurrentSlot = savedSlot;

    game::GlobalSettings* global = game::GameDatabase::get_Instance().get_GlobalSettings();
    ASSERT_NE(global, nullptr);
    EXPECT_EQ(WeaponTimerPanel::GetPremiumCurrencyId(), "gems") << "the settings' default";
    // No item called "tokens" is in the tables. The finish price shows the id just as the settings
    // give it, and the running delivery below is needed for that price to be drawn.
    global->set_PremiumCurrencyId("tokens");
    ASSERT_NE(Deliver("rifle", 10.0f), nullptr);
    view->SetItem(std::any(std::string("rifle")));
    ASSERT_EQ(Panel().get_Mode(), WeaponTimerPanel::Delivering);
    EXPECT_EQ(Panel().finishNowPrice->get_Data().CurrencyId, "tokens");
    global->set_PremiumCurrencyId("gems");
}

TEST_F(WeaponTimerPanelTest, TheWeaponDisplayGetsTheGunAndTheTweenerTintsThePriceButtons) {
    // A second view whose panel has no objects wired at all. The main panel passes its gun on to
    // it, so SetItem must also cope with an entirely empty panel.
    auto* display = engine::GameObject::Create("Display")->AddComponent<game::StoreGunStats>();
    auto* tweener = engine::GameObject::Create("Tweener")->AddComponent<game::VromiTransitionTweener>();
    auto* label = engine::GameObject::Create("PriceLabel")->AddComponent<game::VromiText>();
    // The label is placed under the price display because the tweener is expected to collect the
    // widgets found beneath that display, not only the display itself.
    label->get_transform()->SetParent(Panel().mainPriceDisplay->get_transform(), false);
    Panel().weaponDisplay = display;
    Panel().transitionTweener = tweener;
    view->SetItem(std::any(std::string("rifle")));
    EXPECT_EQ(display->get_Panel().get_WeaponId(), "rifle");
    // Asks the tweener afresh on each call, since the set of tinted widgets grows when the buttons
    // are disabled.
    auto tinted = [&](const game::VromiWidget* widget) {
        const std::vector<game::VromiWidget*> widgets = tweener->GetTintedWidgets();
        return std::find(widgets.begin(), widgets.end(), widget) != widgets.end();
    };
    EXPECT_TRUE(tinted(label)) << "the price display's widgets";
    EXPECT_FALSE(tinted(Panel().mainPriceButton.get()));
    view->SetButtonsDisabled(true);
    EXPECT_TRUE(tinted(Panel().mainPriceButton.get()));
    EXPECT_TRUE(tinted(Panel().altPriceButton.get()));
}

// The lock depends on what the purchase screen was opened with, and not only on the gun. The gun
// stays the same throughout; only the screen's options change, and each Refresh has to look them
// up again.
TEST_F(WeaponTimerPanelTest, ALockedGunShowsUnlockedOnThePurchaseScreenOpenedForIt) {
    view->SetItem(std::any(std::string("bow")));
    EXPECT_TRUE(Shown(Panel().lockOverlay));
    auto* screen = engine::GameObject::Create("PurchaseScreen")->AddComponent<game::WeaponPurchaseScreen>();
    screen->SetOptions(std::any(game::UiActionOptions::CreateForWeapon("bow", false, false, false)));
    Panel().Refresh();
    EXPECT_FALSE(Shown(Panel().lockOverlay));
    EXPECT_FALSE(Shown(Panel().saleGroup)) << "the screen shows the gun's sale itself";
    // Only the second argument differs from the first call, and that alone brings the lock back
    // although the options still name the bow.
    screen->SetOptions(std::any(game::UiActionOptions::CreateForWeapon("bow", true, false, false)));
    Panel().Refresh();
    EXPECT_TRUE(Shown(Panel().lockOverlay)) << "flag two: not opened for a weapon";
    screen->SetOptions(std::any(std::string("bow")));
    Panel().Refresh();
    EXPECT_FALSE(Shown(Panel().lockOverlay)) << "a weapon id opens the screen for that weapon";
    // With the screen gone there are no options to find, so the next Refresh must fall back to the
    // plain lock rule and not to a remembered answer.
    engine::Object::DestroyImmediate(screen->get_gameObject());
    Panel().Refresh();
    EXPECT_TRUE(Shown(Panel().lockOverlay)) << "the options go with the screen";
}

TEST_F(WeaponTimerPanelTest, TheFinishNowPriceIsTheRemainingMinutesPerPremiumUnitRoundedUp) {
    ASSERT_NE(Deliver("rifle", 30.0f), nullptr);
    view->SetItem(std::any(std::string("rifle")));
    // These cases pin the minutes one premium unit covers to at least 2.5 and less than 2.6: 2.5
    // minutes still cost 1, while 2.6 minutes already cost 2. With 0.5 minutes left, a started
    // unit counts in full.
    struct Case {
        double minutesLeft;
        std::int32_t price;
    } cases[] = {{2.6, 2}, {2.5, 1}, {0.5, 1}};
    double left = 30.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minutesLeft);
        // The clock is moved by the difference to the previous case, so the steps are 27.4, then
        // 0.1, then 2 minutes. The cases must therefore stay in falling order.
        clock.AdvanceMinutes(left - c.minutesLeft);
        left = c.minutesLeft;
        EXPECT_EQ(Panel().GetFinishNowPrice(), c.price);
        // GetFinishNowPrice works the price out on the spot, whereas the display keeps its old
        // amount until the view is updated.
        view->Update();
        EXPECT_EQ(Panel().finishNowPrice->get_Data().Amount, c.price);
        EXPECT_EQ(Panel().finishNowPrice->get_Data().CurrencyId, WeaponTimerPanel::PremiumCurrencyId);
    }
    // Rounding up has no minimum of one: nothing left costs nothing.
    EXPECT_EQ(game::WeaponTimerDefinition::get_Default()->GetItemCountForMinutes(0.0f), 0);
}

TEST_F(WeaponTimerPanelTest, ADeliveryRunsOnTheTrustedClockAndTheGunIsOwnedWhenItIsClaimed) {
    ASSERT_NE(Deliver("rifle", 30.0f), nullptr);
    view->SetItem(std::any(std::string("rifle")));
    EXPECT_FALSE(Panel().timeLeftText->get_Text().empty());
    clock.AdvanceMinutes(10.0);
    // Advancing the clock does not finish a timer by itself; the weapon data notices it in its own
    // Update, which therefore runs before the view's.
    weapons->Update();
    EXPECT_EQ(weapons->get_FinishedCount(), 0);
    EXPECT_FLOAT_EQ(weapons->Find("rifle")->get_RemainingMinutes(), 20.0f);
    view->Update();
    EXPECT_EQ(Panel().get_Mode(), WeaponTimerPanel::Delivering);

    // 10 and 25 make 35 minutes, past the 30 of the delivery, so the remaining time has run out
    // and must not turn into a negative price.
    clock.AdvanceMinutes(25.0);
    weapons->Update();
    EXPECT_EQ(weapons->get_FinishedCount(), 1);
    view->Update();
    EXPECT_EQ(Panel().get_Mode(), WeaponTimerPanel::Delivering) << "run out, the gun waits for its claim";
    EXPECT_EQ(Panel().GetFinishNowPrice(), 0);
    // Claiming is what makes the gun owned and removes its timer. The panel changes its face only
    // with the next view update.
    ClaimFinished(*weapons);
    EXPECT_TRUE(profile.get_OwnedWeapons().Contains("rifle"));
    view->Update();
    EXPECT_EQ(Panel().get_Mode(), WeaponTimerPanel::Owned);
    EXPECT_EQ(weapons->Find("rifle"), nullptr);
}

TEST_F(WeaponTimerPanelTest, FinishingOneDeliveryLeavesTheOthersRunning) {
    game::WeaponData::Timer* rifle = Deliver("rifle", 30.0f);
    game::WeaponData::Timer* bow = Deliver("bow", 30.0f);
    ASSERT_NE(rifle, nullptr);
    ASSERT_NE(bow, nullptr);
    // Ends this timer without moving the clock. Both deliveries have the same length, so advancing
    // the time would have finished the bow as well.
    ASSERT_TRUE(rifle->Finish());
    weapons->Update();
    EXPECT_EQ(weapons->get_RunningCount(), 1);
    // The finished entry is the very timer that Deliver returned, and the bow's pointer also still
    // matches after the claim: callers may hold a timer while others finish.
    EXPECT_EQ(weapons->GetFinished(0), rifle);
    ClaimFinished(*weapons);
    EXPECT_TRUE(profile.get_OwnedWeapons().Contains("rifle"));
    EXPECT_FALSE(profile.get_OwnedWeapons().Contains("bow"));
    EXPECT_EQ(weapons->Find("bow"), bow);
}

TEST_F(WeaponTimerPanelTest, TheHighlightShowsForOneRefreshAndProgressNeverShowsBelowTenPercent) {
    view->SetItem(std::any(std::string("rifle")));
    EXPECT_FALSE(Shown(Panel().highlightObject));
    // The request is used up by the refresh that shows it, so the second refresh turns the
    // highlight off without a further call.
    view->HighlightNextRefresh();
    Panel().Refresh();
    EXPECT_TRUE(Shown(Panel().highlightObject));
    Panel().Refresh();
    EXPECT_FALSE(Shown(Panel().highlightObject));
    // Progress is limited to 0..1 and then mapped to 0.1 + 0.9 * progress: 0.5 becomes 0.1 + 0.45
    // = 0.55, -1 counts as 0 and gives 0.1, and 2 counts as 1 and gives 1.
    EXPECT_FLOAT_EQ(WeaponTimerPanel::ScaleProgress(-1.0f), 0.1f);
    EXPECT_FLOAT_EQ(WeaponTimerPanel::ScaleProgress(0.5f), 0.55f);
    EXPECT_FLOAT_EQ(WeaponTimerPanel::ScaleProgress(2.0f), 1.0f);
}

TEST_F(WeaponTimerPanelTest, TheNewMarkersShowAndTheFirstOnePlaysItsAnimation) {
    Panel().newMarkerA = engine::GameObject::Create("NewA");
    Panel().newMarkerB = engine::GameObject::Create("NewB");
    // Only the first marker gets an animation, so showing the second one also covers a marker that
    // has none.
    auto* animation = Panel().newMarkerA->AddComponent<engine::Animation>();
    animation->AddClip(engine::AnimationClip::Create("pop", 0.5f), "pop");
    Panel().newMarkerA->SetActive(false);
    Panel().newMarkerB->SetActive(false);
    // Makes sure the clip is still at rest, so that its playing later can only come from
    // ShowNewMarkers.
    ASSERT_FALSE(animation->IsPlaying("pop"));
    view->ShowNewMarkers();
    EXPECT_TRUE(Shown(Panel().newMarkerA));
    EXPECT_TRUE(Shown(Panel().newMarkerB));
    EXPECT_TRUE(animation->IsPlaying("pop"));
    view->HideMarkers();
    EXPECT_FALSE(Shown(Panel().newMarkerA));
    EXPECT_FALSE(Shown(Panel().newMarkerB));
}

TEST_F(WeaponTimerPanelTest, TheSlotButtonsAndLabelsFollowWhereTheOwnedGunIsEquipped) {
    (void)profile.get_OwnedWeapons().AddWeapon("bow");
    (void)profile.get_OwnedWeapons().AddWeapon("rifle");
    auto object = [](const char* name) { return engine::GameObject::Create(name); };
    WeaponTimerPanel& panel = Panel();
    panel.slotButtonA = object("SlotA")->AddComponent<game::VromiButton>();
    panel.slotButtonB = object("SlotB")->AddComponent<game::VromiButton>();
    panel.slotButtonC = object("SlotC")->AddComponent<game::VromiButton>();
    panel.slotLabelA = object("LabelA")->AddComponent<game::VromiText>();
    panel.slotLabelB = object("LabelB")->AddComponent<game::VromiText>();
    const std::string equipped = game::UiHelpers::Localize(WeaponTimerPanel::EquippedText);
    const std::string other = game::UiHelpers::Localize(WeaponTimerPanel::EquippedOtherText);
    const std::string equip = game::UiHelpers::Localize(WeaponTimerPanel::EquipText);
    // The slot that holds the shotgun has its button disabled. The second button is disabled as
    // well when the shotgun is in the first slot and the second is empty, but an empty first slot
    // stays open to a gun in the second. The labels look at the first two slots only: a gun in the
    // third slot reads like one in no slot.
    struct Case {
        const char* name;
        std::vector<std::string> slots;  // the gun in each weapon slot
        std::string labelA, labelB;
        bool disabledA, disabledB, disabledC;
    } cases[] = {
        {"first slot, second empty", {"shotgun", "", "bow"}, equipped, other, true, true, false},
        {"first slot, second taken", {"shotgun", "bow", ""}, equipped, other, true, false, false},
        {"second slot", {"", "shotgun", "bow"}, other, equipped, false, true, false},
        {"third slot", {"bow", "", "shotgun"}, equip, equip, false, false, true},
        {"no slot", {"bow", "rifle", ""}, equip, equip, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A change swaps with the slot's gun: a few passes settle every slot.
        for (int pass = 0; pass < 3; ++pass)
            for (int slot = 0; slot < 3; ++slot)
                (void)profile.SetEquipped(profile.get_OwnedWeapons().IndexOf(c.slots[static_cast<std::size_t>(slot)]), slot);
        // Confirms that the swapping has settled on the wanted layout; otherwise the labels below
        // would be compared for a different one.
        for (int slot = 0; slot < 3; ++slot)
            ASSERT_EQ(profile.GetEquippedWeaponId(slot), c.slots[static_cast<std::size_t>(slot)]) << slot;
        view->SetItem(std::any(std::string("shotgun")));
        ASSERT_EQ(panel.get_Mode(), WeaponTimerPanel::Owned);
        EXPECT_EQ(panel.slotLabelA->get_Text(), c.labelA);
        EXPECT_EQ(panel.slotLabelB->get_Text(), c.labelB);
        EXPECT_EQ(panel.slotButtonA->get_Disabled(), c.disabledA);
        EXPECT_EQ(panel.slotButtonB->get_Disabled(), c.disabledB);
        EXPECT_EQ(panel.slotButtonC->get_Disabled(), c.disabledC);
        EXPECT_FALSE(panel.slotButtonA->get_gameObject()->get_activeSelf()) << "the slot buttons' objects stay off";
    }
}

}  // namespace
