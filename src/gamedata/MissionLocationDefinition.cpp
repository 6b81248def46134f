/*
 * Registers the fields of the mission location definition by name with the type registry and
 * creates its asset reference on first request.
 */
#include "gamedata/MissionLocationDefinition.h"

#include "app/DataMemberCategoryAttribute.h"
#include "content/AssetReference.h"

namespace game {

// Initializing a static member gives the lambda access to the private fields. The cached asset
// reference isn't registered, since it is derived from the asset name.
const bool MissionLocationDefinition::registered = [] {
    using C = MissionLocationDefinition;
    engine::TypeRegistry::Register<C, ContentDefinition>("MissionLocationDefinition")
        .Field("kind", &C::kind).With<DataMemberCategory1Attribute>()
        .Field("sceneName", &C::sceneName).With<DataMemberCategory1Attribute>()
        .Field("secondName", &C::secondName).With<DataMemberCategory1Attribute>()
        .Field("thirdName", &C::thirdName).With<DataMemberCategory1Attribute>()
        .Field("nameKey", &C::nameKey).With<DataMemberCategory1Attribute>()
        .Field("text", &C::text).With<DataMemberCategory1Attribute>()
        .Field("assetName", &C::assetName).With<DataMemberCategory1Attribute>()
        .Field("fillMode", &C::fillMode).With<DataMemberCategory1Attribute>()
        .Field("capacity", &C::capacity).With<DataMemberCategory1Attribute>()
        .Field("recordKey", &C::recordKey).With<DataMemberCategory1Attribute>()
        .Field("quietUnlock", &C::quietUnlock).With<DataMemberCategory1Attribute>();
    return true;
}();

AssetReference* MissionLocationDefinition::GetAssetReference() const {
    // The first call with a non-empty name creates the reference, and later calls return that same
    // object. The definition keeps shared ownership, so callers must not delete the pointer.
    if (!assetReference && !assetName.empty()) assetReference = std::make_shared<AssetReference>(assetName);
    return assetReference.get();
}

}  // namespace game
