#pragma once

#include <any>
#include <string>

#include "core/MonoSingleton.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "screens/PopupStack.h"
#include "vromi/IVromiActionHandler.h"

namespace game {

class ItemShowcasePanel;
class MissionObjectivePanel;
class VromiButton;
class VromiText;

// The menu over a paused mission: game time stops while it is up; its buttons
// resume, quit after a confirmation, or ask the frame to close its panels.
// Quitting marks the mission abandoned and raises the mission-ended event one
// frame later. Taking the screen down is the UI states' work.
class PauseMenuScreen : public MonoSingleton<PauseMenuScreen>, public IVromiActionHandler {
public:
    static constexpr const char* QuitAction = "PauseQuit";
    static constexpr const char* ResumeAction = "PauseResume";
    static constexpr const char* ClosePanelsAction = "PauseClosePanels";
    static constexpr const char* NoOpAction = "PauseNoOp";
    static constexpr const char* ClearFramePanelsAction = "ClearFramePanels";
    static constexpr const char* LeaveScreenAction = "LeaveScreen";
    static constexpr const char* ConfirmPromptText = "pause_quit_prompt";
    static constexpr const char* PauseTitleText = "pause_title";
    // label, killed, required
    static constexpr const char* PauseTargetsFormat = "{0} {1}/{2}";
    static constexpr const char* PauseTargetsLabel = "pause_targets_label";
    static constexpr const char* SingleValueFormat = "{0}";
    static constexpr const char* PauseNoTargetsText = "pause_no_targets";

    // True from the moment the menu paused game time until it resumes it; the
    // popup stack then leaves the clock paused when its last popup closes.
    static inline bool PausedByMenu = false;

    engine::Ref<VromiButton> quitButton;
    engine::Ref<VromiButton> closePanelsButton;
    engine::Ref<VromiButton> extraButton;
    engine::Ref<VromiButton> resumeButton;
    // the mission's objective panel: the alternate one for a kill type of 100
    engine::Ref<engine::GameObject> objectivePanelPrefab;
    engine::Ref<engine::Transform> objectivePanelParent;
    engine::Ref<engine::GameObject> alternatePanelPrefab;
    engine::Ref<engine::Transform> alternatePanelParent;
    engine::Ref<VromiText> targetsText;
    engine::Ref<VromiText> titleText;
    // shows the mission's store item
    engine::Ref<ItemShowcasePanel> showcasePanel;

    void Awake() override;
    // Shows the targets line, the objective panel, the title and the mission's
    // store item, and pauses game time.
    void Start() override;
    // Each of the four names is handled (true) whatever the outcome.
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;

    // Resumes time and shows the mission overlay again.
    static void Resume();
    void QuitMission();
    void OnQuitConfirmClosed(engine::GameObject* popup, const std::any& userData, PopupResult result);
    // The mission session's kills reach its required count; false without a session.
    [[nodiscard]] bool AreTargetsComplete() const;

    [[nodiscard]] static bool IsButtonShown(const VromiButton* button);
    [[nodiscard]] static bool IsButtonDisabled(const VromiButton* button);
    [[nodiscard]] MissionObjectivePanel* get_ObjectivePanel() const { return objectivePanel.get(); }

private:
    static const bool registered;
    engine::Ref<MissionObjectivePanel> objectivePanel;
};

}  // namespace game
