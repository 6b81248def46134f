#pragma once

#include "core/MonoSingleton.h"

namespace game {

// The scene singleton on the application root's object that turns the shot
// events of a mission into impact effects. For now it only holds its place:
// the root asserts that it is there.
class ImpactEffects : public MonoSingleton<ImpactEffects> {
public:
    ImpactEffects() = default;

private:
    static const bool registered;
};

}  // namespace game
