/*
 * Checks how the weapon offer screen shows its prices, takes and gives back the root's camera, and
 * answers its decline, buy and preview actions. A test first calls Prepare, which loads the
 * tables, boots the root and starts recording dispatched actions, and then makes the screen
 * through Open or from a prefab. The clock, the camera and the ActionWatch are shared by the
 * fixture: the camera tells whether the screen is covered, the watch which actions were sent. Two
 * tests destroy the screen while a question is open and answer it afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "app/SaleOfferManager.h"
#include "common/ManualTrustedClock.h"
#include "common/ProjectPaths.h"
#include "content/ContentLoader.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/SaleOfferDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/StoreSaleDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSession.h"
#include "profile/PlayerProfile.h"
#include "profile/PurchaseManager.h"
#include "screens/ActionWatch.h"
#include "screens/PopupStack.h"
#include "screens/WeaponPreview.h"
#include "screens/flow/RifleOfferFixture.h"
#include "screens/flow/StoreItemPreview.h"
#include "screens/flow/WeaponOfferScreen.h"
#include "store/CountLabels.h"
#include "store/UiHelpers.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiText.h"

namespace {

using game::WeaponOfferScreen;

// A booted root with its camera in the aftermath of mission_2, whose sale
// offer sells a rifle for 12 gems while the rifle's store price is 250 gold.
class WeaponOfferScreenTest : public RifleOfferFixture {
protected:
    void SetUp() override {
        MissionRootFixture::SetUp();
        // Open hands the trusted time to the sale's Update, so a fixed noon in UTC gives the sale
        // the same state on each run.
        clock.Sync(game::DateTime::FromCivil(2026, 3, 15, 12, 0, 0, game::DateTimeKind::Utc));
        // This camera carries the object name the root uses and exists before Prepare boots it.
        // Depth -1 and disabled both differ from the depth 30 and enabled state the screen
        // applies, so taking the camera and giving it back are each visible.
        camera = engine::GameObject::Create(game::AppRoot::kCameraObjectName)->AddComponent<engine::Camera>();
        camera->set_depth(-1.0f);
        camera->set_enabled(false);
        game::PopupStack::ClearInstance();
    }
    void TearDown() override {
        (void)game::VromiActionDispatch::RemoveFilter(&watch);
        // The popup stack, the finished offers and the texts are reached through static accessors
        // and outlive a test, so they are emptied here, or one test's popup, ended offer or text
        // would be found by the next. The action filter goes first because it points at a member
        // of this fixture.
        game::PopupStack::ClearInstance();
        game::SaleOfferDefinition::get_FinishedOffers().get_Items().clear();
        game::UiHelpers::ClearTexts();
        MissionRootFixture::TearDown();
    }
    // The game data, the root and the mission's aftermath; offerItem "" leaves the mission without an offer.
    void Prepare(const std::string& offerItem) {
        std::vector<DataAssetRow> offers;
        if (!offerItem.empty())
            offers.push_back({{"key", "rifle_offer"}, {"missionId", "mission_2"}, {"storeItemId", offerItem},
                              {"rewardId1", "gems"}, {"rewardCount1", "12"}, {"titleKey", "offer.rifle.title"},
                              {"missionFirstMin", "1"}, {"missionSecondMin", "1"}, {"missionTotalMin", "1"}});
        // The rifle's weaponClass matters to the prefab test, which builds a text key from the
        // number the definition returns for it.
        LoadDatabase(RifleStoreTables(offers, {{{"id", "gems"}, {"sortOrder", "2"}}}, {{"weaponClass", "Rifle"}}));
        BootIntoAftermath();
        // A failed assertion here leaves only Prepare, not the test that called it. The filter is
        // added after the boot, so actions dispatched while booting are not counted by Sent.
        ASSERT_EQ(game::PlayerProfile::get_Instance(), root->get_Profile());
        game::VromiActionDispatch::AddFilter(&watch);
    }
    // Builds the smallest screen that can show prices: a status text and a label pair, with no
    // preview, frame pieces or second camera. It ends with one Step, so the tests see the screen
    // after its first frame.
    WeaponOfferScreen* Open() {
        auto* object = engine::GameObject::Create("WeaponOffer");
        // The object stays inactive until the labels are assigned, so the component does not come
        // alive with its fields still empty.
        object->SetActive(false);
        auto* screen = object->AddComponent<WeaponOfferScreen>();
        screen->statusText = engine::GameObject::Create("Status")->AddComponent<game::VromiText>();
        auto* labels = engine::GameObject::Create("Prices")->AddComponent<game::LocalizedLabelPair>();
        labels->firstLabel = engine::GameObject::Create("Regular")->AddComponent<game::VromiText>();
        labels->secondLabel = engine::GameObject::Create("Sale")->AddComponent<game::VromiText>();
        screen->priceLabels = labels;
        object->SetActive(true);
        // The sale is brought up to the current trusted time before the Step, so it is already
        // running when the frame is played. Both checks are needed, since a mission may have no
        // offer and an offer may have no sale.
        if (game::SaleOfferDefinition* offer = screen->get_Offer())
            if (offer->get_Sale() != nullptr) offer->get_Sale()->Update(game::TrustedClock::get_UtcNow());
        Step();
        return screen;
    }
    // Counts exact matches over the whole recording. Nothing clears the watch between steps, so a
    // later count includes what was sent earlier in the same test.
    [[nodiscard]] int Sent(const std::string& action) const {
        return static_cast<int>(std::count(watch.actions.begin(), watch.actions.end(), action));
    }

    ManualTrustedClock clock;
    engine::Camera* camera = nullptr;
    // Registered with the dispatcher by address in Prepare, so TearDown has to remove it before
    // this member is destroyed.
    ActionWatch watch;
};

TEST_F(WeaponOfferScreenTest, TheSalePriceStandsAgainstARegularPriceOfZeroInTheSaleCurrency) {
    Prepare("rifle");
    WeaponOfferScreen* screen = Open();
    ASSERT_NE(screen->get_Offer(), nullptr);
    // Ties the item to the offer: the sale Open updated is the one the item reports as active, so
    // the labels checked next belong to it.
    ASSERT_EQ(screen->get_StoreItem()->GetActiveSale(), screen->get_Offer()->get_Sale());
    EXPECT_EQ(screen->priceLabels->secondLabel->get_Text(), "12");
    // The regular price is read in the sale's currency. The rifle costs 250 gold and the sale 12
    // gems, so looking up gems in the base price finds nothing and shows 0, not 250.
    EXPECT_EQ(screen->priceLabels->firstLabel->get_Text(), "0") << "the rifle's base price has no gems";
    EXPECT_TRUE(camera->get_enabled());
    EXPECT_FLOAT_EQ(camera->get_depth(), 30.0f);
    EXPECT_EQ(Sent(WeaponOfferScreen::DefaultOverlayOnAction), 0);

    // A closing action switches the cameras off and travels on.
    EXPECT_FALSE(screen->HandleAction(WeaponOfferScreen::CloseDialogAction, nullptr, {}));
    EXPECT_FALSE(camera->get_enabled());
    // Destroying the screen is what puts the old depth back; the closing action before it only
    // switched the camera off.
    engine::Object::DestroyImmediate(screen->get_gameObject());
    EXPECT_FLOAT_EQ(camera->get_depth(), -1.0f);
    EXPECT_FALSE(camera->get_enabled()) << "the camera's state before the screen";
}

TEST_F(WeaponOfferScreenTest, DecliningAsksFirstThenStartsTheCurrentOfferAndCloses) {
    Prepare("rifle");
    WeaponOfferScreen* screen = Open();
    ASSERT_NE(screen->get_Offer(), nullptr);
    // True means the action is consumed here. The screen does not close yet: it opens a confirm
    // popup and switches the camera off while the popup covers it.
    EXPECT_TRUE(screen->HandleAction(WeaponOfferScreen::SaleOfferDoneAction, nullptr, {}));
    EXPECT_FALSE(camera->get_enabled());
    ASSERT_TRUE(game::PopupStack::get_Instance().get_IsShowing());
    EXPECT_EQ(game::PopupStack::get_Instance().get_Top()->kind, game::PopupKind::ConfirmSecond);

    // The popup's answer is fed in directly, without popping the stack, so both outcomes can be
    // tried on one screen. Cancelling brings the camera back and sends no closing action.
    screen->OnDeclineConfirmClosed(nullptr, {}, game::PopupResult::Cancelled);
    EXPECT_TRUE(camera->get_enabled());
    EXPECT_EQ(Sent(WeaponOfferScreen::CloseDialogAction), 0);

    // Confirming ends the sale and sends the closing action exactly once; the count is still 0
    // from the cancelled answer before.
    screen->OnDeclineConfirmClosed(nullptr, {}, game::PopupResult::Confirmed);
    EXPECT_EQ(Sent(WeaponOfferScreen::CloseDialogAction), 1);
    EXPECT_FALSE(screen->get_Offer()->get_Sale()->IsRunningNow()) << "the current offer's sale was ended";
}

// The decline question outlives a screen taken down under it: its answer then
// starts nothing and sends nothing.
TEST_F(WeaponOfferScreenTest, ADeclineAnsweredAfterTheScreenWentChangesNothing) {
    // The shipped popup, so that the stack keeps the answer's callback.
    std::ifstream shipped(ShippedAssetsDir() + "/Resources/UI/PopupPrefab.prefab.json");
    ASSERT_TRUE(shipped.good());
    // The stream iterators copy the file character by character without skipping white space. The
    // copy has to be in the test's assets before the popup is opened.
    assets->Write("Resources/UI/PopupPrefab.prefab.json",
                  std::string(std::istreambuf_iterator<char>(shipped), std::istreambuf_iterator<char>()));
    Prepare("rifle");
    WeaponOfferScreen* screen = Open();
    ASSERT_NE(screen->get_Offer(), nullptr);
    // The offer is kept in its own pointer because the screen it came from is destroyed before the
    // last check.
    game::SaleOfferDefinition* offer = screen->get_Offer();
    EXPECT_TRUE(screen->HandleAction(WeaponOfferScreen::SaleOfferDoneAction, nullptr, {}));
    ASSERT_TRUE(game::PopupStack::get_Instance().get_IsShowing());
    // Without a stored callback the Pop below would have nothing to call, and the checks after it
    // would pass without testing the late answer.
    ASSERT_TRUE(game::PopupStack::get_Instance().get_Top()->callback);
    engine::Object::DestroyImmediate(screen->get_gameObject());
    Step();
    // Switched off by hand so that a late callback which still turned the cameras on would be
    // noticed.
    camera->set_enabled(false);
    game::PopupStack::get_Instance().Pop(game::PopupResult::Confirmed);
    EXPECT_EQ(Sent(WeaponOfferScreen::CloseDialogAction), 0);
    EXPECT_FALSE(camera->get_enabled());
    EXPECT_TRUE(offer->get_Sale()->IsRunningNow()) << "no offer was started for a screen that is gone";
}

// A purchase confirmed after the screen was taken down still delivers the paid
// gun; only the screen's own closing is left out.
TEST_F(WeaponOfferScreenTest, AGunPaidAfterTheScreenWentIsStillGranted) {
    Prepare("rifle");
    std::function<void(bool)> close;
    // The presenter stands in for the confirm dialog: it stores the callback and returns true,
    // which leaves the purchase open until the test calls close itself.
    game::PurchaseManager::set_ConfirmPresenter([&close](const std::string&, std::function<void(bool)> onClosed) {
        close = std::move(onClosed);
        return true;
    });
    // The presenter holds a reference to the local close. This guard is declared after it and so
    // is destroyed first, which unhooks the presenter while close still exists, even when an
    // assertion leaves the test early.
    struct ResetPresenter {
        ~ResetPresenter() { game::PurchaseManager::set_ConfirmPresenter(nullptr); }
    } reset;
    // Exactly the sale price is put in the wallet, so a single charge of 12 gems leaves 0 at the
    // end.
    root->get_Profile()->get_Wallet().AddWithReason("gems", 12, 0, nullptr);
    WeaponOfferScreen* screen = Open();
    ASSERT_NE(screen->get_Offer(), nullptr);
    game::SaleOfferDefinition* offer = screen->get_Offer();
    EXPECT_TRUE(screen->HandleAction(WeaponOfferScreen::BuyOfferWeaponAction, nullptr, {}));
    ASSERT_TRUE(close);
    engine::Object::DestroyImmediate(screen->get_gameObject());
    Step();
    // The flag means cancelled, so false completes the purchase. By now the screen is gone, and
    // the grant and the end of the sale must come about without it.
    close(false);
    EXPECT_TRUE(root->get_Profile()->get_OwnedWeapons().Contains("rifle"));
    EXPECT_EQ(root->get_Profile()->get_Wallet().GetBalance("gems"), 0);
    EXPECT_FALSE(offer->get_Sale()->IsRunningNow()) << "the next currency offer started";
    EXPECT_EQ(Sent(WeaponOfferScreen::CloseDialogAction), 0);
}

TEST_F(WeaponOfferScreenTest, WithoutAMissionOfferTheScreenClosesButStillTakesTheCamera) {
    Prepare("");
    // Capturing starts before Open because the missing offer is reported while the screen starts.
    LogCapture errors;
    WeaponOfferScreen* screen = Open();
    EXPECT_EQ(screen->get_Offer(), nullptr);
    // With no offer the screen sends one closing action by itself during the first frame.
    EXPECT_EQ(Sent(WeaponOfferScreen::DefaultOverlayOnAction), 1);
    EXPECT_TRUE(errors.Contains(engine::LogType::Error, "without a mission offer"));
    EXPECT_FLOAT_EQ(camera->get_depth(), 30.0f) << "the camera is taken all the same";
    EXPECT_FALSE(camera->get_enabled()) << "the closing action it sent switched the cameras off";
    // Buying buys nothing and says so.
    EXPECT_TRUE(screen->HandleAction(WeaponOfferScreen::BuyOfferWeaponAction, nullptr, {}));
    EXPECT_TRUE(errors.Contains(engine::LogType::Error, "nothing is bought"));
    EXPECT_TRUE(camera->get_enabled()) << "nothing covers the screen";
}

TEST_F(WeaponOfferScreenTest, AnOfferedItemWithoutAWeaponShowsNoPrice) {
    Prepare("store_badge");
    LogCapture errors;
    WeaponOfferScreen* screen = Open();
    ASSERT_NE(screen->get_StoreItem(), nullptr);
    // An item without a weapon is still an offer, so the screen stays open, unlike the case with
    // no offer at all.
    EXPECT_EQ(Sent(WeaponOfferScreen::DefaultOverlayOnAction), 0);
    // The label is left empty, which differs from the "0" used when a price exists but not in the
    // sale's currency.
    EXPECT_EQ(screen->priceLabels->secondLabel->get_Text(), "");
    EXPECT_TRUE(errors.Contains(engine::LogType::Error, "nothing is bought"));
}

// The screen's prefab sets the gun's preview, spin, frame pieces (around the
// opening x -0.75..0.75, y -0.5..0.5), second camera and layer objects on the
// screen itself.
TEST_F(WeaponOfferScreenTest, APrefabSetsTheScreensOwnPreviewFieldsWhichThePreviewActionUses) {
    Prepare("rifle");
    // This view camera sets the scale for the fit. Half height 1 and aspect 1.5 give a view 3 wide
    // and 2 high, from -1.5 to 1.5 and from -1 to 1.
    auto* view = engine::GameObject::Create("UiCamera")->AddComponent<engine::Camera>();
    view->set_orthographic(true);
    view->set_orthographicSize(1.0f);
    view->set_aspect(1.5f);
    root->set_ViewCamera(view);
    const game::WeaponDefinition* rifle = game::GameDatabase::get_Instance().GetWeaponDefinition("rifle");
    ASSERT_NE(rifle, nullptr);
    // The text key is the class prefix followed by the class number of the definition, so it is
    // built from the loaded rifle and not written out.
    game::UiHelpers::SetText(game::WeaponDefinition::kClassKeyPrefix + std::to_string(rifle->get_Class()),
                             "Hunting rifle");
    // In the prefab the refs name component ids, such as 11 for the preview and 61 for the second
    // camera, except in layerObjects, where 70 is the id of a whole object.
    assets->Write("Resources/UI/TestWeaponOffer.prefab.json",
                  R"({"objects": [{"id": 1, "name": "WeaponOffer", "active": true,
      "components": [{"id": 2, "type": "WeaponOfferScreen", "fields": {"weaponClassText": {"ref": 81}, "preview": {"ref": 11},
        "spinSpeed": 6, "frameLeft": {"ref": 21}, "frameRight": {"ref": 31}, "frameBottom": {"ref": 41}, "frameTop": {"ref": 51},
        "extraCamera": {"ref": 61}, "layerObjects": [{"ref": 70}]}}],
      "children": [
        {"id": 10, "name": "Preview", "active": true, "components": [{"id": 11, "type": "WeaponPreview"}]},
        {"id": 20, "name": "Left", "active": true, "components": [{"id": 22, "type": "engine.Transform", "fields": {"localPosition": [-0.75, 0, 0]}}, {"id": 21, "type": "engine.MeshRenderer"}]},
        {"id": 30, "name": "Right", "active": true, "components": [{"id": 32, "type": "engine.Transform", "fields": {"localPosition": [0.75, 0, 0]}}, {"id": 31, "type": "engine.MeshRenderer"}]},
        {"id": 40, "name": "Bottom", "active": true, "components": [{"id": 42, "type": "engine.Transform", "fields": {"localPosition": [0, -0.5, 0]}}, {"id": 41, "type": "engine.MeshRenderer"}]},
        {"id": 50, "name": "Top", "active": true, "components": [{"id": 52, "type": "engine.Transform", "fields": {"localPosition": [0, 0.5, 0]}}, {"id": 51, "type": "engine.MeshRenderer"}]},
        {"id": 60, "name": "Extra", "active": true, "components": [{"id": 61, "type": "engine.Camera"}]},
        {"id": 70, "name": "Layered", "active": true, "children": [{"id": 72, "name": "Inner", "active": true}]},
        {"id": 80, "name": "Class", "active": true, "components": [{"id": 81, "type": "VromiText"}]}]}]})");
    // The loader takes the path without the Resources folder and without the file ending under
    // which the asset was written.
    engine::GameObject* prefab =
        game::ContentLoader::LoadGameObject("UI/TestWeaponOffer", game::ContentLoader::kBuiltInResources);
    ASSERT_NE(prefab, nullptr);
    auto* made = engine::Object::Instantiate<engine::GameObject>(prefab);
    auto* screen = made->GetComponent<WeaponOfferScreen>();
    ASSERT_NE(screen, nullptr);
    Step();
    ASSERT_NE(screen->preview.get(), nullptr);
    // The reference has to point into the new instance, not back into the prefab, so the preview's
    // parent is compared with the made object.
    EXPECT_EQ(screen->preview->get_gameObject()->get_transform()->get_parent(), made->get_transform());
    EXPECT_FALSE(screen->preview->get_gameObject()->get_activeSelf()) << "the gun waits for the preview action";
    EXPECT_FLOAT_EQ(screen->spinSpeed, 6.0f);
    ASSERT_NE(screen->extraCamera.get(), nullptr);
    EXPECT_TRUE(screen->extraCamera->get_enabled()) << "switched on with the root camera";
    ASSERT_EQ(screen->layerObjects.size(), 1u);
    engine::GameObject* layered = screen->layerObjects[0].get();
    EXPECT_EQ(layered->get_layer(), game::StoreItemPreview::ModelLayer);
    // The layer reaches the children as well: Inner is not listed in layerObjects but gets it
    // through its parent.
    EXPECT_EQ(layered->get_transform()->GetChild(0)->get_gameObject()->get_layer(), game::StoreItemPreview::ModelLayer);
    EXPECT_EQ(screen->weaponClassText->get_Text(), "Hunting rifle") << "the gun's class in the player's words";
    EXPECT_FLOAT_EQ(camera->get_rect().width, 1.0f) << "no fit before the preview action";

    EXPECT_TRUE(screen->HandleAction(WeaponOfferScreen::EventItemPreviewAction, nullptr, {}));
    EXPECT_TRUE(screen->get_FitEnabled());
    // The opening is expressed as a share of the view: x is (-0.75 + 1.5) / 3 = 0.25 and the width
    // 1.5 / 3 = 0.5; y is (-0.5 + 1) / 2 = 0.25 and the height 1 / 2 = 0.5.
    EXPECT_FLOAT_EQ(camera->get_rect().x, 0.25f);
    EXPECT_FLOAT_EQ(camera->get_rect().y, 0.25f);
    EXPECT_FLOAT_EQ(camera->get_rect().width, 0.5f);
    EXPECT_FLOAT_EQ(camera->get_rect().height, 0.5f);
    EXPECT_TRUE(screen->preview->get_gameObject()->get_activeSelf());
    EXPECT_EQ(screen->preview->get_ShownWeaponId(), "rifle");
    screen->preview->SetModel(engine::GameObject::Create("Model"));
    // Each of the 18 module entries is -1, which stands for no module in that place.
    EXPECT_EQ(screen->preview->get_AppliedModules(), std::vector<std::int32_t>(18, -1)) << "a gun not owned is bare";

    // Taking the screen down undoes the fit too, so the camera covers the full width again and
    // returns to its disabled state.
    engine::Object::DestroyImmediate(made);
    EXPECT_FLOAT_EQ(camera->get_rect().width, 1.0f);
    EXPECT_FALSE(camera->get_enabled());
}

}  // namespace

namespace {

TEST_F(WeaponOfferScreenTest, ABoughtGunIsGrantedThenTheScreenCloses) {
    Prepare("rifle");
    WeaponOfferScreen* screen = Open();
    ASSERT_NE(screen->get_Offer(), nullptr);
    // The purchase record is built by hand and passed straight to the screen, so no dialog is
    // shown and the wallet is not part of this test.
    const auto info = std::make_shared<game::PurchaseInfo>(std::any(), std::any(), "rifle", game::ItemAmount("gems", 12),
                                                           WeaponOfferScreen::PurchaseKind,
                                                           WeaponOfferScreen::PurchaseContext);
    EXPECT_TRUE(screen->OnPurchaseResult(info, true));
    EXPECT_TRUE(camera->get_enabled()) << "a cancelled purchase gives the screen back";
    EXPECT_FALSE(root->get_Profile()->get_OwnedWeapons().Contains("rifle"));

    // The same record is used again, which shows that the cancelled answer left nothing behind
    // that blocks a later success.
    EXPECT_TRUE(screen->OnPurchaseResult(info, false));
    EXPECT_TRUE(root->get_Profile()->get_OwnedWeapons().Contains("rifle"));
    const auto purchased = std::find(watch.actions.begin(), watch.actions.end(), WeaponOfferScreen::ItemPurchasedAction);
    const auto closed = std::find(watch.actions.begin(), watch.actions.end(), WeaponOfferScreen::CloseDialogAction);
    ASSERT_NE(purchased, watch.actions.end());
    // The iterators compare by position, so the purchase has to be announced before the closing.
    // If no closing had been sent, closed would be the end and this would still hold, so the count
    // below is needed as well.
    EXPECT_LT(purchased, closed);
    EXPECT_EQ(Sent(WeaponOfferScreen::CloseDialogAction), 1);
}

}  // namespace
