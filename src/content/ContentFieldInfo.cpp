/*
 * Describes one reflected field for the content system: its class, its content key and two
 * inspector settings. ClassOf decides first whether a field type is supported, and the field cache
 * constructs a description only when it gives a value.
 */
#include "content/ContentFieldInfo.h"

#include "content/ContentFieldUtility.h"
#include "content/ContentFolder.h"
#include "content/ContentPath.h"
#include "engine/Object.h"
#include "engine/TypeRegistry.h"

namespace game {

// Keeps the address of the field, not a copy, so the FieldInfo must outlive this description.
ContentFieldInfo::ContentFieldInfo(const engine::FieldInfo& field_, ContentFieldClass fieldClass_)
    : field(&field_), fieldClass(fieldClass_), key(ContentFieldUtility::GetFieldKey(field_)) {
    const auto marks = field_.GetCustomAttributes<InspectorFieldAttribute>();
    // Only the first mark counts; without one, both settings keep their initial values.
    if (!marks.empty()) {
        useDeviceResource = marks.front()->get_UseDeviceResource();
        loadGroups = marks.front()->get_LoadGroups();
    }
}

std::optional<ContentFieldClass> ContentFieldInfo::ClassOf(const engine::FieldType& type) {
    switch (type.kind) {
        case engine::FieldKind::Int32:
            return ContentFieldClass::Int32;
        case engine::FieldKind::Float:
            return ContentFieldClass::Float;
        case engine::FieldKind::String:
            return ContentFieldClass::String;
        case engine::FieldKind::Bool:
            return ContentFieldClass::Bool;
        case engine::FieldKind::Enum:
            return ContentFieldClass::Enum;
        case engine::FieldKind::ObjectRef:
            // A reference to the root class names no kind of asset.
            if (type.cppType == std::type_index(typeid(engine::Object))) return std::nullopt;
            return ContentFieldClass::Asset;
        // Structs are told apart by exact C++ type: a ContentPath field gives Path, while a struct
        // that is neither of these two gives nullopt and is left out of the cached list.
        case engine::FieldKind::Struct:
            if (type.cppType == std::type_index(typeid(ContentPath))) return ContentFieldClass::Path;
            if (type.cppType == std::type_index(typeid(ContentFolder))) return ContentFieldClass::Folder;
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

}  // namespace game
