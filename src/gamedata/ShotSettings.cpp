/*
 * Registers the weapon handling numbers with the type registry and computes the few values derived
 * from them. The width getters and ApplyClassFactor read the stored fields and change nothing, so
 * they can be called in any order once the record is filled.
 */
#include "gamedata/ShotSettings.h"

#include "app/DataMemberCategoryAttribute.h"
#include "engine/Mathf.h"

namespace game {

const bool ShotSettings::registered = [] {
    engine::TypeRegistry::Register<ShotSettings, engine::ScriptableObject>("ShotSettings")
        .Field("reference", &ShotSettings::reference)
        .With<DataMemberCategory1Attribute>()
        .Field("falloffFactor", &ShotSettings::falloffFactor)
        .With<DataMemberCategory1Attribute>()
        .Field("scopeCameraDefault", &ShotSettings::scopeCameraDefault)
        .With<DataMemberCategory1Attribute>()
        .Field("aimFactor", &ShotSettings::aimFactor)
        .With<DataMemberCategory1Attribute>()
        .Field("count", &ShotSettings::count)
        .With<DataMemberCategory1Attribute>()
        .Field("rangeALow", &ShotSettings::rangeALow)
        .With<DataMemberCategory1Attribute>()
        .Field("rangeAHigh", &ShotSettings::rangeAHigh)
        .With<DataMemberCategory1Attribute>()
        .Field("rangeBLow", &ShotSettings::rangeBLow)
        .With<DataMemberCategory1Attribute>()
        .Field("rangeBHigh", &ShotSettings::rangeBHigh)
        .With<DataMemberCategory1Attribute>()
        .Field("aboveClassFactor", &ShotSettings::aboveClassFactor)
        .With<DataMemberCategory1Attribute>()
        .Field("belowClassFactor", &ShotSettings::belowClassFactor)
        .With<DataMemberCategory1Attribute>()
        .Field("attachmentValue", &ShotSettings::attachmentValue)
        .With<DataMemberCategory1Attribute>()
        .Field("label", &ShotSettings::label)
        .With<DataMemberCategory1Attribute>();
    return true;
}();

// Taking the larger bound first keeps the width from going negative: 2 to 6 gives 6 - 2 = 4, while
// the reversed 5 to 3 gives 5 - 5 = 0.
float ShotSettings::GetRangeAWidth() const { return engine::Mathf::Max(rangeALow, rangeAHigh) - rangeALow; }

float ShotSettings::GetRangeBWidth() const { return engine::Mathf::Max(rangeBLow, rangeBHigh) - rangeBLow; }

// With aboveClassFactor 0.5 and a weapon minimum of 2, a shot of 100 against class 4 gives 50.
// Against class 2 neither test holds and the 100 is returned unchanged.
float ShotSettings::ApplyClassFactor(float damage, std::int32_t targetClass, std::int32_t weaponRangeMin) const {
    if (targetClass > weaponRangeMin) return damage * aboveClassFactor;
    if (targetClass < weaponRangeMin) return damage * belowClassFactor;
    return damage;
}

}  // namespace game
