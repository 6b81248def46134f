#pragma once

#include "engine/MonoBehaviour.h"
#include "engine/Vector3.h"

namespace game {

// Bobs its object up and down by `amount` while it lives; stopping puts it
// back where it started.
class BobbingTween : public engine::MonoBehaviour {
public:
    static constexpr float BobDelay = 0.1f;
    static constexpr float BobSeconds = 0.35f;

    float amount = 5.0f;

    void Start() override;
    void OnDisable() override { Stop(); }
    void Stop();
    [[nodiscard]] const engine::Vector3& get_RestPosition() const { return restPosition; }

private:
    static const bool registered;
    engine::Vector3 restPosition;
    bool started = false;
};

}  // namespace game
