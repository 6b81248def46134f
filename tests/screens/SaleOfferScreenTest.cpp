/*
 * Drives the sale offer screen on its own, with a sale on the gold pack that each test starts when
 * it needs one, and checks what the screen writes to its widgets, which actions it sends and what
 * it leaves behind when closed. The fixture replaces the global action handler with a recorder, so
 * closing shows up as action names in sent rather than as a real change of overlay. Tests usually
 * call RunSale, then MakeScreen, because the screen reads the sale and its data while starting.
 * Offered item, currency ids and global handler are static state, set in SetUp and put back in
 * TearDown.
 */
#include "screens/SaleOfferScreen.h"

#include <gtest/gtest.h>

#include <any>
#include <fstream>
#include <iterator>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analytics/AnalyticsReporter.h"
#include "common/ProjectPaths.h"
#include "common/SaleFixture.h"
#include "common/TempAssets.h"
#include "engine/Resources.h"
#include "core/CountdownText.h"
#include "store/CountLabels.h"
#include "engine/GameObject.h"
#include "engine/ScriptableObject.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/ItemAmount.h"
#include "gamedata/OfferTextDefinition.h"
#include "gamedata/ProductDefinition.h"
#include "gamedata/SaleOfferDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/StoreSaleDefinition.h"
#include "profile/PurchaseManager.h"
#include "screens/UiActionData.h"
#include "screens/UiFrame.h"
#include "store/CarrouselScreen.h"
#include "services/ReachabilityRelay.h"
#include "services/StoreController.h"
#include "store/UiHelpers.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiElement.h"
#include "vromi/VromiPersistentDataCache.h"
#include "vromi/VromiText.h"

namespace {

using game::SaleOfferScreen;
using game::StoreSaleDefinition;

// Keeps every item it is handed.
class CountdownElement : public game::VromiElementBase {
public:
    // Appending instead of overwriting lets a test check both how often the countdown was handed
    // over and the exact type inside the std::any.
    void SetItem(const std::any& item) override { items.push_back(item); }
    std::vector<std::any> items;
};

// The fixture's gold pack as the currency sale offer, gold and gems as the two
// currencies; the screen's widgets are made by MakeScreen, which starts it.
class SaleOfferScreenTest : public SaleFixture {
protected:
    // The base fixture runs first because the pack lookup below needs its database. The three
    // static ids are saved before they are overwritten, so that TearDown can restore them for
    // other tests.
    void SetUp() override {
        SaleFixture::SetUp();
        savedItemId = game::StoreItemDefinition::SaleOfferItemId;
        savedMain = SaleOfferScreen::MainCurrencyId;
        savedSecond = SaleOfferScreen::SecondCurrencyId;
        game::StoreItemDefinition::SaleOfferItemId = "store_gold_pack";
        SaleOfferScreen::MainCurrencyId = "GOLD";  // compared ignoring case
        SaleOfferScreen::SecondCurrencyId = "gems";
        pack = game::GameDatabase::get_Instance().GetStoreItem("store_gold_pack");
        game::VromiActionDispatch::set_GlobalHandler(
            [this](const std::string& action, engine::GameObject*, const std::any&) {
                // Returning true reports the action as handled. The order of the entries is kept,
                // and some tests compare the whole sequence.
                sent.push_back(action);
                return true;
            });
    }
    void TearDown() override {
        // The handler captures this fixture, so it has to go before the fixture does; a later
        // action would otherwise call into a dead object.
        game::VromiActionDispatch::set_GlobalHandler({});
        game::UiHelpers::ClearTexts();
        game::StoreItemDefinition::SaleOfferItemId = savedItemId;
        SaleOfferScreen::MainCurrencyId = savedMain;
        SaleOfferScreen::SecondCurrencyId = savedSecond;
        SaleFixture::TearDown();
    }

    // Starts a 30 minute sale on the pack and runs one update at the current time. The sale gets
    // its key, item, duration and cost before Prepare, and is a candidate of the pack before it
    // opens. Call this before the screen starts, since a screen that finds no running sale closes
    // at once.
    void RunSale() {
        sale = engine::ScriptableObject::CreateInstance<StoreSaleDefinition>();
        sale->set_Key("gold_sale");
        sale->set_StoreItemId(pack->get_Id());
        sale->set_DurationMinutes(30.0f);
        sale->set_StartsOnOpen(true);
        sale->SetCostSlot(1, "gems", 5, "");
        sale->Prepare();
        pack->AddSaleCandidate(sale);
        sale->Open();
        sale->Update(Now());
    }

    // Builds the screen on an inactive object so that widgets and data are in place before it
    // starts; activating the object and stepping one frame then runs the start. The placeholder
    // texts such as "price?" differ from anything a test expects to be filled in, so an untouched
    // widget can be told from a written one. sent is not cleared here, so actions from the start
    // itself can be checked.
    SaleOfferScreen* MakeScreen(const std::any& data = {}) {
        engine::GameObject* object = engine::GameObject::Create("SaleOffer");
        object->SetActive(false);
        screen = object->AddComponent<SaleOfferScreen>();
        const auto text = [](const char* name, const char* value) {
            auto* widget = engine::GameObject::Create(name)->AddComponent<game::VromiText>();
            widget->set_Text(value);
            return widget;
        };
        screen->priceText = text("Price", "price?");
        screen->regularPriceText = text("Regular", "regular?");
        screen->discountText = text("Discount", "discount?");
        screen->firstCurrencyText = text("First", "first?");
        screen->secondCurrencyText = text("Second", "second?");
        for (int i = 0; i < game::OfferTextDefinition::kTextCount; ++i)
            screen->offerTexts.emplace_back(text("OfferText", "unset"));
        countdown = engine::GameObject::Create("Countdown")->AddComponent<CountdownElement>();
        // Assigned before activation, as the countdown is handed over while the screen starts.
        screen->countdownElement = countdown;
        screen->set_Data(data);
        object->SetActive(true);
        Step();
        return screen;
    }
    void Step() { (void)world->Step(); }

    game::StoreItemDefinition* pack = nullptr;
    // Shared ownership keeps the sale alive for the whole test, so its countdown handle can still
    // be compared after the screen has taken it.
    std::shared_ptr<StoreSaleDefinition> sale;
    // The latest screen. MakeScreen overwrites it, and two tests that build their own screen
    // assign it directly.
    SaleOfferScreen* screen = nullptr;
    CountdownElement* countdown = nullptr;
    std::vector<std::string> sent;
    std::string savedItemId, savedMain, savedSecond;
};

TEST_F(SaleOfferScreenTest, WithoutARunningSaleOnTheOfferedItemTheScreenClosesAndFillsNothing) {
    for (const char* itemId : {"no_such_item", "store_gold_pack"}) {  // missing; present without a sale
        SCOPED_TRACE(itemId);
        game::StoreItemDefinition::SaleOfferItemId = itemId;
        // The recorder keeps adding across passes, so without this the second item would be
        // compared with four actions instead of two.
        sent.clear();
        MakeScreen();
        // Comparing the whole vector fixes the order as well: the default overlay action comes
        // first, then the results action, and nothing else is sent.
        EXPECT_EQ(sent, (std::vector<std::string>{SaleOfferScreen::DefaultOverlayOnAction,
                                                  SaleOfferScreen::ResultsBackAltAction}));
        EXPECT_EQ(screen->firstCurrencyText->get_Text(), "first?");
        EXPECT_EQ(screen->discountText->get_Text(), "discount?");
        EXPECT_TRUE(countdown->items.empty());
        engine::GameObject::Destroy(screen->get_gameObject());
        // Gives the destroyed screen a frame to go away before the next pass builds another.
        Step();
    }
}

TEST_F(SaleOfferScreenTest, ARunningSaleShowsTheBundleAmountsTheDiscountTheRegularPriceAndTheCountdown) {
    RunSale();
    // Set before the screen starts, because the discount text is filled then. A fraction of 0.333
    // is 33.3 percent, shown as the whole number 33 followed by the suffix.
    game::GameDatabase::get_Instance().get_GlobalSettings()->set_SaleDiscountFraction(0.333f);
    MakeScreen();
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(screen->firstCurrencyText->get_Text(), "100");  // the pack's gold, matched ignoring case
    EXPECT_EQ(screen->secondCurrencyText->get_Text(), "second?");  // no gems in the bundle
    EXPECT_EQ(screen->discountText->get_Text(), std::string("33") + SaleOfferScreen::PercentSuffix);
    EXPECT_EQ(screen->priceText->get_Text(), pack->GetPriceText());
    EXPECT_NE(screen->regularPriceText->get_Text(), "regular?");
    ASSERT_EQ(countdown->items.size(), 1u);
    // The pointer form of any_cast yields null on a type mismatch instead of throwing, so a raw
    // CountdownText pointer in the item would fail the assertion below with its message.
    const auto* handed = std::any_cast<std::shared_ptr<game::CountdownText>>(&countdown->items[0]);
    ASSERT_NE(handed, nullptr) << "the shared handle, which countdown labels keep";
    EXPECT_EQ(handed->get(), sale->get_CountdownHandle().get());
    EXPECT_EQ((*handed)->get_Format(), 3) << "the opening's format stays";
    EXPECT_EQ(screen->offerTexts[0]->get_Text(), "unset");  // no offer texts handed over

    // The item counts as watched while the screen is open, and destroying the screen has to end
    // that, even when no Done action was handled.
    EXPECT_TRUE(pack->get_IsWatched());
    engine::GameObject::Destroy(screen->get_gameObject());
    Step();
    EXPECT_FALSE(pack->get_IsWatched());
}

// The shipped screen shows the running sale's time left on its countdown label, and keeps it current.
TEST_F(SaleOfferScreenTest, TheShippedScreenCountsTheRunningSaleDown) {
    std::ifstream shipped(std::string(ShippedAssetsDir()) + "/Resources/UI/SaleOfferScreen.prefab.json");
    assets->Write("Resources/UI/SaleOfferScreen.prefab.json",
                  std::string(std::istreambuf_iterator<char>(shipped), std::istreambuf_iterator<char>()));
    // Must stand between writing the prefab and loading it, so that the load below does not return
    // an asset kept from earlier.
    TempAssets::ForgetLoaded();
    RunSale();
    auto* prefab = engine::Resources::Load<engine::GameObject>("UI/SaleOfferScreen");
    ASSERT_NE(prefab, nullptr);
    auto* object = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(prefab));
    ASSERT_NE(object, nullptr);
    screen = object->GetComponent<SaleOfferScreen>();
    ASSERT_NE(screen, nullptr);
    auto* label = dynamic_cast<game::CountdownTextElement*>(screen->countdownElement.get());
    ASSERT_NE(label, nullptr) << "the shipped screen has its countdown";
    ASSERT_NE(label->get_Data().text, nullptr);
    Step();
    EXPECT_TRUE(sent.empty()) << "the sale runs";
    // Compares the handles themselves: the label has to hold the sale's own countdown, not a copy
    // showing the same time.
    ASSERT_EQ(label->get_Data().get_Countdown(), sale->get_CountdownHandle());
    const std::string first = label->get_Data().text->get_Text();
    EXPECT_FALSE(first.empty());
    // The expected text is computed from the same countdown in the same frame, so the check does
    // not depend on how much of the 30 minutes has already passed.
    EXPECT_EQ(first, game::CountdownTextData::FormatCountdown(sale->get_CountdownHandle().get()));
    for (int frame = 0; frame < 150; ++frame) Step();  // the countdown runs on game time
    EXPECT_NE(label->get_Data().text->get_Text(), first) << "a live countdown";
}

TEST_F(SaleOfferScreenTest, ThePriceBeforeTheDiscountRoundsUpToTheNextWholeAmountLessACent) {
    // The price is divided by what the discount leaves, rounded up and lowered by 0.01: 4.99 / 0.5
    // = 9.98, up to 10, gives 9.99, and 4.99 / 0.667 is about 7.48, up to 8, gives 7.99. A whole
    // result is not raised further, so 2.0 without a discount gives 1.99.
    EXPECT_NEAR(SaleOfferScreen::RegularPrice(4.99, 0.5f), 9.99, 1e-9);
    EXPECT_NEAR(SaleOfferScreen::RegularPrice(4.99, 0.333f), 7.99, 1e-9);
    EXPECT_NEAR(SaleOfferScreen::RegularPrice(2.0, 0.0f), 1.99, 1e-9);

    // A discount of the whole price has no price before it: the group hides.
    RunSale();
    // With a fraction of 1 the share left to pay is 0, which cannot be divided by. The screen is
    // built by hand here because the group must be assigned before it starts; its other widgets
    // stay unset, so starting has to cope with missing ones.
    game::GameDatabase::get_Instance().get_GlobalSettings()->set_SaleDiscountFraction(1.0f);
    engine::GameObject* group = engine::GameObject::Create("RegularGroup");
    engine::GameObject* object = engine::GameObject::Create("SaleOffer");
    object->SetActive(false);
    screen = object->AddComponent<SaleOfferScreen>();
    screen->regularPriceGroup = group;
    screen->regularPriceText = engine::GameObject::Create("Regular")->AddComponent<game::VromiText>();
    screen->regularPriceText->set_Text("regular?");
    object->SetActive(true);
    Step();
    EXPECT_FALSE(group->get_activeSelf());
    // The text keeps its placeholder: no price is written into the hidden group.
    EXPECT_EQ(screen->regularPriceText->get_Text(), "regular?");
}

TEST_F(SaleOfferScreenTest, TheOfferTextsComeFromTheHandedOverRecordAndOtherDataKeepsIt) {
    RunSale();
    auto texts = engine::ScriptableObject::CreateInstance<game::OfferTextDefinition>();
    // Text numbers start at 1 while the widget list starts at 0, so key 1 fills offerTexts[0] and
    // key 10 fills offerTexts[9]. The keys are looked up in the texts registered below.
    texts->SetTextKey(1, "offer_title");
    texts->SetTextKey(10, "offer_footer");
    game::UiHelpers::SetText("offer_title", "Gold rush");
    game::UiHelpers::SetText("offer_footer", "Today only");
    // The record travels as a raw pointer inside the std::any, so texts must stay in scope while
    // the screen may read it.
    auto data = std::make_shared<game::UiActionData>(std::any(texts.get()));
    MakeScreen(std::any(data));
    EXPECT_EQ(screen->offerTexts[0]->get_Text(), "Gold rush");
    EXPECT_EQ(screen->offerTexts[1]->get_Text(), "unset");  // an empty key leaves its widget
    EXPECT_EQ(screen->offerTexts[9]->get_Text(), "Today only");

    screen->set_Data(std::any());
    screen->set_Data(std::any(std::string("other")));
    screen->set_Data(std::any(std::shared_ptr<game::UiActionData>()));
    // An empty value, a value of another type and a null shared pointer are each ignored, so the
    // data handed over first is still there.
    EXPECT_EQ(screen->get_Data(), data);
}

TEST_F(SaleOfferScreenTest, DoneRestartsTheWaitingPurchaseWithoutRedirectionThenCloses) {
    RunSale();
    profile.get_Wallet().AddWithReason("gold", 50, 0, 0);
    bool told = false;
    // Starts as true so that the later check for false proves the callback was really given that
    // value.
    bool toldCancelled = true;
    auto purchase = std::make_shared<game::PurchaseInfo>(std::any(), std::any(), "store_gold_pack",
                                                         game::ItemAmount("gold", 20), 1, 0);
    auto data = std::make_shared<game::UiActionData>(
        purchase,
        [&](const std::shared_ptr<game::PurchaseInfo>&, bool cancelled) {
            told = true;
            toldCancelled = cancelled;
            return true;
        },
        false, std::any());
    MakeScreen(std::any(data));

    EXPECT_TRUE(screen->HandleAction(SaleOfferScreen::SaleOfferDoneAction, nullptr, {}));
    EXPECT_TRUE(told);
    EXPECT_FALSE(toldCancelled);
    // The purchase has gone through by the time HandleAction returns: 50 gold were added, the cost
    // is 20, and 30 are left.
    EXPECT_EQ(profile.get_Wallet().GetBalance("gold"), 30);
    EXPECT_EQ(sent, (std::vector<std::string>{SaleOfferScreen::DefaultOverlayOnAction,
                                              SaleOfferScreen::ResultsBackAltAction}));

    // Without a waiting purchase it only closes; buying without a product is handled and does nothing.
    screen->set_Data(std::any(std::make_shared<game::UiActionData>(std::any())));
    // Drops the two closing actions of the first Done. The count of 2 below then covers both calls
    // that follow, which shows that the buy action sent nothing.
    sent.clear();
    EXPECT_TRUE(screen->HandleAction(SaleOfferScreen::BuySaleOfferAction, nullptr, {}));
    EXPECT_TRUE(screen->HandleAction(SaleOfferScreen::SaleOfferDoneAction, nullptr, {}));
    EXPECT_EQ(sent.size(), 2u);
    // False is the answer for an action the screen does not know, as opposed to true for a known
    // one that had nothing to do.
    EXPECT_FALSE(screen->HandleAction("Other", nullptr, {}));
}

// Buying a product item leaves the item for the answering screen, books the
// purchase under the screen's context and holds the buy control until the
// purchase is cancelled.
TEST_F(SaleOfferScreenTest, BuyingStoresThePendingItemSetsItsContextAndDisablesTheControlUntilCancelled) {
    RunSale();
    pack->set_ProductId("com.test.gold_pack");
    std::shared_ptr<game::ProductDefinition> product = engine::ScriptableObject::CreateInstance<game::ProductDefinition>();
    product->set_ProductId("com.test.gold_pack");
    // Item and product refer to each other: the item carries the product id, and the product
    // carries the item's id.
    product->set_StoreItemId(pack->get_Id());
    game::StoreController* controller = game::StoreController::get_Instance();
    ASSERT_NE(controller, nullptr);
    controller->set_Products({product.get()});
    // The network is up but the store is not set up here: the purchase is refused as not ready.
    game::ReachabilityRelay::get_Instance()->set_Status(game::ReachabilityStatus::ReachableViaWiFi);
    std::vector<std::string> refusals;
    game::StoreController::set_PopupPresenter([&](const std::string& text) { refusals.push_back(text); });
    game::VromiPersistentDataCache* cache = game::VromiPersistentDataCache::get_Instance();
    ASSERT_NE(cache, nullptr);
    // Clears the slot, so that a value found after the press can only come from this purchase.
    cache->SetValue(SaleOfferScreen::PendingStoreItemKey, nullptr);
    const std::int32_t savedContext = game::AnalyticsReporter::get_PurchaseContext();
    game::AnalyticsReporter::set_PurchaseContext(0);
    // Undoes the static changes in its destructor, which also runs when a failed ASSERT returns
    // early. Being declared after refusals and product, it is destroyed before them, so the
    // presenter that captures refusals and the controller that was given a raw product pointer are
    // dismissed while both still exist.
    struct Restore {
        std::function<void()> undo;
        ~Restore() { undo(); }
    } restore{[&] {
        game::AnalyticsReporter::set_PurchaseContext(savedContext);
        cache->SetValue(SaleOfferScreen::PendingStoreItemKey, nullptr);
        game::StoreController::set_PopupPresenter({});
        game::StoreController::Shutdown();
        if (game::ReachabilityRelay::get_Exists())
            engine::Object::DestroyImmediate(game::ReachabilityRelay::get_Instance()->get_gameObject());
    }};

    MakeScreen();
    auto* control = engine::GameObject::Create("Buy")->AddComponent<game::VromiButton>();
    // Assigned after the screen has started, which works because the control is looked up when an
    // action arrives.
    screen->buyControl = control;
    ASSERT_TRUE(control->get_enabled());

    EXPECT_TRUE(screen->HandleAction(SaleOfferScreen::BuySaleOfferAction, nullptr, {}));
    const game::VromiPersistentDataCache::Value pending = cache->GetValue(SaleOfferScreen::PendingStoreItemKey);
    ASSERT_NE(pending, nullptr);
    // The value is stored as a plain StoreItemDefinition pointer; any_cast to that exact type
    // throws if something else was stored.
    EXPECT_EQ(std::any_cast<game::StoreItemDefinition*>(*pending), pack);
    EXPECT_EQ(game::AnalyticsReporter::get_PurchaseContext(), SaleOfferScreen::PurchaseContext);
    EXPECT_EQ(SaleOfferScreen::PurchaseContext, 1);
    EXPECT_EQ(refusals.size(), 1u) << "the product went to the store";
    // The store has already refused the purchase here, yet the control stays disabled. It is the
    // cancelled action below that enables it again.
    EXPECT_FALSE(control->get_enabled());

    EXPECT_TRUE(screen->HandleAction(SaleOfferScreen::PurchaseCancelledAction, nullptr, {}));
    EXPECT_TRUE(control->get_enabled());
}

TEST_F(SaleOfferScreenTest, LeavingAsksTheOpenCarouselOnly) {
    RunSale();
    MakeScreen();
    // With no carousel in the world the call must do nothing at all, not even send the closing
    // actions.
    screen->LeaveIfStoreOpen();
    EXPECT_TRUE(sent.empty());
    engine::GameObject* carousel = engine::GameObject::Create("Carousel");
    carousel->SetActive(false);
    carousel->AddComponent<game::CarrouselScreen>();
    carousel->SetActive(true);
    // Discards whatever was sent while the carousel started, so the comparison below sees just the
    // leave request.
    sent.clear();
    screen->LeaveIfStoreOpen();
    EXPECT_EQ(sent, std::vector<std::string>{SaleOfferScreen::LeaveScreenAction});
}

// The frame's panel state is the frame's own, not its first button's: a frame
// whose first button is gone gets its panel back visible.
TEST_F(SaleOfferScreenTest, TheFrameGetsItsPanelAndSecondButtonBackOnceWhenTheOfferIsDone) {
    // The two state fields hold both what is set before the screen opens and what must be back
    // after Done; firstButton says whether the frame has that button at all.
    struct Case {
        bool firstButton;
        bool panelVisible;
        bool secondActive;
    };
    // The second and fourth cases leave firstButton null, with the panel visible and then hidden,
    // so a panel state read from the button would be caught.
    const Case cases[] = {{true, true, true}, {false, true, true}, {true, false, false}, {false, false, true}};
    RunSale();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "first button " << c.firstButton << ", panel " << c.panelVisible
                                        << ", second " << c.secondActive);
        auto* frame = engine::GameObject::Create("Frame")->AddComponent<game::UiFrame>();
        if (c.firstButton) frame->firstButton = engine::GameObject::Create("First")->AddComponent<game::VromiButton>();
        frame->secondButton = engine::GameObject::Create("Second")->AddComponent<game::VromiButton>();
        // Both states are set before MakeScreen because the screen remembers them and hides panel
        // and button as it starts.
        game::UiFrame::SetPanelVisible(c.panelVisible);
        game::UiFrame::SetSecondButtonEnabled(c.secondActive);
        MakeScreen();
        EXPECT_FALSE(frame->get_PanelVisible());
        EXPECT_FALSE(game::UiFrame::IsSecondButtonActive());
        EXPECT_TRUE(screen->HandleAction(SaleOfferScreen::SaleOfferDoneAction, nullptr, {}));
        EXPECT_EQ(frame->get_PanelVisible(), c.panelVisible);
        EXPECT_EQ(game::UiFrame::IsSecondButtonActive(), c.secondActive);
        // Flips the panel after the restore. If destroying the screen restored a second time, the
        // old state would return: in the third case the panel, hidden before and shown here, would
        // be hidden again.
        game::UiFrame::SetPanelVisible(!c.panelVisible);
        // Destroyed immediately so that the screen's cleanup has run before the next line checks
        // the panel.
        engine::Object::DestroyImmediate(screen->get_gameObject());
        EXPECT_EQ(frame->get_PanelVisible(), !c.panelVisible) << "restored once only";
        // The static calls name no frame, so the old one is removed before the next case creates
        // its own.
        engine::Object::DestroyImmediate(frame->get_gameObject());
    }
}

}  // namespace
