#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/FloatBlend.h"

#include "core/MonoSingleton.h"
#include "engine/Ref.h"
#include "vromi/IVromiActionHandler.h"

namespace engine {
class Component;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class AimController;
class AnimalActor;
class DebugOptionBool;
class ConsumableData;
class PlayerProfile;
class GameEventListener;
class MissionObjectivePanel;
class MissionSession;
class PlayerShooter;
class RangedWeapon;
class TargetIconRow;
class VromiButton;
class VromiMeter;
class VromiText;
class VromiWidget;
class WeaponMagazine;

// The mission's heads-up display. Every frame its buttons are enabled from the
// shooter's state and the five locks; fire, reload and the held zoom buttons
// reach the aim controller; it shows the magazine, the objective counter and
// either the mission timer or the noise meter, and switches the scope overlay
// with the scope view.
class MissionHudController : public MonoSingleton<MissionHudController>, public IVromiActionHandler {
public:
    static constexpr const char* PrefabResource = "UI/MissionHud";
    static constexpr const char* FireAction = "HudFire";
    static constexpr const char* ReloadAction = "HudReload";
    static constexpr const char* BoostAction = "HudBoost";
    static constexpr const char* MissionOverlayOpenedAction = "MissionOverlayOpened";
    static constexpr const char* MenuOverlayClosedAction = "MenuOverlayClosed";
    static constexpr const char* ResultsLocationContinueAction = "ResultsLocationContinue";
    static constexpr const char* ScopeOverlayOnAction = "ScopeOverlayOn";
    static constexpr const char* DefaultOverlayOnAction = "DefaultOverlayOn";
    // The two actions the HUD object's delegated handler answers.
    static constexpr const char* DelegatedFirstAction = "HudDelegateFirst";
    static constexpr const char* DelegatedSecondAction = "HudDelegateSecond";
    // loaded count, capacity; also the objective counter's killed, required
    static constexpr const char* CounterFormat = "{0}/{1}";
    // minutes, seconds, hundredths
    static constexpr const char* TimerFormat = "{0}:{1}.{2}";
    static constexpr const char* TimerNumberFormat = "00";
    static constexpr const char* TimerTickSound = "HudTimerTick";
    static constexpr const char* TextKeyAllTargetsDone = "hud_all_targets_done";
    static constexpr const char* AllTargetsDoneFallback = "Done";
    static constexpr float DefaultTimerWarningSeconds = 15.0f;
    static constexpr std::int32_t BoostKind = 32;
    // a boost record without a duration runs this long
    static constexpr float UnlimitedBoostSeconds = 100000.0f;
    // the sound a started boost plays through the shooter's sound player
    static constexpr const char* BoostSoundFolder = "Sounds";
    static constexpr const char* BoostSoundTheme = "Weapons";
    static constexpr const char* BoostSoundEvent = "Boost";
    static constexpr const char* KillOverlayResource = "UI/KillOverlay";
    static constexpr const char* KillSound = "HudKill";
    // + the animal kind code (the kinds have no names in the game data)
    static constexpr const char* DangerTextKeyPrefix = "hud_danger_";
    // FindDangerKind: no dangerous animal about, or the alert was shown
    static constexpr std::int32_t NoDanger = 11;

    engine::Ref<VromiButton> zoomOutButton;
    engine::Ref<VromiButton> zoomInButton;
    engine::Ref<VromiButton> fireButton;
    engine::Ref<VromiButton> reloadButton;
    engine::Ref<VromiButton> boostButton;
    engine::Ref<engine::GameObject> boostTimerRoot;
    engine::Ref<VromiMeter> boostTimerMeter;
    engine::Ref<engine::Component> boostActiveMark;
    engine::Ref<engine::GameObject> boostOnObject;
    engine::Ref<engine::GameObject> boostOffObject;
    engine::Ref<VromiText> ammoText;
    engine::Ref<VromiMeter> noiseMeter;
    engine::Ref<engine::Component> meterFullBlink;
    engine::Ref<VromiText> timerText;
    // The objective panel, made at wake-up from the prefab for the mission's kill type.
    engine::Ref<engine::GameObject> objectivePanelPrefab;
    engine::Ref<engine::Transform> objectivePanelAnchor;
    engine::Ref<engine::GameObject> altObjectivePanelPrefab;
    engine::Ref<engine::Transform> altObjectivePanelAnchor;
    engine::Ref<engine::Component> scopeHiddenObject;
    engine::Ref<VromiText> alertText;
    engine::Ref<engine::GameObject> alertIconOther;
    engine::Ref<engine::GameObject> alertIconKind1;
    float pulseMinDuration = 1.25f;
    float pulseMaxScale = 1.2f;
    float pulseFrequency = 4.0f;
    engine::Ref<engine::GameObject> extraPanel;
    engine::Ref<engine::GameObject> countedModeObject;
    engine::Ref<engine::GameObject> damageRoot;
    engine::Ref<VromiWidget> damageTint;
    std::vector<engine::Ref<engine::GameObject>> bloodSplats;
    engine::Ref<engine::GameObject> healthPanelRoot;
    engine::Ref<TargetIconRow> actorIconRow;
    // The child of the objective panel's parent that titles a counted mission.
    static constexpr const char* CountedModeTitleObjectName = "CountedModeTitle";
    static constexpr const char* CountedModeTitleKey = "hud_counted_mode_title";
    [[nodiscard]] MissionObjectivePanel* get_ObjectivePanel() const { return objectivePanel.get(); }

    // Shows the HUD, made from its prefab the first time in a mission, or hides it.
    static void MissionOverlayToggle(bool show);
    static void DestroyHud();
    [[nodiscard]] static bool IsHudShown();
    // The magazine's loaded count over its capacity; the HUD also redoes it in
    // a frame in which the current magazine's counts differ from the text's.
    static void RefreshAmmoText(const WeaponMagazine* magazine);

    // the class-wide kill overlay, made once and kept across HUDs
    static void LoadKillOverlay();
    // An announced death shows the kill overlay, which hides itself again.
    static void OnActorKilled();
    static void DestroyKillOverlay();
    [[nodiscard]] static bool IsTrackedObjectActive();
    [[nodiscard]] static engine::GameObject* get_KillOverlay();
    // On at first; switching it shows or hides the overlay.
    [[nodiscard]] static DebugOptionBool& get_OverlayOption();
    // Off at first; switching it shows or hides the live HUD's health panel.
    [[nodiscard]] static DebugOptionBool& get_HealthPanelOption();
    // While on, every actor marker hides.
    [[nodiscard]] static DebugOptionBool& get_HideMarkersOption();
    // A live actor that is no target and has a name: it gets an icon in the row.
    [[nodiscard]] static bool IsNamedBystander(const AnimalActor* actor);
    // While set (a tutorial step holds it), deaths show no kill overlay and the
    // pause menu hides its targets line.
    static bool HideTargetCount;
    // The class-wide mission state back to its start (the mission's tear-down).
    static void ResetStatics();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;
    void OnShotFired(float noiseFactor);
    void RefreshScopeState();
    void SetScopeOverlay(bool on);
    void UpdateTimerText();
    // The time left of a timed mission: the countdown's once it runs (it is the
    // clock that ends the mission then), else the session's meter value.
    [[nodiscard]] static float GetTimerSeconds();
    void UpdateNoiseMeter();
    void RefreshObjectiveText();
    void SetTimerVisible(bool visible);
    void SetNoiseMeterVisible(bool visible);
    [[nodiscard]] float GetTimerWarningSeconds();
    // The timer's text for t seconds left.
    [[nodiscard]] static std::string FormatTimer(float t, std::int32_t* seconds = nullptr);
    // The zoom speed handed to the aim controller per held direction.
    static constexpr float ZoomInputSpeed = 1.0f;

    void StartScopeTimer(float limit);
    void StopScopeTimer() { scopeLimit = 0.0f; }
    [[nodiscard]] float get_ScopeElapsed() const { return scopeElapsed; }
    void set_ScopeElapsed(float value) { scopeElapsed = value; }
    [[nodiscard]] float get_ScopeLimit() const { return scopeLimit; }
    void set_ScopeLimit(float value) { scopeLimit = value; }

    [[nodiscard]] bool get_FireLocked() const { return fireLocked; }
    void set_FireLocked(bool value) { fireLocked = value; }
    [[nodiscard]] bool get_ReloadLocked() const { return reloadLocked; }
    void set_ReloadLocked(bool value) { reloadLocked = value; }
    [[nodiscard]] bool get_SpareLocked() const { return spareLocked; }
    void set_SpareLocked(bool value) { spareLocked = value; }
    [[nodiscard]] bool get_ZoomOutLocked() const { return zoomOutLocked; }
    void set_ZoomOutLocked(bool value) { zoomOutLocked = value; }
    [[nodiscard]] bool get_ZoomInLocked() const { return zoomInLocked; }
    void set_ZoomInLocked(bool value) { zoomInLocked = value; }

    [[nodiscard]] float get_PulseTime() const { return pulseTime; }
    [[nodiscard]] float get_PulseEnd() const { return pulseEnd; }

    // The player's aim is busy: scoping in or out, or changing guns.
    [[nodiscard]] static bool IsAimBusy();
    // The tutorial's switch for HideTargetCount.
    [[nodiscard]] static bool get_KillFeedbackSuppressed() { return HideTargetCount; }
    static void set_KillFeedbackSuppressed(bool value) { HideTargetCount = value; }

    // the deaths announced while this HUD lived
    [[nodiscard]] int get_KillNotices() const { return killNotices; }

    // boost
    void OnBoostUsed(ConsumableData* data, std::int32_t amount, bool failed);
    void OnBoostBought(ConsumableData* data, std::int32_t amount, bool failed);
    void StartBoostEffect(const ConsumableData* data);
    // Reports the use to the player actions; nothing when either is null.
    static void ReportConsumableUse(const ConsumableData* data, PlayerProfile* profile);
    void UpdateBoost();
    void SetBoostAvailable(std::int32_t kind, bool available);
    // Shows the extra panel and plays its transition.
    void ShowExtraPanel();
    void SetBoostActiveMark(std::int32_t kind, bool active);
    [[nodiscard]] float get_BoostDuration() const { return boostDuration; }

    // danger alert
    [[nodiscard]] std::int32_t FindDangerKind() const;
    void ShowDangerAlert(std::int32_t kind);
    [[nodiscard]] bool get_AlertShown() const { return alertShown; }

    // damage feedback and the health panel
    void OnPlayerDamaged(AnimalActor* attacker, float health, float maxHealth, float damage);
    void UpdateHealthPanel(const std::string& attackerId, float health, float maxHealth, float damage);
    void SetHealthPanelVisible(bool visible);
    [[nodiscard]] const FloatBlend& get_DamageBlend() const { return damageBlend; }

private:
    static const bool registered;

    void OnWeaponChanged();
    void UpdatePulse();
    void CreateObjectivePanel();

    engine::Ref<MissionObjectivePanel> objectivePanel;
    float warnThreshold = -1.0f;
    float blinkStart = 0.0f;
    std::int32_t lastShownSecond = -1;
    float pulseTime = -1.0f;
    float pulseEnd = 0.0f;
    float scopeElapsed = 0.0f;
    float scopeLimit = 0.0f;
    // the magazine counts the ammo text shows
    std::int32_t shownLoaded = -1;
    std::int32_t shownCapacity = -1;
    int weaponChangedHandler = 0;
    // hears the kills, which move the objective counter
    std::shared_ptr<GameEventListener> listener;
    engine::Ref<engine::Object> subscribedShooter;
    bool fireLocked = false;
    bool reloadLocked = false;
    bool spareLocked = false;
    bool zoomOutLocked = false;
    bool zoomInLocked = false;
    int killNotices = 0;
    FloatBlend damageBlend;
    bool alertShown = false;
    float boostDuration = 0.0f;
};

// A handler on the HUD's own object that takes the HUD's two delegated
// actions; the HUD returns its answer.
class HudDelegatedActionHandler : public engine::MonoBehaviour, public IVromiActionHandler {};

// Caches one counter text, formatted again only when a number changes.
class CounterTextCache {
public:
    // prefix, first, second
    static constexpr const char* CounterCacheFormat = "{0}{1}/{2}";

    [[nodiscard]] const std::string& get_Prefix() const { return prefix; }
    void set_Prefix(std::string value) { prefix = std::move(value); }

    // The cached text when both numbers are the last ones and a text is
    // cached; otherwise the text formatted anew and cached.
    const std::string& GetText(std::int32_t first, std::int32_t second, std::string& text);

private:
    std::int32_t lastFirst = 0;
    std::int32_t lastSecond = 0;
    std::string cachedText;
    std::string prefix;
};

// Hides its object after its display time, counted in unscaled time from the
// last Restart (or activation), so a shown kill overlay never stays up.
class TimedHide : public engine::MonoBehaviour {
public:
    static constexpr float DefaultDisplaySeconds = 1.5f;
    float displaySeconds = DefaultDisplaySeconds;

    void Restart() { elapsed = 0.0f; }
    void OnEnable() override { Restart(); }
    void Update() override;

private:
    static const bool registered;
    float elapsed = 0.0f;
};

}  // namespace game
