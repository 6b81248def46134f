#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <string>
#include <vector>

#include "core/MonoSingleton.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"
#include "vromi/IVromiActionHandler.h"

namespace game {

class VromiButton;
class CurrencyBasic;
class VromiMeterSegment;
class VromiMeter;
class VromiText;
class VromiTextCounter;

// The persistent top bar of the menus. Its class-wide operations do nothing, or
// answer false, without a frame or without the named button.
// The text widget of a floating text the frame shows.
class FloatingTextLabel : public engine::MonoBehaviour {
public:
    engine::Ref<VromiText> text;

private:
    static const bool registered;
};

// The anchor a currency's fly-in effects head for.
struct CurrencyAnchor {
    std::string currencyId;
    engine::Ref<engine::GameObject> anchor;
    // taken along with the anchor by its users
    engine::Ref<engine::Object> companion;
    static const bool registered;
};

// Where the rewards of one key fly to, and the effect shown on arrival.
struct RewardTarget {
    std::string key;
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::GameObject> arrivalEffect;
    static const bool registered;
};

class UiFrame : public MonoSingleton<UiFrame>, public IVromiActionHandler {
public:
    static constexpr const char* ShowEnergyRefillAction = "ShowEnergyRefill";
    static constexpr const char* OpenStoreGroupAction = "OpenStoreGroup";
    static constexpr const char* ClearFramePanelsAction = "ClearFramePanels";

    // disabled together with firstButton by SetButtonsDisabled
    engine::Ref<VromiButton> extraButton;
    engine::Ref<VromiButton> firstButton;
    // shown while the device has no trusted time
    engine::Ref<engine::GameObject> noTrustedTimeMarker;
    engine::Ref<VromiButton> secondButton;
    // its value counts the lit segments: segment count x the refill fill fraction
    engine::Ref<VromiMeterSegment> refillMeter;
    // one per refill segment, lit for the part a drop spent
    std::vector<engine::Ref<engine::Component>> refillHighlightSegments;
    engine::Ref<VromiText> refillSpentText;
    // slides on a refill drop; its completion ends the drop animation
    engine::Ref<engine::Component> refillSpentPopup;
    engine::Ref<engine::Component> startHiddenObject;
    engine::Ref<engine::GameObject> refillDropObject;
    std::string refillDropSound;
    engine::Ref<engine::GameObject> revealObject;
    std::vector<CurrencyAnchor> currencyAnchors;
    // parent of the reward flights' clones; the frame itself when missing
    engine::Ref<engine::Transform> flyEffectParent;
    // cloned for every fly-in; it carries a RewardEffectSet, the fly-in effect
    // of these menus, which flies a reward's id and amount and reports its
    // landing and its arrival through callbacks
    engine::Ref<engine::GameObject> flyEffectPrefab;
    std::vector<RewardTarget> rewardTargets;
    // cloned under the frame by ShowFloatingText
    engine::Ref<engine::GameObject> floatingTextPrefab;

    static constexpr const char* RefillSpentFormat = "-{0}";
    static constexpr const char* EndRefillDropCallback = "EndRefillDropAnimation";
    static constexpr const char* RefillDropTintCallback = "OnRefillDropTint";

    // Shows or hides the first button's object.
    static void SetPanelVisible(bool visible);
    [[nodiscard]] bool get_PanelVisible() const { return panelVisible; }
    // Vromi active flag = enabled, disabled flag = !enabled.
    static void SetFirstButtonEnabled(bool enabled);
    static void SetSecondButtonEnabled(bool enabled);
    // The button's Vromi active flag.
    [[nodiscard]] static bool IsFirstButtonActive();
    [[nodiscard]] static bool IsSecondButtonActive();

    // The disabled flag of extraButton and firstButton.
    void SetButtonsDisabled(bool disabled);

    // The first record of the currency, or null. The record of the empty id has
    // its anchor moved to local (0, -460, -1000) first.
    [[nodiscard]] CurrencyAnchor* GetCurrencyAnchor(const std::string& currencyId);
    void ShowRevealObject();
    // Hands the action to every active FrameActionReceiver in the frame's
    // hierarchy and answers false, so the global handling still gets it.
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;

    // refill drop
    [[nodiscard]] bool get_IsRefillDropAnimating() const { return refillDropAnimating; }
    // The slide's completion.
    void EndRefillDropAnimation() { refillDropAnimating = false; }
    void RestartHighlightTimer();
    // Turns the highlighted range off and forgets the value before the drop.
    void ResetRefillHighlight();
    // Sets the highlight segment to the state of the last step; a bad index is ignored.
    void SetHighlightSegment(std::int32_t index);
    [[nodiscard]] float get_PreDropMeterValue() const { return preDropMeterValue; }
    [[nodiscard]] bool get_IsStarted() const { return isStarted; }

    // experience, level and currencies: what the frame shows while the screens
    // count a mission's results (the meters and counters come with the frame's
    // currency elements); a suspended refresh keeps the frame from reading the profile
    using Balances = std::shared_ptr<std::unordered_map<std::string, std::int64_t>>;
    // Every currency element shows its currency's amount of the map (0 when absent).
    void ShowProfileValues(std::int32_t experience, std::int32_t level, const Balances& balances);
    // The experience counter counts to the value over the seconds (0: in the next frame).
    void CountExperienceTo(std::int32_t value, float seconds);
    // Also for every currency element with a counter; resuming shows the wallet
    // again and gives the experience counter its own duration back.
    void SetRefreshSuspended(bool suspended);
    // True lets the experience count on while the refresh is suspended, at the
    // counter's own duration.
    void set_AllowExperienceWhileSuspended(bool allow);
    [[nodiscard]] bool get_AllowExperienceWhileSuspended() const { return allowExperienceWhileSuspended; }
    void SetCurrencyRefreshSuspended(const std::string& currencyId, bool suspended);
    // The elements of the currency with a counter count up by the amount.
    void AddToCurrencyDisplay(const std::string& currencyId, std::int64_t amount);
    // The currency displays below the frame, one per currency of the game data at most.
    [[nodiscard]] const std::vector<engine::Ref<CurrencyBasic>>& get_CurrencyElements() const { return currencyElements; }
    [[nodiscard]] bool get_RefreshSuspended() const { return refreshSuspended; }
    [[nodiscard]] std::int32_t get_ShownExperience() const { return shownExperience; }
    [[nodiscard]] std::int32_t get_ShownLevel() const { return shownLevel; }
    [[nodiscard]] const Balances& get_ShownBalances() const { return shownBalances; }

    // reward flights
    // The first target entry of the key, or null.
    [[nodiscard]] const RewardTarget* FindRewardTarget(const std::string& key) const;
    // A clone of the reward effect prefab, placed at the origin of the fly
    // effect parent, flies the reward: onLanded when its
    // flight finishes, onDone when it reaches its target. False (and no clone
    // kept, no callback ever) when nothing can fly it.
    bool SpawnCurrencyFly(const std::string& id, std::int64_t amount, bool autoFinish, const engine::Vector3& from,
                          const engine::Vector3& to, std::function<void()> onLanded, std::function<void()> onDone);
    [[nodiscard]] bool IsAnyFlyEffectActive() const;
    // Some flight was launched and every one still has a reward on its way.
    [[nodiscard]] bool AreAllFlyEffectsRunning() const;
    // Every fly-in's clone is hidden, unparented and destroyed.
    void ClearFlyEffects();
    // An arrived reward: tallied per currency, and that currency's counters
    // count up by the amount.
    void AddReceivedAmount(const std::string& id, std::int64_t amount);
    [[nodiscard]] std::int64_t GetReceivedAmount(const std::string& id) const;
    // Set once the special reward has reached the frame.
    void SetSpecialRewardShown(bool shown) { specialRewardShown = shown; }
    [[nodiscard]] bool get_SpecialRewardShown() const { return specialRewardShown; }
    [[nodiscard]] int get_FlyEffectCount() const { return static_cast<int>(flyEffects.size()); }
    // A clone of the floating text prefab under the frame at the world
    // position, its label showing the text; null without the prefab. A clone
    // is destroyed once it has hidden itself.
    engine::GameObject* ShowFloatingText(const std::string& text, const engine::Vector3& position);
    [[nodiscard]] int get_FloatingTextCount() const { return static_cast<int>(floatingTexts.size()); }

    // messages
    void Start() override;
    void Update() override;
    // The per-frame step: the highlight timer, the trusted-time marker, the
    // experience and level, and the refill meter.
    void RefreshStep();
    // The experience counter follows the profile's experience (unless the
    // refresh is suspended); the level meter follows the number the counter
    // shows, and the shown level takes the profile's once the meter is full,
    // or once the count has ended on the profile's experience: the game flow
    // is then told the level-up has shown.
    void RefreshExperienceAndLevel();

    // scene references and settings of the experience display
    engine::Ref<VromiText> levelText;
    engine::Ref<VromiTextCounter> experienceCounter;
    engine::Ref<VromiMeter> levelMeter;
    bool allowExperienceWhileSuspended = false;

private:
    static const bool registered;

    void CheckRefillMeter();
    void CollectCurrencyElements();
    void DestroyHiddenFloatingTexts();
    void StepHighlightSegments(bool on);
    [[nodiscard]] static float FillFraction();
    // The experience number on show: the counter's, or the last given without a
    // counter that can count.
    [[nodiscard]] double CountedExperience() const;
    [[nodiscard]] bool IsExperienceCounting() const;

    bool panelVisible = true;
    bool isStarted = false;
    float highlightTimer = 0.0f;
    float highlightTimerEnd = 0.0f;
    float preDropMeterValue = -1.0f;
    bool segmentHighlightOn = false;
    bool refillDropAnimating = false;
    bool refreshSuspended = false;
    bool specialRewardShown = false;
    std::vector<engine::Ref<engine::GameObject>> flyEffects;
    std::vector<engine::Ref<engine::GameObject>> floatingTexts;
    std::unordered_map<std::string, std::int64_t> receivedAmounts;
    std::int32_t shownExperience = 0;
    std::int32_t shownLevel = 0;
    Balances shownBalances;
    std::vector<engine::Ref<CurrencyBasic>> currencyElements;
};

}  // namespace game
