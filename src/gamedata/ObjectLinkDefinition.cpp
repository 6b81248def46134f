/*
 * Registers the link type under its content base, with the object reference as its one field of
 * its own.
 */
#include "gamedata/ObjectLinkDefinition.h"

#include "app/DataMemberCategoryAttribute.h"

namespace game {

const bool ObjectLinkDefinition::registered = [] {
    engine::TypeRegistry::Register<ObjectLinkDefinition, ContentDefinition>("ObjectLinkDefinition")
        .Field("target", &ObjectLinkDefinition::target)
        .With<DataMemberCategory1Attribute>();
    return true;
}();

}  // namespace game
