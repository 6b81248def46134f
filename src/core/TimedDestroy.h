#pragma once

#include "engine/MonoBehaviour.h"

namespace game {

// Destroys its object once its delay (game seconds, counted down each frame) has run out.
class TimedDestroy : public engine::MonoBehaviour {
public:
    static constexpr float kDefaultDelay = 5.0f;

    void Update() override;

    [[nodiscard]] float get_Delay() const { return delay; }
    void set_Delay(float value) { delay = value; }

private:
    static const bool registered;

    float delay = kDefaultDelay;
};

}  // namespace game
