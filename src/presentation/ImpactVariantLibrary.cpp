/*
 * Loads sets of impact prefabs from Resources and hands out single prefabs by impact-effect id.
 * Ensure is the way in for an id: it keeps a usable set or drops a stale one, then passes the
 * database's definition to AddFromDefinition, which loads the paths and appends the set. The
 * prefab getters go through Find, so an id without a set of its own gets the first set's prefabs.
 * The order of the sets therefore matters, and callers must expect null for a slot whose prefab is
 * missing.
 */
#include "presentation/ImpactVariantLibrary.h"

#include <algorithm>

#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/ImpactEffectDefinition.h"

namespace game {

namespace {

ImpactEffectPrefab LoadPrefab(const std::string& path) {
    // An empty path or a failed load leaves the loaded flag false, so such a slot never counts as
    // stale and Ensure does not rebuild the set over it.
    engine::GameObject* prefab = path.empty() ? nullptr : engine::Resources::Load<engine::GameObject>(path);
    return {prefab, prefab != nullptr};
}

}  // namespace

const bool ImpactVariantLibrary::registered = [] {
    engine::TypeRegistry::Register<ImpactVariantLibrary, engine::MonoBehaviour>("ImpactVariantLibrary");
    return true;
}();

bool ImpactEffectSet::IsStale() const {
    return std::any_of(variants.begin(), variants.end(), [](const auto& v) { return v.prefab.IsStale(); }) ||
           prefabA.IsStale() || prefabB.IsStale() || prefabC.IsStale();
}

void ImpactVariantLibrary::Ensure(const std::string& id) {
    if (id.empty()) return;
    for (auto it = sets.begin(); it != sets.end(); ++it) {
        if ((*it)->id != id) continue;
        if (!(*it)->IsStale()) return;
        // Erasing invalidates the iterator, so the loop must end here. Pointers to this set from
        // Find dangle from now on. The rebuilt set goes to the back: with sets A and B, a stale A
        // leaves B, A, and B becomes the fallback.
        sets.erase(it);
        break;
    }
    if (GameDatabase::get_Exists()) AddFromDefinition(GameDatabase::get_Instance().GetImpactEffectDefinition(id));
}

// Does not look for an existing set: adding one definition twice leaves two sets with the same id,
// of which Find returns the earlier.
void ImpactVariantLibrary::AddFromDefinition(const ImpactEffectDefinition* definition) {
    if (definition == nullptr) return;
    auto set = std::make_unique<ImpactEffectSet>();
    set->id = definition->get_Id();
    set->prefabA = LoadPrefab(definition->get_PrefabPathA());
    set->prefabB = LoadPrefab(definition->get_PrefabPathB());
    for (int kind = 0; kind < ImpactEffectDefinition::kVariantCount; ++kind) {
        ImpactEffectVariant& variant = set->variants[static_cast<std::size_t>(kind)];
        // The kind equals the slot index. The index is unchecked, so kVariantCount must not exceed
        // the array's size.
        variant.kind = kind;
        variant.prefab = LoadPrefab(definition->GetVariantPath(kind));
    }
    set->prefabC = LoadPrefab(definition->get_PrefabPathC());
    // Each set has its own allocation, so pointers from Find survive growth of the vector.
    sets.push_back(std::move(set));
}

ImpactEffectSet* ImpactVariantLibrary::Find(std::string_view id) {
    if (sets.empty()) return nullptr;
    if (!id.empty())
        for (const auto& set : sets)
            if (set->id == id) return set.get();
    return sets.front().get();
}

engine::GameObject* ImpactVariantLibrary::GetVariantPrefab(int kind, std::string_view id) {
    const ImpactEffectSet* set = Find(id);
    if (set == nullptr) return nullptr;
    // A kind that no slot carries, such as 4 or -1, falls through to null.
    for (const ImpactEffectVariant& variant : set->variants)
        if (variant.kind == kind) return variant.prefab.prefab.get();
    return nullptr;
}

engine::GameObject* ImpactVariantLibrary::GetRandomVariantPrefab(std::string_view id) {
    const ImpactEffectSet* set = Find(id);
    if (set == nullptr) return nullptr;
    // The upper bound has to be exclusive, as the result indexes the array directly. Empty slots
    // take part in the draw, so the result can be null while other variants are loaded.
    const int index = engine::Random::Range(0, static_cast<int>(set->variants.size()));
    return set->variants[static_cast<std::size_t>(index)].prefab.prefab.get();
}

engine::GameObject* ImpactVariantLibrary::GetPrefabA(std::string_view id) {
    const ImpactEffectSet* set = Find(id);
    return set != nullptr ? set->prefabA.prefab.get() : nullptr;
}

engine::GameObject* ImpactVariantLibrary::GetPrefabB(std::string_view id) {
    const ImpactEffectSet* set = Find(id);
    return set != nullptr ? set->prefabB.prefab.get() : nullptr;
}

engine::GameObject* ImpactVariantLibrary::GetPrefabC(std::string_view id) {
    const ImpactEffectSet* set = Find(id);
    return set != nullptr ? set->prefabC.prefab.get() : nullptr;
}

void ImpactVariantLibrary::Remove(std::string_view id) {
    // No fallback as in Find: an unknown id removes nothing, and of several sets with one id only
    // the first goes.
    const auto it = std::find_if(sets.begin(), sets.end(), [id](const auto& set) { return set->id == id; });
    if (it != sets.end()) sets.erase(it);
}

}  // namespace game
