#pragma once

#include <cstdint>
#include <vector>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace game {

class MissionDefinition;
class VromiText;

// A goal's icon: one of the objective-kind icons and the goal's objective text,
// with a state the screen showing it sets (0 plain).
class ObjectiveIcon : public engine::MonoBehaviour {
public:
    static constexpr const char* kPrefabPath = "UI/ObjectiveIcon";

    // A new icon under the parent, or null when the prefab cannot be made.
    [[nodiscard]] static ObjectiveIcon* Create(engine::GameObject* parent);

    [[nodiscard]] std::int32_t get_State() const { return state; }
    void set_State(std::int32_t value) { state = value; }
    // Shows the icon of the goal's objective kind (none for an unused goal) and its text.
    void ShowGoal(const MissionDefinition* mission, std::int32_t goalIndex);
    [[nodiscard]] std::int32_t get_GoalIndex() const { return goalIndex; }

    std::vector<engine::Ref<engine::Component>> icons;
    engine::Ref<VromiText> text;

private:
    static const bool registered;
    std::int32_t state = 0;
    std::int32_t goalIndex = -1;
};

}  // namespace game
