#pragma once

#include <string>

#include "gamedata/ContentDefinition.h"

namespace game {

// A record of the location-content table: a content path whose last
// '/'-separated part names the asset that a location's content holds.
class LocationAssetRecord : public ContentDefinition {
public:
    [[nodiscard]] const std::string& get_AssetPath() const { return assetPath; }
    void set_AssetPath(std::string value) { assetPath = std::move(value); }
    // The text after the path's last '/'; empty without a '/' or when it ends the path.
    [[nodiscard]] std::string get_AssetName() const;

private:
    static const bool registered;
    std::string assetPath;
};

}  // namespace game
