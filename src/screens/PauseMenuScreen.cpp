/*
 * Runs the pause menu from its appearance to its departure: Awake clears the overlay, Start fills
 * the widgets from the current mission and stops game time, and HandleAction turns button names
 * into Resume, a quit confirmation or a request to the frame. A confirmed quit comes back through
 * OnQuitConfirmClosed to QuitMission. Start, Resume and QuitMission change PausedByMenu together
 * with the TimeScaleController, and the two must stay in step because PopupStack reads the flag
 * when its last popup closes.
 */
#include "screens/PauseMenuScreen.h"

#include "actors/MissionObjectivePanel.h"
#include "app/AppRoot.h"
#include "app/EventScheduler.h"
#include "app/TimeScaleController.h"
#include "core/CompositeFormat.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "gamedata/MissionDefinition.h"
#include "missions/MissionSession.h"
#include "screens/ItemShowcasePanel.h"
#include "screens/MissionHudController.h"
#include "services/ContentPlacementManager.h"
#include "store/UiHelpers.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiText.h"
#include "weapons/PlayerShooter.h"

namespace game {

// Running the lambda as the initialiser of a static member registers the type without a call from
// elsewhere; the stored true has no other use.
const bool PauseMenuScreen::registered = [] {
    engine::TypeRegistry::Register<PauseMenuScreen, engine::MonoBehaviour>("PauseMenuScreen")
        .Field("quitButton", &PauseMenuScreen::quitButton)
        .Field("closePanelsButton", &PauseMenuScreen::closePanelsButton)
        .Field("extraButton", &PauseMenuScreen::extraButton)
        .Field("resumeButton", &PauseMenuScreen::resumeButton)
        .Field("objectivePanelPrefab", &PauseMenuScreen::objectivePanelPrefab)
        .Field("objectivePanelParent", &PauseMenuScreen::objectivePanelParent)
        .Field("alternatePanelPrefab", &PauseMenuScreen::alternatePanelPrefab)
        .Field("alternatePanelParent", &PauseMenuScreen::alternatePanelParent)
        .Field("targetsText", &PauseMenuScreen::targetsText)
        .Field("titleText", &PauseMenuScreen::titleText)
        .Field("showcasePanel", &PauseMenuScreen::showcasePanel);
    return true;
}();

namespace {

// While the badge placement's content is up the menu ignores quit and resume.
bool IsPlacementPending() { return ContentPlacementManager::get_IsBadgePlacementOpen(); }

}  // namespace

void PauseMenuScreen::Awake() {
    MonoSingleton<PauseMenuScreen>::Awake();
    UiHelpers::SetGameplayViewEnabled(true);
    // Resume turns the overlay back on; QuitMission leaves it off.
    MissionHudController::MissionOverlayToggle(false);
}

void PauseMenuScreen::Start() {
    PlayerShooter::SuppressRootOverlays(false);
    const MissionSession* session = AppRoot::FindMissionSession();
    // The mission is read through the session, so there is never a mission without a session. A
    // session without a mission can occur and still gets its count line below; with neither, the
    // text keeps what it had.
    const MissionDefinition* mission = session != nullptr ? session->get_CurrentDefinition() : nullptr;
    if (VromiText* targets = targetsText.get()) {
        if (mission != nullptr && mission->get_IsCountedMode()) {
            const FormatArg args[] = {UiHelpers::Localize(PauseNoTargetsText)};
            targets->set_Text(CompositeFormat::Format(SingleValueFormat, args));
        } else if (session != nullptr) {
            // With 3 of 10 targets killed the line reads as the localised label followed by
            // "3/10".
            const FormatArg args[] = {UiHelpers::Localize(PauseTargetsLabel), session->get_TargetsKilled(),
                                      session->get_TargetsRequired()};
            targets->set_Text(CompositeFormat::Format(PauseTargetsFormat, args));
        }
        // Hides the whole text object, whichever of the two texts was just set.
        if (MissionHudController::HideTargetCount) targets->get_gameObject()->SetActive(false);
    }
    objectivePanel = MissionObjectivePanel::Create(mission, objectivePanelPrefab.get(), alternatePanelPrefab.get(),
                                                   objectivePanelParent.get(), alternatePanelParent.get(), false);
    if (VromiText* title = titleText.get()) title->set_Text(UiHelpers::Localize(PauseTitleText));
    TimeScaleController::get_Instance()->Pause();
    // Set right after the pause, so a popup closing over the menu does not restart the clock.
    PausedByMenu = true;
    if (ItemShowcasePanel* showcase = showcasePanel.get(); showcase != nullptr && mission != nullptr)
        showcase->Show(mission->GetStoreItem(), nullptr);
}

// A null button counts as not shown, and so does one under an inactive parent, since the whole
// hierarchy is asked.
bool PauseMenuScreen::IsButtonShown(const VromiButton* button) {
    return button != nullptr && button->get_gameObject()->get_activeInHierarchy();
}

bool PauseMenuScreen::IsButtonDisabled(const VromiButton* button) {
    return button != nullptr && button->get_VisualState() == VromiButton::Disabled;
}

bool PauseMenuScreen::HandleAction(const std::string& action, engine::GameObject*, const std::any&) {
    // The shown test comes first and rejects null, which IsButtonDisabled alone would report as
    // not disabled.
    const auto usable = [](const engine::Ref<VromiButton>& button) {
        return IsButtonShown(button.get()) && !IsButtonDisabled(button.get());
    };
    if (action == QuitAction) {
        // The popup may outlive this screen, so its callback keeps a Ref and looks the screen up
        // again on closing; a captured raw pointer could dangle.
        if (usable(quitButton) && !IsPlacementPending())
            PopupStack::get_Instance().Push(
                UiHelpers::Localize(ConfirmPromptText), PopupKind::ConfirmFirst,
                [self = engine::Ref<PauseMenuScreen>(this)](engine::GameObject* popup, const std::any& data,
                                                             PopupResult result) {
                    if (PauseMenuScreen* screen = self.get()) screen->OnQuitConfirmClosed(popup, data, result);
                });
        return true;
    }
    if (action == ResumeAction) {
        if (usable(resumeButton) && !IsPlacementPending()) Resume();
        return true;
    }
    if (action == ClosePanelsAction) {
        if (usable(closePanelsButton)) (void)VromiActionDispatch::SendAction(ClearFramePanelsAction, get_gameObject(), {});
        return true;
    }
    // The no-op name is claimed without any effect; an unknown name returns false.
    return action == NoOpAction;
}

void PauseMenuScreen::Resume() {
    TimeScaleController::get_Instance()->Resume();
    PausedByMenu = false;
    MissionHudController::MissionOverlayToggle(true);
}

void PauseMenuScreen::OnQuitConfirmClosed(engine::GameObject*, const std::any&, PopupResult result) {
    // A cancelled popup changes nothing here: the menu stays and time remains paused.
    if (result == PopupResult::Confirmed) QuitMission();
}

bool PauseMenuScreen::AreTargetsComplete() const {
    const MissionSession* session = AppRoot::FindMissionSession();
    // Overshooting counts too: 10 of 10 and 11 of 10 are both complete, 9 of 10 is not.
    return session != nullptr && session->get_TargetsKilled() >= session->get_TargetsRequired();
}

// Progress is marked failed before the leave action is sent and the timer queued, so the
// mission-ended event goes out after the failure is recorded.
void PauseMenuScreen::QuitMission() {
    TimeScaleController::get_Instance()->Resume();
    PausedByMenu = false;
    if (MissionSession* session = AppRoot::FindMissionSession(); session != nullptr && session->get_Progress() != nullptr)
        session->get_Progress()->MarkFailed();
    (void)VromiActionDispatch::SendAction(LeaveScreenAction, get_gameObject(), {});
    EventScheduler* scheduler = EventScheduler::get_Instance();
    if (scheduler == nullptr) return;
    // The session and scheduler are looked up again when the timer fires, because either may have
    // gone since the quit; in that case no event is raised.
    scheduler->AddTimer(
        [target = engine::Ref<EventScheduler>(scheduler)] {
            EventScheduler* live = target.get();
            MissionSession* session = AppRoot::FindMissionSession();
            if (live == nullptr || session == nullptr) return;
            live->BroadcastMissionEnded(session->get_CurrentMissionId(), session->get_Progress());
        },
        0.0f);
}

}  // namespace game
