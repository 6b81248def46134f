/*
 * Builds records that share one factory with their item list, and serialises the type name ahead
 * of the items.
 */
#include "storage/TypedRecord.h"

namespace game::Ser {

std::unique_ptr<TypedRecord> TypedRecord::Create(TypedRecordFactory factory) {
    auto record = std::make_unique<TypedRecord>();
    record->factory = factory;
    // The record takes its copy first, because the parameter is moved from here.
    record->items.set_Factory(std::move(factory));
    return record;
}

std::unique_ptr<SerializableObject> TypedRecord::CreateFromName() const {
    return factory ? factory(name) : nullptr;
}

void TypedRecord::Serialize() {
    SerializeString(kTypeNameKey, name, std::string());
    SerializeObject(kItemsKey, &items);
    SerializableObject::Serialize();
}

}  // namespace game::Ser
