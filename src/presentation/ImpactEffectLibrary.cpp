/*
 * Finds the effect entry for a surface name through a map from name to index, built on the first
 * search that has entries.
 */
#include "presentation/ImpactEffectLibrary.h"

#include "engine/TypeRegistry.h"

namespace game {

const bool ImpactEffectLibrary::registered = [] {
    engine::TypeRegistry::Register<ImpactEffectLibrary::Entry>("ImpactEffectEntry")
        .Field("name", &ImpactEffectLibrary::Entry::name)
        .Field("prefab", &ImpactEffectLibrary::Entry::prefab);
    engine::TypeRegistry::Register<ImpactEffectLibrary, engine::MonoBehaviour>("ImpactEffectLibrary")
        .Field("entries", &ImpactEffectLibrary::entries);
    return true;
}();

const ImpactEffectLibrary::Entry* ImpactEffectLibrary::Find(const std::string& name) {
    // Returning before the build keeps an empty list from fixing an empty lookup for good.
    if (entries.empty()) return nullptr;
    if (!lookupBuilt) {
        lookupBuilt = true;
        // Names are unique in the data; the first of a repeated one stands.
        for (std::size_t at = 0; at < entries.size(); ++at) lookup.emplace(entries[at].name, at);
    }
    const auto found = lookup.find(name);
    // Entries can change through get_Entries after the build, so the stored index is checked
    // against the current size.
    return found != lookup.end() && found->second < entries.size() ? &entries[found->second] : nullptr;
}

}  // namespace game
