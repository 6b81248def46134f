/*
 * Registers the muzzle record and the general part record as separate types. They share no base
 * beyond the scriptable object, so a field added to one does not appear in the other.
 */
#include "gamedata/PartModelRecords.h"

#include "app/DataMemberCategoryAttribute.h"

namespace game {

const bool MuzzleRecord::registered = [] {
    using C = MuzzleRecord;
    using Category1 = DataMemberCategory1Attribute;
    engine::TypeRegistry::Register<C, engine::ScriptableObject>("MuzzleRecord")
        .Field("key", &C::key).With<Category1>()
        .Field("assetName", &C::assetName).With<Category1>()
        .Field("forwardOffset", &C::forwardOffset).With<Category1>();
    return true;
}();

// Has no forward offset field; that one belongs to the muzzle record alone.
const bool PartModelRecord::registered = [] {
    using C = PartModelRecord;
    using Category1 = DataMemberCategory1Attribute;
    engine::TypeRegistry::Register<C, engine::ScriptableObject>("PartModelRecord")
        .Field("key", &C::key).With<Category1>()
        .Field("assetName", &C::assetName).With<Category1>();
    return true;
}();

}  // namespace game
