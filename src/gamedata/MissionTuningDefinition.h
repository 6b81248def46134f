#pragma once

#include "gamedata/ContentDefinition.h"

namespace game {

// Per-mission numbers; its id is the mission id.
class MissionTuningDefinition : public ContentDefinition {
public:
private:
    static const bool registered;
};

}  // namespace game
