/*
 * Registers the fields of a content definition with the type registry, and gathers its three list
 * texts into one vector on request.
 */
#include "gamedata/TextListDefinition.h"

#include "app/DataMemberCategoryAttribute.h"

namespace game {

const bool TextListDefinition::registered = [] {
    using T = TextListDefinition;
    using Data = DataMemberCategory1Attribute;
    engine::TypeRegistry::Register<T, ContentDefinition>("TextListDefinition")
        .Field("textA", &T::textA).With<Data>()
        .Field("textB", &T::textB).With<Data>()
        .Field("flagA", &T::flagA).With<Data>()
        .Field("intA", &T::intA).With<Data>()
        .Field("intB", &T::intB).With<Data>()
        .Field("intC", &T::intC).With<Data>()
        .Field("flagB", &T::flagB).With<Data>()
        .Field("listText1", &T::listText1).With<Data>()
        .Field("listText2", &T::listText2).With<Data>()
        .Field("listText3", &T::listText3).With<Data>()
        .Field("textC", &T::textC).With<Data>()
        .Field("textD", &T::textD).With<Data>()
        .Field("textE", &T::textE).With<Data>();
    return true;
}();

std::vector<std::string> TextListDefinition::GetListTexts() const {
    std::vector<std::string> texts;
    // Pointers keep the braced list from copying the strings, so just the kept texts are copied.
    // With "a", "" and "b" the result is "a", "b": an index in it does not tell which field a text
    // came from.
    for (const std::string* text : {&listText1, &listText2, &listText3})
        if (!text->empty()) texts.push_back(*text);
    return texts;
}

}  // namespace game
