#pragma once

#include "engine/ScriptableObject.h"

namespace game {

// The single record of weapon handling numbers.
class ShotSettings : public engine::ScriptableObject {
public:
private:
    static const bool registered;
};

}  // namespace game
