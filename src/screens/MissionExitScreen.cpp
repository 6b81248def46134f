/*
 * Takes the player out of a mission and, on a second screen, sells a reset of the location.
 * ExitMission resumes time, books the outcome through BookOutcome, resets the root to the menu and
 * then asks for the game flow screen. LocationResetScreen starts a purchase from HandleAction and
 * finishes in OnPurchased, which may run much later. Both reach the session, profile and game
 * state through the application root and log an error when what they need is absent.
 */
#include "screens/MissionExitScreen.h"

#include <map>

#include "app/AppRoot.h"
#include "app/TimeScaleController.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/ItemAmount.h"
#include "missions/GameState.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSession.h"
#include "profile/PlayerProfile.h"
#include "profile/PurchaseManager.h"
#include "screens/GameFlowScreen.h"
#include "screens/UiFrame.h"
#include "vromi/VromiActionDispatch.h"

namespace game {

const bool MissionExitScreen::registered = [] {
    // ExitMission is bound under its message name so that the engine can call it by string;
    // LocationResetScreen registers here too, without fields or methods.
    engine::TypeRegistry::Register<MissionExitScreen, engine::MonoBehaviour>("MissionExitScreen")
        .Field("outcomeObject", &MissionExitScreen::outcomeObject)
        .Method(MissionExitScreen::ExitMissionMessage, &MissionExitScreen::ExitMission);
    engine::TypeRegistry::Register<LocationResetScreen, engine::MonoBehaviour>("LocationResetScreen");
    return true;
}();

void MissionExitScreen::Awake() {
    MonoSingleton<MissionExitScreen>::Awake();
    // The frame is requested just when none exists yet, so opening this screen over a shown frame
    // sends nothing.
    if (!UiFrame::get_Exists()) (void)VromiActionDispatch::SendAction(ShowUiFrameAction, get_gameObject(), {});
}

void MissionExitScreen::BookOutcome() {
    MissionSession* session = AppRoot::FindMissionSession();
    progress = session != nullptr ? session->get_Progress() : nullptr;
    PlayerProfile* profile = AppRoot::get_Exists() ? AppRoot::get_Instance()->get_Profile() : nullptr;
    // All three are checked before the profile is touched, so the outcome is booked whole or not
    // at all. The log names the first one missing, in the order session, progress, profile.
    if (session == nullptr || progress == nullptr || profile == nullptr) {
        engine::Debug::LogError(std::string("MissionExitScreen: no ") +
                                (session == nullptr ? "mission session" : progress == nullptr ? "mission progress"
                                                                                              : "player profile") +
                                "; the mission's outcome is not booked");
        return;
    }
    profile->CountDatedEntry(session->get_CurrentMissionId(), progress);
    profile->set_IntroMissionDone(true);
    if (engine::GameObject* object = outcomeObject.get()) object->SetActive(progress->endedByActor);
    profile->get_RefillMeter().ClearCredit();
}

void MissionExitScreen::ExitMission() {
    if (TimeScaleController* controller = TimeScaleController::get_Instance()) controller->Resume();
    // Booking reads the session and its progress, so it comes before the root is reset to the
    // menu.
    BookOutcome();
    if (AppRoot::get_Exists()) AppRoot::get_Instance()->ResetToMenu();
    // Set before the open action goes out, so a screen opened by that action already finds it
    // true.
    GameFlowScreen::ReturningFromMission = true;
    (void)VromiActionDispatch::SendAction(GameFlowScreen::OpenAction, nullptr, {});
}

// ---------------------------------------------------------------------------
// LocationResetScreen

namespace {

enum class ResetCase { Buy };

const std::map<std::string, ResetCase>& ResetCases() {
    static const std::map<std::string, ResetCase> cases{{LocationResetScreen::BuyAction, ResetCase::Buy}};
    return cases;
}

}  // namespace

void LocationResetScreen::Start() { UiFrame::SetPanelVisible(false); }

void LocationResetScreen::OnDestroy() {
    UiFrame::SetPanelVisible(true);
    MonoSingleton<LocationResetScreen>::OnDestroy();
}

bool LocationResetScreen::HandleAction(const std::string& action, engine::GameObject*, const std::any&) {
    // An action outside the table is refused before any purchase is built, which leaves it to
    // other handlers.
    if (ResetCases().find(action) == ResetCases().end()) return false;
    const GlobalSettings* settings =
        GameDatabase::get_Exists() ? GameDatabase::get_Instance().get_GlobalSettings() : nullptr;
    const std::string currencyId = settings != nullptr ? settings->get_DefaultCurrencyId() : std::string();
    auto info = std::make_shared<PurchaseInfo>(std::any(), std::any(), PurchaseItemId, ItemAmount(currencyId, 1),
                                               PurchaseKind, PurchaseContext);
    // The answer may come after the screen is gone (a confirmation popup).
    engine::Ref<LocationResetScreen> self(this);
    (void)PurchaseManager::get_Instance().Start(
        info,
        [self](const std::shared_ptr<PurchaseInfo>& paid, bool cancelled) {
            LocationResetScreen* screen = self.get();
            return screen == nullptr || screen->OnPurchased(paid, cancelled);
        },
        false, false);
    // True means that the action was taken, not that the purchase went through; the result arrives
    // in OnPurchased.
    return true;
}

bool LocationResetScreen::OnPurchased(const std::shared_ptr<PurchaseInfo>&, bool cancelled) {
    // A cancelled purchase counts as answered but leaves the dialog open, so the player can try
    // again.
    if (cancelled) return true;
    const MissionSession* session = AppRoot::FindMissionSession();
    GameState* state = AppRoot::get_Exists() ? AppRoot::get_Instance()->get_GameState() : nullptr;
    if (session != nullptr && state != nullptr)
        state->ResetLocation(session->get_LocationSceneName());
    else
        engine::Debug::LogError("LocationResetScreen: no mission session or game state; nothing is reset");
    (void)VromiActionDispatch::SendAction(CloseDialogAction, get_gameObject(), {});
    return true;
}

}  // namespace game
