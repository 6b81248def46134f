#pragma once

#include <string>

#include "engine/ScriptableObject.h"

namespace game {

// A record that names its owner, keyed by its key.
class OwnedRecord : public engine::ScriptableObject {
public:
    [[nodiscard]] const std::string& get_Key() const { return key; }
    void set_Key(std::string value) { key = std::move(value); }
    [[nodiscard]] const std::string& get_OwnerName() const { return ownerName; }
    void set_OwnerName(std::string value) { ownerName = std::move(value); }

private:
    static const bool registered;
    std::string key;
    std::string ownerName;
};

}  // namespace game
