#pragma once

#include <string>

#include "engine/ScriptableObject.h"

namespace game {

// Links sale offers, sales and store listings, keyed by its key.
class SaleLinkRecord : public engine::ScriptableObject {
public:
    [[nodiscard]] const std::string& get_Key() const { return key; }
    void set_Key(std::string value) { key = std::move(value); }

private:
    static const bool registered;
    std::string key;
};

}  // namespace game
