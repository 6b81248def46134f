#pragma once

#include <string>
#include <string_view>

#include "engine/TypeRegistry.h"

namespace engine {
class Object;
}

namespace game {

class LocationDefinition;

// The assets of a location's own folder: kPathPrefix + the location's asset
// folder + kPathSeparator + the asset name ("Locations/forest/MissionSlotMarker"),
// loaded at once through the content loader (the catalogue first, then the
// shipped resources).
class LocationAssets {
public:
    static constexpr const char* kPathPrefix = "Locations/";
    static constexpr const char* kPathSeparator = "/";

    // Empty when the location has no asset folder or the name is empty.
    [[nodiscard]] static std::string PathOf(const LocationDefinition& location, std::string_view assetName);
    // The asset as a T; null for no location, no path, a path the loader
    // cannot load now (content not on the device) or an asset of another type.
    template <class T>
    [[nodiscard]] static T* Load(const LocationDefinition* location, std::string_view assetName) {
        return dynamic_cast<T*>(LoadObject(location, assetName, &engine::TypeRegistry::Get<T>()));
    }
    [[nodiscard]] static engine::Object* LoadObject(const LocationDefinition* location, std::string_view assetName,
                                                    const engine::TypeInfo* type);

    LocationAssets() = delete;
};

}  // namespace game
