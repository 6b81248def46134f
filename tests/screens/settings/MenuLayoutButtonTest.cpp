/*
 * Checks two badge-carrying menu widgets against a small game database written for the test. The
 * menu layout button reads entries and unseen sales from a MenuLayoutManager and follows its
 * change event, so the manager has to exist before the button is made. SupportBadge instead
 * watches the unread count held by DeviceInfo as frames pass. Marker texts such as "old" and
 * "untouched" are written into the widgets so that a rewrite, or the lack of one, shows up.
 */
#include "screens/MenuLayoutButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/MenuLayoutManager.h"
#include "common/DataAssetDocuments.h"
#include "common/EngineFixture.h"
#include "common/ManualTrustedClock.h"
#include "common/TempAssets.h"
#include "content/ContentLoader.h"
#include "content/ContentStore.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "gamedata/GameDatabase.h"
#include "platform/DeviceProfile.h"
#include "gamedata/GlobalSettings.h"
#include "profile/PlayerProfile.h"
#include "services/DeviceInfo.h"
#include "services/LoadingSpinnerManager.h"
#include "storage/ConfigKeys.h"
#include "store/UiHelpers.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiText.h"
#include "vromi/VromiWidget.h"

namespace {

using game::MenuLayoutButton;
using game::MenuLayoutManager;

// One weapon listing of the menu layout with a dated sale running at noon.
class MenuLayoutButtonTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        assets = std::make_unique<TempAssets>();
        engine::Application::SetPlaying(true);
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Initialize();
        // The index names the tables and the document behind each; the four documents written next
        // use the same names.
        assets->WriteResource("GameData/DataAssetIndex", DataAssetIndexDocument({{"Weapons", "Weapons"},
                                                                                {"StoreItems", "StoreItems"},
                                                                                {"StoreListings", "StoreListings"},
                                                                                {"StoreSales", "StoreSales"}}));
        assets->WriteResource("GameData/Weapons",
                              DataAssetDocument("WeaponDefinition", {{{"id", "w1"}, {"weaponClass", "Rifle"}}}));
        assets->WriteResource("GameData/StoreItems",
                              DataAssetDocument("StoreItemDefinition", {{{"id", "s1"}, {"kind", "1"}, {"contentId", "w1"}}}));
        // The listings form a chain: "grp" hangs under the root group, "l1" sits in "grp" and
        // points at item "s1". The sale below names the same item, which ties it to the listing.
        assets->WriteResource(
            "GameData/StoreListings",
            DataAssetDocument("StoreListingDefinition", {{{"id", "grp"}, {"groupKeys", MenuLayoutManager::kRootGroupKey}},
                                                         {{"id", "l1"}, {"groupKeys", "grp"}, {"storeItemId", "s1"}}}));
        // The window opens at 11:00, so the clock, synced to Noon() at the end of SetUp, has to
        // lie inside it for the sale to count.
        assets->WriteResource("GameData/StoreSales",
                              DataAssetDocument("StoreSaleDefinition", {{{"key", "sale1"},
                                                                         {"storeItemId", "s1"},
                                                                         {"startText", "2026-03-14 11:00:00"},
                                                                         {"endText", "2026-03-20 00:00:00"}}}));
        // Anything already loaded is dropped first, so that LoadAllTables reads the documents just
        // written.
        TempAssets::ForgetLoaded();
        game::GameDatabase::get_Instance().LoadAllTables();
        profile.Setup(true);
        game::PlayerProfile::SetInstance(&profile);
        clock.Sync(ManualTrustedClock::Noon());
    }
    // The engine goes down first, while the profile and content that its objects may use still
    // exist. The profile is a member of this fixture, so the global pointer to it must be cleared
    // before the fixture dies, or the next test would find a dangling one.
    void TearDown() override {
        EngineFixture::TearDown();
        game::PlayerProfile::SetInstance(nullptr);
        platform::DeviceProfile().ApplyToEngine();
        assets.reset();
        game::ContentStore::Shutdown();
        game::ConfigKeys::Reset();
        game::ContentLoader::Reset();
        game::GameDatabase::ResetInstance();
        game::LoadingSpinnerManager::ClearInstance();
        game::UiHelpers::ClearTexts();
    }

    // Builds the button on an inactive object, so its start-up work finds all the widget fields
    // and the flag already set. The step afterwards lets that work finish before a test looks at
    // the result.
    MenuLayoutButton* MakeButton(bool hideWhenEmpty) {
        engine::GameObject* object = engine::GameObject::Create("LayoutButton");
        object->SetActive(false);
        auto* button = object->AddComponent<MenuLayoutButton>();
        button->hideWhenEmpty = hideWhenEmpty;
        button->layoutButton = engine::GameObject::Create("Button")->AddComponent<game::VromiButton>();
        button->countBadge = engine::GameObject::Create("Badge");
        button->countText = engine::GameObject::Create("Count")->AddComponent<game::VromiText>();
        button->titleText = engine::GameObject::Create("Title")->AddComponent<game::VromiText>();
        // A known text of its own, so a test can tell a title that was kept from one that was
        // replaced.
        button->titleText->set_Text("own title");
        object->SetActive(true);
        Step(1);
        return button;
    }

    std::unique_ptr<TempAssets> assets;
    ManualTrustedClock clock;
    game::PlayerProfile profile;
};

TEST_F(MenuLayoutButtonTest, EntriesEnableTheButtonAndTheUnseenSalesFillTheBadge) {
    auto* manager = engine::GameObject::Create("Layout")->AddComponent<MenuLayoutManager>();
    manager->RefreshSales();  // brings the sale up to the trusted time
    MenuLayoutButton* button = MakeButton(true);
    ASSERT_TRUE(manager->get_HasEntries());
    EXPECT_TRUE(button->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(button->layoutButton->get_Disabled());
    EXPECT_TRUE(button->countBadge->get_activeSelf());
    // One listing is on sale and has not been seen yet, hence a count of 1.
    EXPECT_EQ(button->countText->get_Text(), "1");
    EXPECT_TRUE(button->get_Registered());

    // Seen: a second count of 0 keeps the button enabled and hides the badge,
    // through the layout's change event.
    manager->MarkNewSalesSeen();
    // The marker shows that a count of 0 hides the badge without writing "0" into its text.
    button->countText->set_Text("old");
    manager->RefreshSales();
    EXPECT_FALSE(button->layoutButton->get_Disabled());
    EXPECT_FALSE(button->countBadge->get_activeSelf());
    EXPECT_EQ(button->countText->get_Text(), "old");

    // The manager outlives the button here, so its next refresh would call into a destroyed object
    // if the button had stayed registered. The step lets the destroy take effect first.
    engine::GameObject::Destroy(button->get_gameObject());
    Step(1);
    manager->RefreshSales();  // the removed handler is not called
}

TEST_F(MenuLayoutButtonTest, TheTitleShowsTheSettingsTitleKeyLocalizedOrKeepsItsOwnText) {
    // The title is read when a button starts, so each half of this test makes a new one: the first
    // before the key is set, the second after both the key and its text are in place.
    EXPECT_EQ(MakeButton(false)->titleText->get_Text(), "own title");  // no key set

    game::UiHelpers::SetText("offers_title", "Offers");
    game::GameDatabase::get_Instance().get_GlobalSettings()->set_MenuLayoutTitleKey("offers_title");
    EXPECT_EQ(MakeButton(false)->titleText->get_Text(), "Offers");
}

TEST_F(MenuLayoutButtonTest, WithoutAManagerTheButtonIsHiddenOrDisabledAndRegistersNothing) {
    // With no manager in the scene there are no entries. The hideWhenEmpty flag then chooses the
    // outcome: true deactivates the whole object, false leaves it visible with the inner button
    // disabled and the badge hidden.
    MenuLayoutButton* hidden = MakeButton(true);
    EXPECT_FALSE(hidden->get_gameObject()->get_activeSelf());

    MenuLayoutButton* shown = MakeButton(false);
    EXPECT_TRUE(shown->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(shown->layoutButton->get_Disabled());
    EXPECT_FALSE(shown->countBadge->get_activeSelf());
    EXPECT_FALSE(shown->get_Registered());
}

TEST_F(MenuLayoutButtonTest, SupportBadgeStartsFromTheCountAndRewritesOnlyOnAChange) {
    // The unread count as the device services keep it (the support desk's event sets it there).
    const auto setCount = [](int count) { game::DeviceInfo::get_Instance()->set_UnreadSupportCount(count); };
    engine::GameObject* object = engine::GameObject::Create("Support");
    // Inactive while the two widgets are hooked up, for the same reason as in MakeButton.
    object->SetActive(false);
    auto* badge = object->AddComponent<game::SupportBadge>();
    badge->badgeWidget = engine::GameObject::Create("Widget")->AddComponent<game::VromiWidget>();
    badge->badgeText = engine::GameObject::Create("Text")->AddComponent<game::VromiText>();
    object->SetActive(true);
    Step(2);
    // A count of 0 is still written into the text, although both the widget and the text are
    // hidden.
    EXPECT_EQ(badge->shownCount, 0);
    EXPECT_FALSE(badge->badgeWidget->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(badge->badgeText->get_Visible());
    EXPECT_EQ(badge->badgeText->get_Text(), "0");

    setCount(2);
    Step(1);
    EXPECT_TRUE(badge->badgeWidget->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(badge->badgeWidget->get_Visible());
    EXPECT_TRUE(badge->badgeText->get_Visible());
    EXPECT_EQ(badge->badgeText->get_Text(), "2");
    // The count stays at 2 over the next two frames, so the marker survives. A badge that wrote
    // its text each frame would replace it with "2".
    badge->badgeText->set_Text("untouched");
    Step(2);
    EXPECT_EQ(badge->badgeText->get_Text(), "untouched");
}

}  // namespace
