/*
 * Tests small menu components against one store item, the special offer, which has a purchase
 * limit of 1 and a running sale. The offer button gets most of the attention: its visibility
 * depends on trusted time, the sale, the purchase count, the frame's panel and the failure screen.
 * Some of these act at once and others at the next world step, so where a test calls Step is part
 * of what it checks. The remaining tests cover payer visibility, a rising label and a holder that
 * filters items by type.
 */
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "common/ManualTrustedClock.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ScriptableObject.h"
#include "engine/Transform.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/SaleOfferDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/StoreSaleDefinition.h"
#include "profile/PlayerProfile.h"
#include "screens/FloatUpAndHide.h"
#include "screens/OfferButton.h"
#include "screens/PayerVisibility.h"
#include "screens/StoreDataFixture.h"
#include "screens/StoreItemElementHolder.h"
#include "screens/UiActionData.h"
#include "screens/UiFrame.h"
#include "screens/menus/MissionFailScreen.h"
#include "services/DeviceInfo.h"
#include "store/StoreActionHandler.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiElement.h"

namespace {

using game::SpecialOfferButton;
using game::StoreItemDefinition;

// The special offer's store item with a running sale, bought at most once.
// An element whose item data keeps the item it was given.
class KeptItemData : public game::VromiListItemData {
public:
    // Stores the value untouched, so a test can see both whether an item arrived and which type it
    // has.
    void ApplyItem(const std::any& value) override { item = value; }
    std::any item;
};
// Ties the data type to a concrete element class that AddComponent can create.
class KeptItemElement : public game::VromiElement<KeptItemData> {};

class SmallMenuComponentsTest : public StoreDataFixture {
protected:
    // Loads the tables first, because Offer() finds its item in the database, and then makes the
    // sale active by hand instead of waiting for a schedule.
    void SetUp() override {
        StoreDataFixture::SetUp();
        LoadTables({{"Items", "ItemDefinition", {{{"id", "coins"}}}},
                    {"StoreItems",
                     "StoreItemDefinition",
                     {{{"id", StoreItemDefinition::SpecialOfferItemId}, {"kind", "3"}, {"contentId", "coins"},
                       {"count", "100"}, {"purchaseLimit", "1"}}}}});
        sale = engine::ScriptableObject::CreateInstance<game::StoreSaleDefinition>();
        sale->set_Key("offer_sale");
        sale->set_StoreItemId(StoreItemDefinition::SpecialOfferItemId);
        Offer()->AddSaleCandidate(sale);
        // The item is given a raw pointer here; the `sale` member keeps the object alive for the
        // whole test.
        Offer()->SetActiveSale(sale.get());
        // The counts are reached through a static accessor, so a purchase noted by an earlier test
        // could make the offer look owned.
        StoreItemDefinition::get_PurchaseCounts().clear();
    }
    void TearDown() override {
        StoreItemDefinition::get_PurchaseCounts().clear();
        // Must run before the base TearDown, which resets the database that Offer() looks in.
        Offer()->SetActiveSale(nullptr);
        StoreDataFixture::TearDown();
    }
    static StoreItemDefinition* Offer() {
        return game::GameDatabase::get_Instance().GetStoreItem(StoreItemDefinition::SpecialOfferItemId);
    }
    // Builds the button on an inactive object, so that buttonObject is set before activation wakes
    // the component. The caller still has to step the world before the button can initialise.
    SpecialOfferButton* MakeButton() {
        engine::GameObject* object = engine::GameObject::Create("SpecialOffer");
        object->SetActive(false);
        auto* button = object->AddComponent<SpecialOfferButton>();
        button->buttonObject = engine::GameObject::Create("OfferButton");
        object->SetActive(true);
        return button;
    }

    // Gives no trusted time until a test calls Sync.
    ManualTrustedClock clock;
    std::shared_ptr<game::StoreSaleDefinition> sale;
};

// The fixture's fresh profile holds no payment, and Refresh applies the choice without a world
// step.
TEST_F(SmallMenuComponentsTest, APlayerWhoNeverPaidSeesOnlyTheNonPayerObject) {
    auto* visibility = engine::GameObject::Create("Payer")->AddComponent<game::PayerVisibility>();
    visibility->payerObject = engine::GameObject::Create("ForPayers");
    visibility->nonPayerObject = engine::GameObject::Create("ForOthers");
    visibility->Refresh();
    EXPECT_FALSE(visibility->payerObject->get_activeSelf());
    EXPECT_TRUE(visibility->nonPayerObject->get_activeSelf());
}

// Walks one button through its states: uninitialised without trusted time, shown after the sync
// and a step, then hidden by each blocking screen in turn.
TEST_F(SmallMenuComponentsTest, TheOfferButtonWaitsForTrustedTimeAndHidesBehindBlockingScreens) {
    ASSERT_NE(game::DeviceInfo::get_Instance(), nullptr);
    SpecialOfferButton* button = MakeButton();
    world->Step();
    EXPECT_FALSE(button->get_Initialised()) << "no trusted time yet";
    EXPECT_FALSE(button->buttonObject->get_activeSelf());

    clock.Sync(ManualTrustedClock::Noon());
    world->Step();
    EXPECT_TRUE(button->get_Initialised());
    EXPECT_TRUE(button->get_Shown());
    EXPECT_TRUE(button->buttonObject->get_activeSelf());

    // The panel change takes effect without a step, unlike the failure screen below, which is
    // noticed at the next one.
    game::UiFrame::SetPanelVisible(false);
    EXPECT_FALSE(button->buttonObject->get_activeSelf()) << "the frame's panel hides it";
    game::UiFrame::SetPanelVisible(true);
    EXPECT_TRUE(button->buttonObject->get_activeSelf());

    engine::GameObject* failure = engine::GameObject::Create("Failure");
    failure->AddComponent<game::MissionFailScreen>();
    world->Step();
    EXPECT_FALSE(button->buttonObject->get_activeSelf()) << "hidden behind the failure screen";
    engine::Object::DestroyImmediate(failure);

    // Drops whatever was recorded earlier, so the comparison sees just the action sent by the
    // press.
    sent.clear();
    EXPECT_TRUE(button->HandleAction(SpecialOfferButton::SpecialOfferPressedAction, nullptr, {}));
    EXPECT_EQ(sent, std::vector<std::string>{game::UiActionData::ShowSaleOfferAction});
    // An action the button doesn't know is reported as not handled.
    EXPECT_FALSE(button->HandleAction("Other", nullptr, {}));
}

TEST_F(SmallMenuComponentsTest, AnOwnedOfferHidesTheButtonAndTheWatcherCountComesBack) {
    ASSERT_NE(game::DeviceInfo::get_Instance(), nullptr);
    clock.Sync(ManualTrustedClock::Noon());
    // A baseline is taken because the test cares about the change: one more watcher after awake,
    // and the same number again after destroy.
    const int watchersBefore = Offer()->get_WatchCount();
    SpecialOfferButton* button = MakeButton();
    EXPECT_EQ(Offer()->get_WatchCount(), watchersBefore + 1) << "awake keeps the offer's sales live";
    world->Step();
    ASSERT_TRUE(button->get_Shown());

    // One purchase reaches the limit of 1, which counts as owned. The count is written directly,
    // so the button learns of it at the next step.
    StoreItemDefinition::get_PurchaseCounts()[StoreItemDefinition::SpecialOfferItemId] = 1;
    world->Step();
    EXPECT_FALSE(button->get_Shown());
    EXPECT_FALSE(button->buttonObject->get_activeSelf());

    // Destroys at once, so the watcher count can be read on the next line without a step.
    engine::Object::DestroyImmediate(button->get_gameObject());
    EXPECT_EQ(Offer()->get_WatchCount(), watchersBefore) << "destroy takes back what awake added";
}

// Raises the sale's ended event by hand. The button must hide inside that call, as no step
// follows.
TEST_F(SmallMenuComponentsTest, AnEndedSaleHidesTheButton) {
    ASSERT_NE(game::DeviceInfo::get_Instance(), nullptr);
    clock.Sync(ManualTrustedClock::Noon());
    SpecialOfferButton* button = MakeButton();
    world->Step();
    ASSERT_TRUE(button->get_Shown());
    sale->get_OnEnded().Invoke(sale.get(), ManualTrustedClock::Noon());
    EXPECT_FALSE(button->get_Shown());
    EXPECT_FALSE(button->buttonObject->get_activeSelf());
}

// Each case must end hidden, done and at the full rise of 2, whatever its duration and delay. The
// expected counts are world steps after the first: none, 2 and 5.
TEST_F(SmallMenuComponentsTest, AFloatingLabelRisesAndHides) {
    const struct {
        const char* name;
        float duration;
        float delay;
        int framesToHide;  // after the first
    } cases[] = {{"a zero duration rises at once and hides without delay", 0.0f, 0.0f, 0},
                 {"a zero duration waits out its delay", 0.0f, 0.05f, 2},
                 {"a rise of a tenth of a second", 0.1f, 0.0f, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* object = engine::GameObject::Create("Label");
        // Activation starts the label, so the height, duration and delay have to be in place
        // before it.
        object->SetActive(false);
        auto* label = object->AddComponent<game::FloatUpAndHide>();
        label->riseHeight = 2.0f;
        label->duration = c.duration;
        label->delay = c.delay;
        object->SetActive(true);
        int frames = 0;
        world->Step();  // starts and takes the first step
        // The cap of 20 ends the loop for a label that never hides, and the checks below then fail
        // instead of the test hanging.
        while (object->get_activeSelf() && frames < 20) {
            world->Step();
            ++frames;
        }
        EXPECT_FALSE(object->get_activeSelf());
        EXPECT_TRUE(label->IsDone());
        EXPECT_EQ(frames, c.framesToHide);
        const float y = object->get_transform()->get_position().y;
        // With a zero duration, dividing elapsed time by duration could give 0/0, which is NaN.
        EXPECT_FALSE(std::isnan(y));
        EXPECT_FLOAT_EQ(y, 2.0f);
    }
}

// The holder accepts a value by its type: a string is ignored and leaves both holder and element
// empty, while a StoreItemDefinition pointer reaches both.
TEST_F(SmallMenuComponentsTest, TheHolderHandsOnlyStoreItemsToItsElement) {
    auto* holder = engine::GameObject::Create("Holder")->AddComponent<game::StoreItemElementHolder>();
    auto* element = engine::GameObject::Create("Element")->AddComponent<KeptItemElement>();
    holder->targetElement = element;
    holder->SetItem(std::any(std::string("special_offer")));
    EXPECT_EQ(holder->get_Item(), nullptr);
    EXPECT_FALSE(element->get_Data().item.has_value());
    holder->SetItem(std::any(Offer()));
    EXPECT_EQ(holder->get_Item(), Offer());
    // This any_cast needs the exact pointer type and throws if the element was handed anything
    // else.
    EXPECT_EQ(std::any_cast<StoreItemDefinition*>(element->get_Data().item), Offer());
}

}  // namespace
