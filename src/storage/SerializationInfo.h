#pragma once

#include <any>
#include <string>
#include <utility>
#include <vector>

#include "engine/Exceptions.h"

namespace game {

// The named entries of an object's serialised form, in the order added: what
// a serialisable object stores in GetObjectData and reads back in its
// serialisation constructor.
class SerializationInfo {
public:
    // engine::ArgumentException when the name is taken.
    template <class T>
    void AddValue(const std::string& name, T value) {
        if (Find(name) != nullptr) throw engine::ArgumentException("serialised entry '" + name + "' is already set");
        entries.emplace_back(name, std::any(std::move(value)));
    }
    // engine::KeyNotFoundException for a missing entry, engine::InvalidCastException
    // for an entry of another type.
    template <class T>
    [[nodiscard]] T GetValue(const std::string& name) const {
        const std::any* value = Find(name);
        if (value == nullptr) throw engine::KeyNotFoundException("serialised entry '" + name + "' is missing");
        const T* typed = std::any_cast<T>(value);
        if (typed == nullptr) throw engine::InvalidCastException("serialised entry '" + name + "' has another type");
        return *typed;
    }
    [[nodiscard]] int get_MemberCount() const { return static_cast<int>(entries.size()); }
    [[nodiscard]] const std::string& NameAt(int index) const { return entries.at(static_cast<std::size_t>(index)).first; }

private:
    [[nodiscard]] const std::any* Find(const std::string& name) const {
        for (const auto& [entryName, value] : entries) {
            if (entryName == name) return &value;
        }
        return nullptr;
    }

    std::vector<std::pair<std::string, std::any>> entries;
};

}  // namespace game
