#pragma once

#include <memory>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/TypeRegistry.h"

namespace game {

// An array of content records of one registered class, searched by the value
// of one of its fields.
template <class T>
class ContentRecordTable {
public:
    std::vector<std::shared_ptr<T>> records;

    // Every record, in order, whose field of that exact name holds the value;
    // none when T has no such field of exactly the value's class. Null records
    // are skipped.
    template <class V>
    [[nodiscard]] std::vector<std::shared_ptr<T>> FindAll(std::string_view fieldName, const V& value) const {
        std::vector<std::shared_ptr<T>> found;
        const engine::TypeInfo& type = engine::TypeRegistry::Get<T>();
        const engine::FieldInfo* field = type.FindField(fieldName);
        if (field == nullptr || field->get_Type().cppType != std::type_index(typeid(V))) return found;
        for (const std::shared_ptr<T>& record : records)
            if (record != nullptr && field->Get<V>(record.get(), type) == value) found.push_back(record);
        return found;
    }
    // The first record of FindAll, or null.
    template <class V>
    [[nodiscard]] std::shared_ptr<T> FindFirst(std::string_view fieldName, const V& value) const {
        const std::vector<std::shared_ptr<T>> found = FindAll(fieldName, value);
        return found.empty() ? nullptr : found.front();
    }
};

}  // namespace game
