#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Vector3.h"
#include "storage/ItemTimer.h"
#include "weapons/WeaponDataRecord.h"

namespace engine {
class GameObject;
}

namespace game {

class ItemAmount;
class PlayerProfile;
class PurchaseInfo;
class VromiButton;
class VromiMeter;
class VromiText;
class WeaponData;
class WeaponDefinition;
class WeaponModuleSlot;
class WeaponRecord;
class WeaponTimerDefinition;

// What the module upgrades read of the store carousel that holds them.
class CarrouselUpgradeHost {
public:
    virtual ~CarrouselUpgradeHost() = default;
    // The weapon the carousel was asked to show.
    [[nodiscard]] virtual std::string GetRequestWeaponId() const = 0;
    // Reads the shown weapon anew from its record: its owned definition with the
    // player's fitted parts.
    virtual void ReloadWeapon() {}
    // Redraws the preview and the statistics.
    virtual void RefreshPreview() = 0;
    [[nodiscard]] virtual std::int32_t GetPurchaseContextCode() const = 0;
    // The object the upgrades send their actions from.
    [[nodiscard]] virtual engine::GameObject* GetScreenObject() const = 0;
    // Keeper of the build timers (the application root's weapon data).
    [[nodiscard]] virtual WeaponData* GetWeaponData() const = 0;
    // The shown weapon as the player owns it; null when not owned.
    [[nodiscard]] virtual WeaponDefinition* GetOwnedDefinition() const = 0;
    // Buttons stay disabled until the preview has fitted the modules.
    virtual void SetPurchaseButtonsDisabled(bool disabled) = 0;
    // The gun statistics' rank meter and its preview meter; null without them.
    [[nodiscard]] virtual VromiMeter* GetRankMeter() const = 0;
    [[nodiscard]] virtual VromiMeter* GetRankPreviewMeter() const = 0;
    // The option the currency buttons now buy (null: none).
    virtual void set_PurchasableOption(WeaponDefinition* /*option*/) {}
};

// The upgrade half of the store carousel: the module slots of an owned gun, the
// option level offered in the chosen slot, and its sale. A timed option paid
// with a currency other than the premium one is built over time on a timer the
// player can finish at once for a speed-up price; the build starts only once
// its price is paid.
class CarrouselUpgrades {
public:
    using BuildTimer = ItemTimer<WeaponDataRecord>;

    // The slot of the gun's rank upgrades: choosable only while no grant waits.
    static constexpr std::int32_t kRankSlot = 18;
    // Weapons of this category have no build timer definition.
    static constexpr std::int32_t kTimerlessCategory = 17;
    static constexpr std::int32_t kNoIndex = -1;
    static constexpr std::int32_t kOptionPurchaseKind = 1;
    static constexpr std::int32_t kSpeedUpPurchaseKind = 2;
    // content
    static constexpr const char* SpeedUpKey = "CarrouselSpeedUp";
    static constexpr const char* SpeedUpPanelAction = "ShowCarrouselSpeedUp";
    static constexpr const char* UpgradePurchaseSound = "UpgradePurchased";
    static constexpr const char* ClaimSound = "UpgradeClaimed";
    static constexpr const char* TimerLabelKey = "carrousel_build_timer";
    // Between the timer label and the time; the label has no missing-text marker.
    static constexpr const char* TimerLabelSeparator = " ";
    static constexpr const char* ReadyKey = "carrousel_build_ready";
    static constexpr const char* UpgradeGrantReason = "1";
    static constexpr const char* OptionPurchasePrefix = "CarrouselBuyOption:";
    static constexpr const char* UpgradeCaptionKey = "carrousel_upgrade";
    static constexpr const char* SlotTitleKey = "carrousel_slot_title";
    static constexpr const char* SlotNameKeyPattern = "weapon_slot_{0}";
    // The slot name's part for slot 0, no slot chosen.
    static constexpr const char* NoSlotName = "none";
    static constexpr const char* RankItemName = "weapon_rank_upgrade";
    static constexpr const char* ConfirmKey = "carrousel_upgrade_confirm";
    static constexpr const char* TimedConfirmKey = "carrousel_upgrade_confirm_timed";
    static constexpr const char* UpgradeSound = "UpgradeMeter";
    static constexpr float kDefaultEffectDuration = 3.0f;
    // Under the application root camera: the effects object, and in it the upgrade particles.
    static constexpr const char* EffectsObjectName = "Effects";
    static constexpr const char* UpgradeParticlesName = "UpgradeParticles";
    static constexpr const char* NoPaidBuildMessage =
        "CarrouselUpgrades: no build of the selected option was paid for; nothing is started.";
    static constexpr const char* BuildNotStartedMessage =
        "CarrouselUpgrades: the paid build could not be started; the option is fitted at once.";
    static constexpr const char* NoTimerDefinitionMessage =
        "CarrouselUpgrades: the weapon has no build timer definition; its options cannot be built over time.";

    explicit CarrouselUpgrades(CarrouselUpgradeHost& host);
    ~CarrouselUpgrades();
    CarrouselUpgrades(const CarrouselUpgrades&) = delete;
    CarrouselUpgrades& operator=(const CarrouselUpgrades&) = delete;

    // slots
    // The slots of the shown gun that have options, in weapon-category order.
    void RefreshSlotList();
    [[nodiscard]] const std::vector<std::int32_t>& get_SlotList() const { return slotList; }
    // Slot 0 with no waiting grant means the rank slot.
    void SelectModuleSlot(std::int32_t slot);
    [[nodiscard]] std::int32_t GetSelectedSlotId() const;
    // The first index of the slot; 0 when absent.
    [[nodiscard]] std::int32_t IndexOfSlot(std::int32_t slot) const;
    // The slot-choice action: data is the slot id; the choice is taken over on the
    // next frame. Answers false so that the action goes on.
    bool ChooseSlot(const std::any& data);
    // Preselects the option after the slot's unlocked level (or its last).
    void ShowSelectedSlot();
    void ApplySelectedOption();

    // the selected option
    [[nodiscard]] WeaponDefinition* GetSelectedOption() const;
    [[nodiscard]] bool IsSelectedOptionOwned() const;
    [[nodiscard]] bool IsSelectedOptionNextLevel() const;
    [[nodiscard]] bool IsSelectedOptionTimed() const;
    // Currency items carry no premium-kind flag: the premium currency is the one
    // the global settings name.
    [[nodiscard]] static bool IsPremiumCurrency(const std::string& currencyId);

    // buying, building and claiming
    // Buys the selected option at its price in that currency; nothing without one.
    void BuyOption(const std::string& currencyId);
    bool OnOptionPurchaseResult(const std::shared_ptr<PurchaseInfo>& info, bool cancelled);
    // Offers the speed-up of the selected option's build. A build that was never
    // paid for is not started here (logged), nor one of a gun without a timer definition.
    void StartPartBuild();
    // Buys the offered speed-up.
    void AcceptSpeedUp();
    void DeclineSpeedUp();
    bool OnSpeedUpResult(const std::shared_ptr<PurchaseInfo>& info, bool cancelled);
    void FinishPartBuild();
    void InstallSelectedOption();
    void SelectInstalledOption();
    // Installs the selected option for one waiting grant of the gun; false when none waits.
    bool ClaimGrant();
    // The speed-up price of the held build: items for its remaining minutes.
    [[nodiscard]] std::int32_t GetSpeedUpCost() const;
    void UpdateBuildTimerText();
    // The buy and build panels of an owned, equipped weapon for the selected option.
    void UpdateView(bool modulesApplied);
    // The owned weapon with the selected option fitted over its other parts; null without an option.
    [[nodiscard]] const std::shared_ptr<WeaponDefinition>& get_PreviewDefinition() const { return previewDefinition; }
    // Starts the upgrade effect: the rank meter runs to its preview value in real time.
    void PlayUpgradeEffect();
    [[nodiscard]] bool get_EffectRunning() const { return !effects.empty(); }
    [[nodiscard]] int get_RunningEffectCount() const { return static_cast<int>(effects.size()); }
    // The grant effect of the newest running effect, or null.
    [[nodiscard]] engine::GameObject* get_GrantEffect() const {
        return effects.empty() ? nullptr : effects.back().grantEffect.get();
    }
    // The upgrades of the carousel on screen, which the slot buttons read; null when none.
    [[nodiscard]] static CarrouselUpgrades* get_Shown() { return shown; }
    static void set_Shown(CarrouselUpgrades* value) { shown = value; }
    [[nodiscard]] CarrouselUpgradeHost& get_Host() const { return host; }
    [[nodiscard]] std::int32_t GetPendingGrantCount() const { return PendingGrants(); }
    // The upgrade sound of a running effect ends (the screen goes).
    void StopUpgradeSound() {
        for (EffectRun& run : effects) run.sound.reset();
    }
    // Per frame: a build whose option is owned installs, the timer text follows
    // and a pending slot choice is taken over.
    void Update();

    [[nodiscard]] std::int32_t get_SelectedIndex() const { return selectedIndex; }
    [[nodiscard]] std::int32_t get_PendingIndex() const { return pendingIndex; }
    [[nodiscard]] std::int32_t get_SelectedOptionIndex() const { return selectedOptionIndex; }
    [[nodiscard]] BuildTimer* get_BuildTimer() const { return buildTimer; }
    [[nodiscard]] const std::shared_ptr<PurchaseInfo>& get_PendingPurchase() const { return pendingPurchase; }
    [[nodiscard]] WeaponTimerDefinition* GetTimerDefinition() const;

    // scene references (optional), handed in by the carousel
    engine::Ref<engine::GameObject> timerObject;
    engine::Ref<VromiText> timerText;
    engine::Ref<engine::GameObject> slotsObject;
    engine::Ref<VromiText> slotTitleText;
    engine::Ref<VromiText> slotNameText;
    engine::Ref<VromiButton> claimButton;
    engine::Ref<engine::GameObject> buyPanel;
    engine::Ref<engine::GameObject> buildPanel;
    engine::Ref<VromiButton> firstCurrencyButton;
    engine::Ref<VromiText> firstCurrencyText;
    engine::Ref<VromiButton> secondCurrencyButton;
    engine::Ref<VromiText> secondCurrencyText;
    engine::Ref<engine::GameObject> bothButtonsFrame;
    engine::Ref<engine::GameObject> upgradeTimerHint;
    engine::Ref<VromiText> firstCaption;
    engine::Ref<VromiText> secondCaption;
    engine::Ref<VromiText> speedUpCostText;
    engine::Ref<engine::GameObject> effectObject;
    engine::Ref<engine::GameObject> celebrationObject;
    // Made at the preview meter for the effect while a grant waits.
    engine::Ref<engine::GameObject> grantEffectPrefab;
    // Where the second currency button sits while both show.
    engine::Vector3 secondButtonPosition;
    float effectDuration = kDefaultEffectDuration;

private:
    [[nodiscard]] WeaponRecord* ShownRecord() const;
    [[nodiscard]] WeaponModuleSlot* SelectedSlotRecord() const;
    [[nodiscard]] static PlayerProfile* Profile();
    [[nodiscard]] std::int32_t PendingGrants() const;
    // Starts the build of the selected option once its price is paid.
    void BeginPaidBuild();
    void OfferSpeedUp();
    // One started upgrade effect; a second installation runs beside the first.
    struct EffectRun {
        std::int32_t grants = 0;
        float start = 0.0f;
        float from = 0.0f;
        float to = 0.0f;
        std::any sound;
        engine::Ref<engine::GameObject> grantEffect;
    };

    void StepUpgradeEffect();
    void EndUpgradeEffect(std::int32_t grants);
    void ShowCurrencyButton(VromiButton* button, VromiText* text, const ItemAmount* cost);
    void StartOptionPurchase();

    static inline CarrouselUpgrades* shown = nullptr;

    CarrouselUpgradeHost& host;
    std::vector<std::int32_t> slotList;
    std::int32_t selectedIndex = kNoIndex;
    std::int32_t pendingIndex = kNoIndex;
    std::int32_t selectedOptionIndex = kNoIndex;
    WeaponDefinition* selectedOption = nullptr;
    BuildTimer* buildTimer = nullptr;
    std::shared_ptr<PurchaseInfo> pendingPurchase;
    std::shared_ptr<WeaponDefinition> previewDefinition;
    std::shared_ptr<bool> alive;
    // the upgrade effect
    std::vector<EffectRun> effects;
    engine::Ref<engine::GameObject> particleHolder;
};

}  // namespace game
