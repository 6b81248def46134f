#pragma once

#include "presentation/EffectContainer.h"

namespace game {

// As its effect is set up, plays it and moves it to where the owner
// camera shows the owner object's UI widget (nothing moves without a widget
// or a camera).
class VromiMoverConductor : public EffectConductor {
public:
    static constexpr const char* kMenuPath = "Effect Sorvel/Effect Conductor - Mover Vromi";
    void Awake() override { FindContainer(); }
    void OnEffectHookB() override;

private:
    static const bool registered;
};

}  // namespace game
