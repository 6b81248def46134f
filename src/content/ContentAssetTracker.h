#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"

namespace engine {
class TypeInfo;
}

namespace game {

class ContentEntry;

// Loads assets through the content loader and remembers the catalogue entries
// they came from, so that the owner can release them all at once.
class ContentAssetTracker {
public:
    ContentAssetTracker() = default;

    // In asset-bundle mode the asset's entry (by name and type) is recorded and
    // must be available: an entry that is not gives null. Without an entry, and
    // in built-in resources mode, the asset loads as the loader finds it.
    [[nodiscard]] engine::Object* LoadAsset(const std::string& name, const engine::TypeInfo* type, int flag);
    // Unloads (objects included) every recorded entry that is loaded, then
    // forgets them all.
    void ReleaseAll();

    [[nodiscard]] const std::vector<std::shared_ptr<ContentEntry>>& get_Entries() const { return entries; }

private:
    std::vector<std::shared_ptr<ContentEntry>> entries;
};

}  // namespace game
