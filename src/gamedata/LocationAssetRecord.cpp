#include "gamedata/LocationAssetRecord.h"

#include "app/DataMemberCategoryAttribute.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool LocationAssetRecord::registered = [] {
    engine::TypeRegistry::Register<LocationAssetRecord, ContentDefinition>("LocationAssetRecord")
        .Field("assetPath", &LocationAssetRecord::assetPath).With<DataMemberCategory1Attribute>();
    return true;
}();

std::string LocationAssetRecord::get_AssetName() const {
    const std::size_t slash = assetPath.rfind('/');
    if (slash == std::string::npos) return {};
    return assetPath.substr(slash + 1);
}

}  // namespace game
