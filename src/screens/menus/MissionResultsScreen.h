#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "app/MenuLayoutManager.h"
#include "core/MonoSingleton.h"
#include "core/OrderedMap.h"
#include "engine/Coroutine.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "vromi/IVromiActionHandler.h"

namespace game {

class CurrencyBasic;
class FailureReasonPanel;
class ItemShowcasePanel;
class MissionObjectivePanel;
class MissionProgress;
class StoreItemDefinition;
class VromiButton;
class VromiWidget;

// The screen after a played mission. It recomputes what the mission earned
// (reward, kill bonus, kill value, the equipped weapons' bonuses) from the
// mission's progress, counts it into one total per currency in seven steps,
// counts the frame's experience from the value the mission began with, and
// offers replay, continue, the menu, the missions and the store. The root has
// granted the rewards already; this screen only shows them.
//
// Steps: 0 waits for the frame; 1 to 3 add the reward, kill bonus and kill
// value to the totals; 4 the weapon bonuses; 5 counts the experience; 6 holds;
// 7 is final (reached at once by the skip) and starts the bundle weapon's
// hand-over.
class MissionResultsScreen : public MonoSingleton<MissionResultsScreen>, public IVromiActionHandler {
public:
    // actions
    static constexpr const char* ReplayAction = "ReplayMission";
    static constexpr const char* FirstOptionAction = "ResultsOptionA";
    static constexpr const char* SecondOptionAction = "ResultsOptionB";
    static constexpr const char* DoneAction = "ResultsDone";
    static constexpr const char* SkipAction = "SkipResults";
    static constexpr const char* ContinueAction = "ResultsContinue";
    static constexpr const char* ToMenuAction = "ResultsToMenu";
    static constexpr const char* ToMissionsAction = "ResultsToMissions";
    static constexpr const char* OpenStoreAction = "OpenStore";
    static constexpr const char* BackAction = "ResultsBack";
    static constexpr const char* BackAltAction = MenuLayoutManager::kOfferClosedAction;
    // the outcomes a mission's result event is keyed by
    static constexpr std::int32_t kSuccessOutcome = 1;
    static constexpr std::int32_t kFailureOutcome = 2;
    // sent
    static constexpr const char* ShowUiFrameAction = "ShowUiFrame";
    static constexpr const char* ShowLoadoutAction = "ShowLoadout";
    static constexpr const char* LocationContinueAction = "ResultsLocationContinue";
    static constexpr const char* ShowBundleWeaponAction = "ShowBundleWeapon";
    // the shared UI text table
    static constexpr const char* UiTextTable = "UI";
    static constexpr const char* ReplayBlockedText = "results_replay_blocked";
    static constexpr const char* MainCurrencyId = "coins";
    static constexpr float ReplayCooldownSeconds = 2.0f;
    static constexpr float BundleWeaponDelay = 1.5f;
    static constexpr int FinalStep = 7;

    // scene references
    engine::Ref<VromiButton> firstOptionButton;
    engine::Ref<VromiButton> secondOptionButton;
    engine::Ref<VromiButton> continueButton;
    engine::Ref<VromiButton> menuButton;
    engine::Ref<VromiButton> missionsButton;
    engine::Ref<VromiWidget> successWidget;
    engine::Ref<VromiWidget> failureWidget;
    engine::Ref<engine::GameObject> successObject;
    engine::Ref<engine::GameObject> failureObject;
    // the mission's objective panel: the alternate prefab and parent for a kill type of 100
    engine::Ref<engine::GameObject> objectivePanelPrefab;
    engine::Ref<engine::Transform> objectivePanelParent;
    engine::Ref<engine::GameObject> killTypeObjectivePanelPrefab;
    engine::Ref<engine::Transform> killTypeObjectivePanelParent;
    engine::Ref<engine::GameObject> bundleFailureObject;
    engine::Ref<engine::GameObject> bundleSuccessObject;
    engine::Ref<CurrencyBasic> rewardRow;
    engine::Ref<CurrencyBasic> killBonusRow;
    engine::Ref<CurrencyBasic> killValueRow;
    engine::Ref<engine::GameObject> singleWeaponBonusGroup;
    engine::Ref<CurrencyBasic> weaponBonusRow;
    engine::Ref<engine::GameObject> splitWeaponBonusGroup;
    engine::Ref<CurrencyBasic> firstWeaponBonusRow;
    engine::Ref<CurrencyBasic> secondWeaponBonusRow;
    engine::Ref<engine::GameObject> singleTotalGroup;
    engine::Ref<CurrencyBasic> totalRow;
    engine::Ref<engine::GameObject> splitTotalGroup;
    engine::Ref<CurrencyBasic> firstTotalRow;
    engine::Ref<CurrencyBasic> secondTotalRow;
    // the mission's store item and the progress
    engine::Ref<ItemShowcasePanel> bundlePanel;
    // why the mission failed
    engine::Ref<FailureReasonPanel> failureReasonPanel;
    // shown while the mission went through its closing phase
    engine::Ref<engine::GameObject> closingObject;
    // the experience count's duration; only the skip changes it (to 0)
    float experienceCountSeconds = 1.0f;

    // messages
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;

    // steps
    void ShowLevelProgress();
    void AdvanceStep();
    void SetStep(int value);
    [[nodiscard]] float GetStepProgress() const;
    void FinishCountUp();
    [[nodiscard]] int get_Step() const { return step; }

    // ways out
    void Replay();
    void Continue();
    // The kept mission offer, once and while it is on sale; else the mission's unseen result event.
    [[nodiscard]] bool TryShowPromotion();
    void RequestEndPlacements();

    // queries
    [[nodiscard]] const OrderedMap<std::string, std::int32_t>& get_Totals() const { return totals; }
    [[nodiscard]] float get_ReplayCooldown() const { return replayCooldown; }
    [[nodiscard]] bool get_LevelProgressShown() const { return levelProgressShown; }

private:
    static const bool registered;

    engine::IEnumerator FrameRoutine();
    engine::IEnumerator BundleWeaponRoutine(StoreItemDefinition* item);
    void AddTotal(const std::string& currency, std::int64_t amount);
    void AddToTotalsDisplay(const std::string& currency, std::int64_t amount);
    [[nodiscard]] bool Succeeded() const;
    // The bonus of the weapon in the slot: true (with its currency and amount of
    // at least 1) on success with a weapon whose definition pays one.
    [[nodiscard]] bool GetWeaponBonus(int slot, std::string& currency, std::int64_t& amount) const;
    void ShowStartValues();

    MissionProgress* progress = nullptr;
    std::uint32_t startExperience = 0;
    bool levelProgressShown = false;
    std::string killBonusCurrency;
    std::string rewardCurrency;
    bool hasTwoTotals = false;
    bool eventShown = false;
    float replayCooldown = 0.0f;
    OrderedMap<std::string, std::int32_t> totals;
    int step = 0;
    bool placementsRequested = false;
};

}  // namespace game
