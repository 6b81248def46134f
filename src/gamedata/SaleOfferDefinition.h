#pragma once

#include <string>

#include "engine/ScriptableObject.h"

namespace game {

// A special deal shown to selected players, keyed by its key.
class SaleOfferDefinition : public engine::ScriptableObject {
public:
    [[nodiscard]] const std::string& get_Key() const { return key; }
    void set_Key(std::string value) { key = std::move(value); }
    [[nodiscard]] const std::string& get_StoreItemId() const { return storeItemId; }
    void set_StoreItemId(std::string value) { storeItemId = std::move(value); }

private:
    static const bool registered;
    std::string key;
    std::string storeItemId;
};

}  // namespace game
