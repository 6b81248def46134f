/*
 * Takes a sale button through binding, a sale running out, a rebind, destruction and presses,
 * using timed sales on the fixture's clock. Subscriptions are checked by counting: the item's
 * watch count and the number of end handlers on the sale show whether the button attached once and
 * let go again. What the player would see is read from the two labels, the marker and a summary
 * element that records what it is given. Presses are observed through the global action handler
 * and the popup stack, which are shared state and are reset around the tests.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "common/SaleFixture.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ScriptableObject.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/SaleOfferDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/StoreSaleDefinition.h"
#include "screens/PopupStack.h"
#include "store/StoreItemSaleButton.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiElement.h"
#include "vromi/VromiText.h"

namespace {

using game::StoreItemSaleButton;
using game::StoreSaleDefinition;
using SalePtr = std::shared_ptr<StoreSaleDefinition>;

// Keeps every item it is handed.
class SummaryElement : public game::VromiElementBase {
public:
    // An empty any is stored like any other value, which lets a test tell a summary that was
    // cleared from one that was never called.
    void SetItem(const std::any& item) override { items.push_back(item); }
    std::vector<std::any> items;
};

// A sale button with both labels, a summary element and a sale marker over the
// fixture's gold pack and bundle.
class StoreItemSaleButtonTest : public SaleFixture {
protected:
    void SetUp() override {
        SaleFixture::SetUp();
        // The popup stack is a singleton, so a popup left by another test would make the last
        // test's check pass by itself.
        game::PopupStack::ClearInstance();
        pack = game::GameDatabase::get_Instance().GetStoreItem("store_gold_pack");
        bundle = game::GameDatabase::get_Instance().GetStoreItem("store_starter_bundle");
        // The object is kept beside its component so that a test can destroy it and see the button
        // unsubscribe.
        object = engine::GameObject::Create("SaleButton");
        button = object->AddComponent<StoreItemSaleButton>();
        button->normalLabel = engine::GameObject::Create("Normal")->AddComponent<game::VromiText>();
        button->saleLabel = engine::GameObject::Create("Sale")->AddComponent<game::VromiText>();
        summary = engine::GameObject::Create("Summary")->AddComponent<SummaryElement>();
        button->rewardSummaryElement = summary;
        marker = engine::GameObject::Create("Marker");
        button->saleMarker = marker;
    }
    void TearDown() override {
        // The press test's handler captures that test's locals by reference, so it must not stay
        // installed once the test body has ended.
        game::VromiActionDispatch::set_GlobalHandler({});
        game::PopupStack::ClearInstance();
        SaleFixture::TearDown();
    }
    // A running timed sale of the store item, a candidate of it.
    SalePtr RunSale(game::StoreItemDefinition* item, const std::string& labelKey) {
        // The sale is fully described before Prepare, joined to the item before it opens, and then
        // given the current time so that it is running when the caller binds it.
        auto sale = engine::ScriptableObject::CreateInstance<StoreSaleDefinition>();
        sale->set_Key(item->get_Id() + "_sale");
        sale->set_StoreItemId(item->get_Id());
        sale->set_DurationMinutes(30.0f);
        sale->set_StartsOnOpen(true);
        sale->set_LabelKey(labelKey);
        sale->SetCostSlot(1, "gold", 80, "");
        sale->Prepare();
        item->AddSaleCandidate(sale);
        sale->Open();
        sale->Update(Now());
        // The button is bound with a raw pointer, so the fixture keeps an owner: in the label test
        // the local pointer ends with its loop pass, while the button still refers to that sale
        // until the next Bind or ResetView.
        sales.push_back(sale);
        return sale;
    }

    game::StoreItemDefinition* pack = nullptr;
    game::StoreItemDefinition* bundle = nullptr;
    engine::GameObject* object = nullptr;
    StoreItemSaleButton* button = nullptr;
    SummaryElement* summary = nullptr;
    engine::GameObject* marker = nullptr;
    std::vector<SalePtr> sales;
};

TEST_F(StoreItemSaleButtonTest, TheSaleLabelShowsOnlyForASaleThatAsksForIt) {
    struct Case {
        const char* name;
        bool withSale;
        const char* labelKey;
        bool saleLabelShown;
    };
    // The cases run on one button in this order, so the last step goes from a hidden sale label to
    // a shown one on a view that was already bound.
    const Case cases[] = {
        {"no sale", false, "", false},
        {"sale without label flag", true, "", false},
        {"sale with label flag", true, "sale.label.weekend", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SalePtr sale = c.withSale ? RunSale(pack, c.labelKey) : nullptr;
        button->Bind(pack, sale.get());
        EXPECT_EQ(button->saleLabel->get_Visible(), c.saleLabelShown);
        // The two labels exclude each other: in every case exactly one is visible.
        EXPECT_EQ(button->normalLabel->get_Visible(), !c.saleLabelShown);
    }
    // The last case left the sale label showing, so the reset has a real change to undo.
    button->ResetView();
    EXPECT_FALSE(button->saleLabel->get_Visible());
    EXPECT_TRUE(button->normalLabel->get_Visible());
}

TEST_F(StoreItemSaleButtonTest, AChangedSaleShowsItsCountdownAndAnEndedOneLeavesOnlyTheItemHandler) {
    const SalePtr sale = RunSale(pack, "");
    // The sale may carry end handlers of its own, so the button's subscription is measured as a
    // difference from this count.
    const int endHandlersBefore = sale->get_OnEnded().Count();
    button->Bind(pack, sale.get());
    EXPECT_EQ(pack->get_WatchCount(), 1);
    EXPECT_EQ(sale->get_OnEnded().Count(), endHandlersBefore + 1);

    // The sale runs out: the item's change reaches the summary element (no sale
    // left, so it is cleared), the marker hides and the sale is let go.
    Play(31.0 * 60.0);
    // 31 minutes have passed on a sale of 30, and Update hands it that time.
    sale->Update(Now());
    // Having items at all proves the summary was called; the empty last value proves it was
    // cleared.
    ASSERT_FALSE(summary->items.empty());
    EXPECT_FALSE(summary->items.back().has_value());
    EXPECT_FALSE(marker->get_activeSelf());
    EXPECT_EQ(button->get_Sale(), nullptr);
    EXPECT_EQ(sale->get_OnEnded().Count(), endHandlersBefore);

    const SalePtr next = RunSale(pack, "");
    // Called directly, standing for the notice that the item has a new sale; the summary must then
    // receive that sale's countdown.
    button->OnSaleChanged(pack, next.get());
    ASSERT_TRUE(summary->items.back().has_value());
    // The cast needs the exact stored type, a raw CountdownText pointer here.
    EXPECT_EQ(std::any_cast<game::CountdownText*>(summary->items.back()), next->GetCountdown());

    // Destroyed at once, so the button's unsubscription can be checked on the very next line. The
    // pointers object and button must not be used after this.
    engine::Object::DestroyImmediate(object);
    EXPECT_EQ(pack->get_WatchCount(), 0);
    // The ended sale was already let go, so destruction must leave its handler count where it was.
    EXPECT_EQ(sale->get_OnEnded().Count(), endHandlersBefore);
}

TEST_F(StoreItemSaleButtonTest, ANullSaleSubscribesNothingAndARebindLeavesNoHandlerOnTheOldItem) {
    const SalePtr packSale = RunSale(pack, "");
    const SalePtr bundleSale = RunSale(bundle, "");
    const int packEndHandlers = packSale->get_OnEnded().Count();
    button->Bind(pack, packSale.get());
    // Binding the same item again without a sale must replace the earlier subscriptions: the watch
    // count stays 1 rather than growing to 2, and the old sale loses the button's handler.
    button->Bind(pack, nullptr);
    EXPECT_EQ(pack->get_WatchCount(), 1);
    EXPECT_EQ(packSale->get_OnEnded().Count(), packEndHandlers);
    EXPECT_TRUE(button->normalLabel->get_Visible());

    button->Bind(bundle, bundleSale.get());
    EXPECT_EQ(pack->get_WatchCount(), 0);
    EXPECT_EQ(bundle->get_WatchCount(), 1);
    // The old sale ending no longer reaches the button.
    packSale->Close();
    packSale->Update(Now());
    // Had the pack sale's end still reached the button, the marker would have hidden and the sale
    // been dropped, as in the test above.
    EXPECT_TRUE(marker->get_activeSelf());
    EXPECT_EQ(button->get_Sale(), bundleSale.get());
}

TEST_F(StoreItemSaleButtonTest, APressShowsTheItemOrOpensTheDefaultStore) {
    std::vector<std::string> actions;
    std::any data;
    game::VromiActionDispatch::set_GlobalHandler([&](const std::string& action, engine::GameObject*, const std::any& d) {
        actions.push_back(action);
        data = d;
        // Returning true reports the action as handled.
        return true;
    });
    // An action the button does not know gives false, so the result tells a foreign action from
    // its own press with nothing to do.
    EXPECT_FALSE(button->HandleAction("SomethingElse", nullptr, {}));
    // Neither an item nor the default store: handled, nothing sent.
    EXPECT_TRUE(button->HandleAction(StoreItemSaleButton::SaleButtonPressedAction, nullptr, {}));
    EXPECT_TRUE(actions.empty());

    button->Bind(pack, nullptr);
    EXPECT_TRUE(button->HandleAction(StoreItemSaleButton::SaleButtonPressedAction, nullptr, {}));
    // Asserted rather than expected, because without a sent action data would be empty and the
    // cast below would throw.
    ASSERT_EQ(actions, (std::vector<std::string>{StoreItemSaleButton::ShowStoreItemAction}));
    EXPECT_EQ(std::any_cast<game::StoreItemDefinition*>(data), pack);

    // The default store without a featured listing tells the player so.
    button->opensDefaultStore = true;
    EXPECT_TRUE(button->HandleAction(StoreItemSaleButton::SaleButtonPressedAction, nullptr, {}));
    // The pack is still bound, yet no second action is sent: the default store goes before the
    // item, and the popup is the answer.
    EXPECT_EQ(actions.size(), 1U);
    EXPECT_TRUE(game::PopupStack::get_Instance().get_IsShowing());
}

}  // namespace
