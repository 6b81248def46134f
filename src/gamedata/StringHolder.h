#pragma once

#include <string>

namespace game {

// One string held by value; weapon definitions create and hold it.
class StringHolder {
public:
    [[nodiscard]] const std::string& get_Value() const { return value; }
    void set_Value(std::string text) { value = std::move(text); }

private:
    static const bool registered;
    std::string value;
};

}  // namespace game
