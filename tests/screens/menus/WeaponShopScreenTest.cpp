/*
 * Checks how the weapon shop fills its sale slots, how it and the weapon category picker answer
 * actions, and which shared state both change while they live. Sales are reported to the sale
 * manager first, then a shop is built and the world stepped, after which the slots can be read.
 * The entry template is a fixture member, so a test may swap it before building a shop. Sale
 * tracking, the purchase screen's entry mode and the current loadout slot are static or shared,
 * and they are put back after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/SaleOfferManager.h"
#include "gamedata/SaleOfferDefinition.h"
#include "screens/ActionWatch.h"
#include "common/SaleFixture.h"
#include "engine/GameObject.h"
#include "gamedata/GameDatabase.h"
#include "engine/ScriptableObject.h"
#include "engine/Transform.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/StoreSaleDefinition.h"
#include "screens/ItemLinkRouter.h"
#include "screens/menus/LoadoutScreen.h"
#include "screens/menus/WeaponCategoryPicker.h"
#include "screens/menus/WeaponShopScreen.h"
#include "store/CountLabels.h"
#include "store/StoreItemSaleButton.h"
#include "store/WeaponPurchaseScreen.h"
#include "vromi/VromiText.h"
#include "common/LogCapture.h"
#include "vromi/VromiActionDispatch.h"

namespace {

using game::SaleOfferManager;
using game::StoreSaleDefinition;
using game::WeaponShopScreen;
using SalePtr = std::shared_ptr<StoreSaleDefinition>;

// The shop over the sale fixture's store items with two sale slots and an
// entry template that carries a sale button.
class WeaponShopScreenTest : public SaleFixture {
protected:
    // Tracking is switched on before a test reports a sale through Run. The template gets a sale
    // button and nothing else, so it has no summary element; the test about binding builds its own
    // templates for that reason.
    void SetUp() override {
        SaleFixture::SetUp();
        manager = SaleOfferManager::get_Instance();
        manager->SetSaleTracking(true, nullptr, nullptr);
        entry = engine::GameObject::Create("EntryTemplate");
        entry->AddComponent<game::StoreItemSaleButton>();
    }
    // The entry mode and the loadout slot are statics that outlive the fixture, so a test that
    // changes them would otherwise leak into the next one. This cleanup comes before the base
    // class tears down what it set up.
    void TearDown() override {
        manager->SetSaleTracking(false, nullptr, nullptr);
        game::WeaponPurchaseScreen::EntryMode = 0;
        game::LoadoutScreen::CurrentSlot = 0;
        SaleFixture::TearDown();
    }
    // Creates a sale and takes it through its whole start: the fields are filled before Prepare
    // and Open, the remaining time is updated against the fixture's clock, and only then does the
    // manager hear of it. The manager is handed a raw pointer, so the shared pointer is also
    // stored in the fixture to keep the sale alive for the rest of the test.
    SalePtr Run(const std::string& key, const std::string& itemId, int remaining) {
        auto sale = engine::ScriptableObject::CreateInstance<StoreSaleDefinition>();
        sale->set_Key(key);
        sale->set_StoreItemId(itemId);
        sale->set_DurationMinutes(30.0f);
        sale->set_Remaining(remaining);
        sale->Prepare();
        sale->Open();
        (void)sale->UpdateRemaining(Now());
        manager->OnSaleChanged(nullptr, sale.get());
        sales.push_back(sale);
        return sale;
    }
    // Builds the shop on an inactive object, so that the slots and the entry template are wired
    // before activation lets the component run. Adding it to an active object would start it with
    // both still unset. The caller must still step the world before the slots have content. The
    // template is read from the member at this point, so later changes to that member do not reach
    // this shop.
    WeaponShopScreen* MakeShop(int slots) {
        engine::GameObject* object = engine::GameObject::Create("Shop");
        object->SetActive(false);
        auto* shop = object->AddComponent<WeaponShopScreen>();
        for (int i = 0; i < slots; ++i) shop->saleSlots.emplace_back(engine::GameObject::Create("Slot"));
        shop->saleEntryPrefab = entry;
        object->SetActive(true);
        return shop;
    }
    // Per slot: the store item id of its entry, "placeholder", or "" for none.
    static std::vector<std::string> SlotContents(const WeaponShopScreen* shop) {
        std::vector<std::string> contents;
        for (const auto& slot : shop->saleSlots) {
            engine::Transform* transform = slot->get_transform();
            if (transform->get_childCount() == 0) {
                contents.emplace_back();
                continue;
            }
            // Relies on a filled slot having the sale entry as its first child, with the button on
            // the entry's root.
            const auto* button = transform->GetChild(0)->get_gameObject()->GetComponent<game::StoreItemSaleButton>();
            // The flag is tested first, because the store item is read only for an entry that
            // stands for a real sale.
            contents.push_back(button->opensDefaultStore ? "placeholder" : button->storeItem->get_Id());
        }
        return contents;
    }

    SaleOfferManager* manager = nullptr;
    engine::GameObject* entry = nullptr;
    // Owns the sales made by Run for as long as the fixture exists.
    std::vector<SalePtr> sales;
};

// The placeholder appears once: with two slots and no sale, the second slot stays empty and does
// not repeat it.
TEST_F(WeaponShopScreenTest, WithoutSalesTheFirstSlotGetsThePlaceholder) {
    WeaponShopScreen* shop = MakeShop(2);
    world->Step();
    EXPECT_EQ(SlotContents(shop), (std::vector<std::string>{"placeholder", ""}));
}

// A pass is one attempt to fill a slot. With two sales and two slots, the first pass meets a sale
// that cannot be shown and the second places the gold pack. The pack lands in slot 0, so a skipped
// sale leaves no gap, and no pass is left over for a placeholder.
TEST_F(WeaponShopScreenTest, AnOwnedOrUnknownSaleGivesItsPassToTheNextSale) {
    struct Case {
        const char* name;
        const char* firstItem;
    };
    game::StoreItemDefinition* bundle = game::GameDatabase::get_Instance().GetStoreItem("store_starter_bundle");
    ASSERT_NE(bundle, nullptr);
    // A purchase limit of 1 with one recorded purchase is what makes the bundle count as owned;
    // the assertion below confirms this before the cases depend on it.
    bundle->set_PurchaseLimit(1);
    game::StoreItemDefinition::get_PurchaseCounts()["store_starter_bundle"] = 1;
    ASSERT_TRUE(bundle->IsOwned());
    for (const Case& c : {Case{"owned", "store_starter_bundle"}, Case{"unknown", "store_missing"}}) {
        SCOPED_TRACE(c.name);
        manager->SetSaleTracking(false, nullptr, nullptr);
        manager->SetSaleTracking(true, nullptr, nullptr);
        Run("first", c.firstItem, 9);
        Run("second", "store_gold_pack", 5);
        WeaponShopScreen* shop = MakeShop(2);
        world->Step();
        // both passes went to the two sales: no placeholder
        EXPECT_EQ(SlotContents(shop), (std::vector<std::string>{"store_gold_pack", ""}));
    }
    // The purchase counts are static, so the entry is removed to keep the bundle from being owned
    // in later tests.
    game::StoreItemDefinition::get_PurchaseCounts().erase("store_starter_bundle");
}

// Three sales run and the larger shop has three slots, yet its last slot stays empty: the limit is
// two sales, whatever the number of slots. The other shop has one slot and so shows the first sale
// only. Both shops are filled in the same step from the same sales.
TEST_F(WeaponShopScreenTest, OnlyTwoSalesShowAndOneSlotRunsOnePass) {
    Run("first", "store_gold_pack", 9);
    Run("second", "store_starter_bundle", 5);
    Run("third", "store_gold_pack", 2);
    WeaponShopScreen* two = MakeShop(3);
    WeaponShopScreen* one = MakeShop(1);
    world->Step();
    EXPECT_EQ(SlotContents(two), (std::vector<std::string>{"store_gold_pack", "store_starter_bundle", ""}));
    EXPECT_EQ(SlotContents(one), std::vector<std::string>{"store_gold_pack"});
}

// The template is replaced before MakeShop reads it. No entry reaches a slot, so both read as "",
// and even the placeholder is missing from the first one.
TEST_F(WeaponShopScreenTest, AnEntryWithoutASaleButtonIsLeftDeactivated) {
    entry = engine::GameObject::Create("Bare");
    WeaponShopScreen* shop = MakeShop(2);
    world->Step();
    EXPECT_EQ(SlotContents(shop), (std::vector<std::string>{"", ""}));
}

// Separates two things that happen to an entry: it gets its store item in all three cases, but its
// sale only if the summary element sits on the entry's root object. Wiring an element on a child
// to the button's field does not count, and an empty field does no harm when the root has the
// element.
TEST_F(WeaponShopScreenTest, ASaleEntryIsBoundOnlyThroughTheSummaryElementOnItsRoot) {
    struct Case {
        const char* name;
        bool onRoot;
        bool wiredChild;
        bool bound;
    };
    const SalePtr sale = Run("first", "store_gold_pack", 9);
    for (const Case& c : {Case{"on the root, field empty", true, false, true},
                          Case{"on a child, wired to the field", false, true, false},
                          Case{"none", false, false, false}}) {
        SCOPED_TRACE(c.name);
        // Each case needs a new template, because the components are added to the template itself
        // and would pile up.
        entry = engine::GameObject::Create("EntryTemplate");
        auto* templateButton = entry->AddComponent<game::StoreItemSaleButton>();
        if (c.onRoot) entry->AddComponent<game::CountdownTextElement>();
        if (c.wiredChild) {
            engine::GameObject* child = engine::GameObject::Create("Summary");
            child->get_transform()->SetParent(entry->get_transform(), false);
            templateButton->rewardSummaryElement = child->AddComponent<game::CountdownTextElement>();
        }
        WeaponShopScreen* shop = MakeShop(1);
        world->Step();
        ASSERT_EQ(SlotContents(shop), std::vector<std::string>{"store_gold_pack"});
        // The checks look at the copy placed in the slot, since the shop binds that copy and not
        // the template.
        engine::GameObject* copy = shop->saleSlots[0]->get_transform()->GetChild(0)->get_gameObject();
        const auto* button = copy->GetComponent<game::StoreItemSaleButton>();
        EXPECT_EQ(button->get_Sale() == sale.get(), c.bound);
        if (c.onRoot) {
            // The field was empty on the template, so the shop must have filled it with the
            // element of the copy itself.
            EXPECT_EQ(button->rewardSummaryElement.get(), copy->GetComponent<game::CountdownTextElement>());
        }
    }
}

// The return value tells whether the action was handled, not whether something opened. A payload
// of the wrong type, the int 7, gives false; an empty string gives true but sends nothing;
// "rifles" gives true and sends the action that opens the purchase screen.
TEST_F(WeaponShopScreenTest, ACategoryPickOpensThePurchaseScreenAndAnEmptyOneNothing) {
    WeaponShopScreen* shop = MakeShop(0);
    ActionWatch seen;
    // The filter records dispatched actions through a pointer to a local object, so it has to be
    // removed before the test returns.
    game::VromiActionDispatch::AddFilter(&seen);
    EXPECT_FALSE(shop->HandleAction(WeaponShopScreen::PickCarrouselItemAction, nullptr, 7));
    EXPECT_TRUE(shop->HandleAction(WeaponShopScreen::PickCarrouselItemAction, nullptr, std::string()));
    EXPECT_TRUE(seen.actions.empty());
    EXPECT_TRUE(shop->HandleAction(WeaponShopScreen::PickCarrouselItemAction, nullptr, std::string("rifles")));
    EXPECT_EQ(seen.actions, std::vector<std::string>{WeaponShopScreen::OpenWeaponPurchaseAction});
    // Emptied so that the next check sees only what the layout store action causes.
    seen.actions.clear();
    // The layout store goes through the item router, which opens nothing without a menu layout.
    EXPECT_TRUE(shop->HandleAction(WeaponShopScreen::OpenLayoutStoreAction, nullptr, {}));
    EXPECT_TRUE(seen.actions.empty());
    (void)game::VromiActionDispatch::RemoveFilter(&seen);
    EXPECT_FALSE(shop->HandleAction("Other", nullptr, {}));
}

TEST_F(WeaponShopScreenTest, WithoutCategoriesTheCarouselIsEmptyAndAPickerPickShowsTheCategory) {
    WeaponShopScreen* shop = MakeShop(0);
    // The list starts with one entry to show that the call clears what it is given and does not
    // merely append nothing.
    std::vector<game::CarrouselItemData> out{{nullptr, 3}};
    EXPECT_TRUE(shop->GetCarouselItems(&out).empty());
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(game::WeaponCategoryPicker::HasOwnedWeaponInGroup("rifles"));

    auto* picker = engine::GameObject::Create("Picker")->AddComponent<game::WeaponCategoryPicker>();
    EXPECT_TRUE(picker->BuildItems().empty());
    ActionWatch seen;
    game::VromiActionDispatch::AddFilter(&seen);
    // The picker follows the same rules for its payload as the shop: int refused, empty string
    // handled silently, category id passed on. Only the action it sends differs.
    EXPECT_FALSE(picker->HandleAction(game::WeaponCategoryPicker::PickCarrouselItemAction, nullptr, 1));
    EXPECT_TRUE(picker->HandleAction(game::WeaponCategoryPicker::PickCarrouselItemAction, nullptr, std::string()));
    EXPECT_TRUE(seen.actions.empty());
    EXPECT_TRUE(picker->HandleAction(game::WeaponCategoryPicker::PickCarrouselItemAction, nullptr, std::string("rifles")));
    EXPECT_EQ(seen.actions, std::vector<std::string>{game::WeaponCategoryPicker::ShowWeaponCategoryAction});
    (void)game::VromiActionDispatch::RemoveFilter(&seen);
}

TEST_F(WeaponShopScreenTest, TheShopFollowsTheSalesWhileItLivesAndEntersThePurchaseScreenInModeZero) {
    // SetUp has already switched tracking on, so it is switched off here; otherwise the check
    // could not tell whether the shop did it. The entry mode starts at 1 for the same reason.
    manager->SetSaleTracking(false, nullptr, nullptr);
    game::WeaponPurchaseScreen::EntryMode = 1;
    WeaponShopScreen* shop = MakeShop(1);
    // No step comes before these checks: activating the shop inside MakeShop is enough to start
    // tracking and reset the mode.
    EXPECT_TRUE(SaleOfferManager::get_IsTracking());
    EXPECT_EQ(game::WeaponPurchaseScreen::EntryMode, 0);
    // Immediate destruction runs the shop's teardown within this call, so the end of tracking can
    // be checked on the next line.
    engine::Object::DestroyImmediate(shop->get_gameObject());
    EXPECT_FALSE(SaleOfferManager::get_IsTracking());
}

// The picker is built inactive, like the shop, so that it finds its wired fields. Activation sets
// entry mode 1 and disables the sale manager, while the title appears only in the next step. The
// title depends on the loadout slot: slot 0 gives the primary key and slot 1 the secondary key.
TEST_F(WeaponShopScreenTest, ThePickerTitlesTheSlotPausesTheSaleRefreshAndGivesItBack) {
    struct Case {
        int slot;
        const char* title;
    };
    for (const Case& c : {Case{0, game::WeaponCategoryPicker::PrimaryTitleKey},
                          Case{1, game::WeaponCategoryPicker::SecondaryTitleKey}}) {
        game::LoadoutScreen::CurrentSlot = c.slot;
        game::WeaponPurchaseScreen::EntryMode = 0;
        engine::GameObject* object = engine::GameObject::Create("Picker");
        object->SetActive(false);
        auto* picker = object->AddComponent<game::WeaponCategoryPicker>();
        picker->titleText = engine::GameObject::Create("Title")->AddComponent<game::VromiText>();
        // Without this parent the picker logs an error, which would break the check for an empty
        // error log below.
        picker->slotPanelParent = engine::GameObject::Create("SlotPanel");
        object->SetActive(true);
        EXPECT_EQ(game::WeaponPurchaseScreen::EntryMode, 1);
        EXPECT_FALSE(manager->get_enabled()) << "no periodic sale refresh under the picker";
        LogCapture log;
        world->Step();
        EXPECT_NE(picker->titleText->get_Text().find(c.title), std::string::npos) << picker->titleText->get_Text();
        EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
        // Deactivation alone must enable the manager again; the object is destroyed only after
        // that check.
        object->SetActive(false);
        EXPECT_TRUE(manager->get_enabled());
        engine::Object::DestroyImmediate(object);
    }
}

// Two steps must give exactly one error, so the message is not repeated frame by frame. The picker
// is active from the start here, and setting the title text before the first step is early enough
// for it to be filled.
TEST_F(WeaponShopScreenTest, APickerWithoutASlotPanelParentLogsOnceAndStillTitles) {
    auto* picker = engine::GameObject::Create("Picker")->AddComponent<game::WeaponCategoryPicker>();
    picker->titleText = engine::GameObject::Create("Title")->AddComponent<game::VromiText>();
    LogCapture log;
    world->Step();
    world->Step();
    EXPECT_EQ(log.Count(engine::LogType::Error), 1) << log.Dump();
    EXPECT_FALSE(picker->titleText->get_Text().empty());
}

}  // namespace
