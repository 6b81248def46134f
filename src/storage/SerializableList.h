#pragma once

#include <string>
#include <utility>
#include <vector>

#include "storage/ContainerElements.h"
#include "storage/SerializableObject.h"
#include "storage/TypedRecordFactory.h"

namespace game::Ser {

// An ordered list of values (int32, string, bool, float, int64, DateTime) or
// of records, in keyed text form only: one field per element keyed by its
// index. A binary pass throws engine::NotSupportedException.
template <class T>
class SerializableList : public SerializableObject {
public:
    using Elements = ContainerElements<T>;
    using Item = typename Elements::Item;

    SerializableList() = default;
    explicit SerializableList(TypedRecordFactory factory) : factory(std::move(factory)) {}

    // elements
    [[nodiscard]] std::vector<Item>& get_Items() { return items; }
    [[nodiscard]] const std::vector<Item>& get_Items() const { return items; }
    void set_Factory(TypedRecordFactory value) { factory = std::move(value); }

    void Serialize() override;
    // A header line, then one line per element: its index and its text.
    [[nodiscard]] std::string ToString();

private:
    std::vector<Item> items;
    std::vector<Item> pending;
    TypedRecordFactory factory;
};

template <class T>
void SerializableList<T>::Serialize() {
    if (get_Skip()) {
        for (const Item& item : items) Elements::VisitItem(item, get_VisitFlag());
        return;
    }
    Elements::RefuseBinary(*this);
    if (get_IsWriting()) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            ValueHolder holder = Elements::HolderFor(items[i]);
            SerializeValue(std::to_string(i), holder);
        }
    } else if (get_IsReading()) {
        const std::vector<TextEntry>& entries = get_Entries();
        // The checking run's fresh elements are kept for the storing run, so
        // the factory makes each element once.
        bool reuse = !get_IsValidating() && pending.size() == entries.size();
        std::vector<Item> read;
        read.reserve(entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            Item item = reuse ? std::move(pending[i]) : Elements::Create(entries[i], factory);
            ValueHolder holder = Elements::EmptyHolder(item);
            SerializeValue(std::to_string(i), holder);
            Elements::TakeValue(item, holder);
            read.push_back(std::move(item));
        }
        pending.clear();
        if (get_IsValidating()) {
            pending = std::move(read);
        } else {
            items = std::move(read);
        }
    }
    SerializableObject::Serialize();
}

template <class T>
std::string SerializableList<T>::ToString() {
    std::string text = "SerializableList";
    for (std::size_t i = 0; i < items.size(); ++i) text += "\n  [" + std::to_string(i) + "] " + Elements::Text(items[i]);
    return text;
}

}  // namespace game::Ser
