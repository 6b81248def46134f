/*
 * Presents the briefing of the session's current mission and carries out the steps that start or
 * leave a mission. Refresh rebuilds the screen from that mission and decides whether the player's
 * weapons suit it; it runs at Start and again after each selection. UpdateScreen counts the time
 * shown and unlocks the start button, and HandleAction repeats the same tests before it acts on a
 * start. A start either runs StartMissionRoutine or asks for a refill, after which
 * RetryStartAfterRefill sends the start action again. LeaveMission uses the same routine for its
 * restarts, so input blocking and the mission flow flag must stay in step between the two.
 */
#include "screens/MissionEndFlow.h"

#include <memory>

#include "actors/MissionObjectivePanel.h"
#include "app/ScheduledEventManager.h"
#include "content/AssetReference.h"
#include "core/CompositeFormat.h"
#include "core/InputManager.h"
#include "core/ProfileGatedSequence.h"
#include "core/ResourceUtils.h"
#include "core/TransformUtils.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/ScriptableObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "missions/MissionSession.h"
#include "profile/PlayerProfile.h"
#include "screens/GameFlowScreen.h"
#include "screens/ItemShowcasePanel.h"
#include "screens/LabelHolder.h"
#include "presentation/MusicManager.h"
#include "presentation/SoundEventQueue.h"
#include "screens/MissionBubbleField.h"
#include "screens/MissionCostLabel.h"
#include "screens/MissionHudController.h"
#include "screens/MissionRewardCard.h"
#include "screens/ScreenContext.h"
#include "screens/UiFrame.h"
#include "screens/WeaponInfoPanel.h"
#include "services/ContentPlacementManager.h"
#include "services/LoadingSpinnerManager.h"
#include "store/UiHelpers.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiText.h"
#include "vromi/VromiTransitionTweener.h"
#include "weapons/PlayerShooter.h"
#include "weapons/WeaponAdvice.h"

namespace game {

// The flag's value is not what matters: initialising it runs the lambda, which registers the type
// and its fields during static initialisation. A new serialized field needs its own entry here.
const bool MissionEndFlow::registered = [] {
    engine::TypeRegistry::Register<MissionEndFlow, engine::MonoBehaviour>("MissionEndFlow")
        .Field("transitionTweener", &MissionEndFlow::transitionTweener)
        .Field("introPanel", &MissionEndFlow::introPanel)
        .Field("introText", &MissionEndFlow::introText)
        .Field("mainPanel", &MissionEndFlow::mainPanel)
        .Field("previewContainer", &MissionEndFlow::previewContainer)
        .Field("startButton", &MissionEndFlow::startButton)
        .Field("titleText", &MissionEndFlow::titleText)
        .Field("descriptionText", &MissionEndFlow::descriptionText)
        .Field("targetCountText", &MissionEndFlow::targetCountText)
        .Field("hintText", &MissionEndFlow::hintText)
        .Field("contentStackParent", &MissionEndFlow::contentStackParent)
        .Field("weaponPanels", &MissionEndFlow::weaponPanels)
        .Field("objectivePrefab", &MissionEndFlow::objectivePrefab)
        .Field("objectiveParent", &MissionEndFlow::objectiveParent)
        .Field("objectivePrefabAlt", &MissionEndFlow::objectivePrefabAlt)
        .Field("objectiveHiddenObject", &MissionEndFlow::objectiveHiddenObject)
        .Field("missionCostLabel", &MissionEndFlow::missionCostLabel)
        .Field("rewardPanel", &MissionEndFlow::rewardPanel)
        .Field("objectiveWeaponCheck", &MissionEndFlow::objectiveWeaponCheck)
        .Field("displayAnchor", &MissionEndFlow::displayAnchor);
    return true;
}();

namespace {

// This is a plain switch, not a counter, so the last call wins. LeaveMission can therefore release
// input first and let the start routine block it again.
void SetInputSuspended(bool suspended) {
    if (InputManager::get_Exists()) InputManager::get_Instance()->inputBlocked = suspended;
}

void SetTextSafe(VromiText* text, std::string value) {
    if (text != nullptr) text->set_Text(std::move(value));
}

// Fills {0} in the pattern: "mission_{0}_hint" with key "m7" gives "mission_m7_hint".
std::string FormatKey(const std::string& pattern, const std::string& key) {
    const FormatArg args[] = {FormatArg(key)};
    return CompositeFormat::Format(pattern, args);
}

}  // namespace

void MissionEndFlow::LeaveMission(engine::GameObject* sender, bool restart, bool restartInPlace, bool restartFresh) {
    SetInputSuspended(false);
    // Leaving ends the mission flow the start routine began (a restart begins it
    // again): held alerts and events may show from here on.
    if (AppRoot* root = ScreenRoot()) root->SetMissionFlowActive(false);
    // Every music track but the third fades out.
    if (MusicManager::get_Exists()) MusicManager::get_Instance()->StopAllExcept(kKeptMusicChannel);
    MissionSession* session = ScreenSession();
    // Spawned objects go before any restart below, so the next run does not begin among the
    // leftovers of this one.
    if (session != nullptr) session->DestroySpawnedObjects();
    // The mission's result events load their images now, so that its next
    // results screen can show them.
    if (session != nullptr && ScheduledEventManager::get_Exists())
        if (ScheduledEventManager* events = ScheduledEventManager::get_Instance())
            events->PreloadMissionEvents(session->get_CurrentMissionId());
    const MissionDefinition* mission = session != nullptr ? session->get_CurrentDefinition() : nullptr;
    AppRoot* root = ScreenRoot();
    // This test stands ahead of the restart flag, so such a mission starts again even when the
    // caller passed restart as false. Moving it below would send those calls to the menu.
    if (mission != nullptr && mission->get_Kind() == 12) {
        if (root != nullptr) root->StartCoroutine(StartMissionRoutine(true, true));
        return;
    }
    if (!restart) {
        (void)VromiActionDispatch::SendAction(kReturnToMenuAction, sender, {});
        return;
    }
    if (root == nullptr) return;
    // In place passes false for both arguments, which keeps the aim and leaves the overlay alone;
    // afresh passes true for both. In place wins if both flags are set. The root runs the
    // coroutine because this static method has no component of its own.
    if (restartInPlace)
        root->StartCoroutine(StartMissionRoutine(false, false));
    else if (restartFresh)
        root->StartCoroutine(StartMissionRoutine(true, true));
}

// Runs over several frames, in a fixed order: block input, ready the weapons, pay, wait, enter,
// release input. The application root is fetched again after the waits, since it may have changed
// while the routine was suspended.
engine::IEnumerator MissionEndFlow::StartMissionRoutine(bool resetAim, bool showOverlay) {
    SetInputSuspended(true);
    LoadingSpinnerManager::get_Instance().Show(true);
    AppRoot* root = ScreenRoot();
    // The flag is shared with the load callback, which may run after this coroutine's frame is
    // gone. It starts out true when a shooter already exists, so the wait further down passes at
    // once.
    auto weaponsReady = std::make_shared<bool>(root != nullptr && root->get_Shooter() != nullptr);
    if (root != nullptr) {
        if (*weaponsReady)
            root->ReequipCurrentWeapon();
        else
            root->LoadPlayerWeapons([weaponsReady] { *weaponsReady = true; });
        root->SetMissionFlowActive(true);
    }
    MissionSession* session = ScreenSession();
    // A refill-free session skips both the payment and the wait for the drop animation. This is
    // where the cost is really taken; HandleAction only checks that the meter holds enough.
    if (session == nullptr || !session->get_IsRefillFree()) {
        co_yield nullptr;
        const MissionDefinition* mission = session != nullptr ? session->get_CurrentDefinition() : nullptr;
        root = ScreenRoot();
        // The screens check the amount before they start; what the meter cannot pay stops nothing.
        if (mission != nullptr && root != nullptr && root->get_Profile() != nullptr)
            (void)root->get_Profile()->get_RefillMeter().TrySpend(mission->get_MeterCost(), mission->get_Id());
        co_yield nullptr;
        while (UiFrame::get_Exists() && UiFrame::get_Instance()->get_IsRefillDropAnimating()) co_yield nullptr;
    }
    while (!*weaponsReady) co_yield nullptr;
    root = ScreenRoot();
    if (root != nullptr) {
        if (resetAim) root->ResetShooterAim();
        // The argument is the inverse of resetAim: a fresh start resets the aim and passes false,
        // a restart in place keeps the aim and passes true.
        root->EnterMission(!resetAim);
    }
    if (showOverlay) MissionHudController::MissionOverlayToggle(true);
    if (ProfileGatedSequence::get_Exists() && ProfileGatedSequence::ShouldStart())
        ProfileGatedSequence::get_Instance()->StartSequence();
    LoadingSpinnerManager::get_Instance().HideAll();
    // Input comes back last, once the mission is entered and the spinners are hidden, so no tap
    // lands on a half-started mission.
    SetInputSuspended(false);
}

void MissionEndFlow::Start() {
    const MissionSession* session = ScreenSession();
    // Remembers the mission the screen opened with. SelectMission compares against this id, and it
    // is not updated by later selections.
    shownMissionId = session != nullptr ? session->get_CurrentMissionId() : std::string();
    Refresh();
}

void MissionEndFlow::Update() {
    UpdateScreen();
}

void MissionEndFlow::Refresh() {
    (void)VromiActionDispatch::SendAction(kShowUiFrameAction, get_gameObject(), {});
    // Each refresh locks the button again, because the new mission's weapons have not been judged
    // yet. UpdateScreen unlocks it.
    if (VromiButton* button = startButton.get()) button->set_Disabled(true);
    UiHelpers::SetGameplayViewEnabled(true);
    if (AppRoot* root = ScreenRoot()) root->PutWeaponsAway();
    MissionSession* session = ScreenSession();
    const MissionDefinition* mission = session != nullptr ? session->get_CurrentDefinition() : nullptr;
    // With no mission the reward is cleared and the rest of the screen is left alone. HandleAction
    // also refuses to start without a mission.
    if (mission == nullptr) {
        ShowReward(nullptr);
        return;
    }
    if (objectiveParent.get() != nullptr && objectiveHiddenObject.get() != nullptr) {
        // Refresh runs once per selection, so the previous objective panel is removed first;
        // otherwise panels would pile up under the parent.
        if (MissionObjectivePanel* old = objectivePanel.get()) engine::Object::Destroy(old->get_gameObject());
        objectivePanel = MissionObjectivePanel::Create(mission, objectivePrefab.get(), objectivePrefabAlt.get(),
                                                       objectiveParent.get(), objectiveHiddenObject.get(), true);
    }
    if (MissionCostLabel* label = missionCostLabel.get()) label->Show(mission);
    if (ObjectiveWeaponCheck* check = objectiveWeaponCheck.get()) check->Refresh();
    ShowReward(mission);
    // The mission record keeps no text key of its own: its id forms the text keys.
    const std::string key = mission->get_Id().empty() ? std::string(kDefaultMissionTextKey) : mission->get_Id();
    if (!mission->get_IsCountedMode())
        if (AppRoot* root = ScreenRoot())
            if (SoundEventQueue* sounds = root->GetHelperComponent())
                sounds->Enqueue(kMissionBriefingSoundPrefix + key, false, std::string(), 0.0f);
    // For key "m7" the looked-up names are "mission_m7_title" and "mission_m7_description"; a
    // mission with an empty id uses "mission_default_title" and its sibling.
    SetTextSafe(titleText.get(), UiHelpers::Localize(kMissionTextPrefix + key + kMissionTitleSuffix));
    SetTextSafe(descriptionText.get(), UiHelpers::Localize(kMissionTextPrefix + key + kMissionDescriptionSuffix));
    if (VromiText* text = targetCountText.get()) {
        // The pattern is filled twice. With key "m7" and count 3, the first pass gives the text
        // key "mission_m7_targets", and the second puts "3" into the localized text. A count of 1
        // or less takes "mission_m7_target".
        const std::int32_t count = mission->GetRequiredTargetCount();
        const std::string pattern =
            UiHelpers::Localize(FormatKey(count > 1 ? kTargetsCountFormat : kTargetCountFormat, key));
        text->set_Text(FormatKey(pattern, std::to_string(count)));
    }
    if (VromiText* text = hintText.get()) {
        const std::string hint = UiHelpers::Localize(FormatKey(kHintKeyFormat, key));
        // A hint that localizes to a lone dash counts as no hint, and the label is blanked.
        text->set_Text(hint == kMissingHintText ? std::string() : hint);
    }
    ShowWeaponPanels(*mission);
    // The content stack does not depend on the mission, so it is built on the first refresh that
    // has one and kept through later selections.
    if (!stackBuilt) {
        stackBuilt = true;
        MissionBubbleField::StackMissionContents(contentStackParent.get());
    }
    LoadPreview(*mission);
    // The check builds the advice alone: a model would also close the open
    // readiness rows of other panels.
    const PlayerProfile* profile = ScreenProfile();
    const std::unique_ptr<WeaponAdvice> advice =
        profile != nullptr ? WeaponAdviceBuilder::BuildBestAdvice(mission, profile) : nullptr;
    // No advice counts as suitable, and that includes the case of no profile. Only advice that
    // needs action holds the start back.
    weaponsSuitable = advice == nullptr || !advice->get_NeedsAction();
    // The mission's brief text is its intro. The screen's tweener has no
    // finishing step of its own to run when the intro shows.
    const std::string intro = mission->GetPrefixedText1();
    const bool showIntro = !SkipIntroOnce && !intro.empty();
    ResourceUtils::SetActiveSafe(introPanel.get(), showIntro);
    ResourceUtils::SetActiveSafe(mainPanel.get(), !showIntro);
    SetTextSafe(introText.get(), intro);
    // The request is used up here whether or not there was an intro to skip. A refresh that
    // stopped early for lack of a mission leaves it set for the next one.
    SkipIntroOnce = false;
}

// Returns true for an action this screen owns, even when it then refuses to act on it, and false
// for the ones it does not know.
bool MissionEndFlow::HandleAction(const std::string& action, engine::GameObject*, const std::any&) {
    const std::string prefix = kSelectMissionPrefix;
    if (action.starts_with(prefix)) {
        const std::string id = action.substr(prefix.size());
        const MissionSession* session = ScreenSession();
        // Choosing the mission that is already current does nothing, which spares a full rebuild
        // and a repeated sound.
        if (session == nullptr || id != session->get_CurrentMissionId()) {
            SelectMission(id);
            QueueSelectSound(id);
        }
        return true;
    }
    if (action == kShowDetailsAction) {
        ResourceUtils::SetActiveSafe(introPanel.get(), false);
        ResourceUtils::SetActiveSafe(mainPanel.get(), true);
        // The screen's transition lands at once (its end raises the tweener's own finish).
        if (VromiTransitionTweener* tweener = transitionTweener.get()) {
            (void)tweener->Play(0, false);
            tweener->JumpToEnd();
        }
        return true;
    }
    if (action == kNavigateBackAction) {
        GameFlowScreen::SendScreenAction(get_gameObject());
        return true;
    }
    if (action != kStartAction) return false;
    MissionSession* session = ScreenSession();
    const MissionDefinition* mission = session != nullptr ? session->get_CurrentDefinition() : nullptr;
    // The button's state is not relied on: the same conditions are tested here, because the action
    // can also arrive from RetryStartAfterRefill. The starting flag keeps a second tap from
    // running the routine, and so paying, twice.
    if (starting || !weaponsSuitable || shownTime < kSettleSeconds || mission == nullptr) return true;
    AppRoot* root = ScreenRoot();
    PlayerProfile* profile = root != nullptr ? root->get_Profile() : nullptr;
    if (profile != nullptr && profile->get_RefillMeter().HasAtLeast(mission->get_MeterCost())) {
        starting = true;
        // The session learns whether the player starts the mission the screen opened with or one
        // chosen afterwards.
        session->set_IsInitialMission(!missionChanged);
        StartCoroutine(StartMissionRoutine(true, true));
    } else {
        // Reached when the meter is short and also when there is no profile. The flag is what lets
        // RetryStartAfterRefill act later.
        awaitingRefill = true;
        ContentPlacementManager::RequestPlacement(static_cast<PlacementId>(kRefillPlacement));
        (void)VromiActionDispatch::SendAction(kShowEnergyRefillAction, get_gameObject(), std::any(mission->get_Id()));
    }
    return true;
}

void MissionEndFlow::ShowWeaponPanels(const MissionDefinition& mission) {
    const std::int32_t category = mission.FindObjectiveCategory();
    for (std::size_t i = 0; i < weaponPanels.size(); ++i) {
        WeaponInfoPanel* panel = weaponPanels[i].get();
        if (panel == nullptr) continue;
        // In category 1 every panel shows the weapon slot of its own index. In other categories
        // the first panel shows the one slot that fits and the rest are hidden: with three panels
        // and category 2, panels 1 and 2 go. Panel 0 is never hidden here, so its branch need not
        // activate it.
        if (category == 1) {
            ResourceUtils::SetActiveSafe(panel->get_gameObject(), true);
            panel->ShowEquipped(static_cast<int>(i), &mission);
        } else if (i == 0) {
            panel->ShowEquipped(PlayerShooter::SlotForCategory(category), &mission);
        } else {
            ResourceUtils::SetActiveSafe(panel->get_gameObject(), false);
        }
    }
}

void MissionEndFlow::QueueSelectSound(const std::string& missionId) {
    const GameDatabase* database = GameDatabase::FindInstance();
    const MissionDefinition* mission = database != nullptr ? database->GetMission(missionId) : nullptr;
    if (mission == nullptr || !mission->get_IsLocationKind1()) return;
    if (AppRoot* root = ScreenRoot())
        if (SoundEventQueue* sounds = root->GetHelperComponent())
            sounds->Enqueue(kMissionSelectSound, false, std::string(), 0.0f);
}

void MissionEndFlow::SelectMission(const std::string& missionId) {
    // Compares with the opening mission, not the previous choice: going from "m1" to "m2" sets
    // this true, and going back to "m1" sets it false again.
    missionChanged = missionId != shownMissionId;
    // The session's current mission is the one record of the choice: no menu
    // flow keeps a selection of its own.
    if (MissionSession* session = ScreenSession()) session->set_CurrentMissionId(missionId);
    Refresh();
}

void MissionEndFlow::RetryStartAfterRefill() {
    if (!awaitingRefill) return;
    // Cleared before the start action is sent, because that action sets it again if the meter is
    // still short. Clearing it afterwards would lose the next retry.
    awaitingRefill = false;
    (void)VromiActionDispatch::SendAction(kCloseDialogAction, get_gameObject(), {});
    (void)VromiActionDispatch::SendAction(kStartAction, get_gameObject(), {});
}

void MissionEndFlow::UpdateScreen() {
    if (LabelHolder* label = LabelHolder::get_Instance()) {
        const MissionSession* session = ScreenSession();
        if (const MissionDefinition* mission = session != nullptr ? session->get_CurrentDefinition() : nullptr)
            label->SetLabelText(mission->get_Id());
    }
    // Time adds up over the life of the screen and a refresh does not reset it. With frames of 0.1
    // seconds the third one reaches 0.3 and passes the 0.25 limit; a mission chosen after that
    // unlocks on the next update if the weapons suit.
    shownTime += engine::Time::get_deltaTime();
    if (VromiButton* button = startButton.get())
        if (weaponsSuitable && shownTime >= kSettleSeconds) button->set_Disabled(false);
}

// Both are defined here rather than in the header because the unique_ptr member needs the complete
// AssetReference type to destroy its object, and the header only declares that class.
MissionEndFlow::MissionEndFlow() = default;
MissionEndFlow::~MissionEndFlow() = default;

void MissionEndFlow::ShowReward(const MissionDefinition* mission) {
    ItemShowcasePanel* panel = rewardPanel.get();
    if (panel == nullptr) return;
    MissionRewardItem reward = MissionRewardItem::For(mission);
    // The panel gets a raw pointer, so the new reward is shown before the members are replaced.
    // The old items then stay alive until the panel has moved on, and the members keep the new
    // ones alive afterwards.
    panel->Show(reward.shown.get(), nullptr);
    rewardWallet = std::move(reward.grant);
    rewardItem = std::move(reward.shown);
}

void MissionEndFlow::LoadPreview(const MissionDefinition& mission) {
    engine::Transform* container = previewContainer.get();
    if (container == nullptr) return;
    // Counting down keeps the remaining indexes valid whether or not a destroyed child leaves the
    // container at once.
    for (int i = container->get_childCount() - 1; i >= 0; --i)
        engine::Object::Destroy(container->GetChild(i)->get_gameObject());
    const std::string& path = mission.GetSecondAssetReference().value;
    if (path.empty()) return;
    // The asset reference is kept while the path stays the same and replaced only for a different
    // one. An empty path has already returned, leaving the container empty.
    if (preview == nullptr || preview->get_Path() != path) preview = std::make_unique<AssetReference>(path);
    // The load may finish after this screen is gone, so the callback holds a Ref and not a bare
    // this. In that case the loaded instance has no owner and is destroyed in the callback.
    const engine::Ref<MissionEndFlow> self(this);
    (void)preview->LoadAsync(
        [self](engine::GameObject* instance, const std::any&) {
            if (MissionEndFlow* screen = self.get()) screen->OnPreviewLoaded(instance);
            else if (instance != nullptr) engine::Object::Destroy(instance);
        },
        nullptr);
}

// The parameter hides the member of the same name: in here preview is the loaded instance, not the
// asset reference.
void MissionEndFlow::OnPreviewLoaded(engine::GameObject* preview) {
    if (preview == nullptr || !previewContainer) return;
    TransformUtils::SetParent(previewContainer, preview->get_transform(), true);
}

}  // namespace game
