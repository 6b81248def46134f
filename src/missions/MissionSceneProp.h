#pragma once

#include <string>
#include <vector>

#include "core/MonoSingleton.h"
#include "engine/ParticleSystem.h"
#include "engine/Ref.h"
#include "engine/ScriptableObject.h"

namespace engine {
class GameObject;
}

namespace game {

// What prop a mission places at the rig: a prefab path and whether the prop is
// aligned to the rig through its anchors.
class MissionScenePropSource : public engine::ScriptableObject {
public:
    [[nodiscard]] bool get_Align() const { return align; }
    void set_Align(bool value) { align = value; }
    [[nodiscard]] const std::string& get_PrefabPath() const { return prefabPath; }
    void set_PrefabPath(std::string value) { prefabPath = std::move(value); }

private:
    static const bool registered;
    bool align = false;
    std::string prefabPath;
};

// The mission's scene prop: spawned at the shooter rig by the mission set-up,
// turned to the rig's yaw and roll, optionally aligned to it through three
// anchors, and asked by hit targets to play one of its particle effects now
// and then.
class MissionSceneProp : public MonoSingleton<MissionSceneProp> {
public:
    static constexpr const char* kAnchor1 = "PropAnchorFront";
    static constexpr const char* kAnchor2 = "PropAnchorLeft";
    static constexpr const char* kAnchor3 = "PropAnchorRight";
    static constexpr float kAnchorAhead = 0.84f;
    static constexpr float kAnchorBelow = -0.2f;
    static constexpr float kAnchorRight = 0.21f;
    static constexpr float kDepthOffset = 0.7f;

    // Nothing without a prefab; a prefab without this component is logged and
    // its instance destroyed.
    static MissionSceneProp* Spawn(const MissionScenePropSource* source);
    // The spawn of a prefab already found (Spawn's second half).
    static MissionSceneProp* SpawnPrefab(engine::GameObject* prefab, const MissionScenePropSource* source);
    // Null without a running application root, a source or a path, or for an asset that is no GameObject.
    [[nodiscard]] static engine::GameObject* GetPrefab(const MissionScenePropSource* source);
    void Align(const MissionScenePropSource* source);
    // One of the effects, at most once per 0.2 to 1 s of game time.
    bool TryPlayEffect();

    // Collects the effects: the active particle systems of the prop and its
    // children that sit under no other particle system.
    void Awake() override;

    [[nodiscard]] bool get_IsAligned() const { return isAligned; }
    void set_IsAligned(bool value) { isAligned = value; }
    [[nodiscard]] float get_FirstAnchorDepth() const { return firstAnchorDepth; }
    void set_FirstAnchorDepth(float value) { firstAnchorDepth = value; }
    [[nodiscard]] float get_SecondAnchorDepth() const { return secondAnchorDepth; }
    void set_SecondAnchorDepth(float value) { secondAnchorDepth = value; }
    [[nodiscard]] const std::vector<engine::Ref<engine::ParticleSystem>>& get_Effects() const { return effects; }
    [[nodiscard]] float get_NextEffectTime() const { return nextEffectTime; }

private:
    static const bool registered;
    float settingA = 50.0f;
    float settingB = 0.5f;
    float settingC = 0.4f;
    std::vector<engine::Ref<engine::ParticleSystem>> effects;
    float nextEffectTime = 0.0f;
    bool isAligned = false;
    float firstAnchorDepth = 0.0f;
    float secondAnchorDepth = 0.0f;
};

}  // namespace game
