#pragma once

#include <charconv>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/Exceptions.h"
#include "storage/DateTime.h"
#include "storage/SerializableObject.h"
#include "storage/TypedRecordFactory.h"

namespace game::Ser {

// The element handling shared by SerializableList and SerializableMap: record
// elements are owned through unique_ptr, value elements held by value.
template <class T>
struct ContainerElements {
    static constexpr bool kRecords = std::is_base_of_v<SerializableObject, T>;
    using Item = std::conditional_t<kRecords, std::unique_ptr<T>, T>;
    // The field key under which a record element carries its type name.
    static constexpr const char* kTypeNameKey = "type";

    [[nodiscard]] static SerializableObject::ValueHolder HolderFor(const Item& item) {
        SerializableObject::ValueHolder holder;
        holder.declaredType = &typeid(T);
        if constexpr (kRecords) {
            holder.value = static_cast<SerializableObject*>(item.get());
        } else {
            holder.value = item;
        }
        return holder;
    }

    // The element to read entry's value into: a record made by the factory
    // from the type name inside the entry's text, or by T's constructor.
    [[nodiscard]] static Item Create(const SerializableObject::TextEntry& entry, const TypedRecordFactory& factory) {
        if constexpr (kRecords) {
            if (!factory) {
                if constexpr (std::is_default_constructible_v<T>) {
                    return std::make_unique<T>();
                } else {
                    throw engine::InvalidOperationException("Record elements of this list need a factory.");
                }
            }
            const std::string& text = entry.value;
            std::string_view inner = text.size() >= 2 ? std::string_view(text).substr(1, text.size() - 2) : "";
            std::string name;
            for (const SerializableObject::TextEntry& field : SerializableObject::ParseEntries(inner, false)) {
                if (field.key == kTypeNameKey) {
                    name = field.value;
                    break;
                }
            }
            std::unique_ptr<SerializableObject> made = factory(name);
            if (made == nullptr) {
                throw engine::NullReferenceException("Record factory made no record for type name '" + name + "'.");
            }
            T* typed = dynamic_cast<T*>(made.get());
            if (typed == nullptr) {
                throw engine::InvalidCastException("Record factory made a record of the wrong class for type name '" +
                                                   name + "'.");
            }
            made.release();
            return std::unique_ptr<T>(typed);
        } else {
            (void)entry;
            (void)factory;
            return T{};
        }
    }

    [[nodiscard]] static SerializableObject::ValueHolder EmptyHolder(Item& item) {
        if constexpr (kRecords) {
            return HolderFor(item);
        } else {
            SerializableObject::ValueHolder holder;
            holder.declaredType = &typeid(T);
            return holder;
        }
    }

    static void TakeValue(Item& item, SerializableObject::ValueHolder& holder) {
        if constexpr (!kRecords) {
            if (holder.value.has_value()) item = std::any_cast<T>(holder.value);
        } else {
            (void)item;
            (void)holder;
        }
    }

    static void VisitItem(const Item& item, bool flag) {
        if constexpr (kRecords) {
            if (item != nullptr) item->Visit(flag);
        } else {
            (void)item;
            (void)flag;
        }
    }

    [[nodiscard]] static std::string Text(const Item& item) {
        if constexpr (kRecords) {
            return item != nullptr ? item->WriteText(false) : std::string();
        } else if constexpr (std::is_same_v<T, std::string>) {
            return item;
        } else if constexpr (std::is_same_v<T, bool>) {
            return item ? "true" : "false";
        } else if constexpr (std::is_same_v<T, DateTime>) {
            return item.ToString();
        } else if constexpr (std::is_arithmetic_v<T>) {
            char buffer[48];
            auto result = std::to_chars(buffer, buffer + sizeof buffer, item);
            return std::string(buffer, result.ptr);
        } else {
            return std::string();
        }
    }

    static void RefuseBinary(const SerializableObject& container) {
        if (container.get_Mode() == 0 && (container.get_IsReading() || container.get_IsWriting())) {
            throw engine::NotSupportedException("");
        }
    }
};

}  // namespace game::Ser
