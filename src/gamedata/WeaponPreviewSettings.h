#pragma once

#include "gamedata/ContentDefinition.h"

namespace game {

// How the menus' weapon preview frames a weapon model.
class WeaponPreviewSettings : public ContentDefinition {
public:
private:
    static const bool registered;
};

}  // namespace game
