/*
 * Runs the weapon info panel over a small made-up database and checks what it shows for a gun or
 * an empty slot, and what it sends when the change-weapon action arrives. Show and ShowEquipped
 * choose the weapon, judge it against the mission and start the preview; a picture fills the gap
 * until a test delivers the model through SetModel. Pressing an empty slot sends the carousel
 * action, may leave a request in the carousel's static state, and may send the slot sale offer.
 * Sale, clock, carousel and text state outlives a test, so teardown resets it.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/MissionRootFixture.h"
#include "common/SentActions.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/SaleOfferDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/StoreSaleDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "profile/PlayerProfile.h"
#include "screens/MissionRewardCard.h"
#include "screens/UiActionData.h"
#include "screens/WeaponInfoPanel.h"
#include "screens/WeaponPreview.h"
#include "services/DeviceInfo.h"
#include "services/TrustedClock.h"
#include "storage/DateTime.h"
#include "store/CarrouselScreen.h"
#include "store/CountLabels.h"
#include "store/UiHelpers.h"
#include "vromi/VromiText.h"
#include "weapons/WeaponCollection.h"

namespace {

using game::WeaponInfoPanel;

// One named object with nothing but a transform: enough to be loaded and then recognised by its
// name below the picture object.
constexpr const char* kPicturePrefab =
    R"({"objects": [{"id": 1, "name": "RiflePicture", "components": [{"id": 2, "type": "engine.Transform"}]}]})";

// A booted root over a rifle, shotguns and pistols with their store items and
// listing groups (named by the class), the slot sale item and two missions,
// one of them bound to its class.
class WeaponInfoPanelTest : public MissionRootFixture {
protected:
    void SetUp() override {
        MissionRootFixture::SetUp();
        camera = engine::GameObject::Create(game::AppRoot::kCameraObjectName)->AddComponent<engine::Camera>();
        // The path answers the rifle's chain of records: store item "rifle" has the content
        // "rifle_icon", whose itemTextKey is "Pictures/RiflePicture".
        assets->Write("Resources/Pictures/RiflePicture.prefab.json", kPicturePrefab);
        // The rating of 5 is the bare gun's stat in the stat test. An unsold gun carries
        // showFlagB, and the carousel test expects such a gun to be passed over.
        const auto gun = [](const char* id, const char* weaponClass, bool unsold = false) {
            DataAssetRow row{{"id", id}, {"partKind", "1"}, {"weaponClass", weaponClass}, {"rating", "5"}};
            if (unsold) row.emplace_back("showFlagB", "true");
            return row;
        };
        // The ids tie the tables together: listing_pump names store_pump, whose contentId is pump.
        // Changing one prefix alone would break the link between listing and gun.
        const auto storeItem = [](const char* id) {
            return DataAssetRow{{"id", std::string("store_") + id}, {"kind", "1"}, {"contentId", id}};
        };
        const auto listing = [](const char* id, const char* group, bool saleRequired = false) {
            DataAssetRow row{{"id", std::string("listing_") + id}, {"groupKeys", group},
                             {"storeItemId", std::string("store_") + id}};
            if (saleRequired) row.emplace_back("saleRequired", "true");
            return row;
        };
        // The order of the rows matters. The low scope precedes the high one, which makes them
        // options 0 and 1 of slot 4, and the two shotguns that must be skipped precede "pump". No
        // listing uses the group "Rifle", so that class has nothing to offer.
        LoadDatabase(
            {{"Weapons", "WeaponDefinition",
              {gun("rifle", "Rifle"),
               // two scopes for the rifle's slot 4 (a weapon's parts follow it)
               {{"id", "scope_low"}, {"partKind", "2"}, {"category", "4"}, {"rating", "10"}},
               {{"id", "scope_high"}, {"partKind", "2"}, {"category", "4"}, {"rating", "20"}},
               gun("unsold", "Shotgun", true), gun("sale_only", "Shotgun"), gun("pump", "Shotgun"),
               gun("old_pistol", "Handgun", true)}},
             {"Items", "ItemDefinition", {{{"id", "coins"}}, {{"id", "rifle_icon"}, {"itemTextKey", "Pictures/RiflePicture"}}}},
             {"StoreItems", "StoreItemDefinition",
              {storeItem("unsold"), storeItem("sale_only"), storeItem("pump"), storeItem("old_pistol"),
               // the rifle's own store item carries a picture
               {{"id", "rifle"}, {"kind", "3"}, {"contentId", "rifle_icon"}},
               {{"id", game::StoreItemDefinition::SlotSaleItemId}, {"kind", "3"}, {"contentId", "coins"},
                {"count", "500"}, {"purchaseLimit", "1"}}}},
             {"StoreListings", "StoreListingDefinition",
              {listing("unsold", "Shotgun"), listing("sale_only", "Shotgun", true), listing("pump", "Shotgun"),
               listing("old_pistol", "Handgun")}},
             {"Missions", "MissionDefinition", {{{"id", "m_open"}}, {{"id", "m_bound"}}}},
             {"GlobalSettings", "GlobalSettings",
              {{{"classBoundMissions", "m_bound"}, {"slotSaleEndFlagId", "far_valley"}}}, false}});
        // Comes after the picture and the tables are written, so the root starts with this data in
        // place.
        BootRoot();
        profile = root->get_Profile();
        ASSERT_NE(profile, nullptr);
        ASSERT_NE(game::GameDatabase::get_Instance().get_GlobalSettings(), nullptr);
        open = game::GameDatabase::get_Instance().GetMission("m_open");
        bound = game::GameDatabase::get_Instance().GetMission("m_bound");
        ASSERT_NE(open, nullptr);
        ASSERT_NE(bound, nullptr);
    }
    void TearDown() override {
        // The item was handed a raw pointer, so it is detached here, while `sale` still owns the
        // object.
        if (game::StoreItemDefinition* sale = SaleItem()) sale->SetActiveSale(nullptr);
        game::TrustedClock::ResetSync();
        game::CarrouselScreen::ResetStatics();
        game::UiHelpers::ClearTexts();
        MissionRootFixture::TearDown();
    }

    // Gives null when there is no database, which lets teardown call it even after a setup that
    // stopped early.
    static game::StoreItemDefinition* SaleItem() {
        return game::GameDatabase::get_Exists()
                   ? game::GameDatabase::get_Instance().GetStoreItem(game::StoreItemDefinition::SlotSaleItemId)
                   : nullptr;
    }
    // The slot sale item on sale, trusted time known: every condition of the offer met.
    void PutSlotSaleOn() {
        // The fixture's shared pointer keeps the sale alive; the item receives only its address.
        sale = engine::ScriptableObject::CreateInstance<game::StoreSaleDefinition>();
        SaleItem()->SetActiveSale(sale.get());
        (void)game::DeviceInfo::get_Instance();
        // Reporting a network time is what makes the time trusted. ResetSync takes that away
        // again, which one of the failing conditions uses.
        game::TrustedClock::ReportNetworkTime(game::DateTime::FromCivil(2024, 5, 1, 12, 0, 0));
    }
    // A panel with a preview and a picture below it.
    WeaponInfoPanel* MakePanel(bool withRewardCard = false) {
        engine::GameObject* object = engine::GameObject::Create("WeaponInfo");
        if (withRewardCard) object->AddComponent<game::MissionRewardCard>();
        auto* panel = object->AddComponent<WeaponInfoPanel>();
        engine::GameObject* previewObject = engine::GameObject::Create("Preview");
        previewObject->get_transform()->SetParent(object->get_transform(), false);
        panel->weaponPreview = previewObject->AddComponent<game::WeaponPreview>();
        engine::GameObject* picture = engine::GameObject::Create("Picture");
        picture->get_transform()->SetParent(object->get_transform(), false);
        panel->pictureObject = picture->get_transform();
        return panel;
    }
    // An empty-slot panel of the class, pressed once (after `beforePress`).
    static bool PressEmptySlot(std::int32_t weaponClass, const std::function<void()>& beforePress = {}) {
        // Classes and slots are numbered differently: class 1 belongs to slot 0, class 3 to slot 1
        // and class 2 to slot 2, the third slot.
        const int slot = weaponClass == 1 ? 0 : weaponClass == 3 ? 1 : 2;
        auto* panel = engine::GameObject::Create("WeaponInfo")->AddComponent<WeaponInfoPanel>();
        panel->ShowEquipped(slot, nullptr);
        EXPECT_EQ(panel->get_WeaponClass(), weaponClass);
        EXPECT_TRUE(panel->get_WeaponId().empty());
        // Runs after the panel is shown and before the press, so whatever it changes must be
        // noticed at the press itself and not remembered from the showing.
        if (beforePress) beforePress();
        return panel->HandleAction(WeaponInfoPanel::kChangeWeaponAction, nullptr, {});
    }

    engine::Camera* camera = nullptr;
    game::PlayerProfile* profile = nullptr;
    game::MissionDefinition* open = nullptr;
    game::MissionDefinition* bound = nullptr;
    std::shared_ptr<game::StoreSaleDefinition> sale;
};

TEST_F(WeaponInfoPanelTest, TheModelLoadsUnderThePanelWithEmptyModuleSlotsAndThenTheRootCameraMakesWay) {
    // With no entry in the profile, the module list checked below can only be one the panel filled
    // in itself.
    ASSERT_TRUE(profile->GetWeaponEntry("rifle").empty());
    WeaponInfoPanel* panel = MakePanel();
    // Switched off so that Show has to switch it on.
    panel->weaponPreview->get_gameObject()->SetActive(false);
    camera->set_enabled(true);
    panel->Show("rifle", open);
    game::WeaponPreview* preview = panel->weaponPreview.get();
    EXPECT_TRUE(preview->get_gameObject()->get_activeSelf());
    EXPECT_EQ(preview->get_ShownWeaponId(), "rifle");
    engine::GameObject* picture = panel->pictureObject->get_gameObject();
    ASSERT_EQ(picture->get_transform()->get_childCount(), 1) << "the picture shows while the model loads";
    // rfind from position 0 tests for a prefix, which allows for a suffix on the name of the
    // loaded copy.
    EXPECT_EQ(picture->get_transform()->GetChild(0)->get_name().rfind("RiflePicture", 0), 0u);
    EXPECT_TRUE(picture->get_activeSelf());
    EXPECT_TRUE(camera->get_enabled()) << "nothing to make way for yet";

    // Plays the part of the finished load. From here the picture goes off and the root camera is
    // disabled, neither of which may happen earlier.
    preview->SetModel(engine::GameObject::Create("RifleModel"));
    EXPECT_TRUE(preview->get_HasModel());
    // One entry for each of 18 module slots, with -1 for a slot that has nothing fitted.
    EXPECT_EQ(preview->get_AppliedModules(), std::vector<std::int32_t>(18, -1));
    EXPECT_TRUE(profile->GetWeaponEntry("rifle").empty()) << "the filled list is not written into the profile";
    EXPECT_FALSE(picture->get_activeSelf());
    EXPECT_FALSE(camera->get_enabled());
}

TEST_F(WeaponInfoPanelTest, ThePlayersInstalledModulesAreAppliedAsTheyAre) {
    (void)profile->get_OwnedWeapons().AddWeapon("rifle");
    profile->SetInstalledModule("rifle", 3, 1);
    const std::vector<std::int32_t> installed = profile->GetWeaponEntry("rifle");
    ASSERT_FALSE(installed.empty());
    // The installed list must differ from the empty default, or the final comparison could not
    // tell the two apart.
    ASSERT_NE(installed, std::vector<std::int32_t>(18, -1));
    WeaponInfoPanel* panel = MakePanel();
    panel->Show("rifle", open);
    panel->weaponPreview->SetModel(engine::GameObject::Create("RifleModel"));
    EXPECT_EQ(panel->weaponPreview->get_AppliedModules(), installed);
}

// The stat is the main stat of the gun with the player's installed parts,
// beside the fully upgraded gun's with showMaxStat; an empty slot shows -1.
// The class text is the localized key of the class's name.
TEST_F(WeaponInfoPanelTest, TheStatTextsShowTheGunWithItsPartsAndOptionallyItsTopValue) {
    (void)profile->get_OwnedWeapons().AddWeapon("rifle");
    game::UiHelpers::SetText(std::string(WeaponInfoPanel::kClassTextKeyPrefix) + "Rifle", "Rifles");
    // Class 3 is looked up through its enum text, because the panel builds the key from the
    // class's name and not from its number.
    game::UiHelpers::SetText(std::string(WeaponInfoPanel::kClassTextKeyPrefix) + game::WeaponDefinition::GetEnumText(3),
                             "Third class");
    struct Case {
        const char* what;
        std::int32_t installedScope;  // option index in slot 4, -1 for none
        bool showMaxStat;
        const char* stat;
    };
    // A scope's rating adds to the gun's 5: the lower one gives 5 + 10 = 15 and the higher one 5 +
    // 20 = 25. The top value takes the best scope, so with the lower one fitted the text reads
    // 15/25.
    const Case cases[] = {{"bare gun", -1, false, "5"},
                          {"the lower scope fitted", 0, false, "15"},
                          {"the higher scope fitted", 1, false, "25"},
                          {"beside the top value", 0, true, "15/25"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        profile->SetInstalledModule("rifle", 4, c.installedScope);
        auto* panel = engine::GameObject::Create("WeaponInfo")->AddComponent<WeaponInfoPanel>();
        panel->showMaxStat = c.showMaxStat;
        // Two texts, to show that the stat is written to each entry of the list and not just to
        // the first.
        for (int i = 0; i < 2; ++i)
            panel->statTexts.emplace_back(engine::GameObject::Create("Stat")->AddComponent<game::VromiText>());
        panel->classTexts.emplace_back(engine::GameObject::Create("Class")->AddComponent<game::VromiText>());
        panel->Show("rifle", open);
        for (const auto& text : panel->statTexts) EXPECT_EQ(text->get_Text(), c.stat);
        EXPECT_EQ(panel->classTexts[0]->get_Text(), "Rifles");
    }
    // an empty slot: no stat, and the class text of the slot's class
    auto* empty = engine::GameObject::Create("WeaponInfo")->AddComponent<WeaponInfoPanel>();
    empty->statTexts.emplace_back(engine::GameObject::Create("Stat")->AddComponent<game::VromiText>());
    empty->classTexts.emplace_back(engine::GameObject::Create("Class")->AddComponent<game::VromiText>());
    // Slot 1 is the slot of class 3, whose text was registered above. It has to be empty for the
    // -1 to appear.
    ASSERT_TRUE(profile->GetEquippedWeaponId(1).empty());
    empty->ShowEquipped(1, open);
    EXPECT_EQ(empty->statTexts[0]->get_Text(), "-1");
    EXPECT_EQ(empty->classTexts[0]->get_Text(), "Third class");
}

// The sale badge's count label receives the item's discount.
TEST_F(WeaponInfoPanelTest, TheSaleBadgeCountsTheDiscount) {
    auto* panel = engine::GameObject::Create("WeaponInfo")->AddComponent<WeaponInfoPanel>();
    engine::GameObject* badge = engine::GameObject::Create("SaleBadge");
    // Off at first, so ShowSale has to reveal it. The count element sits on the badge object
    // itself.
    badge->SetActive(false);
    auto* count = badge->AddComponent<game::CountTextElement>();
    count->get_Data().text = engine::GameObject::Create("Percent")->AddComponent<game::VromiText>();
    panel->saleBadge = badge;
    sale = engine::ScriptableObject::CreateInstance<game::StoreSaleDefinition>();
    sale->set_DiscountPercent(30);
    game::StoreItemDefinition* item = SaleItem();
    item->SetActiveSale(sale.get());
    // A discount of 0 would prove little, since a label that was never set might show the same
    // number.
    ASSERT_GT(item->GetSaleDiscountPercent(), 0);
    panel->ShowSale(item);
    EXPECT_TRUE(badge->get_activeSelf());
    EXPECT_EQ(count->get_Data().get_Count(), item->GetSaleDiscountPercent());
}

TEST_F(WeaponInfoPanelTest, NoPreviewForAnEmptySlotOrAWeaponOfTheWrongClass) {
    struct Case {
        const char* name;
        const char* weaponId;
        bool classBound;
    };
    const Case cases[] = {
        {"an empty slot", "", false},
        {"a rifle on a mission bound to another class", "rifle", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Switched on for each case, so that a camera still enabled at the end means the panel
        // left it alone.
        camera->set_enabled(true);
        WeaponInfoPanel* panel = MakePanel();
        panel->Show(c.weaponId, c.classBound ? bound : open);
        // The rifle's class does not fit the bound mission, so it is judged wrong. The empty slot
        // is shown on the open mission and is not, yet neither gets a preview or a picture.
        EXPECT_EQ(panel->get_Judgement().wrongClass, c.classBound);
        EXPECT_FALSE(panel->weaponPreview->get_gameObject()->get_activeSelf());
        EXPECT_TRUE(panel->weaponPreview->get_ShownWeaponId().empty());
        EXPECT_EQ(panel->pictureObject->get_transform()->get_childCount(), 0) << "no picture asked for";
        EXPECT_TRUE(camera->get_enabled());
    }
}

TEST_F(WeaponInfoPanelTest, AModelArrivingAfterThePanelIsGoneIsDestroyed) {
    WeaponInfoPanel* panel = MakePanel();
    game::WeaponPreview* preview = panel->weaponPreview.get();
    // The preview outlives the panel.
    preview->get_transform()->SetParent(nullptr, false);
    panel->Show("rifle", open);
    // Destroys the panel component alone, between the request for the model and its arrival.
    // Nobody is then left to use the model, and the camera must stay on.
    engine::Object::DestroyImmediate(panel);
    camera->set_enabled(true);
    preview->SetModel(engine::GameObject::Create("LateModel"));
    Step();
    EXPECT_FALSE(preview->get_HasModel());
    EXPECT_TRUE(camera->get_enabled());
}

TEST_F(WeaponInfoPanelTest, AnEmptySlotOpensTheCarrouselOnTheFirstListedWeaponOfItsClass) {
    struct Case {
        const char* name;
        // Class 2 passes over "unsold" because of its flag and "sale_only" because its listing
        // needs a sale, and lands on "pump". Class 3 lists just the unsold pistol, and class 1 has
        // no listing.
        std::int32_t weaponClass;
        const char* expected;  // null: no carousel request
    };
    const Case cases[] = {
        {"past a gun kept out of the store and a hidden listing", 2, "pump"},
        {"a group of unsold guns only", 3, nullptr},
        {"a class without a group", 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The request is kept in static state, so one left by the previous case could otherwise be
        // taken for this one's.
        game::CarrouselScreen::ResetStatics();
        SentActions sent;
        EXPECT_TRUE(PressEmptySlot(c.weaponClass));
        // The action that opens the carousel is sent in each case; what varies is whether a
        // request naming a weapon goes with it.
        EXPECT_EQ(sent.Count(WeaponInfoPanel::kShowCarrouselAction), 1);
        const std::optional<game::CarrouselRequest> request = game::CarrouselScreen::TakeRequest();
        if (c.expected == nullptr) {
            EXPECT_FALSE(request.has_value());
            continue;
        }
        ASSERT_TRUE(request.has_value());
        EXPECT_EQ(request->get_WeaponId(), c.expected);
        EXPECT_TRUE(request->slotIsDefault);
    }
}

TEST_F(WeaponInfoPanelTest, AnEmptyThirdSlotOffersTheSlotSaleOnceWhileEveryConditionHolds) {
    PutSlotSaleOn();
    // Cleared first, so that the flag seen after the press must come from the offer being recorded
    // in the profile.
    profile->set_IsDirty(false);
    // Keeps the sender and value of each sale offer, then passes the action on to the base class
    // so that Count still includes it.
    class SaleOffers : public SentActions {
    public:
        bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& value) override {
            if (action == game::UiActionData::ShowSaleOfferAction) {
                senders.push_back(sender);
                data.push_back(value);
            }
            return SentActions::HandleAction(action, sender, value);
        }
        std::vector<engine::GameObject*> senders;
        std::vector<std::any> data;
    } offers;

    EXPECT_TRUE(PressEmptySlot(2));
    ASSERT_EQ(offers.Count(game::UiActionData::ShowSaleOfferAction), 1);
    EXPECT_TRUE(profile->get_SlotOfferShown());
    EXPECT_TRUE(profile->get_IsDirty());
    // The offer goes out from the root's object, not from the panel that was pressed.
    EXPECT_EQ(offers.senders[0], root->get_gameObject());
    // The value must hold a shared pointer to the record. The pointer form of any_cast gives null
    // for another type instead of throwing, so a mismatch shows up as a failed assertion.
    const auto* record = std::any_cast<std::shared_ptr<game::UiActionData>>(&offers.data[0]);
    ASSERT_NE(record, nullptr);
    ASSERT_NE(*record, nullptr);
    EXPECT_EQ((*record)->Purchase, nullptr);
    EXPECT_FALSE((*record)->Confirm);
    EXPECT_FALSE((*record)->Item.has_value());
    EXPECT_EQ(game::CarrouselScreen::TakeRequest()->get_WeaponId(), "pump") << "the carousel opens as well";

    EXPECT_TRUE(PressEmptySlot(2));
    // The profile now remembers that the offer was shown, so the second press adds no further
    // offer but still asks the carousel for "pump".
    EXPECT_EQ(offers.Count(game::UiActionData::ShowSaleOfferAction), 1) << "made once";
    EXPECT_EQ(game::CarrouselScreen::TakeRequest()->get_WeaponId(), "pump");
}

TEST_F(WeaponInfoPanelTest, TheSlotSaleIsNotOfferedWhenAConditionFails) {
    struct Case {
        const char* name;
        std::int32_t weaponClass;
        // Breaks one condition just before the press, after the loop has put the others in order.
        // The empty ones leave things as they are: the first case is the one that must succeed,
        // and the class 3 case fails by its slot alone.
        std::function<void()> spoil;
        bool offered;
    };
    // In this order: the last two leave the profile changed for good.
    const Case cases[] = {
        {"every condition met", 2, [] {}, true},
        {"the offer was made", 2, [this] { profile->set_SlotOfferShown(true); }, false},
        {"no trusted time", 2, [] { game::TrustedClock::ResetSync(); }, false},
        {"the sale is over", 2, [] { SaleItem()->SetActiveSale(nullptr); }, false},
        {"the sale item is owned", 2,
         [] { game::StoreItemDefinition::get_PurchaseCounts()[game::StoreItemDefinition::SlotSaleItemId] = 1; }, false},
        {"the slot is not the third", 3, [] {}, false},
        {"the third slot has been given a gun", 2,
         [this] {
             (void)profile->get_OwnedWeapons().AddWeapon("pump");
             (void)profile->EquipWeapon("pump");
             // A fatal assertion returns from this lambda only, so the press would still follow if
             // it failed.
             ASSERT_EQ(profile->GetEquippedWeaponId(2), "pump");
         },
         false},
        {"the end flag is set", 2,
         [this] { profile->OpenLocationName("far_valley"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (void)profile->SetEquipped(-1, 2);
        // Along with emptying the third slot, this and the next lines undo the earlier cases: no
        // offer made, nothing bought, the sale active and the time trusted. The opened location is
        // not undone here; its name is the slotSaleEndFlagId of the settings, which ends the
        // offer.
        profile->set_SlotOfferShown(false);
        game::StoreItemDefinition::get_PurchaseCounts().clear();
        PutSlotSaleOn();
        SentActions sent;
        game::CarrouselScreen::ResetStatics();
        EXPECT_TRUE(PressEmptySlot(c.weaponClass, c.spoil));
        EXPECT_EQ(sent.Count(game::UiActionData::ShowSaleOfferAction), c.offered ? 1 : 0);
        // In this case the flag was set by the case itself, so it reads true although no offer was
        // sent.
        const bool madeBefore = std::string(c.name) == "the offer was made";
        EXPECT_EQ(profile->get_SlotOfferShown(), c.offered || madeBefore);
        // The carousel does not depend on the offer's conditions: class 2 gets its request in each
        // case, and class 3 has no weapon to ask for.
        EXPECT_EQ(game::CarrouselScreen::TakeRequest().has_value(), c.weaponClass == 2);
    }
}

}  // namespace
