#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/FloatBlend.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"

namespace game {

class AimController;
class AnimalActor;
class DebugOptionBool;
class MissionEndSequence;
class RangedWeapon;
class ShooterRig;
class TSoundThemePlayer;
class WeaponDefinition;
class WeaponModel;
class WeaponOverlay;

// The player in a mission: three weapon slots, the selected one parented under
// the rig at the hip pose, the scope pose, the guns moved away and back, and
// the player's health. Its AimController turns requests into aim states.
class PlayerShooter : public engine::MonoBehaviour {
public:
    static constexpr int kSlotCount = 3;
    static constexpr const char* kHolderName = "WeaponsHolder";
    static constexpr float kDefaultAwayDuration = 0.75f;
    // The child of a gun model that marks where the eye looks through the scope.
    static constexpr const char* kEyePointName = "EyePoint";
    // Overlay looks (built-in prefabs): the crosshair and the scope view used
    // when the scope record names none.
    static constexpr const char* kCrosshairImage = "Overlays/Crosshair";
    static constexpr const char* kDefaultScopeTexture = "Overlays/ScopeView";
    // A small reticle's size, a share of half the screen height.
    static constexpr float kSmallReticleSize = 0.04f;
    // The shooter's sounds: events of the theme named after the shooter's object.
    static constexpr const char* kHurtSoundEvent = "PlayerHurt";
    static constexpr const char* kSoundThemeFolder = "Sounds.";

    PlayerShooter();
    ~PlayerShooter() override;
    PlayerShooter(const PlayerShooter&) = delete;
    PlayerShooter& operator=(const PlayerShooter&) = delete;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The shooter FindObjectOfType<PlayerShooter> finds (the first alive one, in
    // creation order, whose object is active in the hierarchy), without walking
    // every object of the scene; null when there is none.
    [[nodiscard]] static PlayerShooter* FindActive();

    // Replaces the shooter component (and its aim controller) on the old one's
    // object by a new one set up with the weapons; the object keeps its activation.
    static PlayerShooter* Create(PlayerShooter* oldShooter, const std::vector<RangedWeapon*>& weapons);
    // Takes the rig singleton again when the one held is gone, and re-attaches
    // the gun; every frame runs it while no rig is held.
    void ReacquireRig();

    // Fills the slots (a later weapon of a slot replaces an earlier one), selects
    // slot 0 and initialises the aim controller; once per component.
    void Setup(const std::vector<RangedWeapon*>& weapons);

    [[nodiscard]] RangedWeapon* get_CurrentWeapon() const { return GetWeapon(selectedSlot); }
    [[nodiscard]] RangedWeapon* GetWeapon(int slot) const;
    [[nodiscard]] int get_SelectedSlot() const { return selectedSlot; }
    [[nodiscard]] bool get_IsFirstSlot() const { return selectedSlot == 0; }
    [[nodiscard]] ShooterRig* get_Rig() const;
    [[nodiscard]] AimController* get_AimController() const;
    [[nodiscard]] WeaponModel* get_WeaponModel() const;
    // The overlay shown off the scope (its size is the shot spread) and the one
    // shown through it.
    [[nodiscard]] WeaponOverlay* get_CrosshairOverlay() const;
    [[nodiscard]] WeaponOverlay* get_ScopeOverlay() const;
    [[nodiscard]] TSoundThemePlayer* get_SoundPlayer() const;
    void set_SoundPlayer(TSoundThemePlayer* value);
    // The theme of the shooter's sounds: the folder and the object's name.
    [[nodiscard]] std::string get_SoundThemePath() const;
    // Plays one of the shooter's sound events; nothing without a sound player.
    void PlaySound(const std::string& eventName) const;
    // Half the screen height in pixels: the unit of the overlays' sizes.
    [[nodiscard]] static float GetOverlayUnit();
    // The crosshair's growth per unit of recoil and its shrink back per second
    // (in overlay units); the tuning record's defaults without game data.
    struct CrosshairTuning {
        float growth = 0.25f;
        float shrink = 0.25f;
    };
    [[nodiscard]] static CrosshairTuning GetCrosshairTuning();
    // The crosshair's size range for a gun: its definition's fractions of the
    // overlay unit (none without a definition).
    struct SizeRange {
        float min = 0.0f;
        float max = 0.0f;
    };
    [[nodiscard]] static SizeRange GetCrosshairSizeRange(const WeaponDefinition* definition);
    // Shows or hides both overlays.
    void SetOverlaysShown(bool shown);
    // Screens over the mission (the store) hold both overlays hidden while they
    // are up; the pause menu lifts it. The scope overlay goes first.
    void SetOverlaysSuppressed(bool suppressed);
    // The application root's shooter's overlays, when there is one.
    static void SuppressRootOverlays(bool suppressed);

    // Debug aids: switching either option fills, or empties, the current
    // gun's scope meter (the new value does not matter).
    static constexpr const char* kFillScopeMeterOption = "Shooter: fill scope meter";
    static constexpr const char* kEmptyScopeMeterOption = "Shooter: empty scope meter";
    [[nodiscard]] static DebugOptionBool& get_FillScopeMeterOption();
    [[nodiscard]] static DebugOptionBool& get_EmptyScopeMeterOption();
    static void FillScopeMeter();
    static void EmptyScopeMeter();
    // Turns the rig onto the point at once and fires.
    void AimAtAndFire(const engine::Vector3& point);
    [[nodiscard]] float get_Health() const { return health; }
    [[nodiscard]] float get_MaxHealth() const { return maxHealth; }

    // holds
    // Set by the actors once a charge strikes the player or the player's end sequence starts.
    [[nodiscard]] bool get_HoldByActor() const { return holdByActor; }
    void set_HoldByActor(bool value) { holdByActor = value; }
    [[nodiscard]] bool get_HoldByScript() const { return holdByScript; }
    void set_HoldByScript(bool value) { holdByScript = value; }
    [[nodiscard]] bool get_IsHeld() const { return holdByActor || holdByScript; }
    [[nodiscard]] bool get_LastShotInFocus() const { return lastShotInFocus; }
    void set_LastShotInFocus(bool value) { lastShotInFocus = value; }

    // poses
    [[nodiscard]] const engine::Vector3& get_HipPosition() const { return hipPosition; }
    [[nodiscard]] const engine::Vector3& get_HipRotation() const { return hipRotation; }
    [[nodiscard]] const engine::Vector3& get_ScopePosition() const { return scopePosition; }
    void set_ScopePosition(const engine::Vector3& value) { scopePosition = value; }
    [[nodiscard]] const engine::Vector3& get_ScopeRotation() const { return scopeRotation; }
    void set_ScopeRotation(const engine::Vector3& value) { scopeRotation = value; }
    // The pose of the current weapon while looking through its scope: the gun
    // moved so that its eye point sits at the parent's origin; without an eye
    // point the configured pose plus the scope offset.
    void ComputeScopePose();
    // One frame of the scope camera's transition at blend t (0 = hip, 1 =
    // through the scope): the rig steadies toward the gun's steadiness and,
    // with applyTimeEffects, the slow-motion consumable's time effects apply.
    void UpdateScopeCamera(float t, bool applyTimeEffects);

    // queries
    [[nodiscard]] bool get_AreWeaponsAway() const { return weaponsHolder.get() != nullptr; }
    [[nodiscard]] bool get_IsLookingThroughScope() const;
    [[nodiscard]] bool get_CanFire() const;
    // An actor's charge holds the player's view: true while any charge is engaged.
    [[nodiscard]] static bool get_IsUnderAttack();
    // The actors' charges are the sequences that take over the player's aim.
    [[nodiscard]] static bool IsScriptedAimActive() { return get_IsUnderAttack(); }
    // Slow-motion effects stay off while a charge holds the view, or while the
    // block count is above 0.
    [[nodiscard]] static bool IsEffectBlocked() { return effectBlockCount > 0 || IsScriptedAimActive(); }
    static void set_EffectBlockCount(int value) { effectBlockCount = value; }
    [[nodiscard]] static int get_EffectBlockCount() { return effectBlockCount; }

    // slots: weapon class 1 goes to slot 0, 3 to slot 1, anything else to slot 2
    [[nodiscard]] static int SlotForWeapon(const RangedWeapon* weapon);
    [[nodiscard]] static int SlotForCategory(std::int32_t weaponClass);
    [[nodiscard]] static std::int32_t CategoryForSlot(int slot);
    void SelectSlot(int slot);
    void SelectCategory(std::int32_t weaponClass) { SelectSlot(SlotForCategory(weaponClass)); }
    void SelectFirstSlot() { SelectSlot(0); }
    void SelectSecondSlot() { SelectSlot(1); }
    void AttachWeapon(RangedWeapon* weapon);
    void DestroyWeapons();
    void SetWeaponsAway(bool away, float duration = -1.0f);
    void SetWeaponHidden(bool hidden);
    void SetModelVisible(bool visible);

    // health
    // A charging actor struck the player.
    bool isStruck = false;
    void TakeDamage(AnimalActor* attacker, float amount);
    // Once: starts the end sequence and ends the mission as failed after its
    // length, with reason 4 for an attacker of kind 4 and 5 otherwise; the
    // sequence's length (0 on a later call).
    float Die(AnimalActor* attacker);
    [[nodiscard]] bool get_HasEndSequence() const { return endSequence != nullptr; }
    [[nodiscard]] MissionEndSequence* get_EndSequence() const { return endSequence.get(); }
    // Removes the end sequence's objects and forgets it.
    void ClearEndSequence();
    // Set by the end sequence as it starts.
    [[nodiscard]] bool get_InEndSequence() const { return inEndSequence; }
    void set_InEndSequence(bool value) { inEndSequence = value; }
    [[nodiscard]] int get_FailureReason() const { return failureReason; }

    int add_WeaponChanged(std::function<void(PlayerShooter*)> handler);
    void remove_WeaponChanged(int id);

private:
    static const bool registered;
    // Every constructed shooter, oldest first (the engine's component order).
    static inline std::vector<PlayerShooter*> instances;
    static inline int effectBlockCount = 0;

    bool holdByActor = false;
    bool holdByScript = false;
    bool lastShotInFocus = false;
    engine::Vector3 hipPosition{0.041788649f, -1.729719f, -0.03632034f};
    engine::Vector3 hipRotation;
    engine::Vector3 configuredScopePosition{-0.2367679f, -1.616998f, -0.3342135f};
    engine::Vector3 configuredScopeRotation{3.6666f, 6.940001f, 357.75259f};
    engine::Vector3 scopeOffset;
    engine::Ref<engine::Object> rig;
    engine::Ref<engine::Object> aimController;
    engine::Ref<engine::Object> weaponModel;
    engine::Ref<engine::Object> crosshairOverlay;
    engine::Ref<engine::Object> scopeOverlay;
    engine::Ref<engine::Object> soundPlayer;
    int selectedSlot = 0;
    std::array<engine::Ref<engine::Object>, kSlotCount> weapons{};
    bool isSetUp = false;
    engine::Ref<engine::GameObject> weaponsHolder;
    FloatBlend awayBlend{EasingKind::EaseIn, 0.0f};
    float health = 100.0f;
    float maxHealth = 100.0f;
    std::unique_ptr<MissionEndSequence> endSequence;
    bool inEndSequence = false;
    int failureReason = 0;
    std::vector<std::pair<int, std::function<void(PlayerShooter*)>>> weaponChanged;
    int nextHandlerId = 1;
    engine::Vector3 scopePosition;
    engine::Vector3 scopeRotation;
};

}  // namespace game
