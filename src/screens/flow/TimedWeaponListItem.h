#pragma once

#include <any>
#include <cstdint>
#include <string>

#include "core/MulticastEvent.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "gamedata/ObjectPair.h"
#include "storage/ItemTimer.h"
#include "storage/TimeSpan.h"
#include "vromi/VromiElement.h"
#include "vromi/IVromiActionHandler.h"
#include "weapons/WeaponDataRecord.h"

namespace game {

class CurrencyBasic;
class FeatureDefinition;
class VromiActivatable;
class VromiButton;
class VromiComponent;
class VromiText;

// One weapon being delivered over time, or one without a countdown: its name,
// the time left, the premium price of finishing now with the finishing
// feature's button, and a short panel showing time skipped by a speed-up.
class TimedWeaponItemData : public VromiListItemData {
public:
    using Timer = ItemTimer<WeaponDataRecord>;

    static constexpr const char* DefaultOverlayOnAction = "DefaultOverlayOn";
    static constexpr const char* OpenFeatureAction = "OpenFeature";
    static constexpr const char* WeaponCategoryNameFormat = "timed_weapon_category_name";
    static constexpr const char* TimeRemainingLabel = "timed_weapon_time_remaining";
    static constexpr const char* FinishFreeLabel = "timed_weapon_finish_free";
    static constexpr const char* FallbackText = "timed_weapon_skipped";
    // Line breaks of a display name are joined into one line.
    static constexpr const char* NameBreakText = "\n";
    static constexpr const char* NameJoinText = " ";
    // The kind of the store feature that finishes countdowns.
    static constexpr std::int32_t FinishFeatureKind = 4;

    engine::Ref<VromiText> nameText;
    engine::Ref<CurrencyBasic> costDisplay;
    engine::Ref<VromiText> timeText;
    // Sends DefaultOverlayOn once when a second or less is left.
    bool sendFinishingAction = false;
    engine::Ref<VromiComponent> readyIndicator;
    engine::Ref<VromiButton> finishButton;
    engine::Ref<engine::GameObject> skipPanel;
    engine::Ref<VromiText> skipText;
    // restarted by a speed-up, activated by AnimatedDismiss
    engine::Ref<VromiActivatable> skipEffect;
    bool finishingActionSent = false;

    // A Timer* (the weapon is its item) or a WeaponDataRecord* without one;
    // an earlier timer's subscription and state are dropped first.
    void ApplyItem(const std::any& data) override;
    void SetData(const std::any& data) { ApplyItem(data); }
    // Once a frame while the row shows.
    void Refresh();
    void Unsubscribe();
    void OnTimerSpedUp(Timer& timer, TimeSpan skipped);
    // Premium items that finish the countdown now; 0 without a timer, item or timer record.
    [[nodiscard]] std::int32_t GetSkipCost() const;
    void UpdateFinishButtonText();
    // The feature, and the timer as the pair's context.
    [[nodiscard]] ObjectPair GetFinishActionData() const;

    [[nodiscard]] WeaponDataRecord* get_Weapon() const { return weapon; }
    void set_Weapon(WeaponDataRecord* value) { weapon = value; }
    [[nodiscard]] Timer* get_Timer() const { return timer; }
    void set_Timer(Timer* value) { timer = value; }
    [[nodiscard]] FeatureDefinition* get_FinishFeature() const { return finishFeature; }
    void set_FinishFeature(FeatureDefinition* value) { finishFeature = value; }

private:
    [[nodiscard]] bool FeatureAvailable() const;

    WeaponDataRecord* weapon = nullptr;
    Timer* timer = nullptr;
    Timer::Handlers::HandlerId subscription = 0;
    FeatureDefinition* finishFeature = nullptr;
};

// The list element of a timed weapon row: opens the weapon in the store
// carousel and dismisses the skip panel.
class TimedWeaponListItem : public VromiElement<TimedWeaponItemData>, public IVromiActionHandler {
public:
    static constexpr const char* TimedWeaponOpenAction = "TimedWeaponOpen";
    static constexpr const char* AnimatedDismissAction = "AnimatedDismiss";
    static constexpr const char* InstantDismissAction = "InstantDismiss";
    static constexpr const char* CloseDialogAction = "CloseDialog";
    static constexpr const char* ShowCarrouselAction = "ShowCarrousel";

    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;
    [[nodiscard]] WeaponDataRecord* get_Weapon() const { return data.get_Weapon(); }
    void RefreshItem() { data.Refresh(); }
    void ReleaseItem() { data.Unsubscribe(); }
    void HideSkipPanel();
    void ApplyItem(const std::any& item) { SetItem(item); }

    void Update() override { RefreshItem(); }
    void OnDestroy() override { ReleaseItem(); }

private:
    static const bool registered;
};

}  // namespace game
