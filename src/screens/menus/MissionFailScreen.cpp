/*
 * Runs the screen after a mission and its second-chance offer, which spans two openings of the
 * screen. On the first, Start records the outcome and decides whether the failure qualifies; Retry
 * then leaves for the game flow with ReopenWithOffer as the callback for the finished return. That
 * callback waits, sets the static reopenWithOffer flag and sends the action that shows the mission
 * end, and the next Start consumes the flag and shows the offer. Accepting sets continuing, and
 * Update finishes the continue once the effect has played.
 */
#include "screens/menus/MissionFailScreen.h"

#include <algorithm>

#include "actors/MissionObjectivePanel.h"
#include "app/AppRoot.h"
#include "app/TimeScaleController.h"
#include "core/FeatureAvailability.h"
#include "core/ResourceUtils.h"
#include "engine/Debug.h"
#include "engine/TypeRegistry.h"
#include "gamedata/ConsumableData.h"
#include "gamedata/FeatureDefinition.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/ObjectPair.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSession.h"
#include "profile/PlayerProfile.h"
#include "screens/FailureReasonPanel.h"
#include "screens/GameFlowScreen.h"
#include "screens/ItemShowcasePanel.h"
#include "screens/MissionEndFlow.h"
#include "screens/UiFrame.h"
#include "screens/menus/MissionRewardSequence.h"
#include "screens/menus/ScreenQueries.h"
#include "services/ContentPlacementManager.h"
#include "store/ConsumableUse.h"
#include "store/UiHelpers.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiText.h"
#include "vromi/VromiWidget.h"

namespace game {

const bool MissionFailScreen::registered = [] {
    engine::TypeRegistry::Register<MissionFailScreen, engine::MonoBehaviour>("MissionFailScreen")
        .Field("continuePanel", &MissionFailScreen::continuePanel)
        .Field("continueEffect", &MissionFailScreen::continueEffect)
        .Field("useOrBuyButton", &MissionFailScreen::useOrBuyButton)
        .Field("useOwnedButton", &MissionFailScreen::useOwnedButton)
        .Field("declineButton", &MissionFailScreen::declineButton)
        .Field("successWidget", &MissionFailScreen::successWidget)
        .Field("failureWidget", &MissionFailScreen::failureWidget)
        .Field("continueCountText", &MissionFailScreen::continueCountText)
        .Field("featureButton", &MissionFailScreen::featureButton)
        .Field("objectivePanelPrefab", &MissionFailScreen::objectivePanelPrefab)
        .Field("objectivePanelParent", &MissionFailScreen::objectivePanelParent)
        .Field("killTypeObjectivePanelPrefab", &MissionFailScreen::killTypeObjectivePanelPrefab)
        .Field("killTypeObjectivePanelParent", &MissionFailScreen::killTypeObjectivePanelParent)
        .Field("bundlePanel", &MissionFailScreen::bundlePanel)
        .Field("failureReasonPanel", &MissionFailScreen::failureReasonPanel);
    return true;
}();

namespace {

const ConsumableData* ContinueConsumable() {
    return GameDatabase::get_Exists() ? GameDatabase::get_Instance().GetConsumable(MissionFailScreen::ContinueKind)
                                      : nullptr;
}

}  // namespace

// Reads the wallet entry that belongs to the consumable of ContinueKind. A missing database or
// profile also counts as a balance of 0, which sends the owned path to the buying one.
std::int64_t MissionFailScreen::GetContinueBalance() {
    const ConsumableData* consumable = ContinueConsumable();
    PlayerProfile* profile = PlayerProfile::get_Instance();
    if (consumable == nullptr || profile == nullptr) return 0;
    return profile->get_Wallet().GetBalance(consumable->get_WalletItemId());
}

// --- static steps ---------------------------------------------------------------

void MissionFailScreen::ReturnToMenuState() {
    // The steps are independent: a missing root or time controller skips its own step, and normal
    // speed is restored in either case.
    if (AppRoot* root = AppRoot::get_Instance()) root->ResetToMenu();
    if (TimeScaleController* controller = TimeScaleController::get_Instance()) controller->Resume();
    AppRoot::RestoreNormalSpeed();
}

// Success rules the offer out before anything else. A location of the always-offered kind then
// skips the remaining tests; other missions must not be marked failed or ended by an actor, and
// need at least two required targets with one or more killed. So 1 of 3 killed qualifies, while 0
// of 3 or 0 of 1 does not.
bool MissionFailScreen::QualifiesForContinue(const MissionProgress* progress) {
    if (progress == nullptr || progress->success) return false;
    const MissionSession* session = ScreenQueries::Session();
    const MissionDefinition* mission = session != nullptr ? session->get_CurrentDefinition() : nullptr;
    if (mission != nullptr && mission->GetLocationKind() == LocationKindAlwaysOffered) return true;
    if (progress->get_IsFailed() || progress->endedByActor) return false;
    if (session == nullptr || session->get_TargetsRequired() < 2) return false;
    return session->get_TargetsKilled() > 0;
}

void MissionFailScreen::ReopenWithOffer() {
    AppRoot* root = AppRoot::get_Instance();
    if (root == nullptr) return;
    // The delayed call captures nothing and is run by the root, so it does not depend on this
    // screen still existing. The flag is set right before the action, so that the Start which
    // follows finds it.
    root->InvokeDelayed(
        [] {
            reopenWithOffer = true;
            (void)VromiActionDispatch::SendAction(ShowMissionEndAction, nullptr, {});
        },
        ReopenDelay);
}

// --- messages ---------------------------------------------------------------------

void MissionFailScreen::ShowStartValues() {
    // The numbers come from the profile's progress snapshot, not from its current values. Without
    // a frame or a profile nothing is written.
    UiFrame* frame = UiFrame::get_Instance();
    PlayerProfile* profile = PlayerProfile::get_Instance();
    if (frame == nullptr || profile == nullptr) return;
    const ProgressSnapshot snapshot = profile->get_ProgressSnapshot();
    frame->ShowProfileValues(snapshot.experience, snapshot.level, snapshot.balances);
}

void MissionFailScreen::Start() {
    ReturnToMenuState();
    // When there is no frame yet, levelProgressShown stays false and Update writes the values once
    // a frame has started.
    if (UiFrame* frame = UiFrame::get_Instance()) {
        frame->SetRefreshSuspended(true);
        ShowStartValues();
        UiFrame::SetPanelVisible(false);
        levelProgressShown = true;
    }
    // The offer starts hidden on each opening; ShowOffer at the end of Start switches it on when
    // the screen was reopened for it.
    ResourceUtils::SetActiveSafe(continuePanel.get(), false);
    MissionSession* session = ScreenQueries::Session();
    const MissionProgress* progress = session != nullptr ? session->get_Progress() : nullptr;
    // The steps below read the progress without a further test, so a start without one leaves for
    // the game flow here. Past this point the session is known to exist too, since the progress
    // came from it.
    if (progress == nullptr) {
        BackToGameFlow();
        return;
    }
    if (PlayerProfile* profile = PlayerProfile::get_Instance()) {
        if (progress->success) {
            // A negative streak is left alone, both here and in the failure case: a success turns
            // 3 into 0 but keeps -1, and a failure turns 0 into 1 but keeps -1.
            if (profile->get_FailureStreak() >= 1) profile->set_FailureStreak(0);
        } else if (!progress->get_IsFailed()) {
            // Progress marked as failed does not reach this branch, so it changes neither the
            // streak nor the attack failure count.
            if (profile->get_FailureStreak() >= 0) profile->set_FailureStreak(profile->get_FailureStreak() + 1);
            if (progress->endedByActor) profile->set_AttackFailureCount(profile->get_AttackFailureCount() + 1);
        }
    }
    qualifiesForContinue = QualifiesForContinue(progress);
    // The reasons are left out when the screen reopens for the offer, where ShowOffer passes null
    // to the same panel. The flag must therefore still be set at this point and is cleared further
    // down.
    if (FailureReasonPanel* reasons = failureReasonPanel.get(); reasons != nullptr && !progress->success && !reopenWithOffer)
        reasons->Show(progress);
    ScreenQueries::SetWidgetVisible(successWidget.get(), progress->success);
    ScreenQueries::SetWidgetVisible(failureWidget.get(), !progress->success);
    MissionDefinition* mission = session->get_CurrentDefinition();
    (void)MissionObjectivePanel::Create(mission, objectivePanelPrefab.get(), killTypeObjectivePanelPrefab.get(),
                                        objectivePanelParent.get(), killTypeObjectivePanelParent.get(), true);
    // Cleared before the offer can appear, because the panel's actions do nothing while a continue
    // is under way.
    continuing = false;
    if (ItemShowcasePanel* showcase = bundlePanel.get())
        showcase->Show(mission != nullptr ? mission->GetStoreItem() : nullptr, nullptr);
    ShowFeatureButton(mission);
    if (reopenWithOffer) {
        // The flag is static and would survive this screen, so it is cleared before use; otherwise
        // a later ordinary opening would show the offer as well.
        reopenWithOffer = false;
        ShowOffer();
    }
}

void MissionFailScreen::ShowFeatureButton(MissionDefinition* mission) {
    VromiButton* button = featureButton.get();
    if (button == nullptr) return;
    feature = GameDatabase::get_Exists() ? GameDatabase::get_Instance().FindFeatureOfKind(FeatureKind) : nullptr;
    // A kind that is switched off hides the button, while a feature that is merely unavailable
    // keeps it visible but disabled.
    if (feature != nullptr && !FeatureAvailability::IsKindSwitchedOff(FeatureKind)) {
        ResourceUtils::SetActiveSafe(button->get_gameObject(), true);
        button->clickActions = {OpenFeatureAction};
        FeatureDefinition* shown = feature;
        // The getter keeps plain pointers to both definitions and builds the pair when asked, so
        // the definitions have to outlive the button's use of it.
        button->set_ActionDataGetter([shown, mission] { return std::any(ObjectPair(shown, mission)); });
        button->set_Disabled(!FeatureAvailability::IsAvailable(feature));
        if (VromiText* label = button->get_gameObject()->GetComponentInChildren<VromiText>(true))
            label->set_Text(feature->GetText());
        return;
    }
    ResourceUtils::SetActiveSafe(button->get_gameObject(), false);
    // With the feature button gone the use-or-buy button moves to x 0 of its parent; y and z keep
    // their values.
    if (VromiButton* useOrBuy = useOrBuyButton.get()) {
        engine::Transform* transform = useOrBuy->get_transform();
        engine::Vector3 position = transform->get_localPosition();
        position.x = 0.0f;
        transform->set_localPosition(position);
    }
}

void MissionFailScreen::Update() {
    if (!levelProgressShown) {
        UiFrame* frame = UiFrame::get_Instance();
        if (frame != nullptr && frame->get_IsStarted()) {
            ShowStartValues();
            levelProgressShown = true;
        }
    }
    // The second chance waits for the effect: a missing one, one that has stopped, or one whose
    // time has reached its duration ends the wait. With a duration of 2 seconds the continue
    // follows in the first frame at or past 2.
    const engine::ParticleSystem* effect = continueEffect.get();
    if (continuing &&
        (effect == nullptr || !effect->get_isPlaying() || effect->get_time() >= effect->get_duration())) {
        // Cleared first, so the session is asked to continue once per accepted offer and not again
        // in the next frame. The mission is restarted only if the session agrees.
        continuing = false;
        if (MissionSession* session = ScreenQueries::Session(); session != nullptr && session->ContinueWithConsumable())
            RetryFromScratch();
    }
    UpdateFeatureButton();
}

void MissionFailScreen::UpdateFeatureButton() {
    VromiButton* button = featureButton.get();
    if (button == nullptr || feature == nullptr) return;
    // Availability may change while the screen is open, so it is compared in each frame, but the
    // button is written to only on a change.
    if (const bool disabled = !FeatureAvailability::IsAvailable(feature); button->get_Disabled() != disabled)
        button->set_Disabled(disabled);
    // Hiding is one-way here; nothing in this method shows the button again.
    if (continuing) ResourceUtils::SetActiveSafe(button->get_gameObject(), false);
}

// --- the offer ----------------------------------------------------------------------

void MissionFailScreen::ShowOffer() {
    if (FailureReasonPanel* reasons = failureReasonPanel.get()) reasons->Show(nullptr);
    ResourceUtils::SetActiveSafe(continuePanel.get(), true);
    // The count is read from the wallet as the offer opens; BeginSecondChance later writes the
    // lowered one.
    if (VromiText* text = continueCountText.get()) text->set_Text(std::to_string(GetContinueBalance()));
}

// Starts the accepted continue: from here the panel's actions are ignored, and Update takes over
// when the effect ends. Nothing is taken from the wallet in this method.
void MissionFailScreen::BeginSecondChance() {
    continuing = true;
    if (engine::ParticleSystem* effect = continueEffect.get()) {
        ResourceUtils::SetActiveSafe(effect->get_gameObject(), true);
        effect->Play();
    }
    // Shows the balance less the one being used, and not below 0: a balance of 3 shows 2, and 0
    // stays 0.
    if (VromiText* text = continueCountText.get())
        text->set_Text(std::to_string(std::max<std::int64_t>(0, GetContinueBalance() - 1)));
}

void MissionFailScreen::OnContinueUsed(ConsumableData*, std::int32_t, bool cancelled) {
    if (!cancelled) BeginSecondChance();
}

void MissionFailScreen::OnContinueBought(ConsumableData* consumable, std::int32_t amount, bool cancelled) {
    if (cancelled || consumable == nullptr) return;
    // The bought amount goes into the wallet before the second chance begins, because the count
    // shown there is read from the wallet. Buying 3 with a balance of 0 therefore shows 2.
    if (PlayerProfile* profile = PlayerProfile::get_Instance())
        profile->get_Wallet().AddWithReason(consumable->get_WalletItemId(), amount, 0, nullptr);
    BeginSecondChance();
}

// --- actions --------------------------------------------------------------------------

bool MissionFailScreen::HandleAction(const std::string& action, engine::GameObject*, const std::any&) {
    const bool panelShown = continuePanel && continuePanel->get_activeSelf();
    // While the offer is shown it takes over the input: its three actions are handled and the
    // rest, back and retry included, are refused with false.
    if (panelShown) {
        const auto useOrBuy = [this] {
            AppRoot* root = AppRoot::get_Instance();
            // The callbacks hold a reference in place of a plain this, so an answer that arrives
            // after the screen is gone is dropped.
            const engine::Ref<MissionFailScreen> self(this);
            (void)ConsumableUse::get_Instance().UseOrBuy(
                ContinueKind, root != nullptr ? root->get_Shooter() : nullptr, PlayerProfile::get_Instance(),
                get_gameObject(),
                [self](ConsumableData* data, std::int32_t amount, bool failed, engine::GameObject*) {
                    if (MissionFailScreen* screen = self.get()) screen->OnContinueUsed(data, amount, failed);
                },
                [self](ConsumableData* data, std::int32_t amount, bool failed, engine::GameObject*) {
                    if (MissionFailScreen* screen = self.get()) screen->OnContinueBought(data, amount, failed);
                });
        };
        if (action == UseOrBuyAction) {
            // The action counts as handled even when the button is unusable or a continue is
            // running, so a second press during the effect has no result.
            if (ScreenQueries::IsUsable(useOrBuyButton.get()) && !continuing) useOrBuy();
            return true;
        }
        if (action == UseOwnedAction) {
            // Without a consumable to spend, the owned path offers one to buy instead.
            if (ScreenQueries::IsUsable(useOwnedButton.get()) && !continuing) {
                // With one in hand the second chance starts directly, without going through
                // ConsumableUse.
                if (GetContinueBalance() >= 1)
                    BeginSecondChance();
                else
                    useOrBuy();
            }
            return true;
        }
        if (action == DeclineAction) {
            // Declining gives up the continue but still restarts the mission; it does not go back
            // to the game flow.
            if (ScreenQueries::IsUsable(declineButton.get()) && !continuing) RetryFromScratch();
            return true;
        }
        return false;
    }
    if (action == BackAction) {
        BackToGameFlow();
        return true;
    }
    if (action == RetryAction) {
        Retry();
        return true;
    }
    return false;
}

void MissionFailScreen::Retry() {
    MissionSession* session = ScreenQueries::Session();
    const MissionDefinition* mission = session != nullptr ? session->get_CurrentDefinition() : nullptr;
    PlayerProfile* profile = PlayerProfile::get_Instance();
    // The meter is tested before the offer, so a retry that cannot be paid for asks for a refill
    // first. With a value of 3 and a cost of 5 the refill action is sent with the mission's id,
    // and OnRefillBought later enters this method again. Without a mission or a profile the test
    // is skipped.
    if (mission != nullptr && profile != nullptr && profile->get_RefillMeter().get_Value() < mission->get_MeterCost()) {
        ContentPlacementManager::RequestPlacement(static_cast<PlacementId>(14));
        (void)VromiActionDispatch::SendAction(UiFrame::ShowEnergyRefillAction, get_gameObject(),
                                              std::any(mission->get_Id()));
        return;
    }
    if (!qualifiesForContinue) {
        RetryFromScratch();
        return;
    }
    // The reward sequence is the queue of currency flights on the way back: it hands
    // the flag to every flight it spawns and clears it when the last has landed.
    MissionRewardSequence::RefillFlag = true;
    // The callback must be in place before leaving, since the game flow is what calls it when the
    // return has finished.
    GameFlowScreen::OnReturnFinished = &MissionFailScreen::ReopenWithOffer;
    BackToGameFlow();
}

void MissionFailScreen::BackToGameFlow() {
    // Start hid the frame's panel, so it is shown again on the way out. The returning flag is set
    // before the action is sent, ready for the screen that the action opens.
    UiFrame::SetPanelVisible(true);
    GameFlowScreen::ReturningFromMission = true;
    GameFlowScreen::SendScreenAction(get_gameObject());
}

// A fresh start of the current mission through the shared exit flow.
void MissionFailScreen::RetryFromScratch() {
    MissionEndFlow::LeaveMission(nullptr, true, false, true);
}

}  // namespace game
