#pragma once

#include <string>

namespace game {

// One text handed to a weapon state as its first argument (the quick-return marker).
class WeaponStateTag {
public:
    explicit WeaponStateTag(std::string text_) : text(std::move(text_)) {}

    [[nodiscard]] const std::string& get_Text() const { return text; }

private:
    std::string text;
};

}  // namespace game
