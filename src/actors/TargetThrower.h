#pragma once

#include <memory>

#include "actors/ActorKindComponent.h"
#include "actors/ActorSwitch.h"
#include "engine/Color.h"
#include "engine/Coroutine.h"
#include "engine/MonoBehaviour.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

namespace game {

class ActorSpawner;
class ActorSpawnInfo;

// A stationary launcher: when the scene's activation director gives it a turn
// it throws a volley of flying targets, built by its spawner, from its own
// position. Its timing comes from the actor's health record, which the thrown
// targets share.
class TargetThrower : public ActorSwitch {
public:
    TargetThrower();
    ~TargetThrower() override;

    void SwitchOn(float delay) override;
    bool HandleEvent(int eventId, const StateArgs& args) override;
    engine::IEnumerator ThrowRoutine();

    void Start() override;
    void Update() override;

    [[nodiscard]] const Countdown& get_Countdown() const { return countdown; }
    [[nodiscard]] ActorSpawner* get_Spawner() const { return spawner.get(); }
    [[nodiscard]] int get_Thrown() const { return thrown; }
    [[nodiscard]] int get_Volleys() const { return volleys; }

private:
    static const bool registered;

    Countdown countdown;
    std::shared_ptr<ActorSpawnInfo> spawnInfo;
    std::unique_ptr<ActorSpawner> spawner;
    int thrown = 0;
    int volleys = 0;
};

// A thrown target: it flies on a ballistic arc with a steady spin, goes after
// its life time, and breaks (leaving an effect) when killed.
class ThrownTarget : public ActorKindComponent {
public:
    static constexpr float kLifeTime = 4.0f;
    static constexpr float kGravity = 9.8f;
    static constexpr const char* kBreakEffectPath = "Effects/TargetBreak";
    static constexpr float kBreakEffectLife = 2.0f;

    void Launch(const engine::Quaternion& direction, float speed);
    bool HandleEvent(int eventId, const StateArgs& args) override;
    void Update() override;

    [[nodiscard]] float get_Age() const { return age; }
    void set_Age(float value) { age = value; }
    [[nodiscard]] const engine::Vector3& get_Velocity() const { return velocity; }
    [[nodiscard]] float get_SpinAngle() const { return spinAngle; }
    void set_SpinAngle(float value) { spinAngle = value; }

    float spinSpeed = 360.0f;

private:
    static const bool registered;

    float age = 0.0f;
    engine::Vector3 velocity;
    float spinAngle = 0.0f;
};

// Sets one global shader colour and one global shader float for the scene's materials.
class GlobalShaderTint : public engine::MonoBehaviour {
public:
    static constexpr const char* kTintProperty = "_GlobalTint";
    static constexpr const char* kLevelProperty = "_GlobalLevel";

    void Apply() const;
    void Start() override { Apply(); }
    void OnDestroy() override;

    engine::Color tint{1.0f, 1.0f, 1.0f, 1.0f};
    float level = 1.0f;

private:
    static const bool registered;
};

}  // namespace game
