/*
 * Registers the key and the asset name of the shooter setup record with the type registry during
 * static initialisation, under the type name given as a string.
 */
#include "gamedata/ShooterSetupDefinition.h"

#include "app/DataMemberCategoryAttribute.h"

namespace game {

const bool ShooterSetupDefinition::registered = [] {
    using S = ShooterSetupDefinition;
    engine::TypeRegistry::Register<S, engine::ScriptableObject>("ShooterSetupDefinition")
        .Field("key", &S::key).With<DataMemberCategory1Attribute>()
        .Field("assetName", &S::assetName).With<DataMemberCategory1Attribute>();
    return true;
}();

}  // namespace game
