/*
 * Registers the behaviour record with the type registry at static initialisation and computes the
 * answers that are more than plain getters. The style tests compare the behaviour name,
 * case-sensitively, with the header's literals. CopyOverrides completes a record in place from
 * another, so it must run before the two filled values are read.
 */
#include "gamedata/ActorBehaviourDefinition.h"

#include "app/DataMemberCategoryAttribute.h"
#include "engine/Mathf.h"
#include "gamedata/DataAssetLoader.h"

namespace game {

const bool ActorBehaviourDefinition::registered = [] {
    using C = ActorBehaviourDefinition;
    engine::TypeRegistry::Register<C, ContentDefinition>("ActorBehaviourDefinition")
        .Field("label", &C::label).With<DataMemberCategory1Attribute>()
        .Field("factor1", &C::factor1).With<DataMemberCategory1Attribute>()
        .Field("factor2", &C::factor2).With<DataMemberCategory1Attribute>()
        .Field("factor3", &C::factor3).With<DataMemberCategory1Attribute>()
        .Field("range1", &C::range1).With<DataMemberCategory1Attribute>()
        .Field("count", &C::count).With<DataMemberCategory1Attribute>()
        .Field("defaultFilledValue1", &C::defaultFilledValue1).With<DataMemberCategory1Attribute>()
        .Field("defaultFilledValue2", &C::defaultFilledValue2).With<DataMemberCategory1Attribute>()
        .Field("range2", &C::range2).With<DataMemberCategory1Attribute>()
        .Field("range3", &C::range3).With<DataMemberCategory1Attribute>()
        .Field("extraValue1", &C::extraValue1).With<DataMemberCategory1Attribute>()
        .Field("extraValue2", &C::extraValue2).With<DataMemberCategory1Attribute>()
        .Field("behaviourName", &C::behaviourName).With<DataMemberCategory1Attribute>();
    return true;
}();

// With the default factor of 1 this gives 0.5; a factor of 2 or more gives 1, a negative one 0.
float ActorBehaviourDefinition::GetHalfSecondFactor() const { return engine::Mathf::Clamp01(factor2 * 0.5f); }

bool ActorBehaviourDefinition::get_IsFirstStyle() const {
    return !behaviourName.empty() && behaviourName.starts_with(kFirstStylePrefix);
}

bool ActorBehaviourDefinition::get_IsSecondStyle() const { return behaviourName == kSecondStyleName; }

// The second and third styles need the exact name, unlike the first style's prefix: "Wander2"
// passes there, "Ambush2" fails here.
bool ActorBehaviourDefinition::get_IsSecondOrThirdStyle() const {
    return behaviourName == kThirdStyleName || get_IsSecondStyle();
}

void ActorBehaviourDefinition::CopyOverrides(const ActorBehaviourDefinition& other) {
    // A pass over a table can also hand in the default record itself, which has nothing to gain
    // from its own values.
    if (&other == this) return;
    DataAssetLoader::DefaultIfNotPositive(defaultFilledValue1, other.defaultFilledValue1);
    DataAssetLoader::DefaultIfNotPositive(defaultFilledValue2, other.defaultFilledValue2);
}

}  // namespace game
