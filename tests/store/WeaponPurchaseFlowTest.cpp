/*
 * Plays the weapon purchase screen inside a booted game by sending the actions its buttons carry,
 * and checks the wallet, the owned weapons, the delivery timers and the saved profile. A test
 * boots to the menu, opens the screen with Open, picks a row by index and then presses a price or
 * sends further actions; for a gun delivered over time the popup stack stands between the press
 * and the charge. Screens, rows and offers appear some frames later, so tests advance the game
 * with Step and StepUntil before they look. All but the pistol price test also require a log
 * without errors.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cmath>
#include <string>
#include <vector>

#include "common/ManualTrustedClock.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Input.h"
#include "screens/BootedGameFixture.h"
#include "screens/BouncyScrollList.h"
#include "screens/PopupStack.h"
#include "screens/WeaponPreview.h"
#include "store/CarrouselListItem.h"
#include "store/UiActionOptions.h"
#include "store/UiHelpers.h"
#include "store/WeaponPurchaseScreen.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/ItemAmount.h"
#include "gamedata/WeaponDefinition.h"
#include "gamedata/WeaponTimerDefinition.h"
#include "store/WeaponTimerPanel.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiText.h"
#include "vromi/VromiTransitionTweener.h"
#include "weapons/WeaponData.h"

namespace {

using game::WeaponPurchaseScreen;

class WeaponPurchaseFlowTest : public BootedGameFixture {
protected:
    // The shipped screen, opened as the other screens open it.
    WeaponPurchaseScreen* Open(const std::string& action, const game::UiActionOptions& options) {
        (void)game::VromiActionDispatch::SendAction(action, root->get_gameObject(), std::any(options));
        // The screen comes up over some frames. Null means it never appeared within the wait, so
        // callers assert on the result before using it; otherwise one more step runs before the
        // screen is handed out.
        if (!StepUntil([] { return WeaponPurchaseScreen::get_Exists(); })) return nullptr;
        Step();
        return WeaponPurchaseScreen::get_Instance();
    }
    // Sends the action of the gun stats' price button in the currency, as a tap on it does.
    void PressPrice(WeaponPurchaseScreen& screen, const std::string& currencyId) {
        // Finds the button by the action it carries, not by its place, because either price button
        // may hold the currency. For "gems" the action looked for is the buy prefix followed by
        // "gems".
        game::WeaponTimerPanel& panel = screen.gunStats->get_Panel();
        const std::string action = std::string(WeaponPurchaseScreen::BuyActionPrefix) + currencyId;
        for (game::VromiButton* button : {panel.mainPriceButton.get(), panel.altPriceButton.get()}) {
            // The whole action list is compared, so a button that sends anything besides this
            // action is passed over.
            if (button->clickActions != std::vector<std::string>{action}) continue;
            (void)game::VromiActionDispatch::SendAction(action, button->get_gameObject(), button->get_ActionDataGetter()());
            return;
        }
        // Marks the test as failed but does not stop it; the caller runs on without a purchase.
        ADD_FAILURE() << "no price button in " << currencyId;
    }
};

// Follows one gun through the whole chain: price, confirmation, delivery, paid skip, equipping,
// saving and loading again.
TEST_F(WeaponPurchaseFlowTest, TheStoreGroupsGunIsBoughtDeliveredAtOnceForGemsEquippedAndSaved) {
    BootToMenu();
    game::PlayerProfile* profile = root->get_Profile();
    // Covers the 20 gems for the gun and the 15 for the skip. The balance is read after this, so
    // later checks compare against it and do not depend on what a fresh profile holds.
    profile->get_Wallet().Add("gems", 100, 0, 0, 0);
    const std::int64_t gems = profile->get_Wallet().GetBalance("gems");
    ASSERT_FALSE(profile->get_OwnedWeapons().Contains("rifle_marksman"));
    // Switched on first so that the check after opening can see the screen switch it off.
    root->SetMissionFlowActive(true);

    WeaponPurchaseScreen* screen =
        Open("OpenWeaponPurchase", game::UiActionOptions::Create(std::string("store_weapons"), false, false, false));
    ASSERT_NE(screen, nullptr) << log.Dump();
    EXPECT_FALSE(root->IsMissionFlowActive()) << "the screen releases the root's held prompts";
    ASSERT_EQ(screen->get_ShownWeapons().size(), 1u);
    EXPECT_EQ(screen->get_ShownWeapons()[0].get_Id(), "rifle_marksman");
    // The row index must travel as an int inside the any. Index 0 is the one gun listed, as the
    // size check above has made sure.
    ASSERT_TRUE(screen->HandleAction(WeaponPurchaseScreen::PickCarrouselItemAction, nullptr, std::any(0)));
    EXPECT_EQ(screen->gunStats->get_Panel().get_Mode(), game::WeaponTimerPanel::ForSale);

    // A gun delivered over time asks first; its skip is then offered and paid in gems.
    PressPrice(*screen, "gems");
    ASSERT_TRUE(game::PopupStack::get_Instance().get_IsShowing());
    game::PopupStack::get_Instance().Pop(game::PopupResult::Confirmed);
    Step();
    // Confirming started a delivery timer and took the 20 gems, but the gun is not owned until
    // that timer is finished or skipped.
    ASSERT_NE(root->get_WeaponData()->Find("rifle_marksman"), nullptr);
    EXPECT_EQ(screen->gunStats->get_Panel().get_Mode(), game::WeaponTimerPanel::Delivering);
    EXPECT_EQ(profile->get_Wallet().GetBalance("gems"), gems - 20);
    ASSERT_TRUE(screen->HandleAction(WeaponPurchaseScreen::ConfirmPurchaseAction, nullptr, {}));
    // The purchase manager asks for confirmation through the popup stack.
    if (game::PopupStack::get_Instance().get_IsShowing()) game::PopupStack::get_Instance().Pop(game::PopupResult::Confirmed);
    Step();
    // The skip costs 60 / 4 = 15 gems on top of the 20 already paid, 35 in all.
    EXPECT_EQ(profile->get_Wallet().GetBalance("gems"), gems - 20 - 15) << "60 minutes at 4 a gem";
    EXPECT_TRUE(profile->get_OwnedWeapons().Contains("rifle_marksman"));

    ASSERT_TRUE(screen->HandleAction(WeaponPurchaseScreen::EquipWeaponAction, nullptr, {}));
    const int slot = game::PlayerProfile::SlotForWeapon("rifle_marksman");
    EXPECT_EQ(profile->GetEquippedWeaponId(slot), "rifle_marksman");
    ASSERT_TRUE(profile->Save());
    {
        // A second profile filled from storage shows that the save holds the gun and its slot, not
        // just the profile in memory.
        game::PlayerProfile reloaded;
        // The loaded profile stands in as the shared instance while it is read and checked. It
        // dies at the end of this block, so the booted game's profile has to be put back before
        // then.
        game::PlayerProfile::SetInstance(&reloaded);
        reloaded.Load("");
        EXPECT_TRUE(reloaded.get_OwnedWeapons().Contains("rifle_marksman"));
        EXPECT_EQ(reloaded.GetEquippedWeaponId(slot), "rifle_marksman");
        game::PlayerProfile::SetInstance(profile);
    }
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0) << log.Dump();
}

// No purchase screen is opened here: the claim has to come from the frames the menu runs.
TEST_F(WeaponPurchaseFlowTest, ADeliveryThatRunsOutInTheMenuIsClaimedThere) {
    BootToMenu();
    ManualTrustedClock clock;
    // Set before the timer starts, so that the start and the later jump are measured on the same
    // clock.
    clock.Sync(ManualTrustedClock::Noon());
    game::PlayerProfile* profile = root->get_Profile();
    game::WeaponData* weapons = root->get_WeaponData();
    // Starts a 60 minute delivery directly, without paying. After three steps on a standing clock
    // the gun must still be on its way.
    ASSERT_NE(weapons->StartTimer("rifle_marksman",
                                  game::GameDatabase::get_Instance().GetWeaponDefinition("rifle_marksman"), 60.0f),
              nullptr);
    Step(3);
    EXPECT_FALSE(profile->get_OwnedWeapons().Contains("rifle_marksman"));
    // One minute past the end of the 60. Nothing here claims the gun by hand; running frames has
    // to do it.
    clock.AdvanceMinutes(61);
    EXPECT_TRUE(StepUntil([&] { return profile->get_OwnedWeapons().Contains("rifle_marksman"); }, 10)) << log.Dump();
    // The claim also removes the timer; one left behind would still report the gun as being
    // delivered.
    EXPECT_EQ(weapons->Find("rifle_marksman"), nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

TEST_F(WeaponPurchaseFlowTest, TheListShowsARowPerGunAndARowsButtonShowsItsGun) {
    BootToMenu();
    WeaponPurchaseScreen* screen =
        Open("OpenWeaponPurchase", game::UiActionOptions::Create(std::string("store_weapons"), false, false, false));
    ASSERT_NE(screen, nullptr) << log.Dump();
    // Rows are filled in after the screen exists. Waiting for the first one also keeps the front()
    // calls below from reading an empty vector.
    ASSERT_TRUE(StepUntil([&] {
        return !screen->weaponList->get_gameObject()->GetComponentsInChildren<game::CarrouselListItem>(false).empty();
    })) << log.Dump();
    const std::vector<game::CarrouselListItem*> rows =
        screen->weaponList->get_gameObject()->GetComponentsInChildren<game::CarrouselListItem>(false);
    ASSERT_EQ(rows.size(), screen->get_ShownWeapons().size());
    const game::CarrouselListEntry& entry = rows.front()->get_Data();
    // The entry's data is optional, and this must hold before the dereferences below.
    ASSERT_TRUE(entry.get_Data().has_value());
    EXPECT_EQ(entry.get_Data()->storeItemId, screen->get_ShownWeapons().front().get_Id());
    EXPECT_FALSE(entry.nameText->get_Text().empty());
    // The row's button, as a tap on it sends.
    const game::VromiButton& select = *entry.selectButton;
    (void)game::VromiActionDispatch::SendAction(select.clickActions.at(0), select.get_gameObject(),
                                                select.get_ActionDataGetter()());
    // The button carries its own data, so the stats have to land on the gun of the row it belongs
    // to without a row index being passed in here.
    EXPECT_EQ(screen->gunStats->get_Panel().get_WeaponId(), entry.get_Data()->storeItemId);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0) << log.Dump();
}

// The shipped list takes a swipe along its strip beside its rows: its touch
// controller drags the rows with the finger, and on release they spring back
// to the one row's place; no row is picked by the swipe.
TEST_F(WeaponPurchaseFlowTest, ASwipeAlongTheListsStripDragsItsRowsWhichSpringBack) {
    BootToMenu();
    WeaponPurchaseScreen* screen =
        Open("OpenWeaponPurchase", game::UiActionOptions::Create(std::string("store_weapons"), false, false, false));
    ASSERT_NE(screen, nullptr) << log.Dump();
    game::BouncyScrollList* list = screen->weaponList.get();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(StepUntil([&] {
        return !list->get_gameObject()->GetComponentsInChildren<game::CarrouselListItem>(false).empty();
    })) << log.Dump();
    // Gives the rows five more frames before their resting place is measured, since the end of the
    // test compares against it to within half a unit.
    Step(5);
    const auto* collider = list->get_gameObject()->GetComponent<engine::Collider>();
    ASSERT_NE(collider, nullptr) << "the shipped list can be touched";
    const engine::Camera* camera = root->get_ViewCamera();
    ASSERT_NE(camera, nullptr);
    // The collider's bounds are in world space and touches are in screen space, so the centre and
    // the right edge are both projected through the view camera.
    const engine::Bounds bounds = collider->get_bounds();
    const engine::Vector3 centre = camera->WorldToScreenPoint(bounds.get_center());
    const engine::Vector3 end = camera->WorldToScreenPoint(bounds.get_center() + engine::Vector3::right * bounds.get_extents().x);
    // Starts 80 percent of the way from the centre to the right edge, on the strip beside the
    // rows. With the centre at x 500 and the edge at 800 the touch begins at 740.
    const engine::Vector2 from(centre.x + (end.x - centre.x) * 0.8f, centre.y);
    engine::GameObject* content = list->get_Content();
    ASSERT_NE(content, nullptr);
    const float rest = content->get_transform()->get_localPosition().x;
    // Remembered so that the end can show that neither the press nor the release picked a gun.
    const std::string picked = screen->get_WeaponId();

    engine::Input::BeginTouch(finger, from);
    Step();
    bool dragged = false;
    float furthest = rest;
    // Twelve moves to the left, one a frame. Each is measured from the starting point, so the
    // third puts the finger at 60 to the left and the last at 240.
    for (int i = 1; i <= 12; ++i) {
        engine::Input::MoveTouch(finger, engine::Vector2(from.x - 20.0f * static_cast<float>(i), from.y));
        Step();
        // Both results are gathered over the whole swipe: whether the list was dragging in at
        // least one frame, and the lowest x the rows reached, because a drag to the left lowers x.
        dragged = dragged || list->IsDragging();
        furthest = std::min(furthest, content->get_transform()->get_localPosition().x);
    }
    EXPECT_TRUE(dragged) << log.Dump();
    EXPECT_LT(furthest, rest - 10.0f) << "the rows follow the finger";
    engine::Input::EndTouch(finger);
    // The finger being up is not enough; the rows must also have come back to within 0.5 of where
    // they rested.
    EXPECT_TRUE(StepUntil([&] {
        return !list->IsDragging() && std::abs(content->get_transform()->get_localPosition().x - rest) < 0.5f;
    }, 600)) << "the rows spring back to their place";
    EXPECT_EQ(screen->get_WeaponId(), picked) << "a swipe picks no row";
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

}  // namespace

// Runs the inspection from the menu camera being taken over to its being handed back, with the
// stats and the list hidden in between and the parts view allowed only there.
TEST_F(WeaponPurchaseFlowTest, TheInspectionHidesTheStatsAndListFramesThePartsAndSlidesThemBackThroughTheRootsCamera) {
    BootToMenu();
    engine::Camera* menuCamera = root->get_Camera();
    ASSERT_NE(menuCamera, nullptr) << "the boot scene holds the root's camera";
    EXPECT_FALSE(menuCamera->get_enabled()) << "off until a menu screen takes it";
    WeaponPurchaseScreen* screen =
        Open("OpenWeaponPurchase", game::UiActionOptions::Create(std::string("store_weapons"), false, false, false));
    ASSERT_NE(screen, nullptr) << log.Dump();
    EXPECT_TRUE(menuCamera->get_enabled()) << "the screen shows its preview through the root's camera";
    // The overlay is a child of the menu camera, found by its name. It belongs to the camera and
    // not to the screen, so the pointer can still be used after the screen has closed.
    const engine::Transform* overlay = menuCamera->get_transform()->Find(game::UiHelpers::kMenuCameraChild);
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->get_gameObject()->get_activeSelf());
    ASSERT_TRUE(screen->HandleAction(WeaponPurchaseScreen::PickCarrouselItemAction, nullptr, std::any(0)));
    game::WeaponPreview* preview = screen->weaponPreview.get();
    ASSERT_NE(preview, nullptr);
    // The framed position is read only once the model has loaded, as it depends on the gun shown.
    ASSERT_TRUE(StepUntil([&] { return preview->get_LoadState() == game::WeaponPreview::LoadStateLoaded; })) << log.Dump();
    // The gun is framed in front of the root's camera, at the preview's depth.
    const engine::Vector3 framed = preview->get_NormalPosition();
    // The tolerance is wide: any distance between 0.75 and 1.95 passes.
    EXPECT_NEAR(engine::Vector3::Distance(framed, menuCamera->get_transform()->get_position()), 1.35f, 0.6f);

    game::StoreGunStats* stats = screen->gunStats.get();
    game::BouncyScrollList* list = screen->weaponList.get();
    auto* statsSlide = stats->get_gameObject()->GetComponent<game::VromiTransitionTweener>();
    ASSERT_NE(statsSlide, nullptr);
    game::VromiButton* leave = ButtonAt(*screen, "LeaveInspect");
    ASSERT_NE(leave, nullptr);
    // Sent too early on purpose. The action is reported as handled, yet the parts view must stay
    // off.
    ASSERT_TRUE(screen->HandleAction(WeaponPurchaseScreen::InspectModulesAction, nullptr, {}));
    EXPECT_FALSE(preview->get_IsModuleView()) << "the parts view waits for the inspection";

    ASSERT_TRUE(screen->HandleAction(WeaponPurchaseScreen::InspectWeaponAction, nullptr, {}));
    ASSERT_TRUE(screen->get_IsInspecting());
    EXPECT_FALSE(stats->get_Active());
    EXPECT_FALSE(list->get_Active());
    EXPECT_TRUE(leave->get_Active()) << "the leave button is never animated by the inspection";
    // The same action now takes effect, because the screen is inspecting.
    ASSERT_TRUE(screen->HandleAction(WeaponPurchaseScreen::InspectModulesAction, nullptr, {}));
    EXPECT_TRUE(preview->get_IsModuleView());

    // Leaving ends the inspection and the parts view together, so a later inspection does not
    // begin in the parts view.
    ASSERT_TRUE(screen->HandleAction(WeaponPurchaseScreen::LeaveInspectAction, nullptr, {}));
    EXPECT_FALSE(screen->get_IsInspecting());
    EXPECT_FALSE(preview->get_IsModuleView());
    EXPECT_TRUE(stats->get_Active());
    EXPECT_TRUE(list->get_Active());
    // The stats slide back in from the side.
    EXPECT_FALSE(statsSlide->get_IsIdle());
    // No frame has run since the leave action, so the stats are active again but still stand to
    // the right of their place.
    EXPECT_GT(stats->get_transform()->get_localPosition().x, 0.0f);
    ASSERT_TRUE(StepUntil([&] { return statsSlide->get_IsIdle(); }));
    // The stats end exactly at their origin, while the list has a resting place of its own, 280
    // units below.
    EXPECT_EQ(stats->get_transform()->get_localPosition(), engine::Vector3::zero);
    EXPECT_EQ(list->get_transform()->get_localPosition(), engine::Vector3(0.0f, -280.0f, 0.0f));

    (void)game::VromiActionDispatch::SendAction(WeaponPurchaseScreen::NavigateBackAction, leave->get_gameObject(), {});
    ASSERT_TRUE(StepUntil([] { return !WeaponPurchaseScreen::get_Exists(); })) << log.Dump();
    EXPECT_FALSE(menuCamera->get_enabled()) << "closing hands the root's camera back";
    EXPECT_FALSE(overlay->get_gameObject()->get_activeSelf());
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

// The offer to finish a delivery at once sits on the shipped overlays; its two
// buttons reach the weapon purchase screen, which closes it again.
TEST_F(WeaponPurchaseFlowTest, TheDeliveryOfferOnTheOverlaysIsDeclinedAskedForAgainAndTakenFromItsButtons) {
    BootToMenu();
    game::PlayerProfile* profile = root->get_Profile();
    profile->get_Wallet().Add("gems", 100, 0, 0, 0);
    const std::int64_t gems = profile->get_Wallet().GetBalance("gems");
    WeaponPurchaseScreen* screen =
        Open("OpenWeaponPurchase", game::UiActionOptions::Create(std::string("store_weapons"), false, false, false));
    ASSERT_NE(screen, nullptr) << log.Dump();
    ASSERT_TRUE(screen->HandleAction(WeaponPurchaseScreen::PickCarrouselItemAction, nullptr, std::any(0)));
    // Looks the offer up anew on each call, since it comes and goes during the test and a kept
    // pointer would outlive it.
    const auto offer = [] { return engine::GameObject::Find("TimerSkipOffer(Clone)"); };
    // Sends the click actions of the offer's button sending `action`, from the button, as a tap does.
    const auto press = [&](const std::string& action) {
        // False covers both an offer that is not on screen and one without such a button, so a
        // test that asserts on the result catches either.
        engine::GameObject* shown = offer();
        if (shown == nullptr) return false;
        for (game::VromiButton* button : shown->GetComponentsInChildren<game::VromiButton>())
            if (std::find(button->clickActions.begin(), button->clickActions.end(), action) != button->clickActions.end()) {
                // Sends everything the matching button carries, in its order, not just the action
                // asked for.
                for (const std::string& sent : button->clickActions)
                    (void)game::VromiActionDispatch::SendAction(sent, button->get_gameObject(), {});
                return true;
            }
        return false;
    };
    // Nothing is on screen before the purchase, so the offer found later was brought up by it.
    EXPECT_EQ(offer(), nullptr);

    PressPrice(*screen, "gems");
    ASSERT_TRUE(game::PopupStack::get_Instance().get_IsShowing());
    game::PopupStack::get_Instance().Pop(game::PopupResult::Confirmed);
    ASSERT_TRUE(StepUntil([&] { return offer() != nullptr; })) << log.Dump();
    ASSERT_NE(root->get_WeaponData()->Find("rifle_marksman"), nullptr);
    EXPECT_EQ(profile->get_Wallet().GetBalance("gems"), gems - 20);

    ASSERT_TRUE(press(WeaponPurchaseScreen::CancelPurchaseAction));
    // Declining drops only the pending skip. The delivery that was paid for runs on, which is why
    // the finish-now button below can ask again.
    EXPECT_EQ(screen->get_PendingPurchase(), nullptr);
    ASSERT_TRUE(StepUntil([&] { return offer() == nullptr; })) << "declined, the offer closes";
    EXPECT_FALSE(profile->get_OwnedWeapons().Contains("rifle_marksman"));

    // The stats' finish-now button asks for it again.
    game::VromiButton* finishNow = nullptr;
    // The search covers the buttons under the stats and compares the full action list, so a button
    // that does more than skip the timer is not taken for it.
    for (game::VromiButton* button : screen->gunStats->get_gameObject()->GetComponentsInChildren<game::VromiButton>())
        if (button->clickActions == std::vector<std::string>{WeaponPurchaseScreen::SkipWeaponTimerAction}) finishNow = button;
    ASSERT_NE(finishNow, nullptr);
    (void)game::VromiActionDispatch::SendAction(WeaponPurchaseScreen::SkipWeaponTimerAction, finishNow->get_gameObject(),
                                                finishNow->get_ActionDataGetter() ? finishNow->get_ActionDataGetter()() : std::any());
    ASSERT_TRUE(StepUntil([&] { return offer() != nullptr; })) << log.Dump();
    ASSERT_NE(screen->get_PendingPurchase(), nullptr);

    ASSERT_TRUE(press(WeaponPurchaseScreen::ConfirmPurchaseAction));
    // A second confirmation may or may not come up for the skip; the test accepts both.
    if (game::PopupStack::get_Instance().get_IsShowing()) game::PopupStack::get_Instance().Pop(game::PopupResult::Confirmed);
    ASSERT_TRUE(StepUntil([&] { return offer() == nullptr; })) << "taken, the offer closes";
    // 20 for the gun and 15 for the skip. The offer that was declined first has cost nothing.
    EXPECT_EQ(profile->get_Wallet().GetBalance("gems"), gems - 20 - 15);
    EXPECT_TRUE(profile->get_OwnedWeapons().Contains("rifle_marksman"));
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

// The ranger pistol, which the loadout's store sells, is delivered after a wait
// that gems finish at once.
TEST_F(WeaponPurchaseFlowTest, TheRangerPistolIsDeliveredAfterAWaitThatGemsFinish) {
    BootToMenu();
    EXPECT_TRUE(game::WeaponTimerPanel::IsDeliveryPossible("pistol_ranger"));
    const game::WeaponDefinition* pistol = game::GameDatabase::get_Instance().GetWeaponDefinition("pistol_ranger");
    ASSERT_NE(pistol, nullptr);
    ASSERT_NE(game::WeaponTimerPanel::FindOwnTimer("pistol_ranger"), nullptr);
    EXPECT_EQ(game::WeaponTimerPanel::FindOwnTimer("pistol_ranger")->GetFirstDuration(), 30);
    // These prices fit 5 minutes a gem, rounded up: 29.5 minutes is 5.9 gems and costs 6, and half
    // a minute still costs 1. The 25 minute case divides evenly and must not be rounded further.
    const struct {
        float minutes;
        std::int32_t gems;
    } prices[] = {{30.0f, 6}, {29.5f, 6}, {25.0f, 5}, {0.5f, 1}};
    for (const auto& price : prices) {
        const game::ItemAmount cost = WeaponPurchaseScreen::GetTimerSkipPrice("pistol_ranger", price.minutes);
        EXPECT_EQ(cost.get_Id(), "gems");
        EXPECT_EQ(cost.get_Count(), price.gems) << price.minutes << " minutes";
    }
}
