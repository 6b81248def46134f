/*
 * Keeps a searchable list of named records, makes its elements with one factory, and can fill
 * itself from a file's text.
 */
#include "storage/TypedRecordCollection.h"

#include <fstream>
#include <sstream>

namespace game::Ser {

// The lambda captures its own copy of the parameter; items is declared before factory, so that
// copy is taken before the parameter is moved.
TypedRecordCollection::TypedRecordCollection(TypedRecordFactory factory)
    : items([factory](const std::string& name) { return factory(name); }), factory(std::move(factory)) {}

std::unique_ptr<SerializableObject> TypedRecordCollection::CreateElement(const std::string& name) const {
    return factory ? factory(name) : nullptr;
}

// Null elements are skipped, and the list keeps ownership of the element returned.
TypedRecord* TypedRecordCollection::FindByName(const std::string& name) {
    for (std::unique_ptr<TypedRecord>& item : items.get_Items()) {
        if (item != nullptr && item->get_Name() == name) return item.get();
    }
    return nullptr;
}

bool TypedRecordCollection::LoadFile(const std::string& path) {
    try {
        std::ifstream file(path, std::ios::binary);
        if (!file) return false;
        std::ostringstream text;
        text << file.rdbuf();
        if (file.bad()) return false;
        ReadText(text.str());
        return true;
    } catch (const std::exception& error) {
        // Exceptions are logged here, while a file that does not open returns false silently.
        Error("{0}", "Record collection file '" + path + "' could not be read: " + error.what());
        return false;
    }
}

void TypedRecordCollection::Serialize() {
    SerializeObject(kItemsKey, &items);
    SerializableObject::Serialize();
}

}  // namespace game::Ser
