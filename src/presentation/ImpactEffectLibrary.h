#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "core/MonoSingleton.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace game {

// The scene's effect prefab for each hit-surface name: the impact effects'
// fallback when a weapon brings no impact prefab of its own.
class ImpactEffectLibrary : public MonoSingleton<ImpactEffectLibrary> {
public:
    static constexpr const char* kDefaultEntryName = "default";

    struct Entry {
        std::string name = kDefaultEntryName;
        engine::Ref<engine::GameObject> prefab;
    };

    // The entry of that surface name, or null; the lookup is built on the first call.
    [[nodiscard]] const Entry* Find(const std::string& name);
    [[nodiscard]] std::vector<Entry>& get_Entries() { return entries; }
    [[nodiscard]] bool get_HasLookup() const { return lookupBuilt; }

private:
    static const bool registered;
    std::vector<Entry> entries;
    std::unordered_map<std::string, std::size_t> lookup;
    bool lookupBuilt = false;
};

}  // namespace game
