/*
 * Registers the key, text and value fields with the type registry during static initialization,
 * each tagged as a category 1 data member, so no function has to be called for it.
 */
#include "gamedata/WeaponValueSetting.h"

#include "app/DataMemberCategoryAttribute.h"

namespace game {

const bool WeaponValueSetting::registered = [] {
    engine::TypeRegistry::Register<WeaponValueSetting, engine::ScriptableObject>("WeaponValueSetting")
        .Field("key", &WeaponValueSetting::key)
        .With<DataMemberCategory1Attribute>()
        .Field("text", &WeaponValueSetting::text)
        .With<DataMemberCategory1Attribute>()
        .Field("value", &WeaponValueSetting::value)
        .With<DataMemberCategory1Attribute>();
    return true;
}();

}  // namespace game
