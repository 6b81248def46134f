#pragma once

#include "gamedata/ContentDefinition.h"

namespace game {

// One mission's record.
class MissionDefinition : public ContentDefinition {
public:
private:
    static const bool registered;
};

}  // namespace game
