#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// A set of names written as one comma-separated text (an inspector field).
// Parts are kept exactly as written: no trimming, empty parts stay.
class VromiStringSet {
public:
    // Joins the values in the text form; the inverse of Parse.
    static constexpr std::string_view Separator = ",";

    // No values until parsed.
    std::optional<std::vector<std::string>> values;

    // The text split at every comma.
    void Parse(const std::string& text);
    // True for the empty value whatever the set holds; false without values;
    // otherwise whether a value equals it exactly (case matters).
    [[nodiscard]] bool Contains(const std::string& value) const;
    // Null without values, else the values joined by Separator.
    [[nodiscard]] std::optional<std::string> ToString() const;
};

}  // namespace game
