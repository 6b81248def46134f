/*
 * Registers the impact effect record with its seven path fields and maps a variant kind to one of
 * four separate strings. The getter and setter switch over the same kinds 0 to 3, so a new variant
 * needs a case in both and its own registered field.
 */
#include "gamedata/ImpactEffectDefinition.h"

#include "app/DataMemberCategoryAttribute.h"

namespace game {

const bool ImpactEffectDefinition::registered = [] {
    using C = ImpactEffectDefinition;
    using C1 = DataMemberCategory1Attribute;
    engine::TypeRegistry::Register<C, ContentDefinition>("ImpactEffectDefinition")
        .Field("variantPath0", &C::variantPath0).With<C1>()
        .Field("variantPath1", &C::variantPath1).With<C1>()
        .Field("variantPath2", &C::variantPath2).With<C1>()
        .Field("variantPath3", &C::variantPath3).With<C1>()
        .Field("prefabPathA", &C::prefabPathA).With<C1>()
        .Field("prefabPathB", &C::prefabPathB).With<C1>()
        .Field("prefabPathC", &C::prefabPathC).With<C1>();
    return true;
}();

const std::string& ImpactEffectDefinition::GetVariantPath(int kind) const {
    // Static because the function returns a reference; a plain local would dangle after the
    // return.
    static const std::string none;
    switch (kind) {
        case 0: return variantPath0;
        case 1: return variantPath1;
        case 2: return variantPath2;
        case 3: return variantPath3;
        default: return none;
    }
}

void ImpactEffectDefinition::SetVariantPath(int kind, std::string path) {
    switch (kind) {
        case 0: variantPath0 = std::move(path); break;
        case 1: variantPath1 = std::move(path); break;
        case 2: variantPath2 = std::move(path); break;
        case 3: variantPath3 = std::move(path); break;
        // A kind outside 0 to 3 drops the path and changes nothing.
        default: break;
    }
}

}  // namespace game
