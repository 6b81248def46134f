/*
 * Adds StringHolder and its single field to the engine's type registry while static objects are
 * being initialised.
 */
#include "gamedata/StringHolder.h"

#include "app/DataMemberCategoryAttribute.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool StringHolder::registered = [] {
    engine::TypeRegistry::Register<StringHolder>("StringHolder")
        .Field("value", &StringHolder::value)
        .With<DataMemberCategory1Attribute>();
    return true;
}();

}  // namespace game
