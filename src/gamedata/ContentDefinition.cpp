/*
 * Registers the content id field of ContentDefinition during static initialization, so that it can
 * be filled by name, and appends that id to the object's text.
 */
#include "gamedata/ContentDefinition.h"

#include "app/DataMemberCategoryAttribute.h"

namespace game {

const bool ContentDefinition::registered = [] {
    engine::TypeRegistry::Register<ContentDefinition, engine::ScriptableObject>("ContentDefinition")
        .Field("id", &ContentDefinition::id)
        .With<DataMemberCategory0Attribute>();
    return true;
}();

std::string ContentDefinition::ToString() const { return engine::Object::ToString() + " [id: " + id + "]"; }

}  // namespace game
