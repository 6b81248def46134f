/*
 * Registers the fields of a content definition and builds two filtered lists from its texts. Both
 * list methods pass field addresses to one helper, which returns copies, so a later change to the
 * definition does not reach a list already handed out.
 */
#include "gamedata/TextSetDefinition.h"

#include <initializer_list>

#include "app/DataMemberCategoryAttribute.h"

namespace game {

namespace {

// Each pointer must be non-null, as it is dereferenced unchecked. Order and duplicates are kept:
// "a", "", "a" gives "a", "a".
std::vector<std::string> NonEmpty(std::initializer_list<const std::string*> texts) {
    std::vector<std::string> found;
    for (const std::string* text : texts)
        if (!text->empty()) found.push_back(*text);
    return found;
}

}  // namespace

const bool TextSetDefinition::registered = [] {
    using C = TextSetDefinition;
    using Category1 = DataMemberCategory1Attribute;
    engine::TypeRegistry::Register<C, ContentDefinition>("TextSetDefinition")
        .Field("text1", &C::text1).With<Category1>()
        .Field("text2", &C::text2).With<Category1>()
        .Field("number1", &C::number1).With<Category1>()
        .Field("number2", &C::number2).With<Category1>()
        .Field("text3", &C::text3).With<Category1>()
        .Field("text4", &C::text4).With<Category1>()
        .Field("text5", &C::text5).With<Category1>()
        .Field("text6", &C::text6).With<Category1>()
        .Field("text7", &C::text7).With<Category1>()
        .Field("marker", &C::marker).With<Category1>();
    return true;
}();

std::vector<std::string> TextSetDefinition::GetFirstTexts() const { return NonEmpty({&text1, &text2}); }

// Starts at text4: text3 is in neither list.
std::vector<std::string> TextSetDefinition::GetLaterTexts() const { return NonEmpty({&text4, &text5, &text6, &text7}); }

}  // namespace game
