#pragma once

#include <cstdint>
#include <string>

#include "engine/ScriptableObject.h"

namespace game {

// An optional game feature, keyed by its key.
class FeatureDefinition : public engine::ScriptableObject {
public:
    [[nodiscard]] const std::string& get_Key() const { return key; }
    void set_Key(std::string value) { key = std::move(value); }
    [[nodiscard]] std::int32_t get_Kind() const { return kind; }
    void set_Kind(std::int32_t value) { kind = value; }

private:
    static const bool registered;
    std::string key;
    std::int32_t kind = 0;
};

}  // namespace game
