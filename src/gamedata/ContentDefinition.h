#pragma once

#include <string>

#include "engine/ScriptableObject.h"

namespace game {

// The base of the game-data records: a data asset with a content id, the key
// under which most tables keep it and other records name it. Definitions are
// shared by all readers and compare by identity.
class ContentDefinition : public engine::ScriptableObject {
public:
    [[nodiscard]] const std::string& get_Id() const { return id; }
    void set_Id(std::string value) { id = std::move(value); }
    // The same id; the key selector of the tables keyed by content id.
    [[nodiscard]] const std::string& GetId() const { return id; }

    // "<object text> [id: <id>]".
    [[nodiscard]] std::string ToString() const override;

private:
    static const bool registered;
    std::string id;
};

}  // namespace game
