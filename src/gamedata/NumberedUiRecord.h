#pragma once

#include <string>

#include "engine/ScriptableObject.h"

namespace game {

// A UI record looked up by the decimal text of a number.
class NumberedUiRecord : public engine::ScriptableObject {
public:
    [[nodiscard]] const std::string& get_Key() const { return key; }
    void set_Key(std::string value) { key = std::move(value); }

private:
    static const bool registered;
    std::string key;
};

}  // namespace game
