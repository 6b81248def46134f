#pragma once

#include "engine/Component.h"

namespace engine {

// The older particle emitter, as state: whether it emits. Nothing is simulated.
// Registered "engine.ParticleEmitter", field: emit.
class ParticleEmitter final : public Component {
public:
    [[nodiscard]] bool get_emit() const { return emit; }
    void set_emit(bool value) { emit = value; }

private:
    static const bool registered;
    bool emit = true;
};

}  // namespace engine
