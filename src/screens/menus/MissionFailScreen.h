#pragma once

#include <any>
#include <cstdint>
#include <string>

#include "core/MonoSingleton.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "vromi/IVromiActionHandler.h"

namespace game {

class ConsumableData;
class FailureReasonPanel;
class FeatureDefinition;
class ItemShowcasePanel;
class MissionDefinition;
class MissionProgress;
class VromiButton;
class VromiText;
class VromiWidget;

// The screen after a mission that ended by itself. It returns the game to the
// menu state, shows the mission-start values in the frame and the outcome,
// keeps the failure streak, and carries the second chance: after a qualifying
// failure, retry goes to the game flow with a reopen armed, and the screen
// comes back with the offer to spend a second-chance consumable (or buy one).
class MissionFailScreen : public MonoSingleton<MissionFailScreen>, public IVromiActionHandler {
public:
    // panel actions (while the offer is shown)
    static constexpr const char* UseOrBuyAction = "UseOrBuyContinue";
    static constexpr const char* UseOwnedAction = "UseOwnedContinue";
    static constexpr const char* DeclineAction = "DeclineContinue";
    // the others
    static constexpr const char* BackAction = "MissionEndBack";
    static constexpr const char* RetryAction = "MissionEndRetry";
    // sent
    static constexpr const char* ShowMissionEndAction = "ShowMissionEnd";
    static constexpr std::int32_t ContinueKind = 4;
    static constexpr std::int32_t LocationKindAlwaysOffered = 6;
    static constexpr float ReopenDelay = 0.5f;
    static constexpr std::int32_t FeatureKind = 3;
    static constexpr const char* OpenFeatureAction = "OpenFeature";

    engine::Ref<engine::GameObject> continuePanel;
    engine::Ref<engine::ParticleSystem> continueEffect;
    engine::Ref<VromiButton> useOrBuyButton;
    engine::Ref<VromiButton> useOwnedButton;
    engine::Ref<VromiButton> declineButton;
    engine::Ref<VromiWidget> successWidget;
    engine::Ref<VromiWidget> failureWidget;
    engine::Ref<VromiText> continueCountText;
    // opens the feature of kind 3; its label is the first VromiText under it
    engine::Ref<VromiButton> featureButton;
    // the mission's objective panel: the second prefab and parent for a kill type of 100
    engine::Ref<engine::GameObject> objectivePanelPrefab;
    engine::Ref<engine::Transform> objectivePanelParent;
    engine::Ref<engine::GameObject> killTypeObjectivePanelPrefab;
    engine::Ref<engine::Transform> killTypeObjectivePanelParent;
    // the mission's store item
    engine::Ref<ItemShowcasePanel> bundlePanel;
    engine::Ref<FailureReasonPanel> failureReasonPanel;

    // messages
    void Start() override;
    void Update() override;

    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;
    void Retry();
    void BackToGameFlow();
    void ShowOffer();
    void BeginSecondChance();
    void OnContinueUsed(ConsumableData* consumable, std::int32_t amount, bool cancelled);
    void OnContinueBought(ConsumableData* consumable, std::int32_t amount, bool cancelled);
    // A refill bought for the retry: the retry runs again.
    void OnRefillBought() { Retry(); }

    [[nodiscard]] static bool QualifiesForContinue(const MissionProgress* progress);
    static void ReturnToMenuState();
    // Reopens the screen with the offer half a second from now (on the root).
    static void ReopenWithOffer();

    [[nodiscard]] bool get_QualifiesForContinue() const { return qualifiesForContinue; }
    [[nodiscard]] bool get_Continuing() const { return continuing; }
    // The player's count of second-chance consumables (0 without such a consumable).
    [[nodiscard]] static std::int64_t GetContinueBalance();

private:
    // Shows the kind-3 feature's button, or hides it and centres the use-or-buy button.
    void ShowFeatureButton(MissionDefinition* mission);
    void UpdateFeatureButton();
    static const bool registered;
    static inline bool reopenWithOffer = false;

    void ShowStartValues();
    // Leaves for a fresh start of the mission.
    void RetryFromScratch();

    bool levelProgressShown = false;
    bool qualifiesForContinue = false;
    bool continuing = false;
    FeatureDefinition* feature = nullptr;
};

}  // namespace game
