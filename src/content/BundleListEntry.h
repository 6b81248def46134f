#pragma once

#include <cstdint>
#include <string>

#include "content/DeviceClass.h"

namespace game {

// One line of a bundle list: a bundle with its version, the device classes it
// is meant for and its variant (the content store's default variant, or a
// language code). Version 0 means the bundle may be read from a local file.
struct BundleListEntry {
    std::int32_t version = 0;
    // Not interpreted; a 64-bit decimal in the file.
    std::int64_t number = 0;
    std::string name;
    // Identifies the content: two lists show which bundles changed.
    std::string checksum;
    DeviceClass minimumClass = DeviceClass::None;
    DeviceClass maximumClass = DeviceClass::None;
    std::string variant;

    // The variant part of the bundle's path: the variant when it is not the
    // default; else empty without bounds; else "<min>_<max>", each class name
    // only when it is a bound.
    [[nodiscard]] std::string GetFileName() const;
    // The bundle's entry in the engine's asset cache: "<file name>/<name>", or
    // the name alone without a file name, so variants of one bundle never share
    // cached versions.
    [[nodiscard]] std::string GetCacheName() const { return CacheName(name, GetFileName()); }
    [[nodiscard]] static std::string CacheName(const std::string& name, const std::string& fileName) {
        return fileName.empty() ? name : fileName + "/" + name;
    }
    // Same name, bounds and checksum.
    [[nodiscard]] bool Equals(const BundleListEntry& other) const;
    // Same name and a higher version.
    [[nodiscard]] bool IsSupersededBy(const BundleListEntry& other) const;
    [[nodiscard]] bool HasSameSlot(const BundleListEntry& other) const;
    [[nodiscard]] bool HasSameName(const BundleListEntry& other) const { return name == other.name; }
    // Within the bounds; None admits everything on its side.
    [[nodiscard]] bool Admits(DeviceClass deviceClass) const;
    [[nodiscard]] bool HasBounds() const {
        return minimumClass != DeviceClass::None || maximumClass != DeviceClass::None;
    }
};

}  // namespace game
