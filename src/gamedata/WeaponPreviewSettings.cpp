#include "gamedata/WeaponPreviewSettings.h"

namespace game {

const bool WeaponPreviewSettings::registered = [] {
    (void)engine::TypeRegistry::Register<WeaponPreviewSettings, ContentDefinition>("WeaponPreviewSettings");
    return true;
}();

}  // namespace game
