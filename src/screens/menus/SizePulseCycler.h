#pragma once

#include <vector>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace game {

class VromiWidget;

// One widget at a time jumps to the pulse size and eases to the rest size in
// real time, then the next one does; earlier widgets keep the size they
// reached. Without widgets, or with a duration of 0 or less, it does nothing.
class SizePulseCycler : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<VromiWidget>> widgets;
    int current = 0;
    float duration = 1.0f;
    float startTime = 0.0f;
    float pulseSize = 0.0f;
    float restSize = 0.0f;

    void Start() override;
    void Update() override;
    void Advance();

private:
    static const bool registered;
    [[nodiscard]] VromiWidget* CurrentWidget() const;
};

}  // namespace game
