#pragma once

#include "gamedata/ContentDefinition.h"

namespace game {

// The single record of how mission earnings are paid.
class MissionRewardSettings : public ContentDefinition {
public:
private:
    static const bool registered;
};

}  // namespace game
