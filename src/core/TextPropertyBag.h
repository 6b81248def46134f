#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace game {

// Text values by text key; the map is made by the first SetProperty.
class TextPropertyBag {
public:
    // Stores the value under the key, replacing an earlier one.
    void SetProperty(const std::string& key, const std::string& value) {
        if (properties == nullptr) properties = std::make_unique<std::map<std::string, std::string>>();
        (*properties)[key] = value;
    }
    [[nodiscard]] std::optional<std::string> GetProperty(const std::string& key) const {
        if (properties == nullptr) return std::nullopt;
        const auto it = properties->find(key);
        return it != properties->end() ? std::optional<std::string>(it->second) : std::nullopt;
    }
    [[nodiscard]] bool get_HasProperties() const { return properties != nullptr; }

private:
    std::unique_ptr<std::map<std::string, std::string>> properties;
};

}  // namespace game
