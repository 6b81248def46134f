#pragma once

#include <memory>
#include <string>

#include "storage/SerializableList.h"
#include "storage/SerializableObject.h"
#include "storage/TypedRecord.h"
#include "storage/TypedRecordFactory.h"

namespace game::Ser {

// A list of TypedRecord elements, each made by the factory from its name.
class TypedRecordCollection : public SerializableObject {
public:
    static constexpr const char* kItemsKey = "items";

    TypedRecordCollection() = default;
    explicit TypedRecordCollection(TypedRecordFactory factory);

    [[nodiscard]] SerializableList<TypedRecord>& get_Items() { return items; }
    // factory(name); null without a factory.
    [[nodiscard]] std::unique_ptr<SerializableObject> CreateElement(const std::string& name) const;
    // The first element of that exact name, or null.
    [[nodiscard]] TypedRecord* FindByName(const std::string& name);
    // Reads the whole file as record text. False when it cannot be read or
    // parsed; the collection is then unchanged.
    bool LoadFile(const std::string& path);

    void Serialize() override;

private:
    SerializableList<TypedRecord> items;
    TypedRecordFactory factory;
};

}  // namespace game::Ser
