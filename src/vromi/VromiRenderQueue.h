#pragma once

#include "engine/MonoBehaviour.h"

namespace game {

// Gives every widget on its object and below it (inactive ones too) one
// render queue, when it wakes and each time it is enabled.
class VromiRenderQueue : public engine::MonoBehaviour {
public:
    static constexpr const char* kMenuPath = "Vromi/RenderQueue";

    int renderQueue = 3000;

    void SetRenderQueue(int value);

    void Awake() override { SetRenderQueue(renderQueue); }
    void OnEnable() override { SetRenderQueue(renderQueue); }

private:
    static const bool registered;
};

}  // namespace game
