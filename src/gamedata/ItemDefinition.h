#pragma once

#include "gamedata/NamedDefinition.h"

namespace game {

// A wallet item: a currency or a countable good.
class ItemDefinition : public NamedDefinition {
public:
private:
    static const bool registered;
};

}  // namespace game
