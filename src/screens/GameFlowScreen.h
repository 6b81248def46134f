#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/MonoSingleton.h"
#include "engine/Coroutine.h"
#include "engine/Ref.h"
#include "screens/flow/MissionReturnSteps.h"
#include "vromi/IVromiActionHandler.h"

namespace engine {
class AnimationClip;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class ContentEntry;
class CurrencyWallet;
class DebugOptionBool;
class LocationEntry;
class MissionDefinition;
class MissionBubbleField;
class StateButton;
class StoreItemDefinition;
class TSoundThemePlayer;
class VromiComponent;
class VromiMeter;
class VromiProcessBase;
class VromiText;

// The menu screen on which the player picks where and what to hunt: the
// selected location and area with their status, one tethered bubble per
// offered mission over its target, and the choice of a mission, which flies
// the camera to the target and hands over to the mission flow.
class GameFlowScreen : public MonoSingleton<GameFlowScreen>, public IVromiActionHandler {
public:
    // actions
    static constexpr const char* OpenAction = "ShowGameFlowScreen";
    static constexpr const char* kPlaySelectedAreaAction = "PlaySelectedArea";
    static constexpr const char* kStartAreaFlowAction = "StartAreaFlow";
    static constexpr const char* kOpenRecommendedWeaponAction = "OpenRecommendedWeapon";
    static constexpr const char* kCloseIntroPanelAction = "CloseIntroPanel";
    static constexpr const char* kRequestReturnPanelAction = "RequestReturnPanel";
    static constexpr const char* kSuppressHintAction = "SuppressHint";
    static constexpr const char* kCloseNoticeAction = "CloseNotice";
    static constexpr const char* kMissionOverlayOpenedAction = "MissionOverlayOpened";
    static constexpr const char* kResultsLocationContinueAction = "ResultsLocationContinue";
    static constexpr const char* kShowRewardSummaryAction = "ShowRewardSummary";
    static constexpr const char* kCloseDialogAction = "CloseDialog";
    static constexpr const char* kBeginMenuReturnAction = "BeginMenuReturn";
    static constexpr const char* kShowLevelUpAction = "ShowLevelUp";
    static constexpr const char* kShowAreaUnlockAction = "ShowAreaUnlock";
    static constexpr const char* kShowReturnPanelAction = "ShowReturnPanel";
    static constexpr const char* kShowCarrouselScreenAction = "ShowCarrouselScreen";
    static constexpr float kPointerDelay = 0.3f;
    static constexpr float kDialogCloseWait = 0.2f;
    static constexpr float kReturnStartDelay = 0.8f;
    // texts
    static constexpr const char* kHintTextFormat = "flow.hint";
    static constexpr const char* kPreviewCaptionFormat = "flow.preview.caption";
    static constexpr const char* kMissionNumberFormat = "flow.mission.number";
    static constexpr const char* kDownloadNeededTitle = "flow.download.title";
    static constexpr const char* kDownloadNeededSubtitle = "flow.download.subtitle";
    // sent by the download button with the location id
    static constexpr const char* kDownloadAreaAction = "DownloadArea";
    // The state the first-visit clip plays under on each bubble content.
    static constexpr const char* kBubbleClipName = "BubbleIntro";
    static constexpr const char* kAreaLockedTitle = "flow.locked.title";
    static constexpr const char* kAreaLockedSubtitleFormat = "flow.locked.subtitle";
    // The overview hint shows once the profile holds this id: the first hunt is done.
    static constexpr const char* kHintProfileId = "forest_deer_hunt";
    static constexpr const char* kVisitedFlagPrefix = "flow.visited.";
    static constexpr const char* kAnnouncedFlagPrefix = "flow.announced.";
    static constexpr const char* kCompleteMissionOptionName = "Complete chosen mission";
    static constexpr const char* kCompleteMissionOptionHelp = "Choosing a mission completes it at once";
    static constexpr const char* kKillBonusOptionName = "Complete with kill bonus";
    static constexpr float kTutorialFocusDistance = 4.0f;
    static constexpr int kDebugRewardReason = 3;

    // class-wide
    [[nodiscard]] static DebugOptionBool& get_CompleteMissionOption();
    [[nodiscard]] static DebugOptionBool& get_KillBonusOption();
    static inline bool ReturningFromMission = false;
    static inline std::function<void()> OnReturnFinished;
    static inline std::string LastLocationId;
    static inline std::string LastAreaId;
    // A flag of the mission-selection flow that the tutorial conditions read.
    static inline bool FlowFlag = false;
    static void SendScreenAction(engine::GameObject* sender);
    // Empty while returning from a mission, so bubbles made then send nothing.
    [[nodiscard]] static std::string GetMissionActionName(const std::string& missionId);
    static void QueueNewAreaFocus();
    // Whether a currency fly-in of the UI frame is running.
    [[nodiscard]] static bool IsCurrencyAnimating();
    // The areas of a location in their order (the first is its default).
    [[nodiscard]] static std::vector<std::string> GetAreaIds(const std::string& locationId);

    // selection
    void SelectLocation(const std::string& sceneName, const std::string& areaId);
    void ReopenLocation(const std::string& sceneName);
    void RefreshSelection();
    // The store item of the highest mission's weapon offer when the player does
    // not own its gun yet; null otherwise.
    [[nodiscard]] static StoreItemDefinition* GetRecommendedWeaponOffer();
    void RefreshRecommendedWeapon();
    // Opens the store carousel on the recommended gun.
    void ShowRecommendedWeapon();
    void RefreshBubbles();
    [[nodiscard]] bool HasBubbleForMission(const std::string& missionId) const;
    [[nodiscard]] std::string get_SelectedLocationId() const;
    [[nodiscard]] std::string get_SelectedAreaId() const;
    // The default location group; -1 (logged) while nothing is selected.
    [[nodiscard]] std::int32_t get_SelectedLocationGroup() const;
    // The mission last chosen on the screen; empty before the first choice.
    [[nodiscard]] const std::string& get_SelectedMissionId() const { return selectedMissionId; }
    [[nodiscard]] LocationEntry* get_Selection() const { return selection.get(); }
    [[nodiscard]] MissionBubbleField& get_BubbleField();
    [[nodiscard]] bool get_AllowsInterruptions() const { return true; }
    // Blockers are active exactly while input is blocked.
    void SetInputBlocked(bool blocked);
    [[nodiscard]] bool get_IsInputBlocked() const { return inputBlocked; }
    // False while the screen runs one of its transitions: leaving for a
    // mission, or the return from one until the menu has been entered.
    [[nodiscard]] bool get_IsIdle() const;
    [[nodiscard]] bool get_IsReady() const { return isReady; }
    // Asks the menu entry for its return panel step (consumed once).
    void RequestFlowStep() { returnPanelRequested = true; }
    [[nodiscard]] bool get_FlowStepRequested() const { return returnPanelRequested; }
    [[nodiscard]] bool get_IsLeaving() const { return isLeaving; }
    [[nodiscard]] bool get_FirstVisitPending() const { return firstVisitPending; }
    [[nodiscard]] bool get_IntroShowing() const { return introShowing; }
    void set_IntroShowing(bool value) { introShowing = value; }
    void NotifyListChanged() {}

    // mission choice
    void PopulateTargets(LocationEntry& entry, const std::vector<std::string>* filter);
    bool TryPlayFirstVisitEvents();
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;
    void ShowAreaIntroNotice();
    void OnFirstVisitEventDone();
    void OnMissionFocused();
    void ClearBubbles();
    // Starts the transition process, which clears the bubbles when it completes.
    void StartTransition();
    void DebugCompleteMission();
    // The debug completion's kill bonus and kill value of the mission's targets.
    static void PayDebugKillBonus(const MissionDefinition& mission, CurrencyWallet& wallet);

    // controller events
    void OnAreaLoadingStarted();
    void OnAreaReady();
    void EnterOverviewView();
    void OnLocationContentReady(ContentEntry& entry);
    void ShowLocationPreview();
    void InstantiateLocationPreview();
    [[nodiscard]] engine::GameObject* get_PreviewInstance() const { return previewInstance.get(); }
    [[nodiscard]] engine::Component* get_PointedContent() const { return pointedContent.get(); }

    GameFlowScreen();
    ~GameFlowScreen() override;

    // messages
    void Awake() override;
    void Start() override;
    void Update() override;

    // the return from a mission
    void BeginReturnFromMission();
    void StartReturnSequence();
    void FinishReturnFromMission();
    [[nodiscard]] bool get_ReturnBegun() const { return returnBegun; }
    [[nodiscard]] bool get_ReturnFinished() const { return returnFinished; }
    // Called by the frame when its level display reaches the new level.
    void SetLevelUpShown(bool shown);
    // Called when the level-up display closes.
    void OnLevelUpClosed();
    [[nodiscard]] bool get_LevelUpPending() const { return levelUpPending; }
    [[nodiscard]] bool get_NoticeShowing() const { return noticeShowing; }
    void LateUpdate() override;
    void OnDestroy() override;

    // scene references
    engine::Ref<VromiText> locationGroupText;
    engine::Ref<VromiText> locationNameText;
    // deactivated at the end of every refresh
    engine::Ref<engine::Component> refreshHideObject;
    engine::Ref<engine::GameObject> lockedPanel;
    // shown for a location marked as a placeholder
    engine::Ref<engine::GameObject> placeholderBadge;
    engine::Ref<VromiText> statusTitleText;
    engine::Ref<VromiText> statusSubtitleText;
    engine::Ref<engine::GameObject> hintObject;
    engine::Ref<engine::GameObject> completedBadge;
    engine::Ref<engine::GameObject> downloadNeededObject;
    engine::Ref<engine::GameObject> loadingPanelA;
    engine::Ref<engine::GameObject> loadingPanelB;
    engine::Ref<engine::GameObject> overviewControls;
    engine::Ref<engine::GameObject> noticePanel;
    engine::Ref<VromiText> noticeText;
    engine::Ref<VromiText> hintText;
    engine::Ref<engine::Transform> bubbleRoot;
    std::vector<engine::Ref<engine::GameObject>> inputBlockers;
    engine::Ref<engine::GameObject> introPanel;
    engine::Ref<engine::GameObject> previewPlaceholder;
    engine::Ref<engine::Transform> previewParent;
    engine::Ref<VromiText> previewCaptionText;
    engine::Ref<VromiText> missionNumberText;
    engine::Ref<engine::GameObject> unlockObject;
    // content download progress, 0 to 1
    engine::Ref<VromiMeter> downloadMeter;
    // attached to the first bubble during the return from a mission
    engine::Ref<engine::GameObject> pointerObject;
    // reset on a location change, started on a mission tap
    engine::Ref<VromiProcessBase> transitionProcess;
    // the recommended weapon: its panel, the new-item badge, and the object that
    // moves up into the panel's row when there is nothing to recommend
    engine::Ref<engine::GameObject> recommendedPanel;
    engine::Ref<engine::GameObject> recommendedNewBadge;
    engine::Ref<engine::GameObject> belowRecommendedObject;
    // the menu's sound: one event when the screen opens, and an ambience asked
    // to play every frame
    engine::Ref<TSoundThemePlayer> menuSoundPlayer;
    engine::Ref<TSoundThemePlayer> ambienceSoundPlayer;
    // offers the download of a location whose content is not on the device
    engine::Ref<StateButton> downloadButton;
    // played on the bubble contents once a first visit's camera event is over
    // (the second on kind-1 missions)
    engine::Ref<engine::AnimationClip> bubbleClipDefault;
    engine::Ref<engine::AnimationClip> bubbleClipKind1;

    // The menu music, then the menu sound player's own event.
    void PlayMenuAudio();

private:
    static const bool registered;
    void ShowAreaStatus(bool ready, bool unlocked);
    void ShowLocationNames();
    void SetBubblesShown(bool shown);
    // The first-visit clips on the bubble contents and a restart of each bubble's own effect.
    void ReplayBubbleIntros();

    bool hintSuppressed = false;
    bool noticeShowing = false;
    bool firstVisitPending = false;
    bool returnPanelRequested = false;
    bool isReady = true;
    bool isLeaving = false;
    bool returnBegun = false;
    bool returnStarted = false;
    bool returnFinished = false;
    bool levelUpPending = false;
    bool levelUpReady = false;
    bool levelUpShowing = false;
    bool inputBlocked = false;
    // From the start of the return until the menu entry has ended.
    bool returnRunning = false;
    float returnStartDelay = kReturnStartDelay;
    float pointerDelay = kPointerDelay;
    float summaryDelay = 0.0f;
    // the first bubble's content while the pointer is attached to it
    engine::Ref<engine::Component> pointedContent;
    // Drives the pointer over the first bubble while returning from a mission.
    void UpdateReturnPointer();
    [[nodiscard]] engine::IEnumerator ReturnSequence();
    [[nodiscard]] static engine::IEnumerator MenuEntrySequence(engine::Ref<GameFlowScreen> screen);
    // The menu entry's last steps: the placements or the rate prompt, the input, the hint and the bubbles.
    void EnterMenu();
    // The current mission's sale offer in the store carousel; false when there
    // is none, or no screen takes it.
    bool ShowMissionSaleOffer();
    [[nodiscard]] MissionReturnSteps::Switches ReturnSwitches();
    std::string selectedMissionId;
    bool introShowing = false;
    std::unique_ptr<LocationEntry> selection;
    std::unique_ptr<MissionBubbleField> bubbleField;
    engine::Ref<engine::GameObject> previewInstance;
};

}  // namespace game
