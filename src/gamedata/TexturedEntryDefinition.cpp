/*
 * Registers an entry's fields, creates empty entries, and turns the stored name key and texture
 * path into a localised name and a loaded texture. Both are looked up anew on each call, with no
 * result kept in the entry.
 */
#include "gamedata/TexturedEntryDefinition.h"

#include <typeinfo>

#include "app/DataMemberCategoryAttribute.h"
#include "engine/Resources.h"
#include "engine/Texture2D.h"
#include "store/UiHelpers.h"

namespace game {

const bool TexturedEntryDefinition::registered = [] {
    using C = TexturedEntryDefinition;
    engine::TypeRegistry::Register<C, ContentDefinition>("TexturedEntryDefinition")
        .Field("number", &C::number).With<DataMemberCategory1Attribute>()
        .Field("texturePath", &C::texturePath).With<DataMemberCategory1Attribute>()
        .Field("nameKey", &C::nameKey).With<DataMemberCategory1Attribute>()
        .Field("text1", &C::text1).With<DataMemberCategory1Attribute>()
        .Field("text2", &C::text2).With<DataMemberCategory1Attribute>();
    return true;
}();

std::string TexturedEntryDefinition::GetDisplayName() const { return UiHelpers::Localize(nameKey); }

// The new entry has number -1 and an empty path, so LoadTexture returns null until a path is set.
std::shared_ptr<TexturedEntryDefinition> TexturedEntryDefinition::Create() {
    return engine::ScriptableObject::CreateInstance<TexturedEntryDefinition>();
}

engine::Texture2D* TexturedEntryDefinition::LoadTexture() const {
    if (texturePath.empty()) return nullptr;
    engine::Object* asset = engine::Resources::Load(texturePath);
    // The null test must come first, because typeid on a dereferenced null pointer throws. The
    // types must be equal, so a class derived from Texture2D also gives null.
    return asset != nullptr && typeid(*asset) == typeid(engine::Texture2D) ? static_cast<engine::Texture2D*>(asset)
                                                                             : nullptr;
}

}  // namespace game
