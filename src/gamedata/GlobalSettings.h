#pragma once

#include "engine/ScriptableObject.h"

namespace game {

// The single record of game-wide tuning values.
class GlobalSettings : public engine::ScriptableObject {
public:
private:
    static const bool registered;
};

}  // namespace game
