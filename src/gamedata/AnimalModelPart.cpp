/*
 * Registers the body part record and its four text fields with the type registry during static
 * initialisation.
 */
#include "gamedata/AnimalModelPart.h"

#include "app/DataMemberCategoryAttribute.h"
#include "engine/TypeRegistry.h"

namespace game {

// The call at the end of the lambda runs it at once; the returned true merely gives the constant a
// value.
const bool AnimalModelPart::registered = [] {
    using C = AnimalModelPart;
    engine::TypeRegistry::Register<C>("AnimalModelPart")
        .Field("partName", &C::partName).With<DataMemberCategory1Attribute>()
        .Field("assetName1", &C::assetName1).With<DataMemberCategory1Attribute>()
        .Field("assetName2", &C::assetName2).With<DataMemberCategory1Attribute>()
        .Field("extraText", &C::extraText).With<DataMemberCategory1Attribute>();
    return true;
}();

}  // namespace game
