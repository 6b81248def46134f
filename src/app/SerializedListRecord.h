#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "storage/SerializableList.h"
#include "storage/SerializableObject.h"

namespace game {

// A saved list of ids, written as one nested list under kListKey.
class SerializedListRecord : public Ser::SerializableObject {
public:
    static constexpr const char* kListKey = "ids";

    [[nodiscard]] std::vector<std::string>& get_Items() { return list.get_Items(); }
    [[nodiscard]] const std::vector<std::string>& get_Items() const { return list.get_Items(); }
    [[nodiscard]] bool Contains(std::string_view id) const;
    // Replaces the list with a new empty one.
    void Clear() { list = Ser::SerializableList<std::string>(); }

    void Serialize() override { SerializeObject(kListKey, &list); }

private:
    Ser::SerializableList<std::string> list;
};

inline bool SerializedListRecord::Contains(std::string_view id) const {
    for (const std::string& item : list.get_Items())
        if (item == id) return true;
    return false;
}

}  // namespace game
