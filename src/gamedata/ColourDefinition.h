#pragma once

#include "gamedata/ContentDefinition.h"

namespace game {

// A named colour that items, settings and animals refer to by id.
class ColourDefinition : public ContentDefinition {
public:
private:
    static const bool registered;
};

}  // namespace game
