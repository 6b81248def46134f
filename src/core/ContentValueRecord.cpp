/*
 * Enters the tuning record and its kinds in the type registry, binding each field to a name, and
 * gives both a readable text form.
 */
#include "core/ContentValueRecord.h"

#include "engine/TypeRegistry.h"

namespace game {

const bool ContentValueRecord::registered = [] {
    engine::TypeRegistry::RegisterEnum<ContentValueKind>(
        "ContentValueKind",
        {{"Fixed", ContentValueKind::Fixed}, {"Range", ContentValueKind::Range}, {"Choice", ContentValueKind::Choice}});
    // Each string is the name the registry knows the member by, so renaming a member here does not
    // require changing its string.
    engine::TypeRegistry::Register<ContentValueRecord, engine::ScriptableObject>("ContentValueRecord")
        .Field("label", &ContentValueRecord::label)
        .Field("Kind", &ContentValueRecord::Kind)
        .Field("First", &ContentValueRecord::First)
        .Field("Second", &ContentValueRecord::Second)
        .Field("Third", &ContentValueRecord::Third);
    return true;
}();

// A number outside the enum, which a cast can produce, falls past the switch and gives "Unknown".
const char* ContentValueRecord::KindName(ContentValueKind kind) {
    switch (kind) {
        case ContentValueKind::Fixed: return "Fixed";
        case ContentValueKind::Range: return "Range";
        case ContentValueKind::Choice: return "Choice";
    }
    return "Unknown";
}

std::string ContentValueRecord::ToString() const {
    return std::string("ContentValue ") + label + " kind " + KindName(Kind);
}

}  // namespace game
