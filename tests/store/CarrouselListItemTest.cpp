/*
 * Builds small object trees of carousel rows under a pager, steps the world and reads back what
 * the rows show. Row() hangs its rows under one shared pager, so a test changes the selection by
 * moving the pager's index and stepping again. Time for the ownership checks comes from a static
 * clock hook that reads the test's own now, ownership from the fixture's profile, and listings and
 * sales from the game database. Two tests build the row from prefab text instead, to see that the
 * references written there reach the entry and the pager. Static state set along the way, such as
 * handlers, texts and the clock, is put back by the tests or by TearDown.
 */
#include <gtest/gtest.h>

#include "common/ManualTrustedClock.h"
#include "core/CountdownText.h"
#include "gamedata/SaleOfferDefinition.h"
#include "gamedata/StoreSaleDefinition.h"
#include "store/CountLabels.h"
#include "store/UiHelpers.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/StoreListingDefinition.h"
#include "profile/PlayerProfile.h"
#include "screens/ActionWatch.h"
#include "screens/NamedObjectRegistry.h"
#include "screens/WeaponInfoPanel.h"
#include "store/CarrouselFixture.h"
#include "store/CarrouselItemData.h"
#include "store/CarrouselListItem.h"
#include "store/CarrouselScreen.h"
#include "store/WeaponNamePanel.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiText.h"

namespace {

using game::CarrouselItemData;
using game::CarrouselListEntry;
using game::CarrouselPager;

// The clock hook and the object registry are static, so what a test leaves there would reach the
// next one; TearDown resets both before the base fixture goes.
class CarrouselListItemTest : public CarrouselFixture {
protected:
    void SetUp() override {
        CarrouselFixture::SetUp();
        // The lambda captures this and reads now at each call, so a test moves time just by
        // assigning now.
        CarrouselListEntry::Clock = [this] { return now; };
    }
    void TearDown() override {
        // Models are registered by key, so a "scout" left over here could be found by a later
        // test's scout row.
        game::NamedObjectRegistry::Clear();
        // Replaces the lambda that captured this, which would otherwise read a destroyed test
        // object.
        CarrouselListEntry::Clock = [] { return game::DateTime::get_UtcNow(); };
        CarrouselFixture::TearDown();
    }
    // A row under a pager, filled with the carousel entry of the gun at the index.
    game::CarrouselListItem* Row(const std::string& weaponId, int index, game::StoreItemDefinition* sale = nullptr) {
        // Made on the first call and then shared, so the rows of one test answer to the same
        // index. A pager assigned beforehand is kept.
        if (pager == nullptr) pager = engine::GameObject::Create("Pager")->AddComponent<CarrouselPager>();
        engine::GameObject* object = engine::GameObject::Create("Row");
        // Parented before the row component is added, so the pager is already above the row
        // whenever the entry looks for it.
        object->get_transform()->SetParent(pager->get_transform(), false);
        auto* row = object->AddComponent<game::CarrouselListItem>();
        CarrouselListEntry& entry = row->get_Data();
        // The parts are wired before SetItem, so that the fill already finds them. The countdown
        // and the panels stay unset here; tests that need them attach their own.
        entry.nameText = engine::GameObject::Create("Name")->AddComponent<game::VromiText>();
        entry.selectButton = engine::GameObject::Create("Select")->AddComponent<game::VromiButton>();
        entry.ownedMarker = engine::GameObject::Create("Owned");
        entry.saleBadge = engine::GameObject::Create("Sale");
        // The index goes in twice, as the entry's position and, wrapped in std::any, as its key.
        // The select button's data getter gives the same number as an int: 1 for a scout placed at
        // 1.
        row->SetItem(CarrouselItemData(Listing("listing_" + weaponId), weaponId, index, std::any(index), "Name " + weaponId,
                                       weaponId, false, sale));
        return row;
    }
    static game::StoreListingDefinition* Listing(const std::string& id) {
        return game::GameDatabase::get_Instance().GetStoreListing(id);
    }

    // Read once when the test object is built and moved only by the tests, so the time that passes
    // for an entry is exactly what a test adds.
    game::DateTime now = game::DateTime::get_UtcNow();
    CarrouselPager* pager = nullptr;
};

// The scout is not owned and carries a sale, while the hunter is owned and carries none, so each
// marker is seen both shown and hidden.
TEST_F(CarrouselListItemTest, AnEntryShowsItsGunAndIsSelectedWhileThePagerStandsOnIt) {
    game::CarrouselListItem* scout = Row("scout", 1, Item("scout"));
    game::CarrouselListItem* hunter = Row("hunter", 0);
    world->Step();
    const CarrouselListEntry& entry = scout->get_Data();
    EXPECT_EQ(entry.nameText->get_Text(), "Name scout");
    EXPECT_FALSE(entry.ownedMarker->get_activeSelf());
    EXPECT_TRUE(hunter->get_Data().ownedMarker->get_activeSelf());
    EXPECT_TRUE(entry.saleBadge->get_activeSelf());
    EXPECT_FALSE(hunter->get_Data().saleBadge->get_activeSelf());
    EXPECT_EQ(std::any_cast<int>(entry.selectButton->get_ActionDataGetter()()), 1);
    EXPECT_EQ(entry.get_Items(), std::vector<game::StoreItemDefinition*>{Item("scout")}) << "the sale follows its item";

    // The index alone is not enough: the rows compare themselves with the pager during a step, so
    // one follows before the buttons are read.
    pager->set_Index(1);
    world->Step();
    EXPECT_TRUE(entry.selectButton->get_Selected());
    EXPECT_FALSE(hunter->get_Data().selectButton->get_Selected());
    // Only the sale is dropped. The badge goes, but the entry still holds the scout, as the last
    // line of the test confirms.
    scout->get_Data().ClearSale();
    world->Step();
    EXPECT_FALSE(entry.saleBadge->get_activeSelf());
    // Anything but carousel data changes nothing.
    scout->SetItem(std::string("hunter"));
    EXPECT_EQ(entry.get_Data()->id, "scout");
}

// Walks through three states of the registry in order: no model at all, a model for the scout
// only, and none again. A gun without a model loses its select button only in the middle state,
// when another gun does have one; with nothing registered the buttons stay usable.
TEST_F(CarrouselListItemTest, ARowShowsACopyOfItsGunsRegisteredModelAndAnnouncesItOncePerCopy) {
    game::CarrouselListItem* scout = Row("scout", 0);
    game::CarrouselListItem* hunter = Row("hunter", 1);
    world->Step();
    EXPECT_EQ(scout->get_Model(), nullptr);
    EXPECT_TRUE(hunter->get_Data().selectButton->get_gameObject()->get_activeSelf()) << "no models registered at all";
    EXPECT_FALSE(hunter->get_Data().selectButton->get_Disabled());

    engine::GameObject* model = engine::GameObject::Create("ScoutModel");
    auto* holder = engine::GameObject::Create("ScoutHolder")->AddComponent<game::NamedObjectRegistry>();
    // The holder is switched off while its key and target are set, so that it registers with both
    // in place when it is enabled. Switching it off again at the end withdraws the model the same
    // way.
    holder->set_enabled(false);
    holder->Key = "scout";
    holder->Target = model;
    holder->set_enabled(true);
    ActionWatch watch;
    // Added only now, after the steps without a model, so the counts below begin with the first
    // copy.
    game::VromiActionDispatch::AddFilter(&watch);
    // The scout has to be the selected row, because it is the selected row that announces its
    // copy.
    pager->set_Index(0);
    world->Step();
    // The second step would raise the count to 2 if the row announced its copy on every frame.
    world->Step();
    engine::GameObject* copy = scout->get_Model();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, model);
    EXPECT_EQ(copy->get_transform()->get_parent(), scout->get_transform());
    EXPECT_EQ(scout->get_ModelKey(), "scout");
    EXPECT_EQ(std::count(watch.actions.begin(), watch.actions.end(), game::CarrouselListItem::kModelReadyAction), 1)
        << "the selected row announces its copy once";
    EXPECT_EQ(hunter->get_Model(), nullptr);
    EXPECT_FALSE(hunter->get_Data().selectButton->get_gameObject()->get_activeSelf()) << "a gun without a model";
    EXPECT_TRUE(hunter->get_Data().selectButton->get_Disabled());

    // Refilled with another gun, the row drops the copy; a new copy is announced again.
    scout->SetItem(CarrouselItemData(Listing("listing_hunter"), "hunter", 0, std::any(0), "Hunter", "hunter", false, nullptr));
    world->Step();
    EXPECT_EQ(scout->get_Model(), nullptr);
    EXPECT_TRUE(scout->get_ModelKey().empty());
    scout->SetItem(CarrouselItemData(Listing("listing_scout"), "scout", 0, std::any(0), "Scout", "scout", false, nullptr));
    world->Step();
    ASSERT_NE(scout->get_Model(), nullptr);
    // One announcement for the first copy and one for the copy made after the refill; dropping the
    // copy in between adds none.
    EXPECT_EQ(std::count(watch.actions.begin(), watch.actions.end(), game::CarrouselListItem::kModelReadyAction), 2);
    // The model withdrawn, the copy goes and the buttons come back.
    holder->set_enabled(false);
    world->Step();
    (void)game::VromiActionDispatch::RemoveFilter(&watch);
    EXPECT_EQ(scout->get_Model(), nullptr);
    EXPECT_TRUE(hunter->get_Data().selectButton->get_gameObject()->get_activeSelf());
}

// The check is limited by the entry's clock and not by frames. At 0.4 s the step does not look at
// the profile, so the new gun stays unmarked; at 0.4 + 0.2 = 0.6 s the half second is over and the
// marker appears.
TEST_F(CarrouselListItemTest, AGunBoughtWhileShownIsMarkedOwnedWithinHalfASecond) {
    game::CarrouselListItem* row = Row("scout", 0);
    world->Step();  // the first check runs at once
    (void)profile.get_OwnedWeapons().AddWeapon("scout");
    now = now.AddSeconds(0.4);
    world->Step();
    EXPECT_FALSE(row->get_Data().ownedMarker->get_activeSelf()) << "checked at most twice a second";
    now = now.AddSeconds(0.2);
    world->Step();
    EXPECT_TRUE(row->get_Data().ownedMarker->get_activeSelf());
}

// Each wait is 0.6 s, just past the half second between two checks. A gun that a check finds owned
// keeps being checked, which is why the marker can go out again; a gun that the fill itself finds
// owned is not checked further.
TEST_F(CarrouselListItemTest, TheOwnedMarkerFollowsTheProfileUntilTheNextFill) {
    game::CarrouselListItem* row = Row("scout", 0);
    world->Step();
    (void)profile.get_OwnedWeapons().AddWeapon("scout");
    now = now.AddSeconds(0.6);
    world->Step();
    ASSERT_TRUE(row->get_Data().ownedMarker->get_activeSelf());
    // Another profile takes over before the next fill: the marker follows it.
    game::PlayerProfile other;
    // The new profile does not own the scout. It is a local installed by address, so the fixture's
    // profile has to be put back before this test ends.
    game::PlayerProfile::SetInstance(&other);
    now = now.AddSeconds(0.6);
    world->Step();
    // Read while the other profile is still installed; the expectation comes after the fixture's
    // profile is back.
    const bool shownForOther = row->get_Data().ownedMarker->get_activeSelf();
    game::PlayerProfile::SetInstance(&profile);
    EXPECT_FALSE(shownForOther);
    // A fill that finds the gun owned stops the checks.
    row->SetItem(CarrouselItemData(Listing("listing_scout"), "scout", 0, std::any(0), "Scout", "scout", false, nullptr));
    // No step lies between the fill and these two checks, so the fill alone must decide ownership
    // and show the marker.
    EXPECT_TRUE(row->get_Data().get_Owned());
    EXPECT_TRUE(row->get_Data().ownedMarker->get_activeSelf());
}

// Both rows point at the same panel, so it shows the right gun only if the row that is not
// selected leaves it alone.
TEST_F(CarrouselListItemTest, TheSelectedEntryShowsItsGunOnTheInformationPanelEveryFrame) {
    game::CarrouselListItem* scout = Row("scout", 0);
    game::CarrouselListItem* hunter = Row("hunter", 1);
    auto* panel = engine::GameObject::Create("Info")->AddComponent<game::WeaponInfoPanel>();
    scout->get_Data().infoPanel = panel;
    hunter->get_Data().infoPanel = panel;
    pager->set_Index(0);
    world->Step();
    EXPECT_EQ(panel->get_WeaponId(), "scout");
    // Whatever else drew on the panel, the selected entry draws its gun again.
    panel->Show("marksman", nullptr);
    world->Step();
    EXPECT_EQ(panel->get_WeaponId(), "scout");
    pager->set_Index(1);
    world->Step();
    EXPECT_EQ(panel->get_WeaponId(), "hunter");
}

// The flag before the sale argument separates the two gun cases: with true the listing is the
// current item, with false the store item of the same id takes its place.
TEST_F(CarrouselListItemTest, TheSaleStateBaseShowsTheEntrysRecordUnlessATrackedItemTakesItsPlace) {
    struct Case {
        const char* name;
        CarrouselItemData data;
        // Typed as the common base because two cases expect a listing and the third a store item;
        // the test compares addresses.
        const engine::ScriptableObject* shown;
    };
    const Case cases[] = {
        {"category", CarrouselItemData(Listing("Rifle"), 2), Listing("Rifle")},
        {"untracked gun", CarrouselItemData(Listing("listing_scout"), "scout", 0, std::any(0), "Scout", "scout", true, nullptr),
         Listing("listing_scout")},
        {"tracked gun", CarrouselItemData(Listing("listing_scout"), "scout", 0, std::any(0), "Scout", "scout", false, nullptr),
         Item("scout")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CarrouselListEntry entry;
        // Starts from an unrelated item, so a SetData that left the current item alone would fail
        // in each case.
        entry.set_CurrentItem(Item("hunter"));
        entry.SetData(c.data);
        EXPECT_EQ(entry.get_CurrentItem(), c.shown);
    }
}

// The cases run in order on one pager. The first moves the index to 3 and the others carry 2, the
// text "2" and 1, so an index still at 3 shows that none of them was taken.
TEST_F(CarrouselListItemTest, ThePagerTakesItsOwnActionOnlyWhileItSends) {
    pager = engine::GameObject::Create("Pager")->AddComponent<CarrouselPager>();
    pager->actionName = game::CarrouselScreen::kSelectWeaponAction;
    struct Case {
        const char* name;
        bool send;
        const char* action;
        std::any data;
        bool handled;
        int index;
    };
    const Case cases[] = {
        {"own action with an index", true, game::CarrouselScreen::kSelectWeaponAction, 3, true, 3},
        {"another action", true, "Other", 2, false, 3},
        {"not an index", true, game::CarrouselScreen::kSelectWeaponAction, std::string("2"), false, 3},
        {"send flag clear", false, game::CarrouselScreen::kSelectWeaponAction, 1, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pager->send = c.send;
        EXPECT_EQ(pager->HandleAction(c.action, nullptr, c.data), c.handled);
        EXPECT_EQ(pager->get_Index(), c.index);
    }
}

// One callback is made while send is true and one while it is false, then both run with send true.
// Only the first sends, so the flag counts when the callback is made, not when it runs.
TEST_F(CarrouselListItemTest, ASelectCallbackSendsTheIndexFromThePagersParentOnlyWhenMadeWhileSending) {
    engine::GameObject* screen = engine::GameObject::Create("Screen");
    pager = engine::GameObject::Create("Pager")->AddComponent<CarrouselPager>();
    pager->get_transform()->SetParent(screen->get_transform(), false);
    pager->actionName = "PickGun";
    std::vector<std::pair<engine::GameObject*, int>> sent;
    game::VromiActionDispatch::set_GlobalHandler([&](const std::string& action, engine::GameObject* sender, const std::any& data) {
        // The name is compared first because other actions may carry data that is not an int, on
        // which std::any_cast would throw.
        if (action == "PickGun") sent.emplace_back(sender, std::any_cast<int>(data));
        return true;
    });
    const std::function<void()> sending = pager->GetSnapAction(2);  // settling on an entry selects it
    pager->send = false;
    const std::function<void()> silent = pager->GetSelectAction(4);
    pager->send = true;
    silent();
    sending();
    // The handler captures locals by reference, so it is taken out as soon as both callbacks have
    // run.
    game::VromiActionDispatch::set_GlobalHandler(nullptr);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, screen);
    EXPECT_EQ(sent[0].second, 2);
    EXPECT_EQ(pager->get_Index(), 2);
}

TEST_F(CarrouselListItemTest, ThePagerTakesItsRowsFromTheScreenStartingAtTheInitialFocus) {
    game::CarrouselScreen::ShowRequest(game::CarrouselRequest("long", 0, false, nullptr, nullptr, 0));
    auto* screen = engine::GameObject::Create("Carrousel")->AddComponent<game::CarrouselScreen>();
    pager = engine::GameObject::Create("Pager")->AddComponent<CarrouselPager>();
    // The link is needed in both directions: the pager asks the screen for its items, and the
    // screen knows the pager it fills.
    pager->providerObject = screen->get_gameObject();
    screen->pager = pager;
    world->Step();
    // Nothing is passed in, so the four items must come from the screen behind providerObject.
    pager->Refresh({});
    ASSERT_EQ(pager->get_Count(), 4);
    const auto* third = std::any_cast<CarrouselItemData>(&pager->GetItems()[2]);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->id, "long");
    // The list is hunter, scout, long, marksman, which puts the long at index 2.
    EXPECT_EQ(pager->get_StartIndex(), 2) << "the requested gun";
}

TEST_F(CarrouselListItemTest, ARowPrefabSetsItsEntrysParts) {
    // Each ref names an id in the same text: 11 is the text on the child Name, 3 the button on the
    // row's own object, while 20 and 30 are whole objects and not components.
    assets.Write("Resources/UI/TestCarrouselRow.prefab.json", R"({"objects": [{"id": 1, "name": "Row", "components": [
        {"id": 2, "type": "CarrouselListItem", "fields": {"nameText": {"ref": 11}, "selectButton": {"ref": 3},
                                                         "ownedMarker": {"ref": 20}, "saleBadge": {"ref": 30}}},
        {"id": 3, "type": "VromiButton", "fields": {"clickActions": ["PickCarrouselItem"]}}],
      "children": [{"id": 10, "name": "Name", "components": [{"id": 11, "type": "VromiText"}]},
                   {"id": 20, "name": "Owned", "components": []},
                   {"id": 30, "name": "Sale", "components": []}]}]})");
    // Loaded assets are forgotten first, so that Load reads the text just written.
    TempAssets::ForgetLoaded();
    auto* prefab = engine::Resources::Load<engine::GameObject>("UI/TestCarrouselRow");
    ASSERT_NE(prefab, nullptr) << log.Dump();
    auto* row = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(prefab))->GetComponent<game::CarrouselListItem>();
    ASSERT_NE(row, nullptr);
    const CarrouselListEntry& entry = row->get_Data();
    ASSERT_NE(entry.nameText.get(), nullptr);
    EXPECT_EQ(entry.nameText->get_gameObject()->get_name(), "Name");
    // Compared by address with the button on the copy itself, so a reference that still pointed
    // into the prefab would fail.
    EXPECT_EQ(entry.selectButton.get(), row->get_gameObject()->GetComponent<game::VromiButton>());
    EXPECT_EQ(entry.ownedMarker->get_name(), "Owned");
    EXPECT_EQ(entry.saleBadge->get_name(), "Sale");
}

TEST_F(CarrouselListItemTest, APrefabSetsTheRowsPanelsAndCountdownAndThePagerAboveIt) {
    // The text sets send to false because a new pager starts with true, so reading false shows
    // that the field was applied. The row's fields name no pager; the entry has to find it in the
    // tree.
    assets.Write("Resources/UI/TestCarrouselPager.prefab.json", R"({"objects": [{"id": 1, "name": "Pager", "components": [
        {"id": 2, "type": "CarrouselPager", "fields": {"actionName": "PickGun", "send": false, "indicator": {"ref": 40}}}],
      "children": [{"id": 40, "name": "Indicator", "components": []},
                   {"id": 10, "name": "Row", "components": [
        {"id": 11, "type": "CarrouselListItem", "fields": {"infoPanel": {"ref": 21}, "namePanel": {"ref": 31},
                                                          "countdownElement": {"ref": 51}}}],
      "children": [{"id": 20, "name": "Info", "components": [{"id": 21, "type": "WeaponInfoPanel"}]},
                   {"id": 30, "name": "GunName", "components": [{"id": 31, "type": "WeaponNamePanel"}]},
                   {"id": 50, "name": "Countdown", "components": [{"id": 51, "type": "CountdownTextElement"}]}]}]}]})");
    TempAssets::ForgetLoaded();
    auto* prefab = engine::Resources::Load<engine::GameObject>("UI/TestCarrouselPager");
    ASSERT_NE(prefab, nullptr) << log.Dump();
    auto* made = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(prefab));
    ASSERT_NE(made, nullptr);
    auto* madePager = made->GetComponent<CarrouselPager>();
    ASSERT_NE(madePager, nullptr);
    EXPECT_EQ(madePager->actionName, "PickGun");
    EXPECT_FALSE(madePager->send);
    ASSERT_NE(madePager->indicator.get(), nullptr);
    EXPECT_EQ(madePager->indicator->get_name(), "Indicator");
    auto* row = made->GetComponentInChildren<game::CarrouselListItem>(true);
    ASSERT_NE(row, nullptr);
    const CarrouselListEntry& entry = row->get_Data();
    ASSERT_NE(entry.infoPanel.get(), nullptr);
    EXPECT_EQ(entry.infoPanel->get_gameObject()->get_name(), "Info");
    ASSERT_NE(entry.namePanel.get(), nullptr);
    EXPECT_EQ(entry.namePanel->get_gameObject()->get_name(), "GunName");
    ASSERT_NE(entry.countdownElement.get(), nullptr);
    EXPECT_EQ(entry.countdownElement->get_gameObject()->get_name(), "Countdown");
    EXPECT_EQ(entry.pager.get(), madePager) << "the row's pager is the one above it";
}

TEST_F(CarrouselListItemTest, ACategoryEntryHoldsTheShownGunsOfItsGroup) {
    const CarrouselItemData entry(Listing("Rifle"), 5);
    EXPECT_EQ(entry.id, "Rifle");
    // A category's key is its id as a string, whereas a gun in the screen's list has its int index
    // as key. std::any_cast throws if the type differs.
    EXPECT_EQ(std::any_cast<std::string>(entry.key), "Rifle");
    EXPECT_EQ(entry.index, 5);
    EXPECT_TRUE(entry.storeItemId.empty());
    // The hidden-flag gun and the owned hunter, whose listing hides once bought, stay out; the rest in group order.
    std::vector<std::string> ids;
    for (const game::StoreItemDefinition* item : entry.storeItems) ids.push_back(item->get_Id());
    EXPECT_EQ(ids, (std::vector<std::string>{"scout", "marksman", "later", "unlisted", "long"}));
    // The cast picks the constructor that takes a definition. With a null one the entry stays at
    // its defaults, and even the index 5 is dropped.
    const CarrouselItemData none(static_cast<const game::NamedDefinition*>(nullptr), 5);
    EXPECT_EQ(none.index, 0);
    EXPECT_TRUE(none.id.empty());
}

// At noon a sale that ends at 13:00 has 3600 seconds left, and the countdown gets one more: 3601.
// Half an hour later it is 1800 + 1, and after 31 more minutes the clock reads 13:01 and the sale
// is over.
TEST_F(CarrouselListItemTest, AnUnownedGunsRunningScheduledSaleCountsDownWithASecondMore) {
    ManualTrustedClock clock;
    clock.Sync(ManualTrustedClock::Noon());
    game::UiHelpers::SetText(CarrouselListEntry::kCountdownLabelKey, "Sale ends");
    // The hunter gets a running sale too, so that only its being owned can explain why it shows no
    // countdown.
    for (const char* gun : {"marksman", "hunter"}) {
        auto sale = std::make_shared<game::StoreSaleDefinition>();
        sale->set_Key(std::string("sale_") + gun);
        sale->set_StoreItemId(gun);
        sale->set_StartText("2026-03-14 11:00:00");
        sale->set_EndText("2026-03-14 13:00:00");
        sale->Prepare(&game::GameDatabase::get_Instance());
        game::GameDatabase::get_Instance().AddSale(sale);
    }
    struct Case {
        const char* gun;
        bool shown;
    };
    // The hunter is owned; the scout has no sale.
    for (const Case& c : {Case{"marksman", true}, Case{"hunter", false}, Case{"scout", false}}) {
        SCOPED_TRACE(c.gun);
        game::CarrouselListItem* row = Row(c.gun, 0);
        CarrouselListEntry& entry = row->get_Data();
        auto* element = engine::GameObject::Create("Countdown")->AddComponent<game::CountdownTextElement>();
        element->get_Data().text = engine::GameObject::Create("Text")->AddComponent<game::VromiText>();
        entry.countdownElement = element;
        // Row() filled the entry before the countdown element was attached, so the entry is
        // refreshed by hand.
        entry.Refresh();
        EXPECT_EQ(element->get_gameObject()->get_activeSelf(), c.shown);
        if (!c.shown) continue;
        ASSERT_NE(entry.get_Countdown(), nullptr);
        EXPECT_EQ(element->get_Data().get_Countdown(), entry.get_Countdown());
        EXPECT_NEAR(entry.get_Countdown()->get_RemainingSeconds(), 3601.0, 1.0);
        EXPECT_EQ(entry.get_Countdown()->get_Label(), "Sale ends");
        // With a start position of 0, rfind can match only at the front, so 0 means that the text
        // begins with the label.
        EXPECT_EQ(entry.get_Countdown()->get_Text().rfind("Sale ends", 0), 0u);
        // Later frames restart the same countdown from the time left.
        clock.AdvanceMinutes(30.0);
        const std::shared_ptr<game::CountdownText> first = entry.get_Countdown();
        entry.Refresh();
        // Compares the shared pointers: the same countdown object is restarted, not replaced by a
        // new one.
        EXPECT_EQ(entry.get_Countdown(), first);
        EXPECT_NEAR(first->get_RemainingSeconds(), 1801.0, 1.0);
        // Once the sale is over the countdown goes.
        clock.AdvanceMinutes(31.0);
        entry.Refresh();
        EXPECT_FALSE(element->get_gameObject()->get_activeSelf());
    }
    game::UiHelpers::ClearTexts();
}

}  // namespace
