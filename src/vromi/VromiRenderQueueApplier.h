#pragma once

#include "engine/MonoBehaviour.h"

namespace engine {
class GameObject;
}

namespace game {

// Puts every widget of its object tree into render queue 3001 when it starts;
// an object without widgets gets it on its renderer's own material.
class VromiRenderQueueApplier : public engine::MonoBehaviour {
public:
    static constexpr int RenderQueue = 3001;

    void Start() override;
    // The object (its widgets, else its renderer), then each child, depth first in child order.
    static void Apply(engine::GameObject* object);

private:
    static const bool registered;
};

}  // namespace game
