#include "gamedata/WeaponTimerDefinition.h"

#include <memory>

#include "app/DataMemberCategoryAttribute.h"

namespace game {

const bool WeaponTimerDefinition::registered = [] {
    engine::TypeRegistry::Register<WeaponTimerDefinition, engine::ScriptableObject>("WeaponTimerDefinition")
        .Field("weaponId", &WeaponTimerDefinition::weaponId)
        .With<DataMemberCategory1Attribute>()
        .Field("firstDuration", &WeaponTimerDefinition::firstDuration)
        .With<DataMemberCategory1Attribute>()
        .Field("secondDuration", &WeaponTimerDefinition::secondDuration)
        .With<DataMemberCategory1Attribute>()
        .Field("minutesPerItem", &WeaponTimerDefinition::minutesPerItem)
        .With<DataMemberCategory1Attribute>();
    return true;
}();

WeaponTimerDefinition* WeaponTimerDefinition::get_Default() {
    static const std::shared_ptr<WeaponTimerDefinition> shared =
        engine::ScriptableObject::CreateInstance<WeaponTimerDefinition>();
    return shared.get();
}

}  // namespace game
