/*
 * Registers the scope record's five fields with the type registry during static initialisation;
 * the registry reaches the private members through member pointers taken inside the class's own
 * static initialiser.
 */
#include "gamedata/ScopeDefinition.h"

#include "app/DataMemberCategoryAttribute.h"

namespace game {

const bool ScopeDefinition::registered = [] {
    using C = ScopeDefinition;
    using Category1 = DataMemberCategory1Attribute;
    engine::TypeRegistry::Register<C, engine::ScriptableObject>("ScopeDefinition")
        .Field("key", &C::key).With<Category1>()
        .Field("modelRef", &C::modelRef).With<Category1>()
        .Field("overlayRef", &C::overlayRef).With<Category1>()
        .Field("aimOffset", &C::aimOffset).With<Category1>()
        .Field("assetName", &C::assetName).With<Category1>();
    return true;
}();

}  // namespace game
