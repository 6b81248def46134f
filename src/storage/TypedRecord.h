#pragma once

#include <memory>
#include <string>

#include "storage/SerializableList.h"
#include "storage/SerializableObject.h"
#include "storage/TypedRecordFactory.h"

namespace game::Ser {

// A record that carries its own type name and a list of records made by a
// factory from the names stored inside them. The name is written as escaped
// text, not Base64, so that the factory of an enclosing container reads it
// back as the plain name.
class TypedRecord : public SerializableObject {
public:
    static constexpr const char* kTypeNameKey = ContainerElements<SerializableObject>::kTypeNameKey;
    static constexpr const char* kItemsKey = "items";

    TypedRecord() { base64Strings = false; }
    // A record holding factory, also installed as its list's element factory.
    [[nodiscard]] static std::unique_ptr<TypedRecord> Create(TypedRecordFactory factory);

    [[nodiscard]] const std::string& get_Name() const { return name; }
    void set_Name(std::string value) { name = std::move(value); }
    [[nodiscard]] SerializableList<SerializableObject>& get_Items() { return items; }
    // factory(name); null without a factory.
    [[nodiscard]] std::unique_ptr<SerializableObject> CreateFromName() const;

    void Serialize() override;

private:
    std::string name;
    SerializableList<SerializableObject> items;
    TypedRecordFactory factory;
};

}  // namespace game::Ser
