#pragma once

#include "gamedata/ContentDefinition.h"

namespace game {

// Six tuning numbers that their readers take from the fields directly.
class MiscTuningDefinition : public ContentDefinition {
public:
    float tuning1 = 1.5F;
    float tuning2 = 0;
    float tuning3 = 1.2F;
    float tuning4 = 10;
    float tuning5 = 0.33F;
    float tuning6 = 2.0F;

private:
    static const bool registered;
};

}  // namespace game
