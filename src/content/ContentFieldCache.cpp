/*
 * Builds the field list of a class once per name, keeping the fields for which
 * ContentFieldInfo::ClassOf gives a class. GetFieldsOf builds on demand, while GetFields only
 * looks up.
 */
#include "content/ContentFieldCache.h"

#include <memory>

#include "core/OrderedMap.h"
#include "engine/TypeRegistry.h"

namespace game {

namespace {

// Lists are held by pointer so that references handed out survive later builds.
OrderedMap<std::string, std::unique_ptr<std::vector<ContentFieldInfo>>>& Lists() {
    static OrderedMap<std::string, std::unique_ptr<std::vector<ContentFieldInfo>>> lists;
    return lists;
}

}  // namespace

void ContentFieldCache::Build(const std::string& className, const engine::TypeInfo* type) {
    // Replacing an existing list would destroy the vector that earlier callers may still point to.
    if (Lists().Contains(className)) return;
    auto fields = std::make_unique<std::vector<ContentFieldInfo>>();
    if (type != nullptr)
        for (const engine::FieldInfo* field : type->GetFields())
            if (const auto fieldClass = ContentFieldInfo::ClassOf(field->get_Type()))
                fields->emplace_back(*field, *fieldClass);
    // Stored even when empty, so that GetFields can tell a class without supported fields from a
    // name never built.
    Lists().Set(className, std::move(fields));
}

const std::vector<ContentFieldInfo>* ContentFieldCache::GetFields(std::string_view className) {
    const auto* list = Lists().Find(className);
    return list == nullptr ? nullptr : list->get();
}

const std::vector<ContentFieldInfo>& ContentFieldCache::GetFieldsOf(const engine::TypeInfo& type) {
    const std::string name(type.get_Name());
    Build(name, &type);
    // Build has left a list under this name, so the pointer is not null.
    return *GetFields(name);
}

}  // namespace game
