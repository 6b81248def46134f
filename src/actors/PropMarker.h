#pragma once

#include <array>
#include <cstdint>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class AnimalActor;
class MarkerGauge;
class PropDefinition;
class VromiWidget;
namespace Weapon {
class ShotTarget;
}

// A sign in the overlay over a body part of an actor: the spot a shot has to
// hit. It keeps its visual over the part at a constant apparent size, hides it
// behind the camera or behind scenery, blinks it in its last seconds and goes
// when its lifetime runs out. A shot passing within its angular radius is bent
// onto the part and counts as the marker's kill type; each registered hit fills
// its gauge down until its hits or its health step are used up.
class PropMarker : public engine::MonoBehaviour {
public:
    // Kinds 1 to 3; 0 is not chosen yet and 4 chooses one.
    static constexpr int kAutoKind = 4;
    static constexpr const char* kObjectName = "PropMarker";
    static constexpr const char* kOverlayRootName = "MarkerOverlay";
    static constexpr const char* kEffectTag = "MarkerEffect";
    // The layer that hides a marker; scenery on layer 20 when no layer has the name.
    static constexpr const char* kOcclusionLayerName = "Scenery";
    static constexpr int kFallbackOcclusionLayer = 20;
    // The body part of kinds 1, 2 and 3 (any other kind uses kind 2's).
    static constexpr std::array<const char*, 3> kBodyPartNames = {"Chest", "Body", "Head"};
    // Shared prefabs by slot: 0 default visual, 1 visual of a finishing marker,
    // 2 effect of a marker gone undone, 3 of a done one, 4 of a used-up health
    // step, 5 to 7 the visuals of kinds 3, 1 and 2.
    static constexpr int kSharedSlotCount = 8;
    static constexpr std::array<const char*, kSharedSlotCount> kSharedPrefabPaths = {
        "Markers/PropMarker",       "Markers/PropMarkerFinish", "Markers/PropMarkerVanish",
        "Markers/PropMarkerDone",   "Markers/PropMarkerSpent",  "Markers/PropMarkerKind3",
        "Markers/PropMarkerKind1",  "Markers/PropMarkerKind2"};
    static constexpr float kVisualDepth = 2000.0f;
    static constexpr float kEffectLife = 2.0f;
    static constexpr float kBlinkTime = 2.5f;
    static constexpr float kMaxScale = 9.0f;

    // shared prefabs
    static void LoadSharedPrefabs();
    [[nodiscard]] static engine::GameObject* GetSharedPrefab(int slot);
    static void SetSharedPrefab(int slot, engine::GameObject* prefab);
    static void ClearSharedPrefabs();
    static void DestroyTaggedEffects();

    // A marker on a new child of the actor; null (nothing left) when the body part is missing.
    [[nodiscard]] static PropMarker* Create(AnimalActor* actor, std::int32_t maxHits, int kind,
                                            PropDefinition* definition, bool useKindVisual, bool nearDeath,
                                            float lifetime, float healthStep);
    // 1 -> 7, 2 -> 6, 3 -> 9, any other kind -> 0.
    [[nodiscard]] static int KindToKillType(int kind);

    bool Setup(AnimalActor* actor, int kind, PropDefinition* definition, bool useKindVisual, bool nearDeath);
    void AttachVisual(bool useKindVisual, bool nearDeath);
    void UpdateVisual();
    void UpdateOcclusion();
    [[nodiscard]] float GetScreenScale() const;
    // Does the ray pass within the marker's angular radius: then it is bent onto
    // the body part and its damage scaled, capped at what the health step has left.
    bool TestHit(Weapon::ShotTarget& rayHit, engine::Vector3& origin, engine::Vector3& direction);
    // Counts a hit that TestHit saw: the kill type onto the first zone, the gauge down.
    bool RegisterHit(Weapon::ShotTarget& rayHit);
    float AbsorbDamage(float damage);
    [[nodiscard]] int GetKillType() const;
    void DestroyMarker();
    void MarkDone() { done = true; }
    void SetGaugeFadeTargetVisible(bool visible);
    void SetGaugeFadeAlpha(float alpha);
    void SetGaugeBurstOnStart(bool value);

    // accessors
    [[nodiscard]] AnimalActor* get_Actor() const;
    [[nodiscard]] engine::Transform* get_Anchor() const { return anchor.get(); }
    [[nodiscard]] engine::GameObject* get_Visual() const { return visual.get(); }
    [[nodiscard]] MarkerGauge* get_Gauge() const { return gauge.get(); }
    [[nodiscard]] int get_Kind() const { return kind; }
    [[nodiscard]] PropDefinition* get_Definition() const { return definition.get(); }
    [[nodiscard]] bool get_Done() const { return done; }
    void set_Done(bool value) { done = value; }
    [[nodiscard]] bool get_WasHit() const { return wasHit; }
    [[nodiscard]] std::int32_t get_HitCount() const { return hitCount; }
    [[nodiscard]] float get_StepDamage() const { return stepDamage; }
    [[nodiscard]] float get_HealthStep() const { return healthStep; }
    void set_HealthStep(float value) { healthStep = value; }
    [[nodiscard]] std::int32_t get_MaxHits() const { return maxHits; }
    void set_MaxHits(std::int32_t value) { maxHits = value; }
    [[nodiscard]] float get_Lifetime() const { return lifetime; }
    void set_Lifetime(float value) { lifetime = value; }

    // engine messages
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override { UpdateVisual(); }

private:
    static const bool registered;
    static inline std::array<engine::Ref<engine::GameObject>, kSharedSlotCount> sharedPrefabs;

    void OnPaused();
    // An instance of the shared slot at the visual's pose, tagged, gone after two seconds.
    void SpawnSharedEffect(int slot) const;

    engine::Ref<engine::Object> actor;
    engine::Ref<engine::GameObject> visual;
    engine::Ref<VromiWidget> blinkWidget;
    engine::Ref<engine::Transform> anchor;
    int kind = 0;
    bool wasHit = false;
    std::int32_t hitCount = 0;
    float stepDamage = 0.0f;
    bool doneEffectShown = false;
    bool vanishEffectShown = false;
    bool useKindVisual = false;
    engine::Ref<PropDefinition> definition;
    engine::Ref<MarkerGauge> gauge;
    bool done = false;
    float healthStep = 0.0f;
    std::int32_t maxHits = 0;
    float lifetime = 0.0f;
    std::uint64_t pausedHandler = 0;
    bool pausedHandlerAdded = false;
};

}  // namespace game
