#pragma once

#include "gamedata/ContentDefinition.h"

namespace game {

// A content definition that is nothing but its id.
class EmptyContentDefinition : public ContentDefinition {
private:
    static const bool registered;
};

}  // namespace game
