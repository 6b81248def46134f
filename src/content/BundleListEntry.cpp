/*
 * Compares bundle list entries, tests them against a device class and builds the variant part of
 * their paths.
 */
#include "content/BundleListEntry.h"

#include "content/ContentStore.h"

namespace game {

std::string BundleListEntry::GetFileName() const {
    if (!variant.empty() && variant != ContentStore::DefaultVariant) return variant;
    if (!HasBounds()) return {};
    std::string text;
    if (minimumClass != DeviceClass::None) text += DeviceClassName(minimumClass);
    // The separator is added even for one bound: a lone minimum ends in '_' and a lone maximum
    // starts with it.
    text += '_';
    if (maximumClass != DeviceClass::None) text += DeviceClassName(maximumClass);
    return text;
}

// Version and variant are not compared, so a new version number alone leaves two entries equal.
bool BundleListEntry::Equals(const BundleListEntry& other) const {
    return HasSameSlot(other) && checksum == other.checksum;
}

bool BundleListEntry::IsSupersededBy(const BundleListEntry& other) const {
    return name == other.name && other.version > version;
}

bool BundleListEntry::HasSameSlot(const BundleListEntry& other) const {
    return name == other.name && minimumClass == other.minimumClass && maximumClass == other.maximumClass;
}

bool BundleListEntry::Admits(DeviceClass deviceClass) const {
    const auto c = static_cast<std::int32_t>(deviceClass);
    const auto low = static_cast<std::int32_t>(minimumClass);
    const auto high = static_cast<std::int32_t>(maximumClass);
    // With low 2 and high 0, class 1 fails and classes 2 and up pass.
    return (low == 0 || low <= c) && (high == 0 || high >= c);
}

}  // namespace game
