#pragma once

#include "gamedata/ContentDefinition.h"

namespace game {

// Camera rig tuning with the resource path of its effect prefab.
class CameraEffectDefinition : public ContentDefinition {
public:
private:
    static const bool registered;
};

}  // namespace game
