/*
 * Checks the id, text form, fallback texts and registered fields of two definition classes, on
 * objects created in memory without loading game data. Each test that needs an object creates its
 * own; the display name test first clears shared text state, because its bracketed results depend
 * on no text being found.
 */
#include "gamedata/ContentDefinition.h"

#include <gtest/gtest.h>

#include "content/ContentStore.h"
#include "gamedata/NamedDefinition.h"
#include "services/TextLocale.h"
#include "store/UiHelpers.h"

namespace {

using game::ContentDefinition;
using game::NamedDefinition;

TEST(ContentDefinition, AnUnsetIdIsTheEmptyStringThroughBothAccessors) {
    auto definition = engine::ScriptableObject::CreateInstance<ContentDefinition>();
    EXPECT_EQ(definition->get_Id(), "");
    definition->set_Id("rifle_01");
    EXPECT_EQ(definition->get_Id(), "rifle_01");
    // Compares addresses: both accessors must return a reference to the same string, not equal
    // copies.
    EXPECT_EQ(&definition->GetId(), &definition->get_Id());
}

TEST(ContentDefinition, TextFormShowsTheObjectTextThenTheId) {
    auto definition = engine::ScriptableObject::CreateInstance<ContentDefinition>();
    definition->set_name("Rifles");
    // The qualified call bypasses the override and gives the inherited text, so the test need not
    // spell out its format.
    const std::string objectText = definition->engine::Object::ToString();
    EXPECT_EQ(definition->ToString(), objectText + " [id: ]");
    definition->set_Id("rifle_01");
    EXPECT_EQ(definition->ToString(), objectText + " [id: rifle_01]");
    EXPECT_NE(objectText.find("Rifles"), std::string::npos);
}

TEST(NamedDefinition, UnsetKeysShowTheDefaultNameAndAnEmptyDescription) {
    // No locale installed: no content store, no cached or set texts.
    game::ContentStore::Shutdown();
    game::TextLocale::ClearCache();
    game::UiHelpers::ClearTexts();
    auto definition = engine::ScriptableObject::CreateInstance<NamedDefinition>();
    // The two unset keys differ: the name falls back to a default key in brackets, while the
    // description stays empty.
    EXPECT_EQ(definition->get_DisplayName(), std::string("[") + NamedDefinition::kDefaultNameKey + "]");
    EXPECT_EQ(definition->get_Description(), "");
    definition->set_NameKey("item.coins");
    definition->set_DescriptionKey("item.coins.description");
    EXPECT_EQ(definition->get_DisplayName(), "[item.coins]");  // no locale installed: the key is the text
    EXPECT_EQ(definition->get_Description(), "[item.coins.description]");
}

TEST(NamedDefinition, RegistersItsKeysAfterTheInheritedId) {
    const engine::TypeInfo& type = engine::TypeRegistry::Get<NamedDefinition>();
    std::vector<std::string> names;
    for (const engine::FieldInfo* field : type.GetFields()) names.push_back(field->get_Name());
    // The class's own fields come before the inherited one. Comparing the whole vector also fixes
    // the number of fields, so registering another one changes this expectation.
    EXPECT_EQ(names, (std::vector<std::string>{"nameKey", "descriptionKey", "id"}));
}

}  // namespace
