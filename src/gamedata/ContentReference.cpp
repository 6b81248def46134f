/*
 * Registers ContentReference and its one text field during static initialization, so that records
 * holding one can read it by name.
 */
#include "gamedata/ContentReference.h"

#include "app/DataMemberCategoryAttribute.h"
#include "engine/TypeRegistry.h"

namespace game {
namespace {

const bool registered = [] {
    engine::TypeRegistry::Register<ContentReference>("ContentReference")
        .Field("value", &ContentReference::value)
        .With<DataMemberCategory1Attribute>();
    return true;
}();

}  // namespace
}  // namespace game
