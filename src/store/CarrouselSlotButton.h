#pragma once

#include <any>
#include <cstdint>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class VromiButton;

// One module slot's button on the store carousel: sends its slot id with its
// actions and shows whether the slot can be chosen now, is maxed or locked.
class CarrouselSlotButton : public engine::MonoBehaviour {
public:
    std::int32_t slotId = 0;
    engine::Ref<VromiButton> button;
    engine::Ref<engine::GameObject> hintObject;
    engine::Ref<engine::GameObject> lockedObject;
    engine::Ref<engine::GameObject> maxedObject;

    // The slot id, the data of the button's actions.
    [[nodiscard]] std::any GetActionData() const { return std::any(slotId); }

    // messages
    void Start() override;
    // Follows the shown carousel's weapon; nothing while no carousel is shown.
    void Update() override;

private:
    static const bool registered;
};

}  // namespace game
