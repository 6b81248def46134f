#pragma once

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// Two states of a target's icon model: the first object shows until the
// second state is asked for.
class TargetIconSwitch : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> firstObject;
    engine::Ref<engine::GameObject> secondObject;

    // Without a second object nothing changes.
    void ShowSecondState();

private:
    static const bool registered;
};

}  // namespace game
