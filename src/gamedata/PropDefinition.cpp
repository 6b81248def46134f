/*
 * Registers a prop's values, references and switch as named fields, and turns the two references
 * into names. The header's marker accessors use the same members as the numbered ones, so
 * DamageFactor and Value1 always agree.
 */
#include "gamedata/PropDefinition.h"

#include "app/DataMemberCategoryAttribute.h"

namespace game {

const bool PropDefinition::registered = [] {
    using C = PropDefinition;
    using Category1 = DataMemberCategory1Attribute;
    engine::TypeRegistry::Register<C, ContentDefinition>("PropDefinition")
        .Field("value1", &C::value1).With<Category1>()
        .Field("value2", &C::value2).With<Category1>()
        .Field("value3", &C::value3).With<Category1>()
        .Field("value4", &C::value4).With<Category1>()
        .Field("value5", &C::value5).With<Category1>()
        .Field("value6", &C::value6).With<Category1>()
        .Field("value7", &C::value7).With<Category1>()
        .Field("reference1", &C::reference1).With<Category1>()
        .Field("reference2", &C::reference2).With<Category1>()
        .Field("enabled", &C::enabled).With<Category1>()
        .Field("value8", &C::value8).With<Category1>();
    return true;
}();

// The null test has to come before the name is read; an unset reference gives an empty name.
std::string PropDefinition::get_AnchorName() const {
    return reference1.get() != nullptr ? reference1->get_name() : std::string();
}

// The referenced object's name itself serves as the content path, so renaming that object changes
// which visual the path names.
std::string PropDefinition::get_VisualPath() const {
    return reference2.get() != nullptr ? reference2->get_name() : std::string();
}

}  // namespace game
