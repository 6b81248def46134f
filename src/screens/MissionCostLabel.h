#pragma once

#include <cstdint>
#include <vector>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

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

// A mission objective's required amount, and whether the gun the player has
// equipped for the objective's category (with its installed parts) meets it.
// The mission is the store carousel's request mission while that screen shows
// one, else the session's current mission.
class ObjectiveWeaponCheck : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<VromiText>> amountTexts;
    engine::Ref<engine::GameObject> metObject;
    engine::Ref<engine::GameObject> notMetObject;

    void OnEnable() override { Refresh(); }
    void Refresh();
    // The main stat of the gun equipped for the category, -1 without one.
    [[nodiscard]] static float GetEquippedStat(std::int32_t category);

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
