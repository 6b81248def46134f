/*
 * Registers seven kinds of consumable, each under its own name with ConsumableData as the base. A
 * kind lists only the fields it adds, and two of them add none. Every kind has its own constant,
 * whose initialisation carries out the registration.
 */
#include "gamedata/ConsumableKinds.h"

#include "app/DataMemberCategoryAttribute.h"

namespace game {

const bool AimFactorConsumable::registered = [] {
    engine::TypeRegistry::Register<AimFactorConsumable, ConsumableData>("AimFactorConsumable")
        .Field("aimFactor", &AimFactorConsumable::aimFactor)
        .With<DataMemberCategory1Attribute>();
    return true;
}();

// The five factors are registered as separate numbered fields, not as a list, so a further factor
// would need both a member and a line here.
const bool FiveFactorConsumable::registered = [] {
    engine::TypeRegistry::Register<FiveFactorConsumable, ConsumableData>("FiveFactorConsumable")
        .Field("factor0", &FiveFactorConsumable::factor0)
        .With<DataMemberCategory1Attribute>()
        .Field("factor1", &FiveFactorConsumable::factor1)
        .With<DataMemberCategory1Attribute>()
        .Field("factor2", &FiveFactorConsumable::factor2)
        .With<DataMemberCategory1Attribute>()
        .Field("factor3", &FiveFactorConsumable::factor3)
        .With<DataMemberCategory1Attribute>()
        .Field("factor4", &FiveFactorConsumable::factor4)
        .With<DataMemberCategory1Attribute>();
    return true;
}();

const bool ShotFactorConsumable::registered = [] {
    engine::TypeRegistry::Register<ShotFactorConsumable, ConsumableData>("ShotFactorConsumable")
        .Field("shotFactor", &ShotFactorConsumable::shotFactor)
        .With<DataMemberCategory1Attribute>();
    return true;
}();

// Uses the same field name as ShotFactorConsumable; the two stay apart by their type names.
const bool SecondShotFactorConsumable::registered = [] {
    engine::TypeRegistry::Register<SecondShotFactorConsumable, ConsumableData>("SecondShotFactorConsumable")
        .Field("shotFactor", &SecondShotFactorConsumable::shotFactor)
        .With<DataMemberCategory1Attribute>();
    return true;
}();

// Without fields of its own, this kind is told apart from the base data by its registered type
// alone.
const bool PlainConsumable::registered = [] {
    engine::TypeRegistry::Register<PlainConsumable, ConsumableData>("PlainConsumable");
    return true;
}();

const bool CountConsumable::registered = [] {
    engine::TypeRegistry::Register<CountConsumable, ConsumableData>("CountConsumable")
        .Field("count", &CountConsumable::count)
        .With<DataMemberCategory1Attribute>();
    return true;
}();

// Has the same shape as PlainConsumable, but is a distinct type with a distinct registered name.
const bool SecondPlainConsumable::registered = [] {
    engine::TypeRegistry::Register<SecondPlainConsumable, ConsumableData>("SecondPlainConsumable");
    return true;
}();

}  // namespace game
