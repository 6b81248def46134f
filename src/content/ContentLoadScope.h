#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/TypeRegistry.h"

namespace game {

class ContentEntry;

// Loads through ContentLoader while remembering every catalogue entry it
// touched (each once, counted as one use), so that its owner can release
// them all at once. Main thread only.
class ContentLoadScope {
public:
    ContentLoadScope() = default;

    // Null, tracking nothing, for content the catalogue lists but the device
    // lacks (asset-bundle mode); else ContentLoader::Load of the path.
    [[nodiscard]] engine::Object* Load(std::string_view path, const engine::TypeInfo* type, int flag);
    // Starts loading the entry when it is not loaded; lists it and counts a use once.
    void Track(const std::shared_ptr<ContentEntry>& entry);
    // Releases every listed entry that is still loaded and empties the list.
    void ReleaseAll();

    [[nodiscard]] const std::vector<std::shared_ptr<ContentEntry>>& get_Entries() const { return entries; }

private:
    std::vector<std::shared_ptr<ContentEntry>> entries;
};

}  // namespace game
