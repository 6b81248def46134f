#include "actors/LocationAssets.h"

#include "content/ContentLoader.h"
#include "gamedata/LocationDefinition.h"

namespace game {

std::string LocationAssets::PathOf(const LocationDefinition& location, std::string_view assetName) {
    // A location without a folder has no assets of its own: no path to ask for.
    if (location.get_AssetFolder().empty() || assetName.empty()) return {};
    return kPathPrefix + location.get_AssetFolder() + kPathSeparator + std::string(assetName);
}

engine::Object* LocationAssets::LoadObject(const LocationDefinition* location, std::string_view assetName,
                                           const engine::TypeInfo* type) {
    if (location == nullptr) return nullptr;
    const std::string path = PathOf(*location, assetName);
    if (path.empty() || !ContentLoader::IsEntryReady(path)) return nullptr;
    return ContentLoader::Load(path, type, 0);
}

}  // namespace game
