#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "vromi/IVromiActionHandler.h"

namespace engine {
class Animation;
class Component;
class GameObject;
}  // namespace engine

namespace game {

class ConsumableData;
class PooledListView;
class VromiButton;
class VromiMeter;
class VromiText;
class VromiTransitionTweener;

// The scope view's focus charges (one pooled slot per charge) with the button
// that starts the focus, and the scope consumable that is used, or bought and
// used, for the HUD's scope time.
class SpecialViewPanel : public engine::MonoBehaviour, public IVromiActionHandler {
public:
    static constexpr const char* UseScopeConsumableAction = "UseScopeConsumable";
    static constexpr const char* StartSpecialViewAction = "StartSpecialView";
    static constexpr const char* SlotStyleUnlimited = "SlotStyleUnlimited";
    static constexpr const char* SlotStyleActive = "SlotStyleActive";
    static constexpr const char* SlotStyleReady = "SlotStyleReady";
    static constexpr const char* SlotStyleUsed = "SlotStyleUsed";
    static constexpr const char* SlotStyleNone = "SlotStyleNone";
    static constexpr std::int32_t ScopeConsumableKind = 16;
    // the HUD's sound theme, played through the shooter's sound player
    static constexpr const char* SoundThemeFolder = "Sounds";
    static constexpr const char* SoundThemeHud = "Hud";
    static constexpr const char* SoundScopeConsumableUsed = "ScopeConsumableUsed";
    // a consumable without a duration keeps the scope this long
    static constexpr float UnlimitedScopeSeconds = 100000.0f;

    engine::Ref<engine::GameObject> weaponClassMark;
    engine::Ref<PooledListView> slotList;
    engine::Ref<engine::GameObject> unlimitedMark;
    engine::Ref<engine::Component> scopeUsedMark;
    engine::Ref<engine::Component> scopeActiveMark;
    engine::Ref<engine::GameObject> scopeReadyMark;
    engine::Ref<VromiText> consumableCountText;
    engine::Ref<VromiButton> specialViewButton;
    engine::Ref<VromiButton> noChargesButton;
    engine::Ref<engine::GameObject> transitionRoot;
    std::vector<engine::Ref<engine::Animation>> progressAnimations;
    engine::Ref<engine::Component> specialViewIndicator;
    std::vector<engine::Ref<VromiTransitionTweener>> transitions;
    engine::Ref<engine::GameObject> scopeTimerPanel;
    engine::Ref<VromiMeter> scopeTimerMeter;

    // lifecycle: Awake collects the slots' meters, Start sizes the slot list
    void Awake() override;
    void Start() override;
    void Update() override;
    // the scope timer, every frame
    void LateUpdate() override;

    // Both actions count as handled whether or not anything happened.
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;
    void OnScopeConsumableBought(ConsumableData* data, std::int32_t amount, bool failed);
    void OnScopeConsumableUsed(ConsumableData* data, std::int32_t amount, bool failed);

    void PlayTransitions(bool show, bool animate);
    void ShowSlots();
    void ShowSpecialViewProgress();
    void ShowScopeTimer();
    void ShowConsumableCount();

    // The focus's remaining fraction, 1 at its start; 0 without a total time.
    [[nodiscard]] static float SpecialViewProgress(float elapsed, float duration, float extra);
    [[nodiscard]] bool get_IsSpecialViewBusy() const { return isSpecialViewBusy; }
    [[nodiscard]] const std::vector<engine::Ref<VromiMeter>>& get_ProgressMeters() const { return progressMeters; }

private:
    static const bool registered;
    bool isSpecialViewBusy = false;
    std::vector<engine::Ref<VromiMeter>> progressMeters;
};

}  // namespace game
