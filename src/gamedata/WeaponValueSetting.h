#pragma once

#include <string>

#include "engine/ScriptableObject.h"

namespace game {

// A named value of the gun object framework: a key (the table key), a text and
// a number.
class WeaponValueSetting : public engine::ScriptableObject {
public:
    [[nodiscard]] const std::string& get_Key() const { return key; }
    void set_Key(std::string value) { key = std::move(value); }
    [[nodiscard]] const std::string& get_Text() const { return text; }
    void set_Text(std::string value) { text = std::move(value); }
    [[nodiscard]] float get_Value() const { return value; }
    void set_Value(float newValue) { value = newValue; }

private:
    static const bool registered;
    std::string key;
    std::string text;
    float value = 0.0f;
};

}  // namespace game
