/*
 * Runs the title screen: start-up placements and messages, then the way into the game.
 * HandleAction turns the play action into StartIntroOrGameFlow, which either opens the game flow
 * at once or loads the player's weapons and enters the intro mission from the load's callback.
 * Root and Profile throw when their object is missing, so the steps after them work with valid
 * references. FirstShow is static and so shared by all instances in a run.
 */
#include "screens/menus/TitleScreen.h"

#include "app/AppRoot.h"
#include "app/ScheduledEventManager.h"
#include "core/InputManager.h"
#include "debug/RunReporter.h"
#include "engine/Exceptions.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/MissionLocationDefinition.h"
#include "missions/MissionSession.h"
#include "presentation/SoundEventQueue.h"
#include "profile/PlayerProfile.h"
#include "screens/GameFlowScreen.h"
#include "screens/ItemLinkRouter.h"
#include "screens/MissionEndFlow.h"
#include "services/ContentPlacementManager.h"
#include "store/UiHelpers.h"
#include "vromi/VromiActionDispatch.h"

namespace game {

const bool TitleScreen::registered = [] {
    engine::TypeRegistry::Register<TitleScreen, engine::MonoBehaviour>("TitleScreen");
    return true;
}();

namespace {

AppRoot& Root() {
    AppRoot* root = AppRoot::get_Instance();
    if (root == nullptr) throw engine::InvalidOperationException("The title screen needs the application root");
    return *root;
}

PlayerProfile& Profile() {
    PlayerProfile* profile = Root().get_Profile();
    if (profile == nullptr) throw engine::InvalidOperationException("The title screen needs the player profile");
    return *profile;
}

void RequestPlacement(int placement) { ContentPlacementManager::RequestPlacement(static_cast<PlacementId>(placement)); }

// The start-up time goes into the run report when one is open; the shipped
// build (its build flag set) records nothing.
bool CanReport() {
    // The build flag is tested first, so a build with it set does not ask for the reporter at all.
    if (RunReporter::get_BuildFlag()) return false;
    const RunReporter* reporter = RunReporter::get_Instance();
    return reporter != nullptr && reporter->get_Active();
}

}  // namespace

void TitleScreen::Start() {
    (void)VromiActionDispatch::SendAction(ShownAction, get_gameObject(), {});
    (void)VromiActionDispatch::SendAction(ShowUiFrameAction, get_gameObject(), {});
    UiHelpers::SetGameplayViewEnabled(true);
    // The profile's rewritten-save notice asks for the start placement until its item reward answers it.
    if (Profile().get_ResaveNotice()) RequestPlacement(StartPlacement);
    // A pending message takes precedence: the events are reloaded only on the first show, and only
    // when no message can be shown.
    if (ContentPlacementManager::CanShowPendingMessage())
        (void)ContentPlacementManager::ShowPendingMessage();
    else if (FirstShow && ScheduledEventManager::get_Exists())
        ScheduledEventManager::get_Instance()->Reload(false);
    // FirstShow is cleared only here because the event reload above reads it too.
    if (FirstShow) {
        // Asked once, so that recording and submitting go by the same answer. The clock's seconds
        // are reported as milliseconds: 3.2 becomes 3200.
        const bool report = CanReport();
        if (report)
            RunReporter::RecordTimedEvent(StartupTimingName, "",
                                          static_cast<double>(engine::Time::get_realtimeSinceStartup()) * 1000.0);
        FirstShow = false;
        if (report) RunReporter::get_Instance()->Submit();
    }
}

bool TitleScreen::HandleAction(const std::string& action, engine::GameObject*, const std::any&) {
    if (action == GoToGameFlowAction) {
        PlayerProfile& profile = Profile();
        // The flag is kept in the profile, so the placement is requested on the first play only
        // and later plays go straight on.
        if (!profile.get_PlayPlacementShown()) {
            RequestPlacement(PlayPlacement);
            profile.set_PlayPlacementShown(true);
        }
        StartIntroOrGameFlow();
        return true;
    }
    // False tells the sender that this screen does not handle the action.
    if (action != OpenStoreAction) return false;
    // The store's menu-layout form; nothing opens while the layout has no entries.
    ItemLinkRouter::OpenMenuLayout();
    return true;
}

void TitleScreen::StartIntroOrGameFlow() {
    if (SoundEventQueue* sounds = Root().GetHelperComponent()) sounds->Enqueue(StartSound, false, std::string(), 0.0f);
    PlayerProfile& profile = Profile();
    // A legacy profile counts as having done the intro, so it goes on to the game flow. This must
    // come before the test of get_IntroMissionDone below.
    if (profile.get_IsLegacyProfile()) profile.set_IntroMissionDone(true);
    const GlobalSettings* settings = AppRoot::get_Database().get_GlobalSettings();
    if (settings == nullptr) throw engine::InvalidOperationException("The title screen needs the global settings");
    const std::string& introId = settings->get_IntroMissionId();
    // With no intro named, the first area is opened here and the next condition fails, so control
    // falls through to the game flow.
    if (introId.empty()) OpenFirstAreaWithoutIntro(profile);
    if (!profile.get_IntroMissionDone() && !introId.empty()) {
        InputManager* input = InputManager::get_Instance();
        if (input == nullptr) throw engine::InvalidOperationException("The intro mission needs the input manager");
        // Input is blocked and the mission id is set before the load begins, since the callback
        // enters whichever mission the session then holds.
        input->inputBlocked = true;
        Root().get_MissionSession()->set_CurrentMissionId(introId);
        // The callback may come after the screen is gone, so it holds a Ref and tests it instead
        // of capturing a bare pointer.
        Root().LoadPlayerWeapons([self = engine::Ref<TitleScreen>(this)] {
            if (TitleScreen* screen = self.get()) screen->OnIntroWeaponsLoaded();
        });
        // The game flow is not opened on this path; OnIntroWeaponsLoaded carries on from here.
        return;
    }
    GameFlowScreen::SendScreenAction(get_gameObject());
}

void TitleScreen::OpenFirstAreaWithoutIntro(PlayerProfile& profile) {
    const ContentDefinition* first = nullptr;
    for (const ContentDefinition* record : AppRoot::get_Database().GetAllLocationRecords().ToVector()) {
        // Records of other kinds and those without an id are passed over, so the first area need
        // not be the first record.
        if (dynamic_cast<const MissionLocationDefinition*>(record) == nullptr || record->get_Id().empty()) continue;
        first = record;
        break;
    }
    // The unlocked locations are rebuilt at each launch from the completed missions, which
    // bring back the areas they opened but not this one: it opens again whatever else is open.
    if (first == nullptr || profile.ContainsLocationId(first->get_Id())) return;
    // Unlocked as a mission's unlock list does: the id, its area record and its location's name.
    profile.UnlockMissionLocationById(first->get_Id());
    // The session takes over the profile's locations only after the unlock, so that the new area
    // is among them.
    Root().get_MissionSession()->SyncProfileLocations();
}

void TitleScreen::OnIntroWeaponsLoaded() {
    Root().PutWeaponsAway();
    UiHelpers::SetGameplayViewEnabled(true);
    EnterIntroMission();
}

void TitleScreen::EnterIntroMission() {
    (void)VromiActionDispatch::SendAction(ResultsLocationContinueAction, get_gameObject(), {});
    (void)VromiActionDispatch::SendAction(MenuOverlayClosedAction, get_gameObject(), {});
    // The intro is entered through the same flow that leaves a mission, with the id that
    // StartIntroOrGameFlow put in the session.
    MissionEndFlow::LeaveMission(get_gameObject(), false, false, false);
}

}  // namespace game
