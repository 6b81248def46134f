#pragma once

#include <string>

#include "engine/ScriptableObject.h"

namespace game {

// A record kept under a table key with one reference to other content. The
// reference is carried as its content path (text): nothing in this build
// resolves it, its readers do.
class KeyedObjectDefinition : public engine::ScriptableObject {
public:
    [[nodiscard]] const std::string& get_Key() const { return key; }
    void set_Key(std::string value) { key = std::move(value); }
    [[nodiscard]] const std::string& get_Reference() const { return reference; }
    void set_Reference(std::string value) { reference = std::move(value); }

private:
    static const bool registered;
    std::string key;
    std::string reference;
};

}  // namespace game
