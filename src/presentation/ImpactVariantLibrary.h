#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/MonoSingleton.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace game {

class ImpactEffectDefinition;

// One loaded prefab of a set; remembers whether something was loaded, so an
// asset unloaded since reads as stale rather than as never found.
struct ImpactEffectPrefab {
    engine::Ref<engine::GameObject> prefab;
    bool loaded = false;

    [[nodiscard]] bool IsStale() const { return loaded && prefab.get() == nullptr; }
};

struct ImpactEffectVariant {
    ImpactEffectVariant() = default;
    ImpactEffectVariant(engine::GameObject* prefab_, int kind_) : kind(kind_), prefab{prefab_, prefab_ != nullptr} {}
    int kind = 0;
    ImpactEffectPrefab prefab;
};

// The impact prefabs of one impact-effect id: four numbered variants and three specials.
struct ImpactEffectSet {
    std::string id;
    std::array<ImpactEffectVariant, 4> variants;
    ImpactEffectPrefab prefabA;
    ImpactEffectPrefab prefabB;
    ImpactEffectPrefab prefabC;

    // A prefab that was loaded has been unloaded since.
    [[nodiscard]] bool IsStale() const;
};

// The scene's impact prefab sets by impact-effect id, loaded from Resources as
// the game database's impact-effect definitions name them.
class ImpactVariantLibrary : public MonoSingleton<ImpactVariantLibrary> {
public:
    // A valid set for the id: kept, or (re)built from its definition.
    void Ensure(const std::string& id);
    void AddFromDefinition(const ImpactEffectDefinition* definition);
    // The first set with the id; the first set for an empty or unknown id; null without sets.
    [[nodiscard]] ImpactEffectSet* Find(std::string_view id);
    [[nodiscard]] engine::GameObject* GetVariantPrefab(int kind, std::string_view id);
    [[nodiscard]] engine::GameObject* GetRandomVariantPrefab(std::string_view id);
    [[nodiscard]] engine::GameObject* GetPrefabA(std::string_view id);
    [[nodiscard]] engine::GameObject* GetPrefabB(std::string_view id);
    [[nodiscard]] engine::GameObject* GetPrefabC(std::string_view id);
    void Remove(std::string_view id);
    [[nodiscard]] std::size_t get_SetCount() const { return sets.size(); }

private:
    static const bool registered;
    std::vector<std::unique_ptr<ImpactEffectSet>> sets;
};

}  // namespace game
