#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

// Describes the enumeration a choice option picks from: which integers it
// defines and their names. Built once per enumeration, from its values in
// declaration order:
//   DebugEnumType::Of<Quality>({{Quality::Low, "Low"}, {Quality::High, "High"}})
class DebugEnumType {
public:
    DebugEnumType() = default;
    DebugEnumType(std::initializer_list<std::pair<int, std::string>> values) : values(values) {}
    template <class E>
    [[nodiscard]] static DebugEnumType Of(std::initializer_list<std::pair<E, std::string_view>> values) {
        DebugEnumType type;
        for (const auto& [value, name] : values) type.values.emplace_back(static_cast<int>(value), std::string(name));
        return type;
    }

    // queries
    [[nodiscard]] bool IsDefined(int value) const { return Find(value) != nullptr; }
    // The first name given for `value`, or none when the enumeration does not define it.
    [[nodiscard]] std::optional<std::string> GetName(int value) const {
        const std::string* name = Find(value);
        return name != nullptr ? std::optional<std::string>(*name) : std::nullopt;
    }
    [[nodiscard]] const std::vector<std::pair<int, std::string>>& get_Values() const { return values; }

private:
    [[nodiscard]] const std::string* Find(int value) const {
        for (const auto& [v, name] : values)
            if (v == value) return &name;
        return nullptr;
    }

    std::vector<std::pair<int, std::string>> values;
};

}  // namespace game
