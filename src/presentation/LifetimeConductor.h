#pragma once

#include "presentation/EffectContainer.h"

namespace game {

// Kills its effect a set time after the conductor starts (at once for a
// lifetime of 0 or less).
class LifetimeConductor : public EffectConductor {
public:
    static constexpr const char* kMenuPath = "Effect Sorvel/Effect Conductor - Lifetime";
    void set_Lifetime(float value) { lifetime = value; }
    [[nodiscard]] bool get_Armed() const { return armed; }

    void Awake() override { FindContainer(); }
    void Start() override;
    void Update() override;

private:
    static const bool registered;

    float lifetime = 1.0f;
    float deadline = 0.0f;
    bool armed = false;
};

}  // namespace game
