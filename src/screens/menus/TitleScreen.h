#pragma once

#include <any>
#include <string>

#include "engine/MonoBehaviour.h"
#include "vromi/IVromiActionHandler.h"

namespace game {

class PlayerProfile;

// The first menu screen. Its start brings up the frame and the gameplay view,
// asks for the placements due at start and, once per run, reports how long the
// start-up took. Play enters the intro mission for a player who has not played
// it (and whose game data names one), else opens the game flow; the store
// button opens the store's menu-layout form.
class TitleScreen : public engine::MonoBehaviour, public IVromiActionHandler {
public:
    static constexpr const char* GoToGameFlowAction = "GoToGameFlow";
    static constexpr const char* OpenStoreAction = "OpenStore";
    static constexpr const char* ShownAction = "TitleScreenShown";
    static constexpr const char* ShowUiFrameAction = "ShowUiFrame";
    static constexpr const char* ResultsLocationContinueAction = "ResultsLocationContinue";
    static constexpr const char* MenuOverlayClosedAction = "MenuOverlayClosed";
    static constexpr const char* StartupTimingName = "StartupTime";
    static constexpr const char* StartSound = "title_start";
    static constexpr int StartPlacement = 34;
    static constexpr int PlayPlacement = 9;

    // True until the first start of the run has reported the start-up time.
    static inline bool FirstShow = true;

    void Start() override;
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;

    void StartIntroOrGameFlow();
    // Game data that names no intro mission has nothing that opens the first area
    // as the intro would: the play opens the first mission location of the game
    // data whenever the profile does not hold it, also beside later areas.
    static void OpenFirstAreaWithoutIntro(PlayerProfile& profile);
    void OnIntroWeaponsLoaded();
    void EnterIntroMission();

private:
    static const bool registered;
};

}  // namespace game
