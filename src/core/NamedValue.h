#pragma once

#include <string>

namespace game {

// A name with a float: the argument of an event sent to actors after a shot.
class NamedValue {
public:
    NamedValue(std::string name_, float value_) : name(std::move(name_)), value(value_) {}

    [[nodiscard]] const std::string& get_Name() const { return name; }
    [[nodiscard]] float get_Value() const { return value; }

private:
    std::string name;
    float value;
};

}  // namespace game
