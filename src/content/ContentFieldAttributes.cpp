/*
 * Keeps one table from registered class name to ContentTypeAttribute, which Attach fills and Find
 * searches.
 */
#include "content/ContentFieldAttributes.h"

#include <map>

#include "engine/TypeRegistry.h"

namespace game {

namespace {

// The table is made on the first call, so Attach also works from static initialisers in other
// source files.
std::map<std::string, ContentTypeAttribute, std::less<>>& Marks() {
    static std::map<std::string, ContentTypeAttribute, std::less<>> marks;
    return marks;
}

}  // namespace

void ContentTypeAttribute::Attach(std::string fullName, ContentTypeAttribute attribute) {
    Marks().insert_or_assign(std::move(fullName), std::move(attribute));
}

const ContentTypeAttribute* ContentTypeAttribute::Find(const engine::TypeInfo& type) {
    const auto it = Marks().find(type.get_FullName());
    return it == Marks().end() ? nullptr : &it->second;
}

}  // namespace game
