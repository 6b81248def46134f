#pragma once

#include <string>
#include <utility>
#include <vector>

#include "storage/ContainerElements.h"
#include "storage/SerializableObject.h"
#include "storage/TypedRecordFactory.h"

namespace game::Ser {

// A map from string keys to values or records, enumerated in insertion order,
// in keyed text form only: one field per entry keyed by the entry's key (which
// must not contain ',', '=', '(' or ')'). A binary pass throws
// engine::NotSupportedException.
template <class T>
class SerializableMap : public SerializableObject {
public:
    using Elements = ContainerElements<T>;
    using Item = typename Elements::Item;
    using Entry = std::pair<std::string, Item>;

    SerializableMap() = default;
    explicit SerializableMap(TypedRecordFactory factory) : factory(std::move(factory)) {}

    // entries
    [[nodiscard]] std::vector<Entry>& get_Items() { return items; }
    [[nodiscard]] const std::vector<Entry>& get_Items() const { return items; }
    // Null when absent.
    [[nodiscard]] Item* Find(const std::string& key);
    // Replaces the entry's value in place, or appends a new entry.
    void Set(const std::string& key, Item value);
    bool Remove(const std::string& key);
    void set_Factory(TypedRecordFactory value) { factory = std::move(value); }

    void Serialize() override;

private:
    std::vector<Entry> items;
    std::vector<Item> pending;
    TypedRecordFactory factory;
};

template <class T>
typename SerializableMap<T>::Item* SerializableMap<T>::Find(const std::string& key) {
    for (Entry& entry : items) {
        if (entry.first == key) return &entry.second;
    }
    return nullptr;
}

template <class T>
void SerializableMap<T>::Set(const std::string& key, Item value) {
    if (Item* existing = Find(key)) {
        *existing = std::move(value);
    } else {
        items.emplace_back(key, std::move(value));
    }
}

template <class T>
bool SerializableMap<T>::Remove(const std::string& key) {
    for (auto it = items.begin(); it != items.end(); ++it) {
        if (it->first == key) {
            items.erase(it);
            return true;
        }
    }
    return false;
}

template <class T>
void SerializableMap<T>::Serialize() {
    if (get_Skip()) {
        for (Entry& entry : items) Elements::VisitItem(entry.second, get_VisitFlag());
        return;
    }
    Elements::RefuseBinary(*this);
    if (get_IsWriting()) {
        for (Entry& entry : items) {
            ValueHolder holder = Elements::HolderFor(entry.second);
            SerializeValue(entry.first, holder);
        }
    } else if (get_IsReading()) {
        const std::vector<TextEntry>& entries = get_Entries();
        // The checking run's fresh elements are kept for the storing run, so
        // the factory makes each element once.
        bool reuse = !get_IsValidating() && pending.size() == entries.size();
        std::vector<Item> made;
        SerializableMap<T> read;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const TextEntry& field = entries[i];
            Item item = reuse ? std::move(pending[i]) : Elements::Create(field, factory);
            ValueHolder holder = Elements::EmptyHolder(item);
            SerializeValue(field.key, holder);
            Elements::TakeValue(item, holder);
            if (get_IsValidating()) {
                made.push_back(std::move(item));
                continue;
            }
            // A key written twice (never by the writer) gives one entry with
            // the first occurrence's value, the one the lookup finds.
            read.Set(field.key, std::move(item));
        }
        pending = std::move(made);
        if (!get_IsValidating()) items = std::move(read.items);
    }
    SerializableObject::Serialize();
}

}  // namespace game::Ser
