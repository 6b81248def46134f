#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/MonoSingleton.h"
#include "engine/Coroutine.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "vromi/IVromiActionHandler.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class AssetReference;
class ItemShowcasePanel;
class MissionCostLabel;
class MissionDefinition;
class MissionObjectivePanel;
class ObjectiveWeaponCheck;
class StoreItemDefinition;
class VromiButton;
class VromiText;
class VromiTransitionTweener;
class WeaponInfoPanel;

// The mission briefing screen, and the two shared steps that leave a mission
// and start one. Starting is held back until the player's weapons suit the
// mission and the screen has settled for a quarter of a second; a refill
// meter that cannot pay the mission's cost asks for a refill instead.
class MissionEndFlow : public MonoSingleton<MissionEndFlow>, public IVromiActionHandler {
public:
    // the music channel that keeps playing when a mission is left
    static constexpr std::int32_t kKeptMusicChannel = 2;
    static constexpr float kSettleSeconds = 0.25f;
    static constexpr std::int32_t kRefillPlacement = 14;

    // actions
    static constexpr const char* kShowDetailsAction = "BriefingShowDetails";
    static constexpr const char* kNavigateBackAction = "NavigateBack";
    static constexpr const char* kStartAction = "BriefingStart";
    static constexpr const char* kSelectMissionPrefix = "SelectMission:";
    static constexpr const char* kShowUiFrameAction = "ShowUiFrame";
    static constexpr const char* kShowEnergyRefillAction = "ShowEnergyRefill";
    static constexpr const char* kCloseDialogAction = "CloseDialog";
    static constexpr const char* kReturnToMenuAction = "ReturnToMenu";
    // texts
    static constexpr const char* kMissionTextPrefix = "mission_";
    static constexpr const char* kMissionTitleSuffix = "_title";
    static constexpr const char* kMissionDescriptionSuffix = "_description";
    static constexpr const char* kTargetCountFormat = "mission_{0}_target";
    static constexpr const char* kTargetsCountFormat = "mission_{0}_targets";
    static constexpr const char* kHintKeyFormat = "mission_{0}_hint";
    static constexpr const char* kMissingHintText = "-";
    static constexpr const char* kDefaultMissionTextKey = "default";
    static constexpr const char* kMissionBriefingSoundPrefix = "briefing_";
    // Queued when a mission at a location of kind 1 is chosen (here and on the game flow screen).
    static constexpr const char* kMissionSelectSound = "mission_select";

    // Set by a store screen; the next refresh shows the details, not the intro.
    static inline bool SkipIntroOnce = false;

    // shared steps
    // Tidies up the running mission, then returns to the menu, restarts in
    // place or restarts afresh (a kind-12 mission always restarts afresh).
    static void LeaveMission(engine::GameObject* sender, bool restart, bool restartInPlace, bool restartFresh);
    // Holds input, readies the weapons, pays the refill cost and enters the
    // current mission; the caller starts it on a component of its own.
    [[nodiscard]] static engine::IEnumerator StartMissionRoutine(bool resetAim, bool showOverlay);

    // screen
    void Start() override;
    void Update() override;
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;
    void SelectMission(const std::string& missionId);
    // Queues kMissionSelectSound for a known mission at a location of kind 1.
    static void QueueSelectSound(const std::string& missionId);
    void Refresh();
    void RetryStartAfterRefill();
    void UpdateScreen();
    void OnPreviewLoaded(engine::GameObject* preview);

    // state
    [[nodiscard]] float get_ShownTime() const { return shownTime; }
    [[nodiscard]] bool get_IsStarting() const { return starting; }
    [[nodiscard]] bool get_WeaponsSuitable() const { return weaponsSuitable; }
    [[nodiscard]] bool get_IsAwaitingRefill() const { return awaitingRefill; }

    engine::Ref<VromiTransitionTweener> transitionTweener;
    engine::Ref<engine::GameObject> introPanel;
    engine::Ref<VromiText> introText;
    engine::Ref<engine::GameObject> mainPanel;
    engine::Ref<engine::Transform> previewContainer;
    engine::Ref<VromiButton> startButton;
    engine::Ref<VromiText> titleText;
    engine::Ref<VromiText> descriptionText;
    engine::Ref<VromiText> targetCountText;
    engine::Ref<VromiText> hintText;
    engine::Ref<engine::Transform> contentStackParent;
    // One per weapon slot.
    std::vector<engine::Ref<WeaponInfoPanel>> weaponPanels;
    // the mission's objective panel: the prefabs and parents of MissionObjectivePanel::Create
    engine::Ref<engine::GameObject> objectivePrefab;
    engine::Ref<engine::GameObject> objectiveParent;
    engine::Ref<engine::GameObject> objectivePrefabAlt;
    engine::Ref<engine::GameObject> objectiveHiddenObject;
    engine::Ref<MissionCostLabel> missionCostLabel;
    engine::Ref<ItemShowcasePanel> rewardPanel;
    // compares the mission's objective with the gun equipped for it
    engine::Ref<ObjectiveWeaponCheck> objectiveWeaponCheck;

    [[nodiscard]] MissionObjectivePanel* get_ObjectivePanel() const { return objectivePanel.get(); }
    // What the reward panel shows: the mission's reward amount with its store item.
    [[nodiscard]] StoreItemDefinition* get_RewardItem() const { return rewardItem.get(); }

    MissionEndFlow();
    ~MissionEndFlow() override;
    // Where the end screen's panel stands; the target view turns to make room beside it.
    [[nodiscard]] engine::Transform* get_DisplayAnchor() const { return displayAnchor.get(); }
    void set_DisplayAnchor(engine::Transform* anchor) { displayAnchor = anchor; }

private:
    static const bool registered;
    engine::Ref<engine::Transform> displayAnchor;
    void ShowWeaponPanels(const MissionDefinition& mission);
    void ShowReward(const MissionDefinition* mission);
    void LoadPreview(const MissionDefinition& mission);

    float shownTime = 0.0f;
    bool starting = false;
    bool weaponsSuitable = false;
    bool stackBuilt = false;
    bool awaitingRefill = false;
    std::string shownMissionId;
    bool missionChanged = false;
    engine::Ref<MissionObjectivePanel> objectivePanel;
    // the reward's wallet item, held while the bundle made with it is shown
    std::shared_ptr<StoreItemDefinition> rewardWallet;
    std::shared_ptr<StoreItemDefinition> rewardItem;
    std::unique_ptr<AssetReference> preview;
};

}  // namespace game
