/*
 * Opens the carousel screen on a request, drives it with the actions its buttons send, and checks
 * the list, the focus, the prices, the purchase and the close. The request and the sale offer are
 * static state of the screen class: they are set first, the new screen picks the request up on the
 * next step, and selecting, buying or closing then changes them. Most tests attach just the parts
 * they look at, while Open() supplies the usual buttons and panels. The tests at the end use
 * another fixture, which boots into the aftermath of a mission, because only there can the close
 * hold back and show a popup for an unused sale.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include "content/ContentStore.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/SaleOfferDefinition.h"
#include "gamedata/StoreSaleDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "gamedata/WeaponRecord.h"
#include "store/CarrouselFixture.h"
#include "common/ManualTrustedClock.h"
#include "common/ProjectPaths.h"
#include "screens/flow/OfferConditions.h"
#include "screens/flow/RifleOfferFixture.h"
#include "screens/BouncyScrollList.h"
#include "profile/PurchaseManager.h"
#include "screens/PopupStack.h"
#include "services/TextLocale.h"
#include "store/CarrouselItemData.h"
#include "store/CarrouselListItem.h"
#include "screens/WeaponInfoPanel.h"
#include "screens/WeaponPreview.h"
#include "engine/Transform.h"
#include "store/CarrouselScreen.h"
#include "screens/tutorial/TutorialStepListeners.h"
#include "store/GunStats.h"
#include "vromi/VromiWidget.h"
#include "store/UiHelpers.h"
#include "common/SentActions.h"
#include "screens/MissionEndFlow.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiElement.h"
#include "vromi/VromiText.h"

namespace {

using game::CarrouselRequest;
using game::CarrouselScreen;

// Open() attaches no preview, sale button, statistics or pager. Tests about those add them
// afterwards, or build the screen themselves when the part must be there at the first step.
class CarrouselScreenTest : public CarrouselFixture {
protected:
    // A screen with its two currency buttons, opened on the request.
    CarrouselScreen* Open(const CarrouselRequest& request) {
        // The request comes first, because a screen that is stepped without one logs an error and
        // shows no gun.
        CarrouselScreen::ShowRequest(request);
        engine::GameObject* object = engine::GameObject::Create("Carrousel");
        auto* screen = object->AddComponent<CarrouselScreen>();
        auto button = [](const char* name) { return engine::GameObject::Create(name)->AddComponent<game::VromiButton>(); };
        screen->get_Upgrades().firstCurrencyButton = button("First");
        screen->get_Upgrades().secondCurrencyButton = button("Second");
        screen->get_Upgrades().firstCurrencyText =
            engine::GameObject::Create("FirstText")->AddComponent<game::VromiText>();
        screen->get_Upgrades().secondCurrencyText =
            engine::GameObject::Create("SecondText")->AddComponent<game::VromiText>();
        screen->get_Upgrades().buyPanel = engine::GameObject::Create("Buy");
        screen->ownedPanel = engine::GameObject::Create("Owned");
        screen->saleMarker = engine::GameObject::Create("SaleMarker");
        // The parts are attached before this step, in which the screen takes the request, shows
        // its gun and fills the buttons.
        world->Step();
        return screen;
    }
    static std::vector<std::string> Ids(const CarrouselScreen& screen) {
        std::vector<std::string> ids;
        for (const auto& entry : screen.get_WeaponList()) ids.push_back(entry.weaponId);
        return ids;
    }
    // The shown currency button that buys with the currency, and its price text.
    static std::pair<game::VromiButton*, game::VromiText*> ButtonFor(CarrouselScreen& screen, const std::string& currency) {
        // The buttons are matched by action because the gun's own price order decides which one
        // gets which currency. For "coins" the match is the visible button whose only action is
        // the purchase prefix followed by "coins". When neither fits, as during a sale, both
        // pointers are null, so callers test the first before using it.
        const std::string action = CarrouselScreen::kWeaponPurchasePrefix + currency;
        for (auto [button, text] :
             {std::pair{screen.get_Upgrades().firstCurrencyButton.get(), screen.get_Upgrades().firstCurrencyText.get()},
              std::pair{screen.get_Upgrades().secondCurrencyButton.get(),
                        screen.get_Upgrades().secondCurrencyText.get()}})
            if (button->get_gameObject()->get_activeSelf() && button->clickActions == std::vector<std::string>{action})
                return {button, text};
        return {nullptr, nullptr};
    }
    // Taps the screen's button: its action with its data.
    static bool Press(CarrouselScreen& screen, const game::VromiButton& button) {
        // A button without an action fails here, and at(0) then throws instead of reading past the
        // end.
        EXPECT_FALSE(button.clickActions.empty());
        return screen.HandleAction(button.clickActions.at(0), nullptr, button.get_ActionDataGetter()());
    }
};

TEST_F(CarrouselScreenTest, TheListKeepsOwnedAndUnlockedGunsOfTheClassInStableRankGroups) {
    CarrouselScreen* screen = Open(CarrouselRequest("scout", 0, false, nullptr, nullptr, 0));
    // Hidden flag, undone unlock mission, no unlock mission and another class stay out.
    // Without a mission every gun is suited: the equipped hunter first, then by
    // rank, the scout before the long of equal rank as listed.
    EXPECT_EQ(Ids(*screen), (std::vector<std::string>{"hunter", "scout", "long", "marksman"}));
    // The shown gun is the requested one, although the hunter stands first in the list.
    EXPECT_EQ(screen->get_WeaponId(), "scout");
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

// The mission asks for 8. The marksman (14) and the hunter (10) both meet it, so the focus turns
// on ownership: of the guns listed only the hunter is owned, and it takes index 0 whichever of the
// two is requested.
TEST_F(CarrouselScreenTest, AMissionKeepsOutUnownedGunsBelowItsRankAndFocusesTheFirstStrongOwnedGun) {
    game::MissionDefinition* mission = game::GameDatabase::get_Instance().GetMission("m3");
    ASSERT_FLOAT_EQ(mission->GetObjectiveAmount(), 8.0f);
    CarrouselScreen* screen = Open(CarrouselRequest("marksman", 0, false, mission, nullptr, 0));
    // The scout and the long (rank 4) fall short of the mission; the owned hunter stays whatever its rank.
    EXPECT_EQ(Ids(*screen), (std::vector<std::string>{"hunter", "marksman"}));
    (void)screen->GetListItems();
    EXPECT_EQ(screen->get_InitialFocus(), 0) << "the requested marksman is not owned: the first strong owned gun";
    // A live screen also reacts to new requests, so the first one is taken down before the second
    // is opened.
    engine::Object::DestroyImmediate(screen->get_gameObject());
    screen = Open(CarrouselRequest("hunter", 0, false, mission, nullptr, 0));
    (void)screen->GetListItems();
    EXPECT_EQ(screen->get_InitialFocus(), 0);
}

// A gun is measured by what it reaches fully upgraded. The mission asks rank
// 12: the long (rank 4) with a scope option of rank 10 reaches 14 and is
// listed; the scout, with nothing to fit, is not. The owned hunter (10) falls
// short, so the long, the first strong gun within the location's range, takes
// the first focus.
TEST_F(CarrouselScreenTest, AnUnownedGunThatReachesTheMissionOnlyFullyUpgradedIsListedAndCanTakeTheFocus) {
    game::MissionDefinition* mission = game::GameDatabase::get_Instance().GetMission("m3");
    // Raises the demand from 8 to 12, which lies between the hunter's 10 and the marksman's 14.
    mission->SetObjective(0, 73, "12", 2);
    ASSERT_FLOAT_EQ(mission->GetObjectiveAmount(), 12.0f);
    game::WeaponRecord* record = game::GameDatabase::get_Instance().GetWeapon("long");
    ASSERT_NE(record, nullptr);
    std::shared_ptr<game::WeaponDefinition> scope = engine::ScriptableObject::CreateInstance<game::WeaponDefinition>();
    scope->set_Id("long_scope");
    scope->set_PartKind(2);
    scope->set_Category(4);
    scope->set_Rating(10);
    ASSERT_TRUE(record->AddPart(scope));
    // Confirms the premise: adding the part to the record leaves the default build at 4. The long
    // can pass the mission's 12 only through what it could reach, 4 + 10 = 14.
    ASSERT_EQ(record->CreateDefinition()->get_Rating(), 4) << "the default build stays below the mission";

    CarrouselScreen* screen = Open(CarrouselRequest("marksman", 0, false, mission, nullptr, 0));
    // The guns are looked up by id, so the test does not rest on where the ranks place them.
    const std::vector<std::string> ids = Ids(*screen);
    EXPECT_NE(std::find(ids.begin(), ids.end(), "long"), ids.end());
    EXPECT_EQ(std::find(ids.begin(), ids.end(), "scout"), ids.end());
    (void)screen->GetListItems();
    const int longAt = static_cast<int>(std::find(ids.begin(), ids.end(), "long") - ids.begin());
    const int marksmanAt = static_cast<int>(std::find(ids.begin(), ids.end(), "marksman") - ids.begin());
    // The long and the marksman both reach 12, so the earlier of the two gets the focus. Were the
    // marksman first, the next check would no longer show that a gun's full upgrade counts for the
    // focus.
    ASSERT_LT(longAt, marksmanAt) << "the lower ranked long comes first";
    EXPECT_EQ(screen->get_InitialFocus(), longAt);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

// The list is hunter, scout, long, marksman, so the marksman is at 3, the long at 2 and the hunter
// at 0. In the second case the request names the scout at 1, but the sale on the long moves the
// focus to 2.
TEST_F(CarrouselScreenTest, TheInitialFocusIsTheRequestedGunOrTheSaleGun) {
    struct Case {
        const char* name;
        const char* requested;
        const char* saleItem;
        int focus;
    };
    const Case cases[] = {
        {"requested gun", "marksman", nullptr, 3},
        {"sale gun wins over the requested one", "scout", "long", 2},
        {"equipped gun requested", "hunter", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CarrouselScreen* screen =
            Open(CarrouselRequest(c.requested, 0, false, nullptr, c.saleItem ? Item(c.saleItem) : nullptr, 0));
        // The focus is read only after the list has been built; other tests call GetListItems for
        // that effect alone and drop its result.
        const std::vector<game::CarrouselItemData> items = screen->GetListItems();
        ASSERT_EQ(items.size(), 4u);
        EXPECT_EQ(screen->get_InitialFocus(), c.focus);
        // A listed gun's key is its position as an int, the same kind of data that the select
        // action takes.
        EXPECT_EQ(std::any_cast<int>(items[2].key), 2);
        EXPECT_EQ(items[2].storeItemId, "long");
        ASSERT_EQ(items[2].storeItems.size(), 1u);
        EXPECT_EQ(items[2].saleItem, c.saleItem ? Item(c.saleItem) : nullptr) << "only the sale gun carries the sale";
        EXPECT_EQ(items[1].saleItem, nullptr);
        engine::Object::DestroyImmediate(screen->get_gameObject());
    }
}

// The context has three values: 29 without a sale, 30 for a sale with a special price and 31 for a
// sale without one. The cost follows the same split: a price of 1 or more replaces the gun's own
// 20 gems, so the cases cost 20, 600 and 20.
TEST_F(CarrouselScreenTest, ThePurchaseContextFollowsTheRequestsSale) {
    struct Case {
        const char* name;
        const char* saleItem;
        int price;
        int context;
    };
    const Case cases[] = {
        {"no sale", nullptr, 0, 29},
        {"sale with special price", "marksman", 600, 30},
        {"sale without special price", "marksman", 0, 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CarrouselScreen* screen =
            Open(CarrouselRequest("marksman", 0, false, nullptr, c.saleItem ? Item(c.saleItem) : nullptr, c.price));
        EXPECT_EQ(CarrouselScreen::GetPurchaseContext(), c.context);
        // The purchase started carries the context; the gem price asks first and is declined.
        game::PurchaseManager::set_ConfirmPresenter([](const std::string&, std::function<void(bool)> closed) {
            // Passing true is the refusal here: the marksman is still not owned afterwards.
            closed(true);
            return true;
        });
        // Sent straight to the screen because a sale hides the plain currency buttons. The data is
        // the definition of the gun on show.
        EXPECT_TRUE(screen->HandleAction(std::string(CarrouselScreen::kWeaponPurchasePrefix) + "gems", nullptr,
                                         screen->get_OwnedDefinition()));
        // The presenter is static, so it is taken out before the checks and cannot answer for a
        // later purchase.
        game::PurchaseManager::set_ConfirmPresenter(nullptr);
        // The declined purchase can still be read from the screen, which is how its context, kind
        // and cost are checked without buying anything.
        ASSERT_NE(screen->get_PendingPurchase(), nullptr);
        EXPECT_EQ(screen->get_PendingPurchase()->get_SourceContext(), c.context);
        EXPECT_EQ(screen->get_PendingPurchase()->get_PurchaseKind(), 4);
        EXPECT_EQ(screen->get_PendingPurchase()->get_StoreItemId(), "marksman");
        EXPECT_EQ(screen->get_PendingPurchase()->get_Cost().get_Count(), c.price >= 1 ? c.price : 20);
        EXPECT_FALSE(profile.get_OwnedWeapons().Contains("marksman"));
        engine::Object::DestroyImmediate(screen->get_gameObject());
    }
}

TEST_F(CarrouselScreenTest, BuyingWithTheCoinButtonOwnsAndEquipsTheGunAndPaysItsPrice) {
    CarrouselScreen* screen = Open(CarrouselRequest("marksman", 0, false, nullptr, nullptr, 0));
    ASSERT_TRUE(screen->get_Upgrades().buyPanel->get_activeSelf()) << "an unowned gun shows its buy panel";
    EXPECT_FALSE(screen->ownedPanel->get_activeSelf());
    const auto [coins, price] = ButtonFor(*screen, "coins");
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(price->get_Text(), "@900coins") << "the price with its currency";
    const auto [gems, gemPrice] = ButtonFor(*screen, "gems");
    ASSERT_NE(gems, nullptr) << "both prices are offered";
    EXPECT_EQ(gemPrice->get_Text(), "@20gems");
    engine::GameObject* listObject = engine::GameObject::Create("List");
    // The pager and its list are attached after the first step and set to index 2, so the -1 found
    // after the purchase must come from the purchase itself.
    auto* pager = listObject->AddComponent<game::CarrouselPager>();
    auto* list = listObject->AddComponent<game::BouncyScrollList>();
    pager->set_List(list);
    screen->pager = pager;
    list->SetSelectedIndex(2);
    ASSERT_TRUE(Press(*screen, *coins));
    EXPECT_EQ(list->get_SelectedIndex(), -1) << "the list takes the pager's start again";
    EXPECT_TRUE(profile.get_OwnedWeapons().Contains("marksman"));
    EXPECT_EQ(profile.GetEquippedWeaponId(game::PlayerProfile::SlotForWeapon("marksman")), "marksman");
    // 1100 coins are left, so the price was paid once. No confirmation presenter is set, since a
    // purchase in coins does not ask.
    EXPECT_EQ(profile.get_Wallet().GetBalance("coins"), 2000 - 900);
    // Fails only if the buy panel and the first button are both switched on; hiding either one is
    // enough.
    EXPECT_FALSE(screen->get_Upgrades().buyPanel->get_activeSelf() &&
                 screen->get_Upgrades().firstCurrencyButton->get_gameObject()->get_activeSelf())
        << "an owned, equipped gun offers no purchase";
}

TEST_F(CarrouselScreenTest, ASpecialPriceIsPaidWithoutChangingTheStoreItemsOwnPrice) {
    // The sale is given both as the standing offer and on the request, because a purchase has to
    // clear it in both places.
    CarrouselScreen::SetSaleOffer(Item("marksman"), 600);
    CarrouselScreen* screen = Open(CarrouselRequest("marksman", 0, false, nullptr, Item("marksman"), 600));
    EXPECT_TRUE(screen->get_HighestMissionFlag()) << "a special price ranks by the highest mission reached";
    EXPECT_EQ(ButtonFor(*screen, "coins").first, nullptr) << "a sale hides the plain buttons";
    ASSERT_TRUE(screen->HandleAction(std::string(CarrouselScreen::kWeaponPurchasePrefix) + "coins", nullptr,
                                     screen->get_OwnedDefinition()));
    EXPECT_EQ(profile.get_Wallet().GetBalance("coins"), 2000 - 600);
    EXPECT_TRUE(profile.get_OwnedWeapons().Contains("marksman"));
    // Finds the coin amount among a gun's costs. It gives -1 when there is none, which cannot be
    // mistaken for a price.
    auto coinPrice = [](const std::vector<game::ItemAmount>& costs) {
        for (const game::ItemAmount& cost : costs)
            if (cost.get_Id() == "coins") return cost.get_Count();
        return -1;
    };
    // The price can be read in three places: the item's current costs, its listed costs and the
    // weapon definition. All must still say 900 after 600 was paid, since the special price
    // belongs to this one purchase.
    EXPECT_EQ(coinPrice(Item("marksman")->GetCurrentCosts()), 900) << "the store item keeps its own price";
    EXPECT_EQ(coinPrice(Item("marksman")->get_Costs()), 900);
    EXPECT_EQ(coinPrice(game::GameDatabase::get_Instance().GetWeaponDefinition("marksman")->GetCosts()), 900);
    // The bought sale is over.
    EXPECT_EQ(CarrouselScreen::get_CurrentRequest()->saleItem.get(), nullptr);
    EXPECT_EQ(CarrouselScreen::get_SaleOfferItem(), nullptr);
}

// A sale without a special price is used up by its purchase, so the close
// does not advertise it again; a result for a gun already owned stops after
// the sound and the report, leaving the sale and the equipped gun as they were.
TEST_F(CarrouselScreenTest, ASaleBoughtAtItsListedPriceIsUsedAndAnOwnedGunsResultChangesNothing) {
    CarrouselScreen::SetSaleOffer(Item("marksman"), 0);
    CarrouselScreen* screen = Open(CarrouselRequest("marksman", 0, false, nullptr, Item("marksman"), 0));
    ASSERT_FALSE(screen->get_SaleUsed());
    const game::ItemAmount coins("coins", 900);
    // The result is handed in directly for the hunter, which is already owned, while the request's
    // sale is for the marksman. The last two numbers match the purchase kind 4 and the context 31
    // that a sale without a special price gets.
    EXPECT_TRUE(screen->OnWeaponPurchaseResult(
        std::make_shared<game::PurchaseInfo>(std::any(), std::any(), "hunter", coins, 4, 31), false));
    EXPECT_TRUE(screen->get_SaleUsed()) << "the listed-price sale is used by any purchase result";
    EXPECT_EQ(CarrouselScreen::get_CurrentRequest()->saleItem.get(), Item("marksman"))
        << "an owned gun's result leaves the sale on the request";
    EXPECT_EQ(CarrouselScreen::get_SaleOfferItem(), Item("marksman"));
    EXPECT_TRUE(screen->saleMarker->get_activeSelf());
    EXPECT_EQ(profile.GetEquippedWeaponId(game::PlayerProfile::SlotForWeapon("hunter")), "hunter");
    EXPECT_FALSE(profile.get_OwnedWeapons().Contains("marksman"));

    // The sale counts as used by now, yet it can still be bought. This purchase is for a gun not
    // yet owned, so it runs to the end and clears the request's sale and the marker.
    ASSERT_TRUE(screen->HandleAction(std::string(CarrouselScreen::kWeaponPurchasePrefix) + "coins", nullptr,
                                     screen->get_OwnedDefinition()));
    EXPECT_EQ(profile.get_Wallet().GetBalance("coins"), 2000 - 900) << "no special price: the gun's own";
    EXPECT_TRUE(profile.get_OwnedWeapons().Contains("marksman"));
    EXPECT_EQ(CarrouselScreen::get_CurrentRequest()->saleItem.get(), nullptr);
    EXPECT_FALSE(screen->saleMarker->get_activeSelf());
}

// The sale button buys with the gun's first currency and shows the sale
// item's own price in that currency.
TEST_F(CarrouselScreenTest, TheSaleButtonShowsTheSaleItemsPriceWithItsCurrency) {
    // The request carries a special price of 600, but the text checked below is the item's own 20
    // gems: the button's display does not take its amount from the request.
    CarrouselScreen::ShowRequest(CarrouselRequest("marksman", 0, false, nullptr, Item("marksman"), 600));
    auto* screen = engine::GameObject::Create("Carrousel")->AddComponent<CarrouselScreen>();
    // Open() has no sale button, so the screen is built here and gets its parts before the step
    // that fills them.
    screen->saleButton = engine::GameObject::Create("Sale")->AddComponent<game::VromiButton>();
    screen->saleCurrencyText = engine::GameObject::Create("SaleText")->AddComponent<game::VromiText>();
    world->Step();
    ASSERT_TRUE(screen->saleButton->get_gameObject()->get_activeSelf()) << log.Dump();
    const std::vector<game::ItemAmount> costs =
        game::GameDatabase::get_Instance().GetWeaponDefinition("marksman")->GetCosts();
    ASSERT_FALSE(costs.empty());
    // Pins down the order of the prices, since both the button's action and its text follow from
    // the first one.
    ASSERT_EQ(costs.front().get_Id(), "gems") << "the gun's first price is in gems";
    EXPECT_EQ(screen->saleButton->clickActions,
              std::vector<std::string>{std::string(CarrouselScreen::kWeaponPurchasePrefix) + "gems"});
    EXPECT_EQ(screen->saleCurrencyText->get_Text(), "@20gems");
}

// A weapon price button sells only together with its price display; one
// without it keeps what it had, while the other still sells.
TEST_F(CarrouselScreenTest, APriceButtonWithoutItsDisplayIsLeftAsItIs) {
    CarrouselScreen::ShowRequest(CarrouselRequest("marksman", 0, false, nullptr, nullptr, 0));
    auto* screen = engine::GameObject::Create("Carrousel")->AddComponent<CarrouselScreen>();
    auto* first = engine::GameObject::Create("First")->AddComponent<game::VromiButton>();
    auto* second = engine::GameObject::Create("Second")->AddComponent<game::VromiButton>();
    // The made-up action shows whether the screen wrote to this button. The second button starts
    // hidden for the same reason: if it is visible later, the screen has shown it.
    first->clickActions = {"Untouched"};
    second->get_gameObject()->SetActive(false);
    screen->get_Upgrades().firstCurrencyButton = first;
    screen->get_Upgrades().secondCurrencyButton = second;
    screen->get_Upgrades().secondCurrencyText =
        engine::GameObject::Create("SecondText")->AddComponent<game::VromiText>();
    world->Step();
    EXPECT_EQ(first->clickActions, std::vector<std::string>{"Untouched"});
    EXPECT_FALSE(first->get_ActionDataGetter()) << "no purchase data for a button without a display";
    ASSERT_TRUE(second->get_gameObject()->get_activeSelf());
    // The second button takes the gun's second price, coins. Skipping the first button does not
    // move the gems over to it.
    EXPECT_EQ(second->clickActions,
              std::vector<std::string>{std::string(CarrouselScreen::kWeaponPurchasePrefix) + "coins"});
    EXPECT_EQ(screen->get_Upgrades().secondCurrencyText->get_Text(), "@900coins");
}

TEST_F(CarrouselScreenTest, ThePurchaseButtonsWaitForThePreviewsModel) {
    CarrouselScreen::ShowRequest(CarrouselRequest("marksman", 0, false, nullptr, nullptr, 0));
    engine::GameObject* object = engine::GameObject::Create("Carrousel");
    auto* screen = object->AddComponent<CarrouselScreen>();
    screen->get_Upgrades().firstCurrencyButton = engine::GameObject::Create("First")->AddComponent<game::VromiButton>();
    screen->get_Upgrades().secondCurrencyButton =
        engine::GameObject::Create("Second")->AddComponent<game::VromiButton>();
    screen->get_Upgrades().firstCurrencyText = engine::GameObject::Create("FirstText")->AddComponent<game::VromiText>();
    screen->get_Upgrades().secondCurrencyText =
        engine::GameObject::Create("SecondText")->AddComponent<game::VromiText>();
    auto* preview = engine::GameObject::Create("Preview")->AddComponent<game::WeaponPreview>();
    // Attached before the first step, so the buttons are filled while the preview has a gun but no
    // model yet. Without a preview, as in Open(), they can be used at once.
    screen->preview = preview;
    world->Step();
    EXPECT_EQ(preview->get_ShownWeaponId(), "marksman");
    EXPECT_TRUE(screen->get_Upgrades().firstCurrencyButton->get_Disabled()) << "no purchase while the gun loads";
    EXPECT_TRUE(screen->get_Upgrades().secondCurrencyButton->get_Disabled());
    // There is no step after this call: the arrival of the model itself has to enable both
    // buttons.
    preview->SetModel(engine::GameObject::Create("MarksmanModel"));
    EXPECT_FALSE(screen->get_Upgrades().firstCurrencyButton->get_Disabled());
    EXPECT_FALSE(screen->get_Upgrades().secondCurrencyButton->get_Disabled());
    ASSERT_NE(ButtonFor(*screen, "coins").first, nullptr);
}

TEST_F(CarrouselScreenTest, TheStatisticsAndTheMarkerBarFollowTheShownGun) {
    CarrouselScreen::ShowRequest(CarrouselRequest("marksman", 0, false, nullptr, nullptr, 0));
    auto* screen = engine::GameObject::Create("Carrousel")->AddComponent<CarrouselScreen>();
    auto* stats = engine::GameObject::Create("Stats")->AddComponent<game::GunStats>();
    game::GunStatsDisplay& display = stats->get_Display();
    display.Stat60Text = engine::GameObject::Create("Rank")->AddComponent<game::VromiText>();
    screen->stats = stats;
    auto* bar = engine::GameObject::Create("Bar")->AddComponent<game::GunStatsMarkerBar>();
    bar->Bar = engine::GameObject::Create("Track")->AddComponent<game::VromiWidget>();
    bar->MarkerTemplate = engine::GameObject::Create("Marker");
    engine::GameObject* stale = engine::GameObject::Create("StaleMarker");
    // The list holds the template as well as a stale marker. The rebuild has to clear both out and
    // still keep the template, hidden, for making markers.
    bar->Markers = {bar->MarkerTemplate, stale};
    screen->markerBar = bar;
    world->Step();
    ASSERT_TRUE(display.get_Data().has_value());
    EXPECT_EQ(display.get_Data()->WeaponId, "marksman");
    EXPECT_EQ(display.get_Data()->PreviewDefinition, nullptr) << "a gun not equipped compares with nothing";
    EXPECT_EQ(display.Stat60Text->get_Text(), "14");
    EXPECT_TRUE(bar->Markers.empty()) << "the bar rebuilt its markers for the shown gun";
    EXPECT_FALSE(bar->MarkerTemplate->get_activeSelf());

    // The equipped gun compares with the option offered; the hunter has no
    // module option, so it compares with nothing either.
    const std::vector<std::string> ids = Ids(*screen);
    // The select action takes an index, so the hunter's place in the list is looked up first.
    const auto hunter = std::find(ids.begin(), ids.end(), "hunter");
    ASSERT_NE(hunter, ids.end());
    EXPECT_TRUE(screen->HandleAction(CarrouselScreen::kSelectWeaponAction, nullptr,
                                     std::any(static_cast<int>(hunter - ids.begin()))));
    EXPECT_EQ(display.get_Data()->WeaponId, "hunter");
    EXPECT_EQ(display.get_Data()->PreviewDefinition, nullptr) << "no option selected: no preview weapon";
    EXPECT_EQ(display.get_Data()->SkippedSlot, 0);
    // The text went from the marksman's 14 to the hunter's 10 without another step, so the
    // selection refreshes the statistics on its own.
    EXPECT_EQ(display.Stat60Text->get_Text(), "10");
}

TEST_F(CarrouselScreenTest, ATutorialStepsIndexedPickSelectsTheGunAtThatIndex) {
    CarrouselScreen* screen = Open(CarrouselRequest("scout", 0, false, nullptr, nullptr, 0));
    const std::vector<std::string> ids = Ids(*screen);
    // The step below picks index 3, which needs at least four guns, and the scout must stand
    // elsewhere or the pick would change nothing.
    ASSERT_GE(ids.size(), 4u);
    ASSERT_EQ(ids[1], "scout");
    // The listener gets a target and an index but no action name, so the action it sends by itself
    // must be the one the carousel selects with.
    auto* listener = engine::GameObject::Create("Step")->AddComponent<game::IndexedActionListener>();
    listener->target = screen;
    listener->index = 3;
    listener->OnStepStarted();
    EXPECT_EQ(screen->get_WeaponId(), ids[3]) << "the carousel takes the step's pick as its own";
}

TEST_F(CarrouselScreenTest, ACancelledPurchaseChangesNothing) {
    CarrouselScreen* screen = Open(CarrouselRequest("marksman", 0, false, nullptr, nullptr, 0));
    game::PurchaseManager::set_ConfirmPresenter([](const std::string&, std::function<void(bool)> closed) {
        closed(true);
        return true;
    });
    // Gems ask for a confirmation, which the player declines.
    ASSERT_NE(ButtonFor(*screen, "gems").first, nullptr);
    ASSERT_TRUE(Press(*screen, *ButtonFor(*screen, "gems").first));
    game::PurchaseManager::set_ConfirmPresenter(nullptr);
    EXPECT_FALSE(profile.get_OwnedWeapons().Contains("marksman"));
    // The price is 20 gems, so a purchase that went through would leave 80.
    EXPECT_EQ(profile.get_Wallet().GetBalance("gems"), 100);
}

TEST_F(CarrouselScreenTest, SelectingAnotherGunKeepsTheMissionAndCarriesTheSaleOnlyToTheSaleGun) {
    game::MissionDefinition* mission = game::GameDatabase::get_Instance().GetMission("m1");
    // The offer for the long stands apart from the request, which begins without a sale. The two
    // meet only when the long is selected; picking the marksman before it leaves the request's
    // sale empty.
    CarrouselScreen::SetSaleOffer(Item("long"), 0);
    CarrouselScreen* screen = Open(CarrouselRequest("scout", 0, false, mission, nullptr, 0));
    ASSERT_EQ(Ids(*screen)[1], "scout");
    EXPECT_TRUE(screen->HandleAction(CarrouselScreen::kSelectWeaponAction, nullptr, 1));
    EXPECT_EQ(screen->get_WeaponId(), "scout") << "the shown gun again: nothing";
    // The text "2" would name the long if it were parsed. Only an int counts as an index, so the
    // scout stays.
    EXPECT_TRUE(screen->HandleAction(CarrouselScreen::kSelectWeaponAction, nullptr, std::string("2")))
        << "mistyped data is handled and does nothing";
    EXPECT_EQ(screen->get_WeaponId(), "scout");
    EXPECT_TRUE(screen->HandleAction(CarrouselScreen::kSelectWeaponAction, nullptr, 3));
    EXPECT_EQ(screen->get_WeaponId(), "marksman");
    EXPECT_EQ(CarrouselScreen::get_CurrentRequest()->mission.get(), mission);
    EXPECT_EQ(CarrouselScreen::get_CurrentRequest()->saleItem.get(), nullptr);
    EXPECT_TRUE(screen->HandleAction(CarrouselScreen::kSelectWeaponAction, nullptr, 2));
    EXPECT_EQ(screen->get_WeaponId(), "long");
    EXPECT_EQ(CarrouselScreen::get_CurrentRequest()->saleItem.get(), Item("long"));
}

TEST_F(CarrouselScreenTest, AMissingRequestUnknownGunOrForeignDataIsLoggedAndShowsNothingNew) {
    // Opened without a request.
    auto* screen = engine::GameObject::Create("Carrousel")->AddComponent<CarrouselScreen>();
    // The screen looks for its request in this step, and the error for not finding one is logged
    // once.
    world->Step();
    EXPECT_EQ(log.Count(engine::LogType::Error), 1) << log.Dump();
    EXPECT_TRUE(screen->get_WeaponId().empty());
    // A request for a gun without a record keeps the shown gun.
    CarrouselScreen::ShowRequest(CarrouselRequest("scout", 0, false, nullptr, nullptr, 0));
    // No step is needed here: a live screen takes a new request as soon as it is made.
    EXPECT_EQ(screen->get_WeaponId(), "scout");
    // Cleared so that the next count covers the unknown gun alone.
    log.Clear();
    CarrouselScreen::ShowRequest(CarrouselRequest("no_such_gun", 0, false, nullptr, nullptr, 0));
    EXPECT_EQ(screen->get_WeaponId(), "scout");
    EXPECT_EQ(log.Count(engine::LogType::Error), 1) << log.Dump();
    // Foreign data is refused; no data is ignored.
    log.Clear();
    EXPECT_FALSE(CarrouselScreen::ShowRequestData(std::any(42)));
    EXPECT_EQ(log.Count(engine::LogType::Error), 1) << log.Dump();
    EXPECT_FALSE(CarrouselScreen::ShowRequestData(std::any()));
    // The request for the unknown gun has stayed current even though the screen kept its scout,
    // and neither the foreign data nor the empty data has replaced it.
    EXPECT_EQ(CarrouselScreen::get_CurrentRequest()->weaponId, "no_such_gun");
    EXPECT_TRUE(CarrouselScreen::ShowRequestData(CarrouselRequest("long", 0, false, nullptr, nullptr, 0)));
    EXPECT_EQ(screen->get_WeaponId(), "long");
}

// The badge shows the reduction in percent: 15 against 20 saves 5, which is 25 %. A special price
// of 30 lies above the 20 and gives 0 instead of a negative number. Without a special price the
// badge falls back on the item's own sale discount, 0 here, and the title is left alone.
TEST_F(CarrouselScreenTest, TheSaleGunsPanelGetsTheSpecialPriceLabelAndTheBadgeItsDiscountOnce) {
    struct Case {
        const char* name;
        int price;
        int badge;
    };
    // The marksman's first price is its 20 gems (gems sort before coins).
    const Case cases[] = {
        {"15 against 20", 15, 25},
        {"above the base price", 30, 0},
        {"no special price: the item's own sale discount", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CarrouselScreen::SetSaleOffer(Item("marksman"), c.price);
        CarrouselScreen::ShowRequest(CarrouselRequest("marksman", 0, false, nullptr, Item("marksman"), c.price));
        auto* screen = engine::GameObject::Create("Carrousel")->AddComponent<CarrouselScreen>();
        auto* pager = engine::GameObject::Create("Pager")->AddComponent<game::CarrouselPager>();
        screen->pager = pager;
        screen->discountBadge = engine::GameObject::Create("Badge");
        auto* panel = engine::GameObject::Create("Row")->AddComponent<game::WeaponInfoPanel>();
        // The panel goes under the pager, among its rows, where the screen finds the one that
        // belongs to the sale gun.
        panel->get_transform()->SetParent(pager->get_transform(), false);
        panel->titleText = engine::GameObject::Create("Title")->AddComponent<game::VromiText>();
        game::UiHelpers::SetText(CarrouselScreen::kSpecialPriceLabelKey, "Special price");
        // The panel already shows the sale gun before the first step, so the label can be held
        // back only because the list has not been filled.
        panel->Show("marksman", nullptr);
        world->Step();
        // A value of -1 stands for a badge that has not been set, which keeps it apart from a real
        // discount of 0.
        EXPECT_EQ(screen->get_DiscountBadgeValue(), -1) << "nothing before the list is filled";
        (void)screen->GetListItems();
        world->Step();
        EXPECT_EQ(screen->get_DiscountBadgeValue(), c.badge);
        EXPECT_EQ(panel->titleText->get_Text(), c.price >= 1 ? "Special price" : "");
        // The title is emptied by hand, so a label written again in the next step would be seen.
        panel->titleText->set_Text("");
        world->Step();
        EXPECT_EQ(panel->titleText->get_Text(), "") << "once per sale focus";
        game::UiHelpers::ClearTexts();
        engine::Object::DestroyImmediate(screen->get_gameObject());
    }
}

// Keeps the last item it was handed.
class KeptNumber : public game::VromiItemReceiver {
public:
    // Empty until the first item arrives. The type is kept as sent, so a test can check it along
    // with the value.
    std::any value;

protected:
    void OnSetItem(const std::any& item) override { value = item; }
};

// The panel's sale badge appears with the item's discount; without an item it stays as it is.
TEST_F(CarrouselScreenTest, AWeaponPanelsSaleBadgeShowsTheItemsDiscount) {
    auto* panel = engine::GameObject::Create("Row")->AddComponent<game::WeaponInfoPanel>();
    panel->saleBadge = engine::GameObject::Create("SaleBadge");
    panel->saleBadge->SetActive(false);
    // The receiver sits on the badge object itself, where the panel delivers the discount.
    auto* number = panel->saleBadge->AddComponent<KeptNumber>();
    panel->ShowSale(nullptr);
    EXPECT_FALSE(panel->saleBadge->get_activeSelf());

    std::shared_ptr<game::StoreSaleDefinition> sale =
        engine::ScriptableObject::CreateInstance<game::StoreSaleDefinition>();
    sale->set_DiscountPercent(40);
    Item("marksman")->SetActiveSale(sale.get());
    panel->ShowSale(Item("marksman"));
    // The item belongs to the database and was given a plain pointer to a local sale, so the sale
    // is taken off again before the local goes.
    Item("marksman")->SetActiveSale(nullptr);
    EXPECT_TRUE(panel->saleBadge->get_activeSelf());
    // The cast works only for exactly std::int32_t, so another integer type holding 40 would give
    // a null pointer here.
    const auto* shown = std::any_cast<std::int32_t>(&number->value);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(*shown, 40);
}

// A weapon panel's change opens the carousel on its weapon as a starting
// point; an empty slot on the first listed gun of its class (the owned
// hunter's listing is hidden), and one of a class without guns asks for nothing.
TEST_F(CarrouselScreenTest, AWeaponPanelsChangeRequestsItsWeaponAndAnEmptySlotNothing) {
    auto* panel = engine::GameObject::Create("Row")->AddComponent<game::WeaponInfoPanel>();
    panel->Show("marksman", nullptr);
    EXPECT_TRUE(panel->HandleAction(game::WeaponInfoPanel::kChangeWeaponAction, nullptr, {}));
    // Taking the request also removes it, so each part of the test starts with none pending and
    // the last one can check that nothing was added.
    const std::optional<CarrouselRequest> request = CarrouselScreen::TakeRequest();
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->get_WeaponId(), "marksman");
    EXPECT_EQ(request->get_SlotId(), 0);
    EXPECT_TRUE(request->slotIsDefault);
    EXPECT_EQ(request->saleItem.get(), nullptr);

    // The panel is cleared but keeps the class of the marksman it showed before, and that class
    // supplies the gun for the request.
    panel->Show("", nullptr);
    EXPECT_TRUE(panel->HandleAction(game::WeaponInfoPanel::kChangeWeaponAction, nullptr, {}));
    const std::optional<CarrouselRequest> firstListed = CarrouselScreen::TakeRequest();
    ASSERT_TRUE(firstListed.has_value());
    EXPECT_EQ(firstListed->get_WeaponId(), "scout");

    auto* classless = engine::GameObject::Create("Row")->AddComponent<game::WeaponInfoPanel>();
    classless->Show("", nullptr);
    // The action counts as handled even when there is no gun to ask for; only the pending request
    // stays empty.
    EXPECT_TRUE(classless->HandleAction(game::WeaponInfoPanel::kChangeWeaponAction, nullptr, {}));
    EXPECT_FALSE(CarrouselScreen::get_PendingRequest().has_value());
    // A name that is not the panel's own is left for others to handle.
    EXPECT_FALSE(panel->HandleAction("ChangeWeaponLater", nullptr, {}));
}

// A result of false lets the close travel on to the parent handlers, and true would hold it back.
// In this fixture there is no mission offer to advertise, so even a sale without a special price
// does not stop the close.
TEST_F(CarrouselScreenTest, ClosingAdvertisesAnUnusedSaleOfferOnlyWhenItHasNoSpecialPrice) {
    CarrouselScreen* screen = Open(CarrouselRequest("scout", 0, false, nullptr, nullptr, 0));
    // Without a mission sale offer the close goes on to the parent handlers at once.
    CarrouselScreen::SetSaleOffer(Item("long"), 0);
    EXPECT_FALSE(screen->HandleAction(CarrouselScreen::kCloseAction, nullptr, {}));
    EXPECT_EQ(CarrouselScreen::get_SaleOfferItem(), nullptr) << "the close clears the offer";
    EXPECT_FALSE(game::PopupStack::get_Instance().get_IsShowing());
}

// The go button leaves as the back button does: its action reaches the screen
// from its own object, so an offer kept for the close is cleared on the way out.
TEST_F(CarrouselScreenTest, GoDisablesItsButtonAndLeavesThroughTheClose) {
    CarrouselScreen* screen = Open(CarrouselRequest("scout", 0, false, nullptr, nullptr, 0));
    auto* go = engine::GameObject::Create("Go")->AddComponent<game::VromiButton>();
    screen->goButton = go;
    CarrouselScreen::SetSaleOffer(Item("long"), 0);
    const bool skipBefore = game::MissionEndFlow::SkipIntroOnce;
    // Set to false first, so that finding it true later shows that leaving the screen did it. The
    // value from before the test is put back at the end because the flag is static.
    game::MissionEndFlow::SkipIntroOnce = false;
    SentActions sent;
    EXPECT_TRUE(screen->HandleAction(CarrouselScreen::kGoAction, nullptr, {}));
    EXPECT_TRUE(go->get_Disabled());
    // The go sends a single action. On its way that action passes through the screen, which then
    // runs its close, so no separate close action appears among those sent.
    EXPECT_EQ(sent.actions, std::vector<std::string>{CarrouselScreen::kGameFlowAction});
    EXPECT_EQ(CarrouselScreen::get_SaleOfferItem(), nullptr) << "the screen's close ran on the go's action";
    EXPECT_TRUE(game::MissionEndFlow::SkipIntroOnce);
    game::MissionEndFlow::SkipIntroOnce = skipBefore;
}

}  // namespace

namespace {

// The carousel after mission_2, whose sale offer the close can advertise.
class CarrouselSaleCloseTest : public RifleOfferFixture {
protected:
    // The order matters: the popup prefab, the clock and the store tables have to be in place
    // before the boot into the aftermath, and the carousel is opened last, on top of the state the
    // boot has left.
    void SetUp() override {
        RifleOfferFixture::SetUp();
        // The popup stack answers only through a shown popup.
        std::ifstream popup(std::string(ShippedAssetsDir()) + "/Resources/UI/PopupPrefab.prefab.json");
        std::stringstream popupText;
        popupText << popup.rdbuf();
        assets->Write("Resources/UI/PopupPrefab.prefab.json", popupText.str());
        // The trusted clock is set before the tables are loaded and the mission ends, so that both
        // happen at a known time.
        clock.Sync(game::DateTime::FromCivil(2026, 3, 15, 12, 0, 0, game::DateTimeKind::Utc));
        // The one offer row is tied to mission_2. Without an offer for the mission the close would
        // go straight on and there would be no popup to test.
        LoadDatabase(RifleStoreTables({{{"key", "mission_offer"}, {"missionId", "mission_2"},
                                        {"storeItemId", "store_badge"}, {"missionFirstMin", "1"},
                                        {"missionSecondMin", "1"}, {"missionTotalMin", "1"}}}));
        BootIntoAftermath();
        // The tests begin with a new popup stack, so a popup left from the boot cannot pass for
        // the one the close shows.
        game::PopupStack::ClearInstance();
        // Saved after the boot and put back in TearDown. The flag starts at false so that a
        // finished close can be seen by its turning true.
        skipBefore = game::MissionEndFlow::SkipIntroOnce;
        game::MissionEndFlow::SkipIntroOnce = false;
        CarrouselScreen::ShowRequest(CarrouselRequest("rifle", 0, false, nullptr, nullptr, 0));
        screen = engine::GameObject::Create("Carrousel")->AddComponent<CarrouselScreen>();
        // The screen takes its request in this step, so each test starts with the rifle already
        // shown.
        Step();
    }
    void TearDown() override {
        game::PopupStack::ClearInstance();
        game::MissionEndFlow::SkipIntroOnce = skipBefore;
        // The request and the sale offer are statics of the screen class and point into this
        // test's database, so they are reset before the base fixture goes.
        CarrouselScreen::ResetStatics();
        RifleOfferFixture::TearDown();
    }
    static game::StoreItemDefinition* Rifle() { return game::GameDatabase::get_Instance().GetStoreItem("rifle"); }

    ManualTrustedClock clock;
    // Created in SetUp once the boot is done; the tests send their actions to it directly.
    CarrouselScreen* screen = nullptr;
    bool skipBefore = false;
};

}  // namespace

// An offer kept for the close without a special price is advertised once; the
// confirmed popup starts the mission's offer and the close goes on.
TEST_F(CarrouselSaleCloseTest, AnUnusedSaleIsAdvertisedOnceAndTheConfirmedPopupCloses) {
    // The advertisement needs the finished mission's entries. Without them the close would go on
    // for another reason than the one tested.
    ASSERT_NE(game::CurrentMissionEntries::GetLastSorted(), nullptr);
    CarrouselScreen::SetSaleOffer(Rifle(), 0);
    // A result of true keeps the close from the parent handlers while the popup is open. The offer
    // and the skip flag must stay as they are until the player answers.
    EXPECT_TRUE(screen->HandleAction(CarrouselScreen::kCloseAction, nullptr, {})) << "held for the offer";
    ASSERT_TRUE(game::PopupStack::get_Instance().get_IsShowing());
    EXPECT_EQ(game::PopupStack::get_Instance().get_Top()->kind, game::PopupKind::ConfirmSecond);
    EXPECT_EQ(CarrouselScreen::get_SaleOfferItem(), Rifle());
    EXPECT_FALSE(game::MissionEndFlow::SkipIntroOnce);

    // Collecting starts after the first close, so the single close counted below is the one sent
    // by the popup's answer.
    SentActions sent;
    // The answer is worked through inside this call; the checks that follow need no step.
    game::PopupStack::get_Instance().Pop(game::PopupResult::Confirmed);
    EXPECT_EQ(sent.Count(CarrouselScreen::kCloseAction), 1) << "the close is sent again";
    EXPECT_EQ(CarrouselScreen::get_SaleOfferItem(), nullptr);
    EXPECT_TRUE(game::MissionEndFlow::SkipIntroOnce);
    EXPECT_FALSE(game::PopupStack::get_Instance().get_IsShowing()) << "the second close asks nothing";
}

// Tries the two reasons for not advertising separately: first an offer with a special price, then
// one without a price whose sale a purchase has already used.
TEST_F(CarrouselSaleCloseTest, ASpecialPriceOrAUsedSaleClosesAtOnce) {
    ASSERT_NE(game::CurrentMissionEntries::GetLastSorted(), nullptr);
    // The offer differs from the advertised one only in its price of 180, so the price alone must
    // let the close through.
    CarrouselScreen::SetSaleOffer(Rifle(), 180);
    EXPECT_FALSE(screen->HandleAction(CarrouselScreen::kCloseAction, nullptr, {}));
    EXPECT_FALSE(game::PopupStack::get_Instance().get_IsShowing());
    EXPECT_EQ(CarrouselScreen::get_SaleOfferItem(), nullptr);

    // A purchase at the listed price uses the sale up.
    CarrouselScreen::SetSaleOffer(Rifle(), 0);
    // The request has to carry the sale as well, because it is the sale on the screen's request
    // that the purchase result uses up.
    CarrouselScreen::ShowRequest(CarrouselRequest("rifle", 0, false, nullptr, Rifle(), 0));
    // The result is passed in directly and no purchase is started. Its context of 31 is the one
    // for a sale without a special price.
    ASSERT_TRUE(screen->OnWeaponPurchaseResult(
        std::make_shared<game::PurchaseInfo>(std::any(), std::any(), "rifle", game::ItemAmount("gold", 250), 4, 31),
        false));
    ASSERT_TRUE(screen->get_SaleUsed());
    // A purchase can clear the offer, so it is set again. The close then finds an offer it could
    // advertise, and only the used sale keeps the popup away.
    CarrouselScreen::SetSaleOffer(Rifle(), 0);
    EXPECT_FALSE(screen->HandleAction(CarrouselScreen::kCloseAction, nullptr, {}));
    EXPECT_FALSE(game::PopupStack::get_Instance().get_IsShowing());
}
