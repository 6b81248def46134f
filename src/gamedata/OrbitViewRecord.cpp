/*
 * Registers the six floats of the view record under the content base. The field names are string
 * literals, separate from the C++ members, so renaming a member does not rename its field; change
 * both together if they should match.
 */
#include "gamedata/OrbitViewRecord.h"

#include "app/DataMemberCategoryAttribute.h"

namespace game {

const bool OrbitViewRecord::registered = [] {
    using C1 = DataMemberCategory1Attribute;
    using C = OrbitViewRecord;
    engine::TypeRegistry::Register<C, ContentDefinition>("OrbitViewRecord")
        .Field("lookHeight", &C::lookHeight).With<C1>()
        .Field("minimumDistance", &C::minimumDistance).With<C1>()
        .Field("sweepSpeed", &C::sweepSpeed).With<C1>()
        .Field("sweepAngle", &C::sweepAngle).With<C1>()
        .Field("followRate", &C::followRate).With<C1>()
        .Field("lookFollowRate", &C::lookFollowRate).With<C1>();
    return true;
}();

}  // namespace game
