#pragma once

#include <string>
#include <string_view>
#include <typeindex>

#include <gtest/gtest.h>

#include "engine/Object.h"
#include "engine/TypeRegistry.h"

// Writes a registered field of a record by its registered name, as a data-asset
// reader does; fails the test when the class or field is unknown or of another type.
template <class T>
void SetRecordField(engine::Object& record, std::string_view fieldName, T value) {
    const engine::TypeInfo* type = engine::TypeRegistry::Find(std::type_index(typeid(record)));
    ASSERT_NE(type, nullptr) << "unregistered record class " << typeid(record).name();
    const engine::FieldInfo* field = type->FindField(fieldName);
    ASSERT_NE(field, nullptr) << type->get_FullName() << " has no field " << fieldName;
    // The field accessors take a pointer to the most-derived object.
    field->Set<T>(dynamic_cast<void*>(&record), *type, std::move(value));
}
