#pragma once

#include <cstdint>
#include <vector>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"

namespace game {

class AnimalActor;
class PropDefinition;
class PropMarker;
class PropPlacementDefinition;
namespace Weapon {
class ShotTarget;
}

// The spawn settings of an actor's prop markers.
using PropSpawnSettings = PropPlacementDefinition;

// Gives an actor its prop markers: while spawning, a new marker whenever its
// timer runs out and fewer than the allowed number live, the prop taken from
// the actor's prop set in turn or by weighted chance (filtered by the mission's
// kill type and by cool-downs). It lets the markers test and bend each shot ray
// on the actor before the damage, count the hit after it, and removes the done
// ones; a shot that would nearly kill the actor the wrong way forces the prop
// of the mission's kill type.
class PropSpawner : public engine::MonoBehaviour {
public:
    static constexpr float kRetryDelay = 0.01f;

    [[nodiscard]] static PropSpawner* Create(AnimalActor* actor, PropSpawnSettings* settings);
    void Init(AnimalActor* actor, PropSpawnSettings* settings);

    [[nodiscard]] PropSpawnSettings* get_Settings() const;
    [[nodiscard]] bool get_Spawning() const { return spawning; }
    void set_Spawning(bool value) { spawning = value; }
    [[nodiscard]] AnimalActor* get_Actor() const;
    [[nodiscard]] const std::vector<engine::Ref<PropMarker>>& get_Items() const { return items; }
    [[nodiscard]] const std::vector<PropDefinition*>& get_Props() const { return props; }
    [[nodiscard]] const std::vector<std::int32_t>& get_Cooldowns() const { return cooldowns; }
    [[nodiscard]] float get_Timer() const { return timer; }
    void set_Timer(float value) { timer = value; }
    [[nodiscard]] PropDefinition* get_ForcedProp() const { return forcedProp; }
    [[nodiscard]] std::int32_t get_SpawnedCount() const { return spawnedCount; }
    [[nodiscard]] std::int32_t get_NextIndex() const { return nextIndex; }
    // The countdown's multiplier, shared by every spawner.
    static inline float timeScale = 1.0f;

    void AddItem(PropMarker* marker);
    void RemoveItem(PropMarker* marker);
    void ClearItems();
    void Update() override;
    void OnDestroy() override { ClearItems(); }
    PropMarker* SpawnNext();
    // Before the damage: the first live marker the ray hits bends it; the damage
    // is scaled; a ray that hits no marker stops counting (false: never passes through).
    bool ProcessRayHit(Weapon::ShotTarget& rayHit, engine::Vector3& origin, engine::Vector3& direction);
    // After the damage: every marker counts the hit, the done ones go.
    void ProcessHitResult(Weapon::ShotTarget& rayHit);
    [[nodiscard]] std::vector<engine::Vector3> GetItemPositions() const;
    void SetAllFadeTargetsVisible(bool visible);
    void SetAllFadeAlpha(float alpha);
    void SetAllBurstOnStart(bool value);

private:
    static const bool registered;

    [[nodiscard]] int LiveCount() const;
    [[nodiscard]] bool IsShown(const PropDefinition* prop) const;
    [[nodiscard]] PropDefinition* PickWeighted(bool& none);

    engine::Ref<engine::Object> actor;
    engine::Ref<engine::Object> settings;
    std::vector<engine::Ref<PropMarker>> items;
    std::vector<PropDefinition*> props;
    bool hasProps = false;
    std::vector<std::int32_t> cooldowns;
    float timer = -1.0f;
    PropDefinition* forcedProp = nullptr;
    std::int32_t nextIndex = 0;
    std::int32_t spawnedCount = 0;
    bool spawning = false;
    bool emptyPropSetLogged = false;
};

}  // namespace game
