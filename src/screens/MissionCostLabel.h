#pragma once

#include <cstdint>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace engine {
class Camera;
}

namespace game {

class MissionDefinition;
class VromiText;

// A mission's refill-meter cost. A mission of a location of kind 6 shows it
// only while the game state's flag of its location is set.
class MissionCostLabel : public engine::MonoBehaviour {
public:
    static constexpr std::int32_t kFlaggedLocationKind = 6;

    engine::Ref<VromiText> costText;

    void Show(const MissionDefinition* mission);

private:
    static const bool registered;
};

// While shown the gameplay view is off and the application root's camera on;
// shows the number of one feature record.
class FeatureValueScreen : public engine::MonoBehaviour {
public:
    static constexpr const char* FeatureKey = "free_ammo_refill";
    static constexpr const char* ValueFormat = "{0}";

    engine::Ref<VromiText> valueText;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static const bool registered;
    engine::Ref<engine::Camera> camera;
};

}  // namespace game
